// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the game (put in front of zuborekal.js): the canvas,
// the mouse, fingers and keys, the loading bar, full screen, the closing
// picture, the spoken prompts and the service worker. Nothing here leaves this site.
(function () {
  'use strict';
  var W = 640, H = 480;
  var stage = document.getElementById('stage');
  var picture = document.getElementById('picture');
  var arrow = document.getElementById('arrow');
  var pen = picture.getContext('2d', { alpha: false, desynchronized: true });
  var arrowPen = arrow.getContext('2d');
  var bar = document.getElementById('loading');
  var closing = document.getElementById('closing');

  // ?seed=N, ?screen=NAME and ?mute=1 are the command line's --seed,
  // --screen and --mute.
  var args = [];
  var query = new URLSearchParams(location.search);
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('screen')) args.push('--screen', query.get('screen'));
  // ?fit=whole is --fit whole: the picture by whole factors only.
  if (query.has('fit')) args.push('--fit', query.get('fit'));
  var whole = query.get('fit') === 'whole';
  if (query.get('mute') === '1') args.push('--mute');
  Module.arguments = args;
  Module.print = function (text) { console.log(text); };
  // What the program last said was wrong, for the closing picture to show.
  var complaint = '';
  Module.printErr = function (text) {
    if (text.indexOf('zuborekal: ') === 0) complaint = text.slice(11);
    console.error(text);
  };
  Module.canvas = picture;

  // The loading bar, fed by the file package's progress.
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      bar.max = Number(m[2]);
      bar.value = Number(m[1]);
    }
    if (!text) bar.hidden = true;
  };
  Module.onRuntimeInitialized = function () { bar.hidden = true; };

  // The picture: the game hands over the changed rectangle in RGBA.
  // A hidden page draws nothing; shown again, it is painted whole.
  var missed = false;
  Module.zuboPut = function (ptr, x, y, w, h) {
    if (document.hidden) { missed = true; return; }
    pen.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h), x, y);
    Module.zuboFrames = (Module.zuboFrames || 0) + 1;
    if (Module.zuboFrames === 1) performance.mark('zubo-first-frame');
  };

  // The arrow lies on a canvas of its own over the picture.
  var arrowImage = null, shown = null;
  Module.zuboCursor = function (ptr, visible, x, y) {
    if (!arrowImage) arrowImage = new ImageData(new Uint8ClampedArray(HEAPU8.slice(ptr, ptr + 11 * 16 * 4)), 11, 16);
    if (shown) arrowPen.clearRect(shown[0], shown[1], 11, 16);
    shown = null;
    if (visible) {
      arrowPen.putImageData(arrowImage, x, y);
      shown = [x, y];
    }
  };

  // What the user did, for the game to read when it looks; a sleeping game
  // is woken at once.
  var queue = Module.zuboEvents = [];
  var wake = null;
  function send(e) {
    queue.push(e);
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  }
  Module.zuboSleep = function (ms, resolve) {
    // Hidden, the game has nothing to show: it sleeps until it is seen again
    // or the user does something.
    if (document.hidden) { wake = function () { resolve(); }; return; }
    var timer = setTimeout(function () { wake = null; resolve(); }, ms);
    wake = function () { clearTimeout(timer); resolve(); };
  };

  // The game pixel under the middle of the device pixel the pointer is on.
  function spot(e) {
    var r = picture.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    var pw = r.width * dpr, ph = r.height * dpr;
    var dx = Math.floor((e.clientX - r.left) * dpr), dy = Math.floor((e.clientY - r.top) * dpr);
    return [Math.floor((2 * dx + 1) * W / (2 * pw)), Math.floor((2 * dy + 1) * H / (2 * ph))];
  }
  var held = 0;  // mouse buttons down, as the game numbers them (1 left, 2 right, 4 middle)
  function buttons(e) {
    var p = spot(e);
    var now = e.buttons & 7;
    var moved = false;
    for (var b = 1; b <= 4; b <<= 1) {
      if ((now & b) !== (held & b)) {
        send([2, p[0], p[1], b, (now & b) ? 1 : 0]);
        moved = true;
      }
    }
    held = now;
    if (!moved) send([1, p[0], p[1], 0, 0]);
  }
  function finger(kind, e) {
    var p = spot(e);
    send([kind, e.pointerId, p[0], p[1], Math.floor(e.timeStamp)]);
  }
  stage.addEventListener('pointerdown', function (e) {
    if (!closing.hidden) return;  // its button takes the click
    e.preventDefault();
    stage.setPointerCapture(e.pointerId);
    if (e.pointerType === 'touch') finger(4, e); else buttons(e);
  });
  stage.addEventListener('pointermove', function (e) {
    if (e.pointerType === 'touch') finger(5, e); else buttons(e);
  });
  stage.addEventListener('pointerup', function (e) {
    if (e.pointerType === 'touch') finger(6, e); else buttons(e);
  });
  stage.addEventListener('pointercancel', function (e) {
    if (e.pointerType === 'touch') send([7, e.pointerId, 0, 0, 0]);
    else { held = 0; send([8, 0, 0, 0, 0]); }
  });
  // The right button turns pieces: no menu over the game.
  stage.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('blur', function () { held = 0; send([8, 0, 0, 0, 0]); });

  // Full screen: the button, F11 and Alt+Enter. Where the browser lets a
  // page keep Esc, Esc stays the game's.
  // Where the browser has no Fullscreen API (an iPhone's Safari) there is
  // no button: the note says how to keep the game on the Home Screen.
  var fullButton = document.getElementById('full');
  var root = document.documentElement;
  var enter = root.requestFullscreen || root.webkitRequestFullscreen;
  var leave = document.exitFullscreen || document.webkitExitFullscreen;
  function fullElement() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function toggleFull() {
    if (!enter || !leave) return;
    try {
      if (fullElement()) { leave.call(document); return; }
      var ask = enter.call(root);
      if (ask && ask.then && navigator.keyboard && navigator.keyboard.lock)
        ask.then(function () { return navigator.keyboard.lock(['Escape']); }).catch(function () {});
      if (ask && ask.catch) ask.catch(function () {});
    } catch (e) { /* refused: the game goes on in the window */ }
  }
  fullButton.addEventListener('click', function (e) { toggleFull(); fullButton.blur(); });
  fullButton.hidden = !enter || !leave;
  // Fingers get a way out and a note of their own; keys the note on Esc.
  var touchy = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  function showNotes() {
    document.getElementById('back').hidden = !touchy;
    document.getElementById('touch-note').hidden = !touchy;
    document.getElementById('home-note').hidden = !fullButton.hidden;
    var kept = navigator.keyboard && navigator.keyboard.lock;
    document.getElementById('esc-kept').hidden = touchy || fullButton.hidden || !kept;
    document.getElementById('esc-first').hidden = touchy || fullButton.hidden || !!kept;
  }
  showNotes();
  stage.addEventListener('pointerdown', function (e) {
    if (e.pointerType === 'touch' && !touchy) {
      touchy = true;
      showNotes();
      placeControls();
    }
  }, true);

  // "Vissza" is Esc: it gives up a task at once; on the dice, where Esc
  // gives up the whole game, only a second tap within 3 seconds does.
  var back = document.getElementById('back'), armed = 0, disarm = null;
  function backLabel(again) { back.textContent = again ? 'Biztos? Kop\u00ADpints újra!' : 'Vissza'; }
  back.addEventListener('click', function () {
    back.blur();
    if (Module.zuboEscEndsGame && performance.now() > armed) {
      armed = performance.now() + 3000;
      backLabel(true);
      clearTimeout(disarm);
      disarm = setTimeout(function () { armed = 0; backLabel(false); }, 3000);
      return;
    }
    armed = 0;
    clearTimeout(disarm);
    backLabel(false);
    send([3, 0, 0, 0, 0, 'Escape', 'Escape']);
  });

  window.addEventListener('keydown', function (e) {
    if (e.code === 'F11' || (e.altKey && e.code === 'Enter')) {
      e.preventDefault();
      if (!e.repeat) toggleFull();
      return;
    }
    if (e.metaKey || !closing.hidden) return;  // Enter on "Új játék" is the button's
    // A held Esc counts once: its repeats would give up the game after the task.
    if (e.repeat && e.code === 'Escape') {
      e.preventDefault();
      return;
    }
    // Keys the browser would act on (scrolling, going back) are the game's;
    // reloading and the browser's own shortcuts are not.
    if (!e.ctrlKey && e.code !== 'F5' && e.code !== 'F12') e.preventDefault();
    // Ctrl+M is the game's sound switch, not the browser's tab muting.
    if (e.ctrlKey && e.code === 'KeyM') {
      e.preventDefault();
      if (e.repeat) return;
      soundSwitched();
    }
    var locks = (e.getModifierState('CapsLock') ? 1 : 0) | (e.getModifierState('NumLock') ? 2 : 0);
    send([3, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0, e.altKey ? 1 : 0, locks, e.code, e.key]);
  });

  // Sound, with Web Audio. Browsers let a page make sound only after the
  // user has done something on it: the context is made (or woken) at the
  // first tap, click or key, and never while sound is off. The game says
  // which sound plays; sounds asked for before that are not heard.
  var muted = query.get('mute') === '1';
  var audio = null, clips = {}, playing = [];
  var soundButton = document.getElementById('sound');
  function showSound() {
    soundButton.textContent = muted ? 'Hang: ki' : 'Hang: be';
    soundButton.setAttribute('aria-pressed', muted ? 'false' : 'true');
  }
  function wakeAudio() {
    if (muted) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) audio = new Context();
    if (audio && audio.state === 'suspended') audio.resume().catch(function () {});
  }
  ['pointerdown', 'keydown', 'touchend'].forEach(function (kind) {
    window.addEventListener(kind, wakeAudio, true);
  });
  // Ctrl+M or the button: the page turns at once, so the gesture that
  // turns sound on is the one that may wake the context; the game follows.
  function soundSwitched() {
    muted = !muted;
    showSound();
    if (muted) {
      stopSounds(false);
      hush();
    } else {
      wakeAudio();
    }
  }
  // Muted sound silences the spoken prompts too.
  function hush() {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
  }
  soundButton.addEventListener('click', function () {
    soundSwitched();
    send([3, 0, 1, 0, 0, 'KeyM', 'm']);
    soundButton.blur();
  });
  showSound();
  Module.zuboSoundMuted = function (m) {
    muted = !!m;
    showSound();
    if (muted) hush();
  };
  Module.zuboSoundClip = function (id, ptr, count, rate, loop) {
    clips[id] = { samples: new Int16Array(HEAPU8.buffer, ptr, count).slice(), rate: rate, loop: !!loop, buffer: null };
  };
  function stopSounds(loopsOnly) {
    playing = playing.filter(function (p) {
      if (loopsOnly && !p.loop) return true;
      // A few milliseconds' fade: cut off mid-wave, a sound clicks.
      var t = audio.currentTime;
      p.level.gain.setTargetAtTime(0, t, 0.003);
      try { p.node.stop(t + 0.03); } catch (e) {}
      return false;
    });
  }
  Module.zuboSoundStop = function (loopsOnly) { stopSounds(!!loopsOnly); };
  // The samples as the context takes them: at their own rate, or, where an
  // older browser refuses that rate, resampled to the context's.
  function bufferOf(c) {
    var rate = c.rate, n = c.samples.length, b;
    try {
      b = audio.createBuffer(1, n, rate);
    } catch (e) {
      rate = audio.sampleRate;
      b = audio.createBuffer(1, Math.max(1, Math.floor(n * rate / c.rate)), rate);
    }
    var f = b.getChannelData(0), step = c.rate / rate;
    for (var i = 0; i < f.length; i++) {
      var x = i * step, j = Math.floor(x), k = Math.min(j + 1, n - 1), w = x - j;
      f[i] = (c.samples[j] * (1 - w) + c.samples[k] * w) / 32768;
    }
    return b;
  }
  Module.zuboSound = function (id) {
    var c = clips[id];
    if (muted || !c || !audio || audio.state !== 'running') return;
    if (!c.buffer) c.buffer = bufferOf(c);
    var node = audio.createBufferSource();
    node.buffer = c.buffer;
    node.loop = c.loop;
    var level = audio.createGain();
    node.connect(level);
    level.connect(audio.destination);
    var p = { node: node, level: level, loop: c.loop };
    node.onended = function () { playing = playing.filter(function (q) { return q !== p; }); };
    playing.push(p);
    node.start();
  };

  // A finger's reach on the picture follows its size: CSS pixels per game
  // pixel, for the game's gesture reader.
  function tellScale(f) { send([9, Math.round(f * 10000), 0, 0, 0]); }

  // The picture as large as the viewport takes it, 4:3, in device pixels
  // (the canvas's own, which the game's scaler fills); with ?fit=whole by
  // the largest whole factor. Smaller than 640 x 480 device pixels, the
  // browser shrinks it. Where the picture would fill the viewport with no
  // margin, a strip is left for the page's controls, on the side where it
  // costs the picture least; body's data-margin says which.
  var STRIP = 48;  // CSS pixels
  // The device pixel nearest `d` that the page's layout, which counts in
  // 64ths of a CSS pixel, can place a box on exactly (at a ratio of 1.25
  // every fifth).
  function exact(d, dpr) { return Math.abs(Math.round(d / dpr * 64) / 64 * dpr - d) < 1e-6; }
  function onDevicePixel(d, dpr) {
    for (var k = 0; k < 64; k++)
      for (var o of [d - k, d + k])
        if (o >= 0 && exact(o, dpr)) return o;
    return d;
  }
  // The same for a size, never larger: a canvas a fraction of a pixel
  // larger on the page than its own would be resampled, blurred.
  function exactSize(d, dpr) {
    for (var o = d; o > d - 64; o--) if (exact(o, dpr)) return o;
    return d;
  }
  function fit() {
    var dpr = window.devicePixelRatio || 1;
    var vw = window.innerWidth, vh = window.innerHeight;
    var aw = vw, ah = vh, margin = vw * H >= vh * W ? 'side' : 'bottom';
    var f = Math.min(vw / W, vh / H);
    if (!whole && vw - W * f < STRIP && vh - H * f < STRIP) {
      var side = Math.min((vw - STRIP) / W, vh / H), bottom = Math.min(vw / W, (vh - STRIP) / H);
      if (side >= bottom) { aw = vw - STRIP; margin = 'side'; } else { ah = vh - STRIP; margin = 'bottom'; }
    }
    var dw = Math.floor(aw * dpr), dh = Math.floor(ah * dpr), pw, ph;
    var k = Math.floor(Math.min(dw / W, dh / H));
    if (whole && k >= 1) { pw = W * k; ph = H * k; }
    else if (dw * H <= dh * W) { pw = dw; ph = Math.floor(dw * H / W); }
    else { ph = dh; pw = Math.floor(dh * W / H); }
    if (pw >= W && ph >= H) { pw = Math.max(W, exactSize(pw, dpr)); ph = Math.max(H, exactSize(ph, dpr)); }
    var cw = Math.max(pw, W), ch = Math.max(ph, H);
    if (pw < W || ph < H) { cw = W; ch = H; }
    stage.style.width = pw / dpr + 'px';
    stage.style.height = ph / dpr + 'px';
    // On whole device pixels, so that the browser copies the canvas as it is.
    stage.style.left = onDevicePixel(Math.floor((dw - pw) / 2), dpr) / dpr + 'px';
    stage.style.top = onDevicePixel(Math.floor((dh - ph) / 2), dpr) / dpr + 'px';
    document.body.dataset.margin = margin;
    placeControls();
    if (picture.width !== cw || picture.height !== ch) {
      picture.width = cw;
      picture.height = ch;
      Module.zuboSize = [cw, ch];
      send([10, cw, ch, 0, 0]);  // cleared: the game paints it again
    }
    tellScale(pw / dpr / W);
  }
  // The page's controls in the widest margin: a column beside the picture
  // or a row under (or over) it, never over the picture itself.
  function placeControls() {
    var c = document.getElementById('bar');
    var r = stage.getBoundingClientRect(), vw = window.innerWidth, vh = window.innerHeight;
    var left = Math.floor(r.left), right = vw - Math.ceil(r.right);
    var top = Math.floor(r.top), bottom = vh - Math.ceil(r.bottom);
    var side = Math.max(left, right), end = Math.max(top, bottom);
    var s = c.style;
    if (side >= end) {
      c.className = 'column' + (side < 120 ? ' narrow' : '');
      s.left = (right >= left ? vw - right : 0) + 'px';
      s.top = '0px';
      s.width = side + 'px';
      s.height = vh + 'px';
    } else {
      c.className = 'row' + (end < 70 ? ' narrow' : '');
      s.left = '0px';
      s.top = (bottom >= top ? vh - bottom : 0) + 'px';
      s.width = vw + 'px';
      s.height = end + 'px';
    }
  }
  window.addEventListener('resize', fit);
  fit();

  // The screen stays awake while a game runs: the lock is asked for at the
  // first tap, click or key and again when the page is seen again, and let
  // go on the closing picture.
  var awake = null;
  function keepAwake() {
    if (awake || !navigator.wakeLock || document.hidden || !closing.hidden) return;
    awake = 'asking';
    navigator.wakeLock.request('screen').then(function (lock) {
      awake = lock;
      lock.addEventListener('release', function () { if (awake === lock) awake = null; });
      if (!closing.hidden) letSleep();
    }).catch(function () { awake = null; });
  }
  function letSleep() {
    if (awake && awake !== 'asking') awake.release().catch(function () {});
    awake = null;
  }
  ['pointerdown', 'keydown'].forEach(function (kind) { window.addEventListener(kind, keepAwake, true); });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) { letSleep(); return; }
    keepAwake();
    if (wake) { var w = wake; wake = null; w(); }
    if (missed) { missed = false; send([10, picture.width, picture.height, 0, 0]); }
  });

  // "Elég volt": a page cannot close itself, so it shows its closing picture.
  Module.zuboEnded = function (status) {
    Module.zuboStatus = status;
    // A bad ?seed= or ?screen=: said on the page, in the address's own words.
    if (status === 2 && complaint) {
      var why = document.getElementById('why');
      why.textContent = 'Ez a cím nem jó: ' + complaint.replace(/--(seed|screen)\b/g, '?$1=');
      why.hidden = false;
    }
    closing.hidden = false;
    letSleep();
    document.getElementById('again').focus();
  };
  // After a bad address the same address would end the same way: the game
  // then starts plain, without the query.
  document.getElementById('again').addEventListener('click', function () {
    if (Module.zuboStatus === 2) location.assign(location.pathname);
    else location.reload();
  });

  // Spoken prompts: the game hands over each prompt's words; the browser's
  // own speech says them in a Hungarian voice, never in another language's.
  // Browsers speak only after the user has touched the page, so the prompt
  // due then is said at the first tap, click or key. ?speech=0 and the
  // speech button turn it off; muted sound silences it too.
  (function () {
    var synth = window.speechSynthesis;
    var on = query.get('speech') !== '0';
    var woke = false, due = null, voice = null;
    var button = document.getElementById('speech');
    var again = document.getElementById('say-again');
    var note = document.getElementById('no-voice');
    function pick() {
      var hu = (synth ? synth.getVoices() || [] : []).filter(function (v) {
        return /^hu([-_]|$)/i.test(v.lang || '');
      });
      voice = hu.filter(function (v) { return v.localService; })[0] || hu[0] || null;
      show();
    }
    function speak() {
      if (!synth || !on || !woke || !due || muted) return;
      if (!voice) pick();
      if (!voice) return;
      synth.cancel();
      var u = new SpeechSynthesisUtterance(due);
      u.voice = voice;
      u.lang = voice.lang;
      u.rate = 0.9;  // a child's pace
      synth.speak(u);
    }
    // Without a Hungarian voice the button is struck through, and a click on
    // it shows how to add one: the margin is too small for the note to stand
    // there unasked, and the button keeps its size, so that the tap that
    // finds no voice does not move the controls under the finger.
    function show() {
      var none = on && woke && !voice;
      button.textContent = on ? 'Beszéd: be' : 'Beszéd: ki';
      button.classList.toggle('none', none);
      button.title = none ? note.textContent : 'A játék felolvassa, mit kell tenni';
      if (!none) note.hidden = true;
      button.setAttribute('aria-pressed', on ? 'true' : 'false');
      again.disabled = !on;
    }
    Module.zuboSay = function (id, words) {
      due = words;
      speak();
    };
    function gesture() {
      if (woke) return;
      woke = true;
      pick();
      speak();
    }
    ['pointerdown', 'keydown', 'touchstart'].forEach(function (t) {
      window.addEventListener(t, gesture, { capture: true, passive: true });
    });
    // Voices may come after the page: the prompt due is said once one does.
    if (synth && synth.addEventListener)
      synth.addEventListener('voiceschanged', function () {
        var had = voice;
        pick();
        if (!had && voice) speak();
      });
    button.addEventListener('click', function () {
      if (on && woke && !voice) {
        note.hidden = !note.hidden;
        button.blur();
        return;
      }
      on = !on;
      if (!on && synth) synth.cancel();
      show();
      pick();
      button.blur();
    });
    again.addEventListener('click', function () {
      speak();
      again.blur();
    });
    show();
  })();

  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy: ' + e); });
})();

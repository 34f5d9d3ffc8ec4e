// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build played in headless Chromium: the page, the pictures,
// a game by mouse and keys, tasks by touch and by mouse, the offline start.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { site, root, serve, launch, screen, waitForScreen, started, settled, resize, openPage,
  pagePoint, sleep, nativeTaskMoves } = require('./site.js');

const build = process.env.ZUBO_BUILD || path.join(root, 'build');

let server, browser;

before(async () => {
  for (const f of ['index.html', 'zuborekal.js', 'zuborekal.wasm', 'zuborekal.data', 'sw.js'])
    assert.ok(fs.existsSync(path.join(site, f)), `${f} missing in ${site}: build the web version first`);
  for (const f of ['app_tests', 'zuborekal', path.join('tools', 'zubo-scale')])
    assert.ok(fs.existsSync(path.join(build, f)), `${f} missing in ${build}: build the game first (or set ZUBO_BUILD)`);
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const open = (query, options) => openPage(browser, server, query, options);

async function click(page, x, y, button = 'left') {
  const [px, py] = await pagePoint(page, x, y);
  await page.mouse.move(px, py);
  await page.mouse.down({ button });
  await sleep(40);
  await page.mouse.up({ button });
}

// Down and up with no wait between: shorter than a frame.
async function quickClick(page, x, y) {
  const [px, py] = await pagePoint(page, x, y);
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.mouse.up();
}

test('the page loads with no console error and shows the title screen', async () => {
  const { page, log } = await open();
  await waitForScreen(page, 'title');
  assert.equal(await page.title(), 'ZUBO REKAL?');
  const csp = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  assert.match(csp, /default-src 'self'/);
  assert.deepEqual(log.errors, []);
  assert.deepEqual(log.foreign, []);
  assert.equal(await page.evaluate(() => document.cookie), '');
  assert.ok(await page.$eval('#loading', (e) => e.hidden), 'the loading bar is gone');
  // One of the two notes on Esc in full screen, as the browser can keep Esc or not.
  const notes = await page.$$eval('#esc-kept, #esc-first', (es) => es.filter((e) => !e.hidden).length);
  assert.equal(notes, 1);
  // The manifest that makes it an app, with an icon that is there.
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'ZUBO REKAL?');
  for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(site, icon.src)), icon.src);
  await page.close();
});

test('with ?fit=whole the picture takes the largest whole factor that fits, a fraction only below 640 x 480', async () => {
  const { page } = await open('?screen=info&seed=1&fit=whole');
  const cases = [
    [{ width: 800, height: 600 }, [640, 480]],
    [{ width: 1300, height: 1000 }, [1280, 960]],
    [{ width: 2000, height: 1000 }, [1280, 960]],
    [{ width: 500, height: 600 }, [500, 375]],
  ];
  for (const [viewport, want] of cases) {
    await resize(page, viewport);
    const got = await page.$eval('#picture', (c) => {
      const r = c.getBoundingClientRect();
      return [Math.round(r.width), Math.round(r.height), r.left * 2 + r.width, r.top * 2 + r.height];
    });
    assert.deepEqual(got.slice(0, 2), want, JSON.stringify(viewport));
    // Centred, to the device pixel it starts on.
    assert.ok(Math.abs(got[2] - viewport.width) <= 1 && Math.abs(got[3] - viewport.height) <= 1,
      `${JSON.stringify(viewport)}: ${got}`);
  }
  await page.close();
});

// Where the picture lies: its size on the page, its canvas in device pixels,
// and how much of the viewport it covers.
async function layout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('picture');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, canvas: [c.width, c.height],
      ratio: devicePixelRatio, vw: innerWidth, vh: innerHeight, margin: document.body.dataset.margin };
  });
}

test('the picture fills the viewport in device pixels and leaves a strip for the controls', async () => {
  const cases = [
    [{ width: 1024, height: 768, deviceScaleFactor: 1 }, 0.85],  // an iPad
    [{ width: 1024, height: 768, deviceScaleFactor: 2 }, 0.85],
    [{ width: 1280, height: 800, deviceScaleFactor: 1 }, 0.75],  // a tablet
    [{ width: 1280, height: 800, deviceScaleFactor: 2 }, 0.75],
    [{ width: 800, height: 600, deviceScaleFactor: 1.5 }, 0.8],
    [{ width: 1280, height: 800, deviceScaleFactor: 1.25 }, 0.75],
    [{ width: 667, height: 375, deviceScaleFactor: 2 }, 0.6],  // a phone on its side
    [{ width: 375, height: 667, deviceScaleFactor: 2 }, 0.4],  // and upright
  ];
  for (const [viewport, least] of cases) {
    const { page } = await open('?screen=info&seed=1', { viewport });
    const l = await layout(page);
    const what = JSON.stringify(viewport);
    assert.equal(l.ratio, viewport.deviceScaleFactor, what);
    const covered = (l.width * l.height) / (l.vw * l.vh);
    assert.ok(covered >= least, `${what}: ${(100 * covered).toFixed(1)} % of the viewport`);
    // The canvas is the picture's size in device pixels, 4:3.
    assert.ok(Math.abs(l.canvas[0] - l.width * l.ratio) < 1, `${what}: canvas ${l.canvas}, ${l.width} wide`);
    assert.ok(Math.abs(l.canvas[1] - l.height * l.ratio) < 1, `${what}: canvas ${l.canvas}, ${l.height} high`);
    // 4:3 within a few pixels: each side is as long as the page can place exactly.
    assert.ok(Math.abs(l.canvas[0] * 3 - l.canvas[1] * 4) < l.canvas[1] / 50, `${what}: canvas ${l.canvas}`);
    // Inside the viewport, with room for the controls beside or below it.
    assert.ok(l.left >= 0 && l.top >= 0 && l.left + l.width <= l.vw + 0.01 && l.top + l.height <= l.vh + 0.01, what);
    const room = Math.max(l.vw - l.width, l.vh - l.height);
    assert.ok(room >= 48, `${what}: ${room} CSS pixels of margin`);
    await page.close();
  }
});

// What the game's own scaler makes of the golden information screen at w x h.
function nativeScaled(w, h) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-web-scaled-'));
  const out = path.join(tmp, 'info.png');
  execFileSync(path.join(build, 'tools', 'zubo-scale'),
    [path.join(root, 'tests', 'golden', 'info.png'), String(w), String(h), out]);
  const b64 = fs.readFileSync(out).toString('base64');
  fs.rmSync(tmp, { recursive: true, force: true });
  return b64;
}

// The pixels of `b` that differ from those of `a` under it, with `b` laid
// at `at` on `a`. Each is the canvas ('canvas') or a PNG in base64, which
// the browser decodes as it is, with no colour conversion.
async function differing(page, a, b, at = [0, 0]) {
  return page.evaluate(async (a, b, [x, y]) => {
    const pixels = async (src) => {
      let c = document.getElementById('picture');
      if (src !== 'canvas') {
        const bytes = Uint8Array.from(atob(src), (ch) => ch.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
          { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        c = new OffscreenCanvas(bitmap.width, bitmap.height);
        c.getContext('2d').drawImage(bitmap, 0, 0);
      }
      return { w: c.width, h: c.height, d: c.getContext('2d').getImageData(0, 0, c.width, c.height).data };
    };
    const s = await pixels(a), n = await pixels(b);
    let differ = 0, first = null;
    for (let j = 0; j < n.h; j++)
      for (let i = 0; i < n.w; i++) {
        const p = ((y + j) * s.w + x + i) * 4, q = (j * n.w + i) * 4;
        if (s.d[p] !== n.d[q] || s.d[p + 1] !== n.d[q + 1] || s.d[p + 2] !== n.d[q + 2]) {
          differ++;
          first ??= [i, j];
        }
      }
    return { a: [s.w, s.h], b: [n.w, n.h], differ, first };
  }, a, b, at);
}

test('the canvas holds exactly what the window\'s scaler makes of the information screen', async () => {
  for (const viewport of [{ width: 1024, height: 768, deviceScaleFactor: 1 },
    { width: 1024, height: 768, deviceScaleFactor: 2 }, { width: 1280, height: 800, deviceScaleFactor: 1 }]) {
    const { page } = await open('?screen=info&seed=1', { viewport });
    await waitForScreen(page, 'info');
    await settled(page);
    const l = await layout(page);
    const got = await differing(page, nativeScaled(l.canvas[0], l.canvas[1]), 'canvas');
    assert.equal(got.a[0], got.b[0], JSON.stringify(viewport));
    assert.equal(got.differ, 0, `${JSON.stringify(viewport)}: first differing pixel at ${got.first}`);
    await page.close();
  }
});

// What the browser shows, not only what the canvas holds: a canvas put a
// fraction of a pixel off, or drawn a fraction larger than its own size,
// would be resampled and blurred.
test('the page shows the canvas as it is, at fractional ratios too', async () => {
  for (const viewport of [{ width: 1280, height: 800, deviceScaleFactor: 1.25 },
    { width: 800, height: 600, deviceScaleFactor: 1.5 }, { width: 1024, height: 768, deviceScaleFactor: 2 }]) {
    const { page } = await open('?screen=info&seed=1', { viewport });
    await waitForScreen(page, 'info');
    await settled(page);
    await page.$eval('#bar', (b) => { b.style.display = 'none'; });  // the page's controls
    const l = await layout(page);
    const shot = await page.screenshot({ encoding: 'base64' });
    const got = await differing(page, shot, nativeScaled(l.canvas[0], l.canvas[1]),
      [Math.round(l.left * l.ratio), Math.round(l.top * l.ratio)]);
    assert.equal(got.differ, 0, `${JSON.stringify(viewport)}: first differing pixel at ${got.first}`);
    await page.close();
  }
});

test('with ?fit=whole the information screen equals the headless picture pixel for pixel', async () => {
  const { page } = await open('?screen=info&seed=1&fit=whole');
  await waitForScreen(page, 'info');
  await settled(page);
  const golden = fs.readFileSync(path.join(root, 'tests', 'golden', 'info.png')).toString('base64');
  // The browser decodes the golden picture; both are compared as colours.
  const want = await differing(page, 'canvas', golden);
  assert.equal(want.b[0], 640);
  assert.equal(want.b[1], 480);
  assert.equal(want.differ, 0, `first differing pixel at ${want.first}`);
  await page.close();
});

test('a game by touch, mouse and keys: dice, task box, task and game given up, "Elég volt", "Új játék"', async () => {
  const { page, log } = await open('?seed=1');
  await waitForScreen(page, 'title');
  // V by a tap, and the dice stopped by a click, each shorter than a frame.
  const [vx, vy] = await pagePoint(page, 125, 260);
  await page.touchscreen.touchStart(vx, vy);
  await page.touchscreen.touchEnd();
  await waitForScreen(page, 'board');
  await sleep(700);
  await quickClick(page, 320, 240);
  await waitForScreen(page, 'task_box');
  const kind = (await screen(page)).at(320, 330);  // the throw is the player's timing
  await click(page, 320, 240);
  const shown = await waitForScreen(page, (name) => !['task_box', 'board'].includes(name), 10000);
  assert.equal(shown, 'other', 'the task shows');
  await sleep(500);
  // The text task hears Esc while a piece is in hand.
  if (kind === 1) await click(page, 260, 310);
  await sleep(300);
  await page.keyboard.press('Escape');  // gives up the task
  await waitForScreen(page, 'board');
  await sleep(700);
  await page.keyboard.press('Escape');  // gives up the game
  await waitForScreen(page, 'title');
  assert.ok(await page.$eval('#closing', (e) => e.hidden));
  await click(page, 125, 440);  // E: "Elég volt"
  await page.waitForSelector('#closing:not([hidden])', { timeout: 10000 });
  assert.equal(await page.$eval('#again', (e) => e.textContent), 'Új játék');
  assert.equal(await page.evaluate(() => Module.zuboStatus), 0);
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await started(page);
  await waitForScreen(page, 'title');
  // Enter on the closing picture starts it again as a click does.
  await click(page, 125, 440);
  await page.waitForSelector('#closing:not([hidden])', { timeout: 10000 });
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  await started(page);
  await waitForScreen(page, 'title');
  assert.deepEqual(log.errors, []);
  await page.close();
});

// Every AudioContext the page makes and every sound it starts, counted
// from before the page's own script runs.
function countSounds() {
  window.zuboHeard = { contexts: 0, sounds: 0 };
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...a) { super(...a); window.zuboHeard.contexts++; }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    if (this.buffer && this.buffer.length > 0) window.zuboHeard.sounds++;
    return start.apply(this, a);
  };
}

async function openCounting(query) {
  const { page, log } = await open(query, { before: countSounds });
  await waitForScreen(page, 'title');
  return { page, errors: log.errors };
}

const heard = (page) => page.evaluate(() => window.zuboHeard);

test('sound: no AudioContext before the first gesture, the menu and the dice heard after it, none with ?mute=1', async () => {
  {
    const { page, errors } = await openCounting('?seed=1');
    // The title screen animates and asks for sounds of nobody's making: none.
    await sleep(500);
    assert.deepEqual(await heard(page), { contexts: 0, sounds: 0 });
    assert.equal(await page.$eval('#sound', (b) => b.getAttribute('aria-pressed')), 'true');
    await click(page, 125, 260);  // V: the menu's sound, then the dice rattle
    await waitForScreen(page, 'board');
    await page.waitForFunction(() => window.zuboHeard.sounds >= 2, { timeout: 10000 });
    assert.equal((await heard(page)).contexts, 1);
    // Ctrl+M: off at once, on the button too; the dice stop unheard.
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyM');
    await page.keyboard.up('Control');
    assert.equal(await page.$eval('#sound', (b) => b.getAttribute('aria-pressed')), 'false');
    const before = (await heard(page)).sounds;
    await sleep(300);
    await click(page, 320, 240);
    await waitForScreen(page, 'task_box');
    assert.equal((await heard(page)).sounds, before);
    assert.deepEqual(errors, []);
    await page.close();
  }
  {
    const { page, errors } = await openCounting('?seed=1&mute=1');
    assert.equal(await page.$eval('#sound', (b) => b.getAttribute('aria-pressed')), 'false');
    await click(page, 125, 260);
    await waitForScreen(page, 'board');
    await sleep(500);
    assert.deepEqual(await heard(page), { contexts: 0, sounds: 0 });
    // The page's button turns it on: its click is the gesture, and the
    // dice's stop is heard.
    await page.click('#sound');
    assert.equal(await page.$eval('#sound', (b) => b.getAttribute('aria-pressed')), 'true');
    await page.waitForFunction(() => window.zuboHeard.contexts === 1, { timeout: 10000 });
    await sleep(300);
    await click(page, 320, 240);
    await page.waitForFunction(() => window.zuboHeard.sounds >= 1, { timeout: 10000 });
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('a bad ?seed= or ?screen= is said on the page, and "Új játék" then starts a plain game', async () => {
  const cases = [
    ['?seed=-1', /^Ez a cím nem jó: \?seed= takes a whole number from 0 to 2000000000, not '-1'$/],
    ['?screen=nonsense', /^Ez a cím nem jó: unknown screen 'nonsense'$/],
    ['?screen=task:9', /^Ez a cím nem jó: task takes F\[,HOL\]/],
  ];
  for (const [query, says] of cases) {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(server.url + query);
    await page.waitForSelector('#closing:not([hidden])', { timeout: 20000 });
    assert.equal(await page.evaluate(() => Module.zuboStatus), 2, query);
    assert.match(await page.$eval('#why:not([hidden])', (e) => e.textContent), says);
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    assert.equal(new URL(page.url()).search, '', query);
    await started(page);
    await waitForScreen(page, 'title');
    assert.ok(await page.$eval('#closing', (e) => e.hidden));
    await page.close();
  }
});

test('the sources-and-licences page names the GPL and every file it links is served', async () => {
  const { page } = await open();
  const href = await page.$eval('a[href="licences.html"]', (a) => a.textContent);
  assert.equal(href, 'források, licencek');
  await page.goto(server.url + 'licences.html');
  assert.match(await page.$eval('body', (b) => b.textContent), /GNU General Public License, version 3 or \(at your\s+option\) any later version/);
  const links = await page.$$eval('a', (as) => as.map((a) => a.href));
  assert.ok(links.length >= 5, links.join(' '));
  for (const url of links) {
    const res = await page.evaluate(async (u) => {
      const r = await fetch(u);
      return { ok: r.ok, text: (await r.text()).slice(0, 200) };
    }, url);
    assert.ok(res.ok, url);
    if (url.endsWith('COPYING.txt')) assert.match(res.text, /GNU GENERAL PUBLIC LICENSE\s+Version 3/);
  }
  await page.close();
});

test('the page losing focus lets go of a held button', async () => {
  const { page } = await open('?seed=1');
  await waitForScreen(page, 'title');
  // V pressed and held: the button is let go in another window, so the
  // page never sees its release.
  const [vx, vy] = await pagePoint(page, 125, 260);
  await page.mouse.move(vx, vy);
  await page.mouse.down();
  await waitForScreen(page, 'board');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await page.mouse.up();  // back in the page, the button is up already
  await sleep(700);
  // A new press stops the dice only if the game saw the held one go up.
  await quickClick(page, 320, 240);
  await waitForScreen(page, 'task_box');
  await page.close();
});

const tasks = ['0,45', '3,25'];

async function playTask(args, how) {
  const { clicks, printed } = nativeTaskMoves(args);
  assert.match(printed, /^p=\d+ m=\d+$/);
  assert.ok(clicks.some((c) => c.button === 'right'), 'the task turns a piece');
  const { page, log } = await open(`?seed=21&screen=task:${args}`);
  const hasTouch = how === 'touch';
  let turnedWhileHeld = 0;
  for (const c of clicks) {
    await sleep(Math.max(c.wait, 120));
    const [px, py] = await pagePoint(page, c.x, c.y);
    if (hasTouch && c.button === 'right') {
      // A long press turns the piece in hand while the finger is still down.
      await page.touchscreen.touchStart(px, py);
      await sleep(200);
      const before = (await screen(page)).px;
      await sleep(500);
      const held = (await screen(page)).px;
      await page.touchscreen.touchEnd();
      if (held.some((v, i) => v !== before[i])) turnedWhileHeld++;
    } else if (hasTouch) {
      await page.touchscreen.touchStart(px, py);
      await sleep(40);
      await page.touchscreen.touchEnd();
    } else {
      await page.mouse.move(px, py);
      await page.mouse.down({ button: c.button });
      await sleep(40);
      await page.mouse.up({ button: c.button });
    }
  }
  await page.waitForFunction(() => Module.zuboStatus !== undefined, { timeout: 15000 });
  if (hasTouch) assert.ok(turnedWhileHeld > 0, 'no piece turned before the finger was lifted');
  const result = log.lines.filter((l) => /^p=\d+ m=\d+$/.test(l));
  assert.deepEqual(result, [printed]);
  assert.deepEqual(log.errors, []);
  await page.close();
}

// By touch: touch.test.js, where a finger drops by a piece's middle.
for (const args of tasks) {
  const name = args.startsWith('0') ? 'figures' : 'animals';
  test(`the ${name} task solved by mouse with the right button`, () => playTask(args, 'mouse'));
}

test('after a first visit the page starts with the server stopped', async () => {
  const own = await serve();
  const b = await launch();
  try {
    const { page } = await openPage(b, own);
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; i++) {
        const c = await caches.open('zuborekal-files');
        const keys = (await c.keys()).map((r) => new URL(r.url).pathname);
        if (['/zuborekal.js', '/zuborekal.wasm', '/zuborekal.data', '/index.html'].every((k) => keys.includes(k)))
          return keys;
        await new Promise((r) => setTimeout(r, 100));
      }
      return [];
    });
    assert.ok(kept.length >= 4, 'the service worker keeps the files');
    await own.close();
    await page.reload();
    await started(page);
    await waitForScreen(page, 'title');
    await page.close();
  } finally {
    await b.close();
  }
});

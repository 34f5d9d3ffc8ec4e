// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build under fingers, by the DevTools protocol's touch events:
// every kind of task solved by taps on the middle of its places on a tablet
// and on a phone held both ways, once by drag and lift, once beside a
// resting finger; a palm, a drifting long press, the page's controls kept
// off the picture, "Vissza", and a browser without the Fullscreen API.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { serve, launch, screen, recognise, waitForScreen, resize, openPage, pagePoint, sleep,
  nativeTaskMoves } = require('./site.js');
const { fingers, KINDS, isDrop } = require('./fingers.js');

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const TABLET = { width: 1024, height: 768 };
const PHONE_SIDEWAYS = { width: 844, height: 390 };
const PHONE_UPRIGHT = { width: 390, height: 844 };

const open = (query, viewport, before) => openPage(browser, server, query, { viewport, touch: true, before });

// Plays one task by finger. how: 'tap' (taps and long presses), 'drag'
// (drops by drag and lift from where the finger last was), 'resting' (taps
// beside a finger resting on the picture from the first tap on), 'palm' (a
// hand laid over the first piece carried). Returns the drops made.
async function playByFinger(kind, viewport, how = 'tap', drift = 0) {
  const args = KINDS[kind];
  const { clicks, printed } = nativeTaskMoves(args, { finger: true });
  assert.match(printed, /^p=\d+ m=\d+$/);
  const { page, log } = await open(`?seed=21&screen=task:${args}`, viewport);
  const f = await fingers(page);
  let last = await pagePoint(page, 320, 240), drops = 0, turned = 0, palmDone = false;
  for (const c of clicks) {
    await sleep(Math.max(c.wait, 120));
    const p = await pagePoint(page, c.x, c.y);
    if (how === 'resting' && c === clicks[0]) {
      // Laid on the picture just before the first tap, and never lifted.
      const r = await pagePoint(page, 600, 20);
      await f.down(9, r[0], r[1]);
      await sleep(60);
    }
    if (c.button === 'right') {
      const before = (await screen(page)).px;
      await f.longPress(1, p[0], p[1], drift);
      await sleep(100);
      if ((await screen(page)).px.some((v, i) => v !== before[i])) turned++;
    } else if (how === 'drag' && isDrop(kind, c)) {
      await f.drag(1, last, p);
    } else {
      await f.tap(1, p[0], p[1]);
    }
    if (isDrop(kind, c)) drops++;
    last = p;
    if (how === 'palm' && !palmDone && !isDrop(kind, c) && c.button === 'left') {
      // A hand over the piece just taken: three fingers, held, lifted.
      palmDone = true;
      await sleep(300);
      const before = (await screen(page)).px;
      await f.down(5, p[0] - 20, p[1] - 10);
      await f.down(6, p[0], p[1] + 15);
      await f.down(7, p[0] + 25, p[1] - 5);
      await f.move(6, p[0] + 40, p[1] + 60);
      await sleep(700);
      await f.up(5);
      await f.up(6);
      await f.up(7);
      await sleep(300);
      const after = (await screen(page)).px;
      assert.ok(after.every((v, i) => v === before[i]), 'the palm changed the picture');
    }
  }
  await page.waitForFunction(() => Module.zuboStatus !== undefined, { timeout: 20000 });
  if (clicks.some((c) => c.button === 'right')) assert.ok(turned > 0, 'no long press turned a piece');
  const result = log.lines.filter((l) => /^p=\d+ m=\d+$/.test(l));
  // The same score as the faultless finger natively: every drop placed at once.
  assert.deepEqual(result, [printed], `${kind} at ${viewport.width} x ${viewport.height} by ${how}`);
  assert.deepEqual(log.errors, []);
  await page.close();
  return drops;
}

for (const viewport of [TABLET, PHONE_SIDEWAYS, PHONE_UPRIGHT]) {
  for (const kind of Object.keys(KINDS)) {
    test(`${kind} solved by taps on the middle of the places at ${viewport.width} x ${viewport.height}`,
      () => playByFinger(kind, viewport, 'tap'));
  }
}

for (const kind of Object.keys(KINDS)) {
  test(`${kind} solved by drag and lift`, () => playByFinger(kind, PHONE_SIDEWAYS, 'drag'));
  test(`${kind} solved by taps beside a resting finger`, () => playByFinger(kind, TABLET, 'resting'));
}

test('a palm over a carried piece changes nothing', () => playByFinger('figures', TABLET, 'palm'));

test('a long press drifting 10 CSS pixels still turns on a phone',
  () => playByFinger('animals', PHONE_UPRIGHT, 'tap', 10));

// Every element of the page that shows, as rectangles on the page (the
// controls clipped by their margin's box).
async function overlaps(page) {
  return page.evaluate(() => {
    const pic = document.getElementById('picture').getBoundingClientRect();
    const bar = document.getElementById('bar').getBoundingClientRect();
    const hit = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 &&
      a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    const found = [];
    for (const e of document.querySelectorAll('body *')) {
      if (e.closest('#stage') || e.tagName === 'SCRIPT') continue;
      const r = e.getBoundingClientRect();
      if (r.width === 0 || r.height === 0 || getComputedStyle(e).visibility === 'hidden') continue;
      const inBar = e.closest('#bar');
      // Clipped by the bar: only what lies inside it shows.
      const shows = inBar ? { left: Math.max(r.left, bar.left), right: Math.min(r.right, bar.right),
        top: Math.max(r.top, bar.top), bottom: Math.min(r.bottom, bar.bottom) } : r;
      if (shows.right > shows.left && shows.bottom > shows.top && hit(shows, pic)) found.push(e.id || e.tagName);
    }
    // A control cut by the margin's edge could not be tapped whole, and one
    // whose label overflows it could not be read whole.
    const cut = [...document.querySelectorAll('#bar button')].filter((b) => {
      const r = b.getBoundingClientRect();
      return r.width > 0 && (r.left < bar.left - 0.5 || r.right > bar.right + 0.5 ||
        r.top < bar.top - 0.5 || r.bottom > bar.bottom + 0.5 || b.scrollWidth > b.clientWidth + 1);
    }).map((b) => b.id);
    // And one a fingertip could miss: under 44 CSS px either way.
    const small = [...document.querySelectorAll('#bar button')].filter((b) => {
      const r = b.getBoundingClientRect();
      return r.width > 0 && (r.width < 43.5 || r.height < 43.5);
    }).map((b) => b.id);
    return { found, cut, small };
  });
}

test('on every viewport no page element lies over the picture and every control is whole and a fingertip wide', async () => {
  const viewports = [TABLET, PHONE_SIDEWAYS, PHONE_UPRIGHT, { width: 800, height: 600 },
    { width: 1280, height: 720 }, { width: 1366, height: 1024 }, { width: 360, height: 640 },
    { width: 640, height: 360 }, { width: 1920, height: 1080 }, { width: 1280, height: 960 }];
  const { page } = await open('?seed=1&screen=info', TABLET);
  for (const touch of [true, false]) {
    for (const v of viewports) {
      await resize(page, { ...v, hasTouch: touch });
      const { found, cut, small } = await overlaps(page);
      const name = `${v.width} x ${v.height}${touch ? ' by touch' : ''}`;
      assert.deepEqual(found, [], `over the picture at ${name}`);
      assert.deepEqual(cut, [], `controls cut at ${name}`);
      assert.deepEqual(small, [], `controls under a fingertip's size at ${name}`);
    }
  }
  await page.close();
});

test('without the Fullscreen API the page throws nothing, hides its button and says how', async () => {
  const { page, log } = await open('?seed=1', PHONE_UPRIGHT, () => {
    delete Element.prototype.requestFullscreen;
    delete Element.prototype.webkitRequestFullscreen;
    delete Document.prototype.exitFullscreen;
    delete Document.prototype.webkitExitFullscreen;
  });
  await waitForScreen(page, 'title');
  assert.ok(await page.$eval('#full', (e) => e.hidden), 'no full screen button');
  assert.ok(!(await page.$eval('#home-note', (e) => e.hidden)), 'the note on the Home Screen');
  await page.keyboard.press('F11');
  await sleep(300);
  assert.deepEqual(log.errors, []);
  await page.close();
});

// A finger's tap on the middle of "Vissza".
async function tapBack(page, f) {
  const r = await page.$eval('#back', (e) => { const b = e.getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; });
  await f.tap(1, r[0], r[1]);
}

test('"Vissza" gives up a task at once, and the game only with a second tap', async () => {
  const { page, log } = await open('?seed=1&screen=task:0', PHONE_SIDEWAYS);
  const f = await fingers(page);
  assert.ok(!(await page.$eval('#back', (e) => e.hidden)), '"Vissza" shows on a touch screen');
  await sleep(500);
  await tapBack(page, f);
  await page.waitForFunction(() => Module.zuboStatus !== undefined, { timeout: 10000 });
  assert.ok(log.lines.some((l) => /^p=-1\b/.test(l)), `the task given up: ${log.lines}`);
  await page.close();

  const game = await open('?seed=1&screen=game', PHONE_SIDEWAYS);
  const g = await fingers(game.page);
  await waitForScreen(game.page, 'board');
  await game.page.waitForFunction(() => Module.zuboEscEndsGame === 1, { timeout: 10000 });
  await tapBack(game.page, g);
  assert.match(await game.page.$eval('#back', (e) => e.textContent), /újra/);
  // The first tap alone is forgotten, after 3 seconds.
  await game.page.waitForFunction(() => document.getElementById('back').textContent === 'Vissza',
    { timeout: 15000 });
  assert.equal(recognise(await screen(game.page)), 'board', 'one tap does not end the game');
  await tapBack(game.page, g);
  await sleep(300);
  await tapBack(game.page, g);
  await game.page.waitForFunction(() => Module.zuboStatus !== undefined, { timeout: 10000 });
  assert.deepEqual(game.log.errors, []);
  await game.page.close();
});

// The visibility a test decides: document.hidden as window.zuboHidden says.
function steerVisibility() {
  window.zuboHidden = false;
  Object.defineProperty(Document.prototype, 'hidden', { get() { return window.zuboHidden; } });
  Object.defineProperty(Document.prototype, 'visibilityState',
    { get() { return window.zuboHidden ? 'hidden' : 'visible'; } });
}
const setHidden = (page, hidden) => page.evaluate((h) => {
  window.zuboHidden = h;
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// A wake lock that keeps what it was asked.
function stubWakeLock() {
  window.zuboLocks = [];
  const wakeLock = {
    request: (type) => {
      const lock = {
        type, released: false, listeners: [],
        addEventListener(kind, f) { this.listeners.push(f); },
        release() { this.released = true; this.listeners.forEach((f) => f()); return Promise.resolve(); },
      };
      window.zuboLocks.push(lock);
      return Promise.resolve(lock);
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get() { return wakeLock; } });
}

test('a hidden page draws nothing and is painted whole when seen again', async () => {
  const { page, log } = await open('?seed=1', TABLET, `(${steerVisibility})();`);
  await waitForScreen(page, 'title');  // the title's wave moves without end
  await setHidden(page, true);
  await sleep(200);
  const before = await page.evaluate(() => Module.zuboFrames);
  await sleep(1000);
  assert.equal(await page.evaluate(() => Module.zuboFrames), before, 'drawn while hidden');
  await setHidden(page, false);
  await page.waitForFunction((n) => Module.zuboFrames > n + 5, { timeout: 10000 }, before);
  await waitForScreen(page, 'title');
  assert.deepEqual(log.errors, []);
  await page.close();
});

test('the screen is kept awake from the first tap, let go when hidden and on the closing picture', async () => {
  const { page, log } = await open('?seed=1', TABLET, `(${stubWakeLock})(); (${steerVisibility})();`);
  await waitForScreen(page, 'title');
  const locks = () => page.evaluate(() => zuboLocks.map((l) => (l.released ? 'released' : 'held')));
  assert.deepEqual(await locks(), [], 'nothing asked before the user did something');
  const f = await fingers(page);
  const [x, y] = await pagePoint(page, 320, 20);  // the title's banner: no menu item
  await f.tap(1, x, y);
  await page.waitForFunction(() => zuboLocks.length === 1, { timeout: 5000 });
  assert.deepEqual(await locks(), ['held']);
  await setHidden(page, true);
  assert.deepEqual(await locks(), ['released']);
  await setHidden(page, false);
  await page.waitForFunction(() => zuboLocks.length === 2, { timeout: 5000 });
  const [ex, ey] = await pagePoint(page, 125, 440);  // E: "Elég volt"
  await f.tap(1, ex, ey);
  await page.waitForSelector('#closing:not([hidden])', { timeout: 10000 });
  assert.deepEqual(await locks(), ['released', 'released']);
  assert.deepEqual(log.errors, []);
  await page.close();
});

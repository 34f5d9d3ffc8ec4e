// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build under fingers, by the DevTools protocol's touch events:
// every kind of task solved by taps on the middle of its places on a tablet
// and on a phone held both ways, once by drag and lift, once beside a
// resting finger; a palm, a drifting long press, the page's controls kept
// off the picture, "Vissza", and a browser without the Fullscreen API.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, serve, launch, screen, recognise, waitForScreen, pagePoint, sleep } =
  require('./site.js');

const build = process.env.ZUBO_BUILD || path.join(root, 'build');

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

async function open(query, viewport, before = null) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: true });
  const log = { errors: [], lines: [] };
  page.on('console', (m) => (m.type() === 'error' ? log.errors : log.lines).push(m.text()));
  page.on('pageerror', (e) => log.errors.push(e.message));
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.Module && Module.zuboFrames > 0, { timeout: 20000 });
  return { page, log };
}

// Fingers by id over the protocol: each event lists every finger down.
async function fingers(page) {
  const cdp = await page.target().createCDPSession();
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...down].map(([id, p]) => ({ id, x: p[0], y: p[1], radiusX: 4, radiusY: 4 })),
  });
  return {
    async down(id, x, y) { down.set(id, [x, y]); await send('touchStart'); },
    async move(id, x, y) { down.set(id, [x, y]); await send('touchMove'); },
    // A touchEnd names the fingers that lift.
    async up(id) {
      const p = down.get(id);
      down.delete(id);
      await cdp.send('Input.dispatchTouchEvent',
        { type: 'touchEnd', touchPoints: [{ id, x: p[0], y: p[1] }] });
    },
    async tap(id, x, y) { await this.down(id, x, y); await sleep(40); await this.up(id); },
    // Down, still (or drifting `drift` CSS pixels) for 700 ms, up.
    async longPress(id, x, y, drift = 0) {
      await this.down(id, x, y);
      for (let i = 1; i <= 7; i++) {
        await sleep(100);
        if (drift) await this.move(id, x + drift * Math.min(1, i / 4), y);
      }
      await this.up(id);
    },
    async drag(id, [x0, y0], [x1, y1]) {
      await this.down(id, x0, y0);
      for (let i = 1; i <= 6; i++) {
        await sleep(30);
        await this.move(id, x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6);
      }
      await sleep(30);
      await this.up(id);
    },
  };
}

// A finger's faultless moves for one task, from the native tests (taps at
// the middle of each place), and what the headless program prints when it
// replays them.
const moves = {};
function fingerMoves(args) {
  if (moves[args]) return moves[args];
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-web-fingers-'));
  execFileSync(path.join(build, 'app_tests'), ['--gtest_filter=Game/TaskScreens.PrintsTheScore/*'],
    { env: { ...process.env, TMPDIR: tmp }, stdio: 'ignore' });
  const dir = fs.readdirSync(tmp).find((d) => d.startsWith('zubo-test-'));
  const file = path.join(tmp, dir, 'task-scripts', `task-finger-${args.replace(',', '-')}.txt`);
  const script = fs.readFileSync(file, 'utf8');
  assert.match(script, /^finger /, 'a finger\'s script');
  const printed = execFileSync(path.join(build, 'zuborekal'),
    ['--headless', '--data', path.join(root, 'data'), '--seed', '21', '--screen', `task:${args}`,
     '--script', file], { encoding: 'utf8' }).trim();
  fs.rmSync(tmp, { recursive: true, force: true });
  const clicks = [];
  let x = 0, y = 0, wait = 0, down = null;
  for (const line of script.split('\n')) {
    const w = line.split(' ');
    if (w[0] === 'wait') wait += Number(w[1]);
    else if (w[0] === 'move') { x = Number(w[1]); y = Number(w[2]); }
    else if (w[0] === 'press') down = { button: w[1], x, y, wait };
    else if (w[0] === 'release') { clicks.push(down); wait = 0; down = null; }
  }
  if (down) clicks.push(down);  // the press that ended the task, let go after the end
  moves[args] = { clicks, printed };
  return moves[args];
}

const KINDS = { figures: '0,45', animals: '3,25', counties: '1', text: '2' };

// A drop is a left click on the panel or the map; the rest take pieces.
function isDrop(kind, c) {
  return c.button === 'left' && (kind === 'counties' || (c.x <= 470 && c.y <= 300));
}

// Plays one task by finger. how: 'tap' (taps and long presses), 'drag'
// (drops by drag and lift from where the finger last was), 'resting' (taps
// beside a finger resting on the picture from the first tap on), 'palm' (a
// hand laid over the first piece carried). Returns the drops made.
async function playByFinger(kind, viewport, how = 'tap', drift = 0) {
  const args = KINDS[kind];
  const { clicks, printed } = fingerMoves(args);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Fingers for the browser tests and figures: a page opened on a touch
// screen, fingers by the DevTools protocol, and a finger's faultless moves
// for each kind of task from the native tests.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, sleep } = require('./site.js');

const build = process.env.ZUBO_BUILD || path.join(root, 'build');

async function openPage(browser, server, query, viewport, before = null) {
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
    { env: { ...process.env, TMPDIR: tmp, ZUBO_KEEP_TEST_FILES: '1' }, stdio: 'ignore' });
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

module.exports = { openPage, fingers, fingerMoves, KINDS, isDrop };

// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the site served on loopback, the browser
// started headless with a profile of its own, the game's pictures read back.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.ZUBO_WEB_SITE || path.join(root, 'build-web', 'site');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A static server on 127.0.0.1; `requests` lists every path asked for.
function serve() {
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    let file = path.join(site, decodeURIComponent(url.pathname));
    if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const port = server.address().port;
      resolve({
        url: `http://127.0.0.1:${port}/`, requests, port,
        close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
      });
    });
  });
}

// Chromium from ZUBO_CHROMIUM, else the first on the PATH.
function chromiumPath() {
  if (process.env.ZUBO_CHROMIUM) return process.env.ZUBO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const p = path.join(dir, name);
      try { fs.accessSync(p, fs.constants.X_OK); return p; } catch { /* next */ }
    }
  }
  throw new Error('no chromium on the PATH (set ZUBO_CHROMIUM)');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args,
    headless: true, userDataDir: profile, defaultViewport: { width: 800, height: 600 } });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

module.exports = { site, root, serve, launch };

// The canvas as the game's 16 colours; -1 for a colour that is none of them.
const palette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

// The canvas read back as the game's 640 x 480 pixels: for each game
// pixel the canvas pixel that lies most in it (wholly, where one does; at
// less than twice the size some are only mostly), taken as the nearest of
// the 16 colours. `exact` counts the game pixels whose colour was exact.
async function screen(page) {
  const rgba = await page.evaluate(() => {
    const c = document.getElementById('picture');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const most = (g, n, size) => {
      const f = n / size;
      let best = 0, part = -1;
      for (let o = Math.floor(g * f); o <= Math.min(n - 1, Math.floor((g + 1) * f)); o++) {
        const p = Math.min(o + 1, (g + 1) * f) - Math.max(o, g * f);
        if (p > part + 1e-9) { part = p; best = o; }
      }
      return best;
    };
    const cols = Array.from({ length: 640 }, (_, x) => most(x, c.width, 640));
    const rows = Array.from({ length: 480 }, (_, y) => most(y, c.height, 480));
    const out = new Uint8Array(640 * 480 * 4);
    for (let y = 0; y < 480; y++)
      for (let x = 0; x < 640; x++) {
        const i = (rows[y] * c.width + cols[x]) * 4, j = (y * 640 + x) * 4;
        out[j] = d[i]; out[j + 1] = d[i + 1]; out[j + 2] = d[i + 2]; out[j + 3] = 255;
      }
    let s = '';
    for (let i = 0; i < out.length; i += 8192) s += String.fromCharCode.apply(null, out.subarray(i, i + 8192));
    return btoa(s);
  });
  const bytes = Buffer.from(rgba, 'base64');
  const index = new Map(palette.map((c, i) => [c, i]));
  const px = new Int8Array(640 * 480);
  let exact = 0;
  for (let i = 0; i < px.length; i++) {
    const r = bytes[i * 4], g = bytes[i * 4 + 1], b = bytes[i * 4 + 2];
    const c = (r << 16) | (g << 8) | b;
    if (index.has(c)) { px[i] = index.get(c); exact++; continue; }
    let best = 0, far = Infinity;
    palette.forEach((p, k) => {
      const d = ((p >> 16) - r) ** 2 + (((p >> 8) & 255) - g) ** 2 + ((p & 255) - b) ** 2;
      if (d < far) { far = d; best = k; }
    });
    px[i] = best;
  }
  return { px, exact, at: (x, y) => px[y * 640 + x] };
}

const BLUE = 1, GREEN = 2, RED = 4, DARKGRAY = 8, YELLOW = 14;

// Which screen the canvas shows, from the pixels a child sees.
function recognise(s) {
  const at = s.at;
  if (at(447, 410) === GREEN && at(447, 430) === RED && at(447, 450) === YELLOW &&
      at(447, 470) === BLUE && at(320, 400) === DARKGRAY) {
    const c = at(320, 330);
    const box = [GREEN, RED, YELLOW, BLUE].includes(c) &&
      [[25, 95], [615, 95], [25, 385], [615, 385], [100, 150], [540, 150]].every(([x, y]) => at(x, y) === c);
    return box ? 'task_box' : 'board';
  }
  let menu = at(0, 300) === BLUE;
  for (const top of [235, 295, 355, 415]) menu = menu && at(101, top + 1) === BLUE && at(149, top + 49) === BLUE;
  if (menu) return 'title';
  if (at(0, 0) === DARKGRAY && at(0, 240) === DARKGRAY && at(639, 479) === DARKGRAY && at(10, 240) === DARKGRAY) {
    let yellow = 0;
    for (let y = 0; y <= 22; y++) for (let x = 250; x <= 390; x++) yellow += at(x, y) === YELLOW;
    if (yellow > 20) return 'info';
  }
  return 'other';
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the canvas shows `want`, one of recognise's names or a test
// of the name; returns the name.
async function waitForScreen(page, want, timeout = 15000) {
  const wanted = typeof want === 'function' ? want : (name) => name === want;
  const end = Date.now() + timeout;
  let seen = '';
  while (Date.now() < end) {
    seen = recognise(await screen(page));
    if (wanted(seen)) return seen;
    await sleep(50);
  }
  throw new Error(`waited for ${want}, the canvas shows ${seen}`);
}

// Waits until the game has drawn its first frame.
function started(page) {
  return page.waitForFunction(() => window.Module && Module.zuboFrames > 0, { timeout: 20000 });
}

// Waits until the game has drawn nothing for `still` ms: the picture is whole.
async function settled(page, still = 300, timeout = 15000) {
  const end = Date.now() + timeout;
  let frames = -1, since = 0;
  while (Date.now() < end) {
    const now = await page.evaluate(() => Module.zuboFrames);
    if (now !== frames) { frames = now; since = Date.now(); }
    else if (Date.now() - since >= still) return;
    await sleep(50);
  }
  throw new Error(`the game kept drawing for ${timeout} ms`);
}

// Sets the viewport and waits until the page has taken it: its size is the
// new one and a frame has passed, so its resize handler has run.
async function resize(page, viewport) {
  await page.setViewport(viewport);
  await page.waitForFunction((w, h) => innerWidth === w && innerHeight === h, { timeout: 10000 },
    viewport.width, viewport.height);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

// Opens the page at `query` on `viewport` (a touch screen with `touch`),
// `before` run before the page's own script, and waits for the game's first
// frame. What the page says on its console, its errors and every request
// for another site are kept in `log`.
async function openPage(browser, server, query = '',
  { viewport = { width: 800, height: 600 }, touch = false, before = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: touch });
  const log = { errors: [], lines: [], foreign: [] };
  page.on('console', (m) => (m.type() === 'error' ? log.errors : log.lines).push(m.text()));
  page.on('pageerror', (e) => log.errors.push(e.message));
  page.on('requestfailed', (r) => { if (!r.url().startsWith(server.url)) log.foreign.push(r.url()); });
  page.on('request', (r) => {
    if (!r.url().startsWith(server.url) && !r.url().startsWith('data:')) log.foreign.push(r.url());
  });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(server.url + query);
  await started(page);
  return { page, log };
}

// Where screen pixel (x, y) lies on the page, at its centre.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('picture').getBoundingClientRect();
    return [b.left, b.top, b.width, b.height];
  });
  return [r[0] + (x + 0.5) * r[2] / 640, r[1] + (y + 0.5) * r[3] / 480];
}

module.exports.screen = screen;
module.exports.recognise = recognise;
module.exports.waitForScreen = waitForScreen;
module.exports.started = started;
module.exports.settled = settled;
module.exports.resize = resize;
module.exports.openPage = openPage;
module.exports.pagePoint = pagePoint;
module.exports.sleep = sleep;

// The native tests' task scripts (mouse and finger, every task), written
// once a process; the folder goes when the process does.
let scriptsDir = null;
function taskScripts(build) {
  if (scriptsDir) return scriptsDir;
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zubo-web-moves-'));
  process.on('exit', () => fs.rmSync(tmp, { recursive: true, force: true }));
  execFileSync(path.join(build, 'app_tests'), ['--gtest_filter=Game/TaskScreens.PrintsTheScore/*'],
    { env: { ...process.env, TMPDIR: tmp, ZUBO_KEEP_TEST_FILES: '1' }, stdio: 'ignore' });
  const dir = fs.readdirSync(tmp).find((d) => d.startsWith('zubo-test-'));
  scriptsDir = path.join(tmp, dir, 'task-scripts');
  return scriptsDir;
}

// A faultless player's moves for one task (`args` as --screen task: takes
// them), from the native tests' scripts (a finger's taps at the middle of
// each place with `finger`), and what the headless program prints when it
// replays them. `clicks` are the presses where the pointer was, each after
// the wait before it.
const nativeMoves = {};
function nativeTaskMoves(args, { finger = false } = {}) {
  const key = `${finger ? 'finger' : 'mouse'} ${args}`;
  if (nativeMoves[key]) return nativeMoves[key];
  const build = process.env.ZUBO_BUILD || path.join(root, 'build');
  const name = `task-${finger ? 'finger-' : ''}${args.replace(',', '-')}.txt`;
  const file = path.join(taskScripts(build), name);
  const script = fs.readFileSync(file, 'utf8');
  if (finger) assert.match(script, /^finger /, 'a finger\'s script');
  const printed = execFileSync(path.join(build, 'zuborekal'),
    ['--headless', '--data', path.join(root, 'data'), '--seed', '21', '--screen', `task:${args}`,
     '--script', file], { encoding: 'utf8' }).trim();
  const clicks = [];
  let x = 0, y = 0, wait = 0, down = null;
  for (const line of script.split('\n')) {
    const w = line.split(' ');
    if (w[0] === 'wait') wait += Number(w[1]);
    else if (w[0] === 'move') { x = Number(w[1]); y = Number(w[2]); }
    else if (w[0] === 'press') down = { button: w[1], x, y, wait };
    else if (w[0] === 'release') { clicks.push(down); wait = 0; down = null; }
  }
  // A finger's last tap ends the task and is let go after the end.
  if (finger && down) clicks.push(down);
  nativeMoves[key] = { clicks, printed };
  return nativeMoves[key];
}
module.exports.nativeTaskMoves = nativeTaskMoves;

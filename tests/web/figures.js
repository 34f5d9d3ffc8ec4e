// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the browser version, a measurement and not a test: the size of
// the site's files, the time from opening the page to the title's first
// frame on loopback, and the share of one core that all of the browser's
// processes take while the information screen waits and while the title's
// wave moves, from /proc like tools/scripts/idle-cpu.sh.
// Usage: node figures.js [SECONDS]   (after the web build)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { site, serve, launch, waitForScreen, sleep, pagePoint } = require('./site.js');

const secs = Number(process.argv[2] || 10);
const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

// The process and every process below it.
function family(pid) {
  const parent = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      parent.set(Number(d), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const all = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [p, pp] of parent) if (all.has(pp) && !all.has(p)) { all.add(p); grew = true; }
  }
  return [...all];
}

// utime + stime of the processes, in clock ticks; those gone count nothing.
function ticks(pids) {
  let t = 0;
  for (const p of pids) {
    try {
      const f = fs.readFileSync(`/proc/${p}/stat`, 'utf8').slice(0).split(') ')[1].split(' ');
      t += Number(f[11]) + Number(f[12]);
    } catch { /* gone */ }
  }
  return t;
}

async function share(browser) {
  const pids = family(browser.process().pid);
  const a = ticks(pids);
  await sleep(secs * 1000);
  return (100 * (ticks(pids) - a)) / hz / secs;
}

(async () => {
  const files = fs.readdirSync(site, { recursive: true })
    .filter((f) => fs.statSync(path.join(site, f)).isFile())
    .map((f) => [f, fs.statSync(path.join(site, f)).size]);
  const total = files.reduce((s, [, n]) => s + n, 0);
  const server = await serve();
  const browser = await launch();
  try {
    // The first visit, then visits with the files kept.
    const times = [];
    const page = await browser.newPage();
    await page.setViewport({ width: 1300, height: 1000 });  // the picture at twice its size
    for (let i = 0; i < 6; i++) {
      if (i === 0) await page.goto(server.url); else await page.reload();
      await page.waitForFunction(() => performance.getEntriesByName('zubo-first-frame').length > 0,
        { timeout: 20000 });
      times.push(await page.evaluate(() => performance.getEntriesByName('zubo-first-frame')[0].startTime));
    }
    await waitForScreen(page, 'title');
    await sleep(1000);
    const title = await share(browser);
    const [x, y] = await pagePoint(page, 125, 320);  // I: the information screen
    await page.mouse.click(x, y);
    await waitForScreen(page, 'info');
    await page.mouse.move(5, 5);
    await sleep(1000);
    const info = await share(browser);
    // The title on a tablet's 1024 x 768 at ratio 2, against a bare page
    // that only puts a band of the same size on a canvas of the same size
    // 60 times a second: what the game and its scaler cost beyond that.
    const tablet = await browser.newPage();
    await tablet.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2 });
    await tablet.goto(server.url);
    await waitForScreen(tablet, 'title');
    const band = await tablet.evaluate(() => new Promise((resolve) => {
      const put = Module.zuboPut, seen = [];
      Module.zuboPut = function (ptr, x, y, w, h) {
        seen.push([w, h]);
        put(ptr, x, y, w, h);
      };
      setTimeout(() => {
        Module.zuboPut = put;
        const c = document.getElementById('picture');
        seen.sort((a, b) => b[0] * b[1] - a[0] * a[1]);
        resolve({ canvas: [c.width, c.height], band: seen[Math.floor(seen.length / 2)], puts: seen.length });
      }, 2000);
    }));
    const titleTablet = await share(browser);
    await tablet.goto('about:blank');
    await tablet.setContent(`<!doctype html><body style="margin:0;background:#000">
      <canvas id="c" width="${band.canvas[0]}" height="${band.canvas[1]}"
        style="width:${band.canvas[0] / 2}px;height:${band.canvas[1] / 2}px"></canvas>
      <script>
        const g = document.getElementById('c').getContext('2d', { alpha: false, desynchronized: true });
        const img = new ImageData(${band.band[0]}, ${band.band[1]});
        let n = 0;
        (function frame() {
          img.data.fill(n++ & 255);
          g.putImageData(img, 0, 100);
          requestAnimationFrame(frame);
        })();
      </script>`);
    await sleep(1000);
    const bare = await share(browser);
    await tablet.close();
    const warm = times.slice(1).sort((a, b) => a - b);
    console.log('files:');
    for (const [f, n] of files) console.log(`  ${f.padEnd(38)} ${n} bytes`);
    console.log(`total: ${total} bytes (${(total / 1048576).toFixed(2)} MiB)`);
    console.log(`first frame of the title: first visit ${times[0].toFixed(0)} ms, ` +
      `later visits median ${warm[Math.floor(warm.length / 2)].toFixed(0)} ms (of ${warm.length})`);
    console.log(`browser's share of one core over ${secs} s: title ${title.toFixed(1)} %, ` +
      `information screen ${info.toFixed(1)} %`);
    console.log(`1024 x 768 at ratio 2 (canvas ${band.canvas.join(' x ')}): title ${titleTablet.toFixed(1)} %, ` +
      `its median band ${band.band.join(' x ')} (${(band.puts / 2).toFixed(0)} a second) put bare 60 times a ` +
      `second ${bare.toFixed(1)} %: ${(titleTablet / bare).toFixed(2)} times`);
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });

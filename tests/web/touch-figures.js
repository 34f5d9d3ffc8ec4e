// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the browser under fingers, a measurement and not a test: per
// viewport, the finger's drop tolerance in CSS pixels as the county task
// takes it (the farthest tap from the place's middle that still settles
// it), and how many taps on the middle of a place placed their piece the
// first time, over every kind of task.
// Usage: node touch-figures.js   (after the native and the web build)
'use strict';
const { serve, launch, openPage, pagePoint, sleep, nativeTaskMoves } = require('./site.js');
const { fingers, KINDS, isDrop } = require('./fingers.js');

// Taps the county at `dx` game pixels right of its place's middle; true
// when it settled there.
async function countySettles(browser, server, viewport, dx) {
  const { clicks } = nativeTaskMoves(KINDS.counties, { finger: true });
  const { page, log } = await openPage(browser, server, `?seed=21&screen=task:${KINDS.counties}`,
    { viewport, touch: true });
  const f = await fingers(page);
  const c = clicks[0];
  await sleep(Math.max(c.wait, 300));
  const p = await pagePoint(page, c.x + dx, c.y);
  await f.tap(1, p[0], p[1]);
  // Settled, the tick follows and the task ends; else it waits for more.
  const end = Date.now() + 6000;
  while (Date.now() < end && !log.lines.some((l) => /^p=/.test(l))) await sleep(100);
  const settled = log.lines.some((l) => /^p=1 m=1$/.test(l));
  const scale = await page.$eval('#picture', (e) => e.getBoundingClientRect().width / 640);
  await page.close();
  return { settled, scale };
}

// One task by middle taps: the drops made and how many placed at once
// (all of them when the task ends with the faultless finger's score).
async function middleTaps(browser, server, kind, viewport) {
  const { clicks, printed } = nativeTaskMoves(KINDS[kind], { finger: true });
  const { page, log } = await openPage(browser, server, `?seed=21&screen=task:${KINDS[kind]}`,
    { viewport, touch: true });
  const f = await fingers(page);
  let drops = 0;
  for (const c of clicks) {
    await sleep(Math.max(c.wait, 120));
    const p = await pagePoint(page, c.x, c.y);
    if (c.button === 'right') await f.longPress(1, p[0], p[1]);
    else await f.tap(1, p[0], p[1]);
    if (isDrop(kind, c)) drops++;
  }
  const end = Date.now() + 20000;
  while (Date.now() < end && !log.lines.some((l) => /^p=/.test(l))) await sleep(100);
  const placed = log.lines.includes(printed) ? drops : 0;
  await page.close();
  return { drops, placed };
}

(async () => {
  const server = await serve();
  const browser = await launch();
  try {
    for (const viewport of [{ width: 1024, height: 768 }, { width: 844, height: 390 }, { width: 390, height: 844 }]) {
      // The farthest offset that settles, found upward from 9 game pixels.
      let dx = 9, scale = 1;
      for (;;) {
        const r = await countySettles(browser, server, viewport, dx + 1);
        scale = r.scale;
        if (!r.settled) break;
        dx++;
      }
      let drops = 0, placed = 0;
      const per = [];
      for (const kind of Object.keys(KINDS)) {
        const r = await middleTaps(browser, server, kind, viewport);
        drops += r.drops;
        placed += r.placed;
        per.push(`${kind} ${r.placed}/${r.drops}`);
      }
      console.log(`${viewport.width} x ${viewport.height}: picture ${scale.toFixed(3)} CSS px per game px, ` +
        `tolerance ±${dx} game px = ±${(dx * scale).toFixed(1)} CSS px; ` +
        `middle taps placed at once ${placed}/${drops} (${per.join(', ')})`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
})();

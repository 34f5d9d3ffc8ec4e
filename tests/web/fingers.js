// SPDX-License-Identifier: GPL-3.0-or-later
// Fingers for the browser tests and figures: fingers by the DevTools
// protocol, and the kinds of task they play.
'use strict';
const { sleep } = require('./site.js');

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

const KINDS = { figures: '0,45', animals: '3,25', counties: '1', text: '2' };

// A drop is a left click on the panel or the map; the rest take pieces.
function isDrop(kind, c) {
  return c.button === 'left' && (kind === 'counties' || (c.x <= 470 && c.y <= 300));
}

module.exports = { fingers, KINDS, isDrop };

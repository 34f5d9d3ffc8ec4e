// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken prompts in headless Chromium, through a stand-in speechSynthesis
// of our own put on the page before it loads: what is said, when, in which
// voice, and when nothing is.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { site, root, serve, launch, openPage, waitForScreen, pagePoint } = require('./site.js');

let server, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'zuborekal.js')), `build the web version first (${site})`);
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The words as data/src/speech.txt gives them.
const words = {};
for (const line of fs.readFileSync(path.join(root, 'data/src/speech.txt'), 'utf8').split('\n')) {
  const m = /^([a-z0-9_.]+) = (.*)$/.exec(line);
  if (m) words[m[1]] = m[2];
}

const HU_LOCAL = { name: 'Magyar helyi', lang: 'hu-HU', localService: true };
const HU_NET = { name: 'Magyar hálózati', lang: 'hu-HU', localService: false };
const EN = { name: 'English', lang: 'en-US', localService: true };

// The stand-in keeps what it was asked in window.heard; the game's
// handing over of a prompt is counted in window.handed.
function standIn(voices) {
  return `(() => {
    const voices = ${JSON.stringify(voices)};
    const heard = window.heard = [];
    window.SpeechSynthesisUtterance = function (text) { this.text = text; this.lang = ''; this.voice = null; };
    const synth = {
      getVoices() { return voices; },
      speak(u) { heard.push({ text: u.text, lang: u.lang, voice: u.voice ? u.voice.name : null }); },
      cancel() { heard.push({ cancel: true }); },
      addEventListener() {},
    };
    Object.defineProperty(window, 'speechSynthesis', { configurable: true, get() { return synth; } });
  })();`;
}

async function open(query, voices) {
  const { page, log } = await openPage(browser, server, query, { before: standIn(voices) });
  await page.evaluate(() => {
    window.handed = 0;
    const say = Module.zuboSay;
    Module.zuboSay = function (id, w) { window.handed++; return say(id, w); };
  });
  await waitForScreen(page, 'title');
  return { page, errors: log.errors };
}

const spoken = (page) => page.evaluate(() => heard.filter((h) => !h.cancel));

// A click in the page's margin: a gesture the game does not see.
async function gesture(page) {
  await page.mouse.click(4, 4);
}

// V on the title screen: the board, drawn after the dice's prompt was
// due, and the prompt handed over unless the game itself keeps silent.
async function startGame(page, handed = true) {
  const [vx, vy] = await pagePoint(page, 125, 260);
  await page.mouse.click(vx, vy);
  await waitForScreen(page, 'board');
  if (handed) await page.waitForFunction(() => window.handed >= 1, { timeout: 15000 });
}

test('speech: nothing before the first gesture, then the due prompt in the local Hungarian voice', async () => {
  const { page, errors } = await open('?seed=1', [EN, HU_NET, HU_LOCAL]);
  assert.deepEqual(await page.evaluate(() => heard), [], 'silent before any gesture');
  await gesture(page);
  await page.waitForFunction(() => heard.some((h) => !h.cancel), { timeout: 15000 });
  const first = await spoken(page);
  assert.deepEqual(first, [{ text: words.menu, lang: 'hu-HU', voice: HU_LOCAL.name }]);

  // "Again" repeats it; the dice's prompt stops it and is said in its place.
  await page.click('#say-again');
  await page.waitForFunction(() => heard.filter((h) => !h.cancel).length >= 2, { timeout: 15000 });
  assert.equal((await spoken(page))[1].text, words.menu);
  await startGame(page);
  await page.waitForFunction((w) => heard.some((h) => h.text === w), { timeout: 15000 }, words.dice);
  const all = await page.evaluate(() => heard);
  const at = all.findIndex((h) => h.text === words.dice);
  assert.deepEqual(all[at - 1], { cancel: true }, 'the new prompt cancels the last');
  assert.equal(all[at].voice, HU_LOCAL.name);

  // The speech button silences it: "again" says nothing more.
  await page.click('#speech');
  assert.equal(await page.$eval('#speech', (b) => b.textContent), 'Beszéd: ki');
  const count = (await spoken(page)).length;
  await page.evaluate(() => document.getElementById('say-again').click());
  assert.equal((await spoken(page)).length, count);
  assert.deepEqual(errors, []);
  await page.close();
});

test('speech: only another language\'s voice says nothing and the page tells how to add one', async () => {
  const { page, errors } = await open('?seed=1', [EN]);
  await gesture(page);
  await page.waitForFunction(() => document.getElementById('speech').classList.contains('none'),
    { timeout: 15000 });
  await startGame(page);
  assert.deepEqual(await spoken(page), []);
  // The note, asked for by the button, tells where a Hungarian voice is added.
  assert.ok(await page.$eval('#no-voice', (n) => n.hidden), 'not in the crowded margin unasked');
  await page.click('#speech');
  assert.match(await page.$eval('#no-voice', (n) => (n.hidden ? '' : n.textContent)), /beállításaiban/);
  assert.deepEqual(errors, []);
  await page.close();
});

for (const query of ['?seed=1&speech=0', '?seed=1&mute=1']) {
  test(`speech: nothing is said with ${query}`, async () => {
    const { page, errors } = await open(query, [HU_LOCAL]);
    await gesture(page);
    await startGame(page, !query.includes('mute'));
    await page.click('#say-again');
    assert.deepEqual(await spoken(page), []);
    assert.ok(!(await page.$eval('#speech', (b) => b.classList.contains('none'))), 'a voice is there');
    assert.deepEqual(errors, []);
    await page.close();
  });
}

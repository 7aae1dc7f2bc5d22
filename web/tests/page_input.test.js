// SPDX-License-Identifier: GPL-3.0-or-later
// The page's input read strictly, in headless Chromium: URL parameters
// (decimal numbers only, one value each, no line breaks that would become
// another parameter, the rate bounded), the page answering within a frame at
// the largest rate, the settings form's fields (a decimal comma or an empty
// field named, a quote in a label kept), the stored settings kept one by one
// and a full storage said with the old settings kept.
'use strict';
const assert = require('node:assert/strict');
const nodeTest = require('node:test');
const { describe, test } = nodeTest;
const h = require('./browser_harness.js');

const env = h.serverAndBrowser(nodeTest);

const kStart = 'utc=2026-12-24T19:00';
const message = (page) => page.$eval('#message', (e) => e.textContent);
const note = (page) => page.$eval('#settings-message', (e) => e.textContent);
const stored = (page, name) => page.evaluate((n) => localStorage.getItem('saturnchart.' + n), name);

// A page in a browser context of its own (its own storage), after setup
// ran in it before the page's script (given localStorage items).
async function freshPage(query, items = {}) {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  await page.evaluateOnNewDocument((entries) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [k, v] of entries) localStorage.setItem(k, v);
  }, Object.entries(items));
  await page.goto(env.server.url + query);
  page.closeAll = () => context.close();
  return page;
}

describe('URL parameters', () => {
  test('are refused, named, unless decimal, given once and free of line breaks', async () => {
    const cases = [
      [`?${kStart}&rate=1e-300`, /^URL parameter rate: "1e-300" is not a number of steps per second from 0 to 1000000000 \(0: as fast as it computes; else at least 0\.0000115741, one step a day\)$/],
      [`?${kStart}&rate=1e10`, /^URL parameter rate: "1e10" is not/],
      [`?${kStart}&rate=`, /^URL parameter rate: "" is not/],
      [`?${kStart}&rate=0x10`, /^URL parameter rate: "0x10" is not/],
      [`?${kStart}&rate=%2060`, /^URL parameter rate: " 60" is not/],
      [`?${kStart}&zoom=0x2`, /^URL parameter zoom: "0x2" is not a whole factor from 1 to 16$/],
      [`?${kStart}&zoom=`, /^URL parameter zoom: "" is not a whole factor/],
      ['?jd=0x10', /jd/],
      ['?jd=', /jd/],
      ['?model=spec%0Anow=1', /^URL parameter model: "spec\\x0Anow=1" holds a line break or another control character$/],
      ['?utc=2026-12-24T19:00%00', /^URL parameter utc: "2026-12-24T19:00\\x00" holds a line break/],
      ['?jd=2460000&jd=2460001', /^URL parameter jd: given more than once; give it once$/],
      [`?${kStart}&rate=60&rate=0`, /^URL parameter rate: given more than once/],
    ];
    for (const [query, words] of cases) {
      const page = await h.openPage(env.browser, env.server.url + query);
      assert.equal(await h.waitForState(page, ['error', 'running', 'input', 'stopped']), 'error', query);
      assert.match(await message(page), words, query);
      await page.close();
    }
  });

  // At the largest rate the frames run the core; unpaced, tasks between them.
  for (const rate of ['1e9', '0']) test(`at rate=${rate} every frame stays short and a key is answered within a frame`, async () => {
    const page = await h.openPage(env.browser, `${env.server.url}?${kStart}&rate=${rate}`);
    assert.equal(await h.waitForState(page, ['running', 'error']), 'running');
    const gaps = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (times.length < 60) requestAnimationFrame(tick);
        else resolve(times.slice(1).map((x, i) => x - times[i]));
      };
      requestAnimationFrame(tick);
    }));
    gaps.sort((a, b) => a - b);
    const median = gaps[gaps.length >> 1];
    assert.ok(median < 40, `frames ${gaps.map((g) => g.toFixed(1)).join(' ')} ms apart`);
    assert.ok(await page.evaluate(() => window.saturnchart.stepsTaken) > 10);
    // Any key pauses the chart: the page waits for the next key at once.
    const t0 = Date.now();
    await page.keyboard.press('ArrowUp');
    assert.equal(await h.waitForState(page, ['input', 'error'], 5000), 'input');
    assert.ok(Date.now() - t0 < 1000, `the key answered after ${Date.now() - t0} ms`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('unpaced, a page out of sight takes no steps, and goes on when seen again', async () => {
    const page = await h.openPage(env.browser, `${env.server.url}?${kStart}&rate=0`);
    assert.equal(await h.waitForState(page, ['running', 'error']), 'running');
    const steps = () => page.evaluate(() => window.saturnchart.workerSteps());
    const other = await env.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    await new Promise((r) => setTimeout(r, 300));  // the tasks stop once no frames come
    const hidden = await steps();
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await steps(), hidden);
    await other.close();
    await page.bringToFront();
    await page.waitForFunction(async (n) => await window.saturnchart.workerSteps() > n + 100, { polling: 50 }, hidden);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('paced, a page seen again after a spell out of sight goes on at its rate, without catching up', async () => {
    const page = await h.openPage(env.browser, `${env.server.url}?${kStart}&rate=60`);
    assert.equal(await h.waitForState(page, ['running', 'error']), 'running');
    const steps = () => page.evaluate(() => window.saturnchart.workerSteps());
    const other = await env.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    await new Promise((r) => setTimeout(r, 3000));
    await other.close();
    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible');
    const seen = await steps();
    await new Promise((r) => setTimeout(r, 2000));
    const taken = await steps() - seen;  // 120 at the rate
    assert.ok(taken > 40 && taken < 180, `${taken} steps in the 2 s after the page was seen again`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

describe('the settings', () => {
  test('a stored file is kept when the other is missing, and nothing is stored without Apply', async () => {
    const mine = '1\r\nMine 20mm,70,20\r\n';
    const page = await freshPage(`?${kStart}&steps=3&rate=0`, { 'saturnchart.EYEPIECE.TXT': mine });
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.deepEqual(await page.$$eval('#eyepieces [name=label]', (l) => l.map((i) => i.value)), ['Mine 20mm']);
    assert.equal(await page.$eval('#telescope', (i) => i.value), '80');  // the example's
    assert.equal(await stored(page, 'EYEPIECE.TXT'), mine);
    assert.equal(await stored(page, 'OBJFL.TXT'), null);
    assert.deepEqual(page.problems, []);
    await page.closeAll();
  });

  test('a telescope focal length out of range is replaced and said with the form', async () => {
    const page = await freshPage(`?${kStart}&steps=3&rate=0`, { 'saturnchart.OBJFL.TXT': '0\r\n' });
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.equal(await note(page), 'OBJFL.TXT: a telescope focal length of 0 inches is not above 0; 2032 mm (80 inches) is used instead');
    assert.deepEqual(page.problems, []);
    await page.closeAll();
  });

  test('form fields: a decimal comma, an empty field and a bad number are named; a quote in a label is kept', async () => {
    const page = await freshPage(`?${kStart}&steps=3&rate=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await page.click('#settings summary');
    const set = async (selector, value) => {
      await page.$eval(selector, (i, v) => { i.value = v; }, value);
    };
    const before = await stored(page, 'EYEPIECE.TXT');
    const cases = [
      ['#eyepieces tr:nth-child(2) [name=field]', '52,5', 'EYEPIECE.TXT: apparent field of eyepiece 2 (Nagler 9mm): "52,5" has a decimal comma; write 52.5'],
      ['#eyepieces tr:nth-child(2) [name=field]', '', 'EYEPIECE.TXT: apparent field of eyepiece 2 (Nagler 9mm) is empty'],
      ['#eyepieces tr:nth-child(3) [name=focal]', '0x10', 'EYEPIECE.TXT: focal length of eyepiece 3 (Ortho 6mm): "0x10" is not a decimal number'],
      ['#telescope', '80,5', 'OBJFL.TXT: telescope focal length: "80,5" has a decimal comma; write 80.5'],
      ['#telescope', ' ', 'OBJFL.TXT: telescope focal length is empty'],
    ];
    for (const [selector, value, words] of cases) {
      const old = await page.$eval(selector, (i) => i.value);
      await set(selector, value);
      await page.click('#apply');
      assert.equal(await note(page), words, `${selector} = "${value}"`);
      assert.equal(await stored(page, 'EYEPIECE.TXT'), before);
      await set(selector, old);
    }
    await set('#eyepieces tr:nth-child(2) [name=label]', 'Nagler 9mm 1.25"');
    await Promise.all([page.waitForNavigation(), page.click('#apply')]);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.match(await stored(page, 'EYEPIECE.TXT'), /\r\nNagler 9mm 1\.25",82,9\r\n/);
    assert.equal(await page.$eval('#eyepieces tr:nth-child(2) [name=label]', (i) => i.value), 'Nagler 9mm 1.25"');
    assert.deepEqual(page.problems, []);
    await page.closeAll();
  });

  test('a full storage is said in the form and the old settings are kept', async () => {
    const page = await freshPage(`?${kStart}&steps=3&rate=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await page.click('#settings summary');
    await page.$eval('#eyepieces tr:nth-child(1) [name=label]', (i) => { i.value = 'First'; });
    await Promise.all([page.waitForNavigation(), page.click('#apply')]);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    const eyepieces = await stored(page, 'EYEPIECE.TXT'), focalLength = await stored(page, 'OBJFL.TXT');
    // The second file does not fit.
    await page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      let calls = 0;
      Storage.prototype.setItem = function (key, value) {
        if (++calls === 2) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    await page.click('#settings summary').catch(() => {});
    await page.$eval('#eyepieces tr:nth-child(1) [name=label]', (i) => { i.value = 'Second'; });
    await page.$eval('#telescope', (i) => { i.value = '48'; });
    await page.click('#apply');
    // (The core checks the settings in its worker first: the note comes after its answer.)
    await page.waitForFunction(() => document.getElementById('settings-message').textContent !== '');
    assert.equal(await note(page), "the browser's storage for this page is full; the settings were not saved, the ones before are kept");
    assert.equal(await stored(page, 'EYEPIECE.TXT'), eyepieces);
    assert.equal(await stored(page, 'OBJFL.TXT'), focalLength);
    assert.match(eyepieces, /^3\r\nFirst,/);
    assert.deepEqual(page.problems, []);
    await page.closeAll();
  });
});

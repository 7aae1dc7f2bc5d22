// SPDX-License-Identifier: GPL-3.0-or-later
// The page at the telescope: the site, zone, optics, night, label size and
// real-time parameters, the night mode kept for the next visit, and the
// window's F3, F5 and F6 never reaching the program.
'use strict';
const assert = require('node:assert/strict');
const nodeTest = require('node:test');
const h = require('./browser_harness.js');

const { describe, test } = nodeTest;
const env = h.serverAndBrowser(nodeTest);

// Every pixel of an RGBA array red only.
function redOnly(rgba) {
  for (let i = 0; i < rgba.length; i += 4)
    if (rgba[i + 3] !== 0 && (rgba[i + 1] !== 0 || rgba[i + 2] !== 0)) return `pixel ${i / 4}`;
  return null;
}

const kTonight = 'utc=2026-12-25T18:30&model=tass&site=38.72,-9.14&tz=Europe/Lisbon';

describe('at the telescope', () => {
  test('night=1: the screen and the overlay red only, the screen as the native one', async () => {
    const page = await h.openPage(env.browser, `${env.server.url}?${kTonight}&steps=1&rate=0&night=1`);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    const web = await h.pageScreen(page);
    const native = h.nativeScreen(['--utc', '2026-12-25T18:30', '--model', 'tass', '--site', '38.72,-9.14',
      '--tz', 'Europe/Lisbon', '--steps', '1', '--night'], undefined, { overlay: true });
    assert.equal(h.firstDifference(web.indices, native.indices), null);
    assert.equal(redOnly(web.rgba), null, 'screen canvas');
    const drawn = await page.evaluate(() => window.saturnchart.overlayFor(2, true, -1));
    assert.equal(redOnly(drawn), null, 'overlay');
    assert.ok(drawn.some((v, i) => i % 4 === 3 && v === 255), 'the overlay draws something');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('F5 turns night off and on and the next visit keeps it; F3 and F6 are the page\'s own', async () => {
    const page = await h.openPage(env.browser, `${env.server.url}?${kTonight}&steps=2&rate=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.notEqual(redOnly((await h.pageScreen(page)).rgba), null, 'colours by day');
    await page.keyboard.press('F5');
    assert.equal(redOnly((await h.pageScreen(page)).rgba), null, 'red at night');
    await page.reload();
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.equal(redOnly((await h.pageScreen(page)).rgba), null, 'still red after a reload');
    const before = (await h.pageScreen(page)).text;
    await page.keyboard.press('F3');
    await page.waitForFunction(() => !/model=/.test(location.search));  // the built-in model now, as the core answers
    await page.keyboard.press('F6');
    assert.equal(await page.evaluate(() => localStorage.getItem('saturnchart.label-size')), '2');
    // The keys never reached the program: the same screen, the same step.
    assert.equal((await h.pageScreen(page)).text, before);
    await page.keyboard.press('F5');
    assert.notEqual(redOnly((await h.pageScreen(page)).rgba), null, 'colours again');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('at night the whole page gives no light but red: its forms, check boxes, focus, date picker and photograph', async () => {
    const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    for (const viewport of [kPhone, null]) {
      const page = await h.openPage(env.browser, `${env.server.url}?${kTonight}&steps=1&rate=0&night=1`, viewport);
      assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
      await page.evaluate(() => {
        for (const d of document.querySelectorAll('details')) d.open = true;
        // A labelled photograph in colours, as identify.js leaves it.
        const photo = document.getElementById('identify-canvas');
        photo.width = 120;
        photo.height = 60;
        const context = photo.getContext('2d');
        for (const [i, colour] of ['#fff', '#0f0', '#00f', '#ff0'].entries()) {
          context.fillStyle = colour;
          context.fillRect(i * 30, 0, 30, 60);
        }
        photo.hidden = false;
      });
      await page.focus('#identify-utc');
      const shot = await page.screenshot({ fullPage: true, encoding: 'base64' });
      const found = await page.evaluate(async (data) => {
        const picture = new Image();
        picture.src = 'data:image/png;base64,' + data;
        await picture.decode();
        const canvas = document.createElement('canvas');
        canvas.width = picture.width;
        canvas.height = picture.height;
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
        for (let i = 0; i < rgba.length; i += 4)
          if (rgba[i + 1] !== 0 || rgba[i + 2] !== 0) {
            const x = (i / 4) % canvas.width, y = Math.floor(i / 4 / canvas.width);
            const at = document.elementFromPoint(x / devicePixelRatio - scrollX, y / devicePixelRatio - scrollY);
            return `(${x}, ${y}) rgb(${rgba[i]}, ${rgba[i + 1]}, ${rgba[i + 2]}) ${at ? at.outerHTML.slice(0, 80) : ''}`;
          }
        return null;
      }, shot);
      assert.equal(found, null, viewport ? 'on a phone' : 'on a desktop');
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  });

  test('the telescope\'s parameters are read strictly', async () => {
    for (const [query, words] of [
      ['?site=91,0&utc=2026-12-25T18:30', /site needs LAT,LON/],
      ['?tz=Europe/Lisboa&utc=2026-12-25T18:30', /no zone 'Europe\/Lisboa'/],
      ['?optics=refractor&utc=2026-12-25T18:30', /optics needs straight, newtonian or diagonal/],
      ['?labelsize=4&utc=2026-12-25T18:30', /labelsize needs 1, 2 or 3/],
      ['?realtime=maybe', /realtime: "maybe" is not 1 or 0/],
    ]) {
      const page = await h.openPage(env.browser, env.server.url + query);
      assert.equal(await h.waitForState(page, ['error', 'running', 'input', 'stopped']), 'error', query);
      assert.match(await page.$eval('#message', (e) => e.textContent), words, query);
      await page.close();
    }
    const page = await h.openPage(env.browser, `${env.server.url}?realtime=1`);
    assert.equal(await h.waitForState(page, ['running', 'error']), 'running');
    assert.equal(await page.evaluate(() => window.saturnchartPage.realTime()), true);
    await page.close();
  });
});

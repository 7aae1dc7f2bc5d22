// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone (a 390x844 touch viewport, 3 device pixels to the CSS
// pixel): the screen fills the width, every button is large enough for a
// finger and a tap on it does what its key does (the screen then the native
// runner's with the same keys), the date picker starts the chart at the
// picked instant, Now follows the clock, Tonight starts at the site's
// evening, and after one visit the page works with the network off.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { after, before, describe, test } = require('node:test');
const h = require('./browser_harness.js');

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kSideways = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server, browser;
before(async () => {
  server = await h.serve();
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

function openPhone(query, viewport = kPhone, context = browser) {
  return h.openPage(context, server.url + query, viewport);
}

// Taps a button of #controls: a key by its code, or any selector.
async function tap(page, what) {
  const selector = typeof what === 'number' ? `#controls [data-key="${what}"]` : what;
  await page.waitForSelector(selector, { visible: true });
  await page.tap(selector);
}
const code = (c) => c.charCodeAt(0);

async function assertSameScreen(page, nativeArgs) {
  const web = await h.pageScreen(page);
  const native = h.nativeScreen(nativeArgs);
  assert.equal(h.firstDifference(web.indices, native.indices), null,
    `screen differs from: saturnchart --headless ${nativeArgs.join(' ')}`);
  assert.equal(web.text, native.text);
}

const awaits = (page) => page.evaluate(() => window.saturnchartPage.awaits());

describe('on a phone', () => {
  for (const [name, viewport] of [['portrait', kPhone], ['sideways', kSideways]]) {
    test(`${name}: the screen fills the room, the overlay at the device's resolution, large buttons`, async () => {
      const page = await openPhone('?utc=2026-12-24T19:00&steps=5&rate=0', viewport);
      assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
      const box = await page.evaluate(() => {
        const s = document.getElementById('screen').getBoundingClientRect();
        const o = document.getElementById('overlay');
        return { width: s.width, height: s.height, right: s.right, bottom: s.bottom,
          view: document.documentElement.clientWidth, viewHeight: document.documentElement.clientHeight,
          overlay: [o.width, o.height], rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
      });
      if (name === 'portrait') assert.ok(box.width >= 0.9 * box.view, `the screen is ${box.width} of ${box.view} CSS px`);
      else assert.ok(box.height >= 0.9 * box.viewHeight, `the screen is ${box.height} of ${box.viewHeight} CSS px high`);
      assert.ok(box.right <= box.view + 0.5 && box.bottom <= box.viewHeight + 0.5, 'the screen lies in the view');
      assert.deepEqual(box.overlay, [Math.round(box.width * 3), Math.round(box.height * 3)]);
      assert.equal(box.rendering, 'pixelated');
      const small = await page.$$eval('#controls button', (buttons) => buttons
        .filter((b) => b.offsetParent !== null)
        .map((b) => [b.textContent, b.getBoundingClientRect()])
        .filter(([, r]) => r.width < 44 || r.height < 44).map(([t, r]) => `${t} ${r.width}x${r.height}`));
      assert.deepEqual(small, []);
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(wide <= box.view, `nothing is wider than the view (${wide} CSS px)`);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a tap on each of the chart\'s buttons does what its key does', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=3&rate=0');
    await h.waitForState(page, ['stopped']);
    const gridSize = async () => /GRID SIZE: +[\d.]+/.exec((await h.pageScreen(page)).text)[0];
    const before = await gridSize();
    const at = [];
    let step = 3;
    for (const key of ['Z', 'Z', 'M', 'T', 'G', 'F', 'S', 'B', 'R']) {
      await tap(page, code(key));
      at.push('--at', `${step + 1}:${key}`);
      step += 4;
      await page.evaluate((n) => window.saturnchart.continueTo(n), step);
      assert.equal(await h.waitForState(page, ['stopped', 'input', 'error']), 'stopped', key);
      if (key === 'Z' && at.length === 2)
        assert.notEqual(await gridSize(), before, 'Z changes the grid size on the status line');
    }
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', ...at, '--steps', String(step)]);
    assert.match(await page.$eval('#step-readout', (e) => e.textContent), /^-1 min a step$/);

    // The eyepiece menu by touch: E, then its first eyepiece.
    await tap(page, code('E'));
    await page.evaluate((n) => window.saturnchart.continueTo(n), step + 4);
    assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
    assert.equal(await awaits(page), 8);
    await tap(page, '#eyepiece-panel [data-key="65"]');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    at.push('--at', `${step + 1}:EA`);
    step += 4;
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', ...at, '--steps', String(step)]);

    // Pause, and a tap goes on.
    await tap(page, code(' '));
    await page.evaluate((n) => window.saturnchart.continueTo(n), step + 4);
    assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
    assert.equal(await awaits(page), 7);
    assert.equal(await page.$eval(`[data-key="32"] b`, (b) => b.textContent), 'Go on');
    await tap(page, code(' '));
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    at.push('--at', `${step + 1}:  `);
    step += 4;
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', ...at, '--steps', String(step)]);

    // ESC: the dialogue, answered by touch (D, then the lines and N).
    await tap(page, code('\x1b'));
    await page.evaluate((n) => window.saturnchart.continueTo(n), step + 10);
    assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
    assert.equal(await awaits(page), 1);
    await tap(page, code('J'));
    await h.waitForState(page, ['input']);
    // A line longer than the keyboard buffer goes in whole.
    await page.type('#line-field', '2451545.00000000000');
    await tap(page, '#line-enter');
    await h.waitForState(page, ['input']);
    assert.equal(await awaits(page), 5);
    assert.equal(await page.$eval('#line-field', (i) => i.value), '60');
    await tap(page, '#line-enter');
    await h.waitForState(page, ['input']);
    await tap(page, '#south-up-panel [data-key="89"]');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    at.push('--at', `${step + 1}:\\eJ2451545.00000000000\\r60\\rY`);
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', ...at, '--steps', String(step + 10)]);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the eyepiece menu\'s buttons hold labels as long as the side column\'s 22 characters', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kPhone);
    const label = 'Pl\u00f6ssl 25 mm \u2013 wide 82';  // 22 characters, in UTF-8 as an editor keeps it
    await page.evaluateOnNewDocument((l) => {
      localStorage.setItem('saturnchart.EYEPIECE.TXT', `2\r\n${l},82,25\r\nOrtho 6mm,42,6\r\n`);
      localStorage.setItem('saturnchart.OBJFL.TXT', '80\r\n');
    }, label);
    await page.goto(server.url + '?utc=2026-12-24T19:00&steps=3&rate=0');
    await h.waitForState(page, ['stopped']);
    await tap(page, code('E'));
    await page.evaluate(() => window.saturnchart.continueTo(7));
    assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
    assert.match((await h.pageScreen(page)).text, /<A> Pl\u00f6ssl 25 mm - wid\n/);
    const boxes = await page.$$eval('#eyepiece-panel button', (buttons) => buttons.map((b) => {
      const inner = b.querySelector('small'), r = b.getBoundingClientRect(), t = inner.getBoundingClientRect();
      return { text: inner.textContent, whole: inner.scrollWidth <= inner.clientWidth,
        inside: t.left >= r.left && t.right <= r.right && r.left >= 0 && r.right <= innerWidth };
    }));
    assert.deepEqual(boxes.map((b) => [b.text, b.whole, b.inside]),
      [[label, true, true], ['Ortho 6mm', true, true], ['back', true, true]]);
    await context.close();
  });

  test('the settings\' eyepiece table: each head over its column, every row in the width', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=1&rate=0');
    await h.waitForState(page, ['stopped']);
    await page.$eval('#settings', (e) => { e.open = true; });
    const columns = await page.evaluate(() => {
      const left = (e) => Math.round(e.getBoundingClientRect().left);
      const rows = [document.querySelector('#settings thead tr'), ...document.querySelectorAll('#eyepieces tr')];
      return { lefts: rows.map((r) => [...r.children].map(left)),
        inside: rows.every((r) => [...r.children].every((c) => c.getBoundingClientRect().right <= innerWidth)) };
    });
    assert.ok(columns.lefts.length > 1, 'eyepieces listed');
    for (const row of columns.lefts.slice(1)) assert.deepEqual(row, columns.lefts[0]);
    assert.ok(columns.inside);
    await page.close();
  });

  test('the photograph\'s section: its fields large enough for a finger, each radio button beside its name', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=1&rate=0');
    await h.waitForState(page, ['stopped']);
    await page.$eval('#identify', (e) => { e.open = true; });
    const boxes = await page.$$eval('#identify label, #identify input:not([type=radio])', (all) => all.map((e) => ({
      what: e.outerHTML.slice(0, 60), lines: e.getClientRects().length, height: e.getBoundingClientRect().height,
      right: e.getBoundingClientRect().right <= innerWidth })));
    assert.ok(boxes.length >= 4);
    for (const b of boxes) assert.deepEqual([b.lines, b.height >= 44, b.right], [1, true, true], b.what);
    await page.close();
  });

  test('the photograph\'s message starts on a line of its own, under the file button', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=1&rate=0');
    await h.waitForState(page, ['stopped']);
    await page.$eval('#identify', (e) => { e.open = true; });
    const where = await page.evaluate(() => {
      const message = document.getElementById('identify-message');
      message.textContent = 'no consistent solution: the sources fit the moons in more than one way equally well in photo.png';
      const first = message.getClientRects()[0];
      return { left: Math.round(first.left), lineLeft: Math.round(message.parentElement.getBoundingClientRect().left),
        below: first.top >= document.getElementById('identify-file').getBoundingClientRect().bottom - 1 };
    });
    assert.equal(where.left, where.lineLeft);
    assert.ok(where.below);
    await page.close();
  });

  test('the window\'s own buttons: help, labels, and a screenshot as a download', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=5&rate=0');
    await h.waitForState(page, ['stopped']);
    // Opaque pixels of the overlay canvas, and those of the help card's background.
    const count = () => page.evaluate(async () => {
      const d = await window.saturnchart.overlayCanvas();
      let opaque = 0, card = 0;
      for (let i = 0; i < d.length; i += 4) {
        if (d[i + 3] === 0) continue;
        ++opaque;
        if (d[i] === 0x10 && d[i + 1] === 0x1c && d[i + 2] === 0x30) ++card;
      }
      return { opaque, card };
    });
    const plain = await count();
    assert.ok(plain.opaque > 0 && plain.card === 0);
    const pressed = (key) => page.$eval(`[data-window-key="${key}"]`, (b) => b.getAttribute('aria-pressed'));
    assert.deepEqual([await pressed('F1'), await pressed('F2')], ['false', 'true']);
    await tap(page, '[data-window-key="F1"]');
    assert.equal(await pressed('F1'), 'true');
    const help = await count();
    assert.ok(help.card > 10000, 'the help card shows');
    await tap(page, '[data-window-key="F1"]');
    assert.deepEqual(await count(), plain);
    await tap(page, '[data-window-key="F2"]');
    assert.ok((await count()).opaque < plain.opaque, 'labels and marks off');
    await tap(page, '[data-window-key="F2"]');
    assert.deepEqual(await count(), plain);

    // Another key of the window added by the page (as the stars' F4): its button, and typed.
    await page.evaluate(() => window.saturnchartTouch.addWindowKey(
      { key: 'F9', name: 'test', label: 'Test', run: () => { window.tested = (window.tested || 0) + 1; } }));
    await tap(page, '[data-window-key="F9"]');
    await page.keyboard.press('F9');
    assert.equal(await page.evaluate(() => window.tested), 2);
    // F6: the labels larger.
    await tap(page, '[data-window-key="F6"]');
    assert.ok((await count()).opaque > plain.opaque, 'larger labels');
    await tap(page, '[data-window-key="F6"]');
    await tap(page, '[data-window-key="F6"]');
    assert.deepEqual(await count(), plain);

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'saturnchart-download-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    await tap(page, '[data-window-key="F12"]');
    let files = [];
    for (let i = 0; i < 100 && files.length === 0; ++i) {
      await new Promise((r) => setTimeout(r, 50));
      files = fs.readdirSync(dir).filter((f) => /^saturnchart-\d{8}-\d{6}\.png$/.test(f));
    }
    assert.equal(files.length, 1, 'a screenshot is downloaded');
    const png = fs.readFileSync(path.join(dir, files[0]));
    assert.equal(png.toString('latin1', 1, 4), 'PNG');
    const size = await page.$eval('#overlay', (o) => [o.width, o.height]);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], size);
    assert.match(await page.$eval('#touch-message', (e) => e.textContent), /^Saved saturnchart-/);
    fs.rmSync(dir, { recursive: true, force: true });
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('F3 after a start that failed switches nothing', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=3&rate=0');
    await h.waitForState(page, ['stopped']);
    assert.equal(await page.evaluate(() => window.saturnchartPage.restart({ utc: '2026-12-24T19:00', model: 'xyz' })), true);
    assert.equal(await h.waitForState(page, ['error', 'stopped']), 'error');
    const search = await page.evaluate(() => location.search);
    await tap(page, '[data-window-key="F3"]');
    await page.evaluate(() => window.saturnchart.screenText());  // the core answered what came before
    assert.equal(await page.evaluate(() => location.search), search);
    assert.doesNotMatch(await page.$eval('#touch-message', (e) => e.textContent), /Model/);
    assert.match(await page.$eval('#message', (e) => e.textContent), /model needs spec or tass/);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('F3 switches the model at the instant shown, F5 the night mode (kept)', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPhone('?utc=2026-12-24T19:00&steps=3&rate=0', kPhone, context);
    await h.waitForState(page, ['stopped']);
    await tap(page, '[data-window-key="F3"]');
    await page.waitForFunction(() => /model=tass/.test(location.search));  // after the core's answer
    assert.equal(await page.$eval('#settings-form [value=tass]', (r) => r.checked), true);
    assert.match(await page.$eval('#touch-message', (e) => e.textContent), /TASS 1\.7/);
    await page.evaluate(() => window.saturnchart.continueTo(6));
    await h.waitForState(page, ['stopped']);
    // The step after the switch shows the instant again, with TASS 1.7's moons.
    const shown = await h.pageScreen(page);
    const tass = h.nativeScreen(['--model', 'tass', '--utc', '2026-12-24T19:00', '--steps', '5']);
    const spec = h.nativeScreen(['--utc', '2026-12-24T19:00', '--steps', '5']);
    assert.notEqual(h.firstDifference(tass.indices, spec.indices), null);
    assert.equal(h.firstDifference(shown.indices, tass.indices), null, 'the screen of TASS 1.7 after F3');

    // Night: no green or blue in the screen or the overlay; kept for the next visit.
    const colours = () => page.evaluate(async () => {
      const o = await window.saturnchart.overlayCanvas();
      const s = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      let greenOrBlue = 0, red = 0;
      for (const d of [s, o]) for (let i = 0; i < d.length; i += 4) {
        if (d[i + 3] === 0) continue;
        if (d[i + 1] || d[i + 2]) ++greenOrBlue;
        if (d[i]) ++red;
      }
      return { greenOrBlue, red };
    });
    assert.ok((await colours()).greenOrBlue > 0);
    await tap(page, '[data-window-key="F5"]');
    const night = await colours();
    assert.equal(night.greenOrBlue, 0);
    assert.ok(night.red > 1000);
    assert.equal(await page.evaluate(() => document.body.classList.contains('night')), true);
    await page.reload();
    await h.waitForState(page, ['stopped']);
    assert.equal((await colours()).greenOrBlue, 0, 'night mode kept');
    await tap(page, '[data-window-key="F5"]');
    assert.ok((await colours()).greenOrBlue > 0);
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test('the date picker starts the chart at the picked instant', async () => {
    for (const [zone, value, typed] of [
      ['ut', '2024-03-15T13:45', 'D3,15,2024\r13.45\r60\rN'],
      ['ut', '1995-06-01T00:07:09', 'D6,1,1995\r0.0709\r60\rN'],
    ]) {
      const page = await openPhone('?steps=20&rate=0');
      assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
      await page.select('#date-zone', zone);
      await page.$eval('#date-picker', (i, v) => { i.value = v; }, value);
      await tap(page, '#start-picked');
      await page.waitForFunction(() => window.saturnchartPage.awaits() === 5 && window.saturnchartPage.state === 'input');
      await tap(page, '#line-enter');
      await page.waitForFunction(() => window.saturnchartPage.awaits() === 6 && window.saturnchartPage.state === 'input');
      await tap(page, '#south-up-panel [data-key="78"]');
      assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
      await assertSameScreen(page, ['--type', typed, '--steps', '20']);
      assert.deepEqual(page.problems, []);
      await page.close();
    }
    // From the running chart, in local time: ESC opens the dialogue first.
    const page = await openPhone('?utc=2026-12-24T19:00&steps=3&rate=0');
    await h.waitForState(page, ['stopped']);
    const expected = await page.evaluate(() => {
      const d = new Date(2025, 9, 5, 21, 30);  // local time
      return `${d.getUTCMonth() + 1},${d.getUTCDate()},${d.getUTCFullYear()}\\r${d.getUTCHours()}.${String(d.getUTCMinutes()).padStart(2, '0')}`.replace(/\.?0+$/, '');
    });
    await page.select('#date-zone', 'local');
    await page.$eval('#date-picker', (i) => { i.value = '2025-10-05T21:30'; });
    await tap(page, '#start-picked');
    await page.evaluate(() => window.saturnchart.continueTo(30));
    await page.waitForFunction(() => window.saturnchartPage.awaits() === 5 && window.saturnchartPage.state === 'input');
    await tap(page, '#line-enter');
    await page.waitForFunction(() => window.saturnchartPage.state === 'input');
    await tap(page, '#south-up-panel [data-key="78"]');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--at', `4:\\eD${expected}\\r60\\rN`, '--steps', '30']);
    await page.close();
  });

  test('Now follows the clock; F leaves real time', async () => {
    const page = await openPhone('?rate=60');
    await h.waitForState(page, ['input']);
    await tap(page, '#now');
    await page.waitForFunction(() => window.saturnchartPage.realTime() && window.saturnchart.stepsTaken > 20);
    assert.equal(await page.$eval('#step-readout', (e) => e.textContent), 'real time');
    assert.match(await page.evaluate(() => location.search), /^\?now=1&rate=60$/);
    // The status line's UT is the clock's (to the minute, HH.MM).
    const { text, utc } = await page.evaluate(async () => ({ text: await window.saturnchart.screenText(), utc: Date.now() }));
    const clock = new Date(utc);
    const row = text.split('\n').find((r) => / UT: /.test(r)) || text;
    const m = / UT: +(\d+)\.(\d\d)/.exec(row);
    assert.ok(m, row);
    const shown = Number(m[1]) * 60 + Number(m[2]), now = clock.getUTCHours() * 60 + clock.getUTCMinutes();
    assert.ok(Math.abs(shown - now) <= 1 || Math.abs(shown - now) >= 1439, `${row} at ${clock.toISOString()}`);
    await tap(page, code('F'));
    await page.waitForFunction(() => !window.saturnchartPage.realTime());
    assert.match(await page.$eval('#step-readout', (e) => e.textContent), /^0\.0333 s a step$/);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('Tonight starts at the site\'s evening, and asks for the site without one', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPhone('?rate=0&steps=2', kPhone, context);
    await h.waitForState(page, ['input']);
    await tap(page, '#tonight');
    assert.match(await page.$eval('#touch-message', (e) => e.textContent), /needs the site/);
    assert.equal(await page.$eval('#settings', (d) => d.open), true);
    // Decimal numbers only, as in the rest of the settings: nothing kept.
    for (const [latitude, message] of [['38,72', /^Latitude "38,72" has a decimal comma; write 38\.72\.$/],
      ['0x10', /^Latitude "0x10" is not a number of degrees from -90 to 90/]]) {
      await page.$eval('#site-latitude', (i, v) => { i.value = v; }, latitude);
      await page.$eval('#site-longitude', (i) => { i.value = '-9.14'; });
      await tap(page, '#site-keep');
      assert.match(await page.$eval('#site-message', (e) => e.textContent), message);
      assert.equal(await page.evaluate(() => localStorage.getItem('saturnchart.site')), null);
    }
    await page.$eval('#site-latitude', (i) => { i.value = ''; });
    await page.$eval('#site-longitude', (i) => { i.value = ''; });
    await page.type('#site-latitude', '38.72');
    await page.type('#site-longitude', '-9.14');
    await tap(page, '#site-keep');
    assert.equal(await page.evaluate(() => localStorage.getItem('saturnchart.site')), '38.72,-9.14');
    await tap(page, '#tonight');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    const search = await page.evaluate(() => location.search);
    const m = /utc=(\d{4}-\d\d-\d\dT\d\d%3A\d\d%3A\d\d)&step=10/.exec(search);
    assert.ok(m, search);
    const start = new Date(decodeURIComponent(m[1]) + 'Z');
    // Lisbon's evening: the Sun 6 degrees down 16:45 to 19:05 UT all year,
    // within a day and a half from now, or the night under way.
    const hours = start.getUTCHours() + start.getUTCMinutes() / 60;
    assert.ok(hours > 16.7 && hours < 19.1, start.toISOString());
    assert.ok(start - Date.now() < 36 * 3600e3 && Date.now() - start < 24 * 3600e3, start.toISOString());
    await assertSameScreen(page, ['--utc', decodeURIComponent(m[1]), '--step', '10', '--steps', '2']);
    // The address's site, kept by Now and Tonight with the zone.
    const sydney = await openPhone('?rate=0&steps=2&site=-33.87,151.21&tz=Australia/Sydney', kPhone, context);
    await h.waitForState(sydney, ['input']);
    await tap(sydney, '#tonight');
    assert.equal(await h.waitForState(sydney, ['stopped', 'error']), 'stopped');
    const there = await sydney.evaluate(() => location.search);
    assert.match(there, /site=-33\.87%2C151\.21&tz=Australia%2FSydney/);
    const dusk = new Date(decodeURIComponent(/utc=([^&]+)/.exec(there)[1]) + 'Z');
    const duskHours = dusk.getUTCHours() + dusk.getUTCMinutes() / 60;  // Sydney's evening: 7 to 10 UT
    assert.ok(duskHours > 6.9 && duskHours < 10.1, dusk.toISOString());
    await sydney.close();
    // In bad input: a message naming it, nothing kept.
    await page.$eval('#site-latitude', (i) => { i.value = '95'; });
    await tap(page, '#site-keep');
    assert.match(await page.$eval('#site-message', (e) => e.textContent), /Latitude "95"/);
    assert.equal(await page.evaluate(() => localStorage.getItem('saturnchart.site')), '38.72,-9.14');
    assert.deepEqual(page.problems, []);
    await context.close();
  });
});

describe('installable and offline', () => {
  test('a manifest with the icons, and after one visit the chart loads with the network off', async () => {
    // A copy of the page on a server of its own, stopped for the reload.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'saturnchart-offline-'));
    fs.cpSync(h.webDir, dir, { recursive: true, filter: (f) => !/[/\\](cmake|erfa)$/.test(f) });
    const own = await h.serve(dir);
    const context = await browser.createBrowserContext();
    const query = '?utc=2026-12-24T19:00&steps=20&rate=0';
    const page = await h.openPage(context, own.url + query, kPhone);
    await h.waitForState(page, ['stopped']);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all(m.icons.map(async (i) => [i.sizes, (await fetch(i.src)).status]));
      return { name: m.name, short: m.short_name, theme: m.theme_color, background: m.background_color, display: m.display, icons };
    });
    assert.equal(manifest.short, 'saturnchart');
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.icons, [['192x192', 200], ['512x512', 200], ['any', 200]]);
    assert.ok(manifest.theme && manifest.background);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
    });
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname).sort() };
    });
    assert.equal(cached.names.length, 1);
    for (const f of ['/', '/index.html', '/page.js', '/touch.js', '/core_worker.js', '/saturnchart.js', '/saturnchart.wasm',
      '/examples/EYEPIECE.TXT', '/examples/OBJFL.TXT', '/icons/saturnchart-192.png'])
      assert.ok(cached.files.includes(f), f);

    await own.close();
    await page.setOfflineMode(true);
    await page.reload();
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--steps', '20']);
    // Another start, offline too.
    await page.goto(own.url + '?jd=2464000.5&steps=5&rate=0');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');

    // A new version (another file and so another service worker): on the
    // next visit with the network on it replaces the kept one.
    await page.setOfflineMode(false);
    fs.appendFileSync(path.join(dir, 'style.css'), '\n/* a new version */\n');
    const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(dir, 'sw.js'), sw.replace(/const kVersion = '([0-9a-f]+)'/, "const kVersion = '$1-next'"));
    const again = await h.serve(dir, own.port);
    await page.goto(again.url + query);
    await h.waitForState(page, ['stopped']);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith('-next');
    }, { polling: 50, timeout: 20000 });
    await again.close();
    await page.setOfflineMode(true);
    await page.reload();
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    const style = await page.evaluate(async () => (await fetch('style.css')).text());
    assert.match(style, /a new version/);
    assert.deepEqual(page.problems.filter((p) => !/Failed to load resource|ERR_INTERNET_DISCONNECTED/.test(p)), []);
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
});

describe('a narrow window of one device pixel to the CSS pixel', () => {
  test('the screen fills it smoothed, so that no pixel row or column is dropped', async () => {
    const page = await openPhone('?utc=2026-12-24T19:00&steps=2&rate=0',
      { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await h.waitForState(page, ['stopped']);
    const got = await page.$eval('#screen', (c) => [c.getBoundingClientRect().width, getComputedStyle(c).imageRendering]);
    assert.ok(got[0] >= 0.9 * 390 && got[0] <= 390, String(got[0]));
    assert.equal(got[1], 'auto');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

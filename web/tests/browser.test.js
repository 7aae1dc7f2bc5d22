// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition in headless Chromium: the page loads cleanly, and its
// screen at a stop is the native headless runner's, pixel for pixel and text
// for text, for runs started from URL parameters and through the dialogue
// typed with keys, with keys pressed at stops (Z, M, E and an eyepiece), and
// with the settings of the form.
//
//   node --test web/tests/    (after bash scripts/web.sh --build build-web
//                              and the native build in build/)
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { after, before, describe, test } = require('node:test');
const h = require('./browser_harness.js');

let server, browser;
before(async () => {
  server = await h.serve();
  browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// Compares the page's screen with the native run's; also checks that the
// canvas shows exactly the core's screen in the palette's colours.
async function assertSameScreen(page, nativeArgs, settingsDir) {
  const web = await h.pageScreen(page);
  const native = h.nativeScreen(nativeArgs, settingsDir);
  assert.equal(h.firstDifference(web.indices, native.indices), null,
    `screen differs from: saturnchart --headless ${nativeArgs.join(' ')}`);
  assert.equal(web.text, native.text);
  assertCanvasShowsIndices(web);
}

// Every canvas pixel is the palette colour of its index (the screen's
// palette, src/display/palette.cpp), fully opaque.
const kPalette = fs.readFileSync(path.join(h.root, 'src', 'display', 'palette.cpp'), 'utf8')
  .match(/0x[0-9A-Fa-f]{6}\b/g).map(Number);
assert.equal(kPalette.length, 16);
function assertCanvasShowsIndices(web) {
  const colourOf = new Map(kPalette.map((c, i) => [i, c]));
  for (let i = 0; i < 640 * 480; ++i) {
    const c = colourOf.get(web.indices[i]);
    const r = web.rgba[4 * i], g = web.rgba[4 * i + 1], b = web.rgba[4 * i + 2], a = web.rgba[4 * i + 3];
    if (((r << 16) | (g << 8) | b) !== c || a !== 255)
      assert.fail(`canvas pixel (${i % 640}, ${Math.floor(i / 640)}) is ${[r, g, b, a]}, not colour ${web.indices[i]}`);
  }
}

// Keys typed as a person types them: the page's keyboard buffer holds 15
// keys and drops a key typed while it is full (the dialogue's pause takes
// none), so each key waits for room.
async function typeKeys(page, keys) {
  for (const k of keys) {
    await page.waitForFunction(() => window.saturnchart.keysWaiting() < 15, { polling: 5 });
    if (k === '\r') await page.keyboard.press('Enter');
    else if (k === '\x1b') await page.keyboard.press('Escape');
    else if (k === '\b') await page.keyboard.press('Backspace');
    else await page.keyboard.type(k);
  }
}

// Keys pressed while the chart is stopped after a step, then run on to
// another stop: the keys are handled at the step after the stop, which the
// native runner gets with --at.
async function keysThenContinue(page, keys, untilStep) {
  await typeKeys(page, keys);
  await page.evaluate((n) => window.saturnchart.continueTo(n), untilStep);
  return h.waitForState(page, ['stopped', 'input', 'error']);
}

function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], 'console errors or page errors');
}

describe('the page', () => {
  test('loads without console errors and shows the dialogue without a start', async () => {
    const page = await h.openPage(browser, server.url);
    assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
    const screen = await h.pageScreen(page);
    assert.equal(screen.text, h.nativeScreen([]).text);
    assert.equal(await page.$eval('#screen', (c) => [c.width, c.height].join('x')), '640x480');
    assertNoProblems(page);
    await page.close();
  });

  test('scales the screen by a whole factor, the largest that fits or the zoom asked for', async () => {
    for (const [query, factor] of [['', 2], ['?zoom=1', 1], ['?zoom=3', 3]]) {
      const page = await h.openPage(browser, server.url + query);
      await h.waitForState(page, ['input']);
      const box = await page.$eval('#screen', (c) => [c.getBoundingClientRect().width * devicePixelRatio,
        c.getBoundingClientRect().height * devicePixelRatio, c.width, c.height]);
      assert.deepEqual(box, [640 * factor, 480 * factor, 640, 480], query);
      await page.close();
    }
  });

  test('says what is wrong with a URL parameter', async () => {
    const cases = [
      ['?utc=2026-13-40T19:00', /utc/],
      ['?jd=abc', /jd/],
      ['?colour=red', /unknown URL parameter colour/],
      ['?utc=2026-12-24T19:00&model=best', /model/],
      ['?rate=fast', /rate/],
      ['?zoom=0', /zoom/],
    ];
    for (const [query, words] of cases) {
      const page = await h.openPage(browser, server.url + query);
      assert.equal(await h.waitForState(page, ['error', 'running', 'input']), 'error', query);
      assert.match(await page.$eval('#message', (e) => e.textContent), words, query);
      await page.close();
    }
  });
});

// A page that, from before its script runs, keeps the states the page was
// in at each put of the overlay canvas and every text the message showed.
async function recordingPage(url) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  await page.evaluateOnNewDocument(() => {
    window.overlayPuts = [];
    window.messages = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (this.canvas.id === 'overlay') window.overlayPuts.push(window.saturnchart.state);
      return put.apply(this, args);
    };
    document.addEventListener('DOMContentLoaded', () => {
      const m = document.getElementById('message');
      new MutationObserver(() => { if (m.textContent) window.messages.push(m.textContent); })
        .observe(m, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.goto(url);
  return page;
}

describe('the page without a chart', () => {
  // The core has no overlay before a chart starts, nor after a start that
  // failed: none is put while loading, and the canvas is left clear.
  for (const [query, state] of [['?utc=2026-12-24T19:00&steps=3&rate=0', 'stopped'],
    ['?model=xyz', 'error'], ['?model=xyz&zoom=8', 'error']]) {
    test(`no overlay while loading, and a clear one without a chart: ${query}`, async () => {
      const page = await recordingPage(server.url + query);
      // A chart of three steps runs before it stops: only there is it settled.
      const settled = state === 'stopped' ? ['stopped', 'error', 'input'] : ['stopped', 'error', 'input', 'running'];
      assert.equal(await h.waitForState(page, settled), state);
      const got = await page.evaluate(async () => {
        await window.saturnchart.screenText();  // all the worker sent before is shown
        const o = document.getElementById('overlay');
        const d = o.getContext('2d').getImageData(0, 0, o.width, o.height).data;
        let drawn = 0;
        for (let i = 3; i < d.length; i += 4) if (d[i]) ++drawn;
        return { puts: window.overlayPuts, messages: window.messages, drawn };
      });
      assert.ok(!got.puts.includes('loading'), `overlay puts in the states ${got.puts}`);
      if (state === 'error') {
        assert.equal(got.drawn, 0, 'overlay pixels drawn');
        assert.ok(got.messages.length > 0 && got.messages.every((m) => /model/.test(m)), got.messages.join(' / '));
      } else {
        assert.ok(got.drawn > 0);
        assert.deepEqual(got.messages, []);
      }
      assertNoProblems(page);
      await page.close();
    });
  }

  test('a WebAssembly file that does not fit the program is said, not a page loading for ever', async () => {
    // A module that needs a function the program does not give.
    const name = Buffer.from('zz_missing');
    const misfit = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0,
      2, 8 + name.length, 1, 3, 0x65, 0x6e, 0x76, name.length, ...name, 0, 0]);
    const context = await browser.createBrowserContext();  // no service worker of the others
    const page = await context.newPage();
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (r.url().endsWith('.wasm')) r.respond({ status: 200, contentType: 'application/wasm', body: misfit });
      else r.continue();
    });
    await page.goto(`${server.url}?utc=2026-12-24T19:00&steps=3&rate=0`);
    assert.equal(await h.waitForState(page, ['error', 'stopped'], 20000), 'error');
    assert.match(await page.$eval('#message', (e) => e.textContent), /^saturnchart: the program could not be loaded: .*Import #0/);
    await context.close();
  });

  test('without WebAssembly.compileStreaming (Safari 14) the whole file is compiled: the same screen', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { delete WebAssembly.compileStreaming; });
    await page.goto(`${server.url}?utc=2026-12-24T19:00&steps=40&rate=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'input', 'error']), 'stopped');
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--steps', '40']);
    await page.close();
  });
});

describe('runs started from URL parameters', () => {
  const cases = [
    ['utc=2026-12-24T19:00&steps=40', ['--utc', '2026-12-24T19:00', '--steps', '40']],
    ['jd=2464000.5&step=1800&southup=1&steps=40', ['--jd', '2464000.5', '--step', '1800', '--south-up', '--steps', '40']],
    ['utc=2025-03-23T00:00&mirror=1&steps=20', ['--utc', '2025-03-23T00:00', '--mirror', '--steps', '20']],
    ['model=tass&utc=2026-12-24T19:00&steps=30', ['--model', 'tass', '--utc', '2026-12-24T19:00', '--steps', '30']],
    ['utc=1995-06-01T00:00&step=7200&model=tass&southup=1&mirror=1&steps=120',
      ['--utc', '1995-06-01T00:00', '--step', '7200', '--model', 'tass', '--south-up', '--mirror', '--steps', '120']],
  ];
  for (const [query, args] of cases) {
    test(query, async () => {
      const page = await h.openPage(browser, `${server.url}?${query}&rate=0`);
      assert.equal(await h.waitForState(page, ['stopped', 'input', 'error']), 'stopped');
      await assertSameScreen(page, args);
      assertNoProblems(page);
      await page.close();
    });
  }

  // The page's unpaced steps per second (printed, not asserted: the machine
  // decides them), and the core's alone; the screen and canvas still the runner's.
  test('unpaced for 20000 steps, the same screen; steps per second printed', async (t) => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=20000&rate=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'input', 'error'], 600000), 'stopped');
    const run = await page.evaluate(() => ({ ms: window.saturnchart.lastRunEndMs - window.saturnchart.firstChartRunMs,
      core: window.saturnchart.runMs, taken: window.saturnchart.stepsTaken }));
    t.diagnostic(`page ${(run.taken / run.ms * 1000).toFixed(0)} steps/s, ` +
      `core runs alone ${(run.taken / run.core * 1000).toFixed(0)} steps/s`);
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--steps', '20000']);
    await page.close();
  });

  // A browser without WebAssembly's vectors runs saturnchart-plain.wasm
  // (web/wasm_file.js); both give the native runner's screens.
  for (const [vectors, file] of [[true, 'saturnchart.wasm'], [false, 'saturnchart-plain.wasm']]) {
    test(`with${vectors ? '' : 'out'} WebAssembly's vectors ${file}, the same screens`, async () => {
      for (const [query, args] of [
        ['model=tass&utc=2025-05-06T03:00&step=600&steps=400', ['--model', 'tass', '--utc', '2025-05-06T03:00', '--step', '600', '--steps', '400']],
        ['utc=2026-12-24T19:00&steps=400', ['--utc', '2026-12-24T19:00', '--steps', '400']]]) {
        const page = await browser.newPage();
        const loaded = [];
        page.on('request', (r) => { if (r.url().endsWith('.wasm')) loaded.push(path.basename(new URL(r.url()).pathname)); });
        if (!vectors) await page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
        await page.goto(`${server.url}?${query}&rate=0`);
        assert.equal(await h.waitForState(page, ['stopped', 'input', 'error']), 'stopped');
        assert.deepEqual([...new Set(loaded)], [file]);
        await assertSameScreen(page, args);
        await page.close();
      }
    });
  }

  test('paced at rate steps per second, it stops at the same screen', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=60&rate=60`);
    assert.equal(await h.waitForState(page, ['running', 'stopped']), 'running');
    assert.equal(await h.waitForState(page, ['stopped', 'input', 'error']), 'stopped');
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--steps', '60']);
    await page.close();
  });

  test('now starts at the system clock', async () => {
    const page = await h.openPage(browser, `${server.url}?now=1&steps=3&rate=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'input', 'error']), 'stopped');
    const year = new Date().getUTCFullYear();
    assert.match((await h.pageScreen(page)).text, new RegExp(`/ (${year}|${year + 1}) +UT:`));
    assertNoProblems(page);
    await page.close();
  });
});

describe('runs through the dialogue typed with keys', () => {
  const cases = [
    ['D3,15,2024\r13.45\r3600\rN', 50],
    ['J2460000.5\r600\rY', 30],
    ['XD13,1\r1,2,2024\r2x\r12.3\r-60\rq', 5],  // mistakes, REENTER, a line edited
  ];
  for (const [keys, steps] of cases) {
    test(JSON.stringify(keys), async () => {
      const page = await h.openPage(browser, `${server.url}?steps=${steps}&rate=0`);
      assert.equal(await h.waitForState(page, ['input', 'error']), 'input');
      await typeKeys(page, keys);
      assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
      await assertSameScreen(page, ['--type', keys, '--steps', String(steps)]);
      assertNoProblems(page);
      await page.close();
    });
  }

  test('Backspace edits the line', async () => {
    const page = await h.openPage(browser, `${server.url}?steps=10&rate=0`);
    await h.waitForState(page, ['input']);
    await typeKeys(page, 'D3,16\b5,2024\r13.45\r3600\rN');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await assertSameScreen(page, ['--type', 'D3,16\b5,2024\r13.45\r3600\rN', '--steps', '10']);
    await page.close();
  });

  test('Q at the dialogue stops the program', async () => {
    const page = await h.openPage(browser, `${server.url}?rate=0`);
    await h.waitForState(page, ['input']);
    await typeKeys(page, 'Q');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await assertSameScreen(page, ['--type', 'Q']);
    await page.close();
  });
});

describe('keys while the chart runs', () => {
  const start = ['--utc', '2026-12-24T19:00'];
  test('Z, M, T, G, B, R at stops', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=3&rate=0`);
    await h.waitForState(page, ['stopped']);
    const at = [];
    let step = 3;
    for (const key of ['Z', 'ZZ', 'M', 'T', 'G', 'B', 'R']) {
      at.push('--at', `${step + 1}:${key}`);
      step += 4;
      assert.equal(await keysThenContinue(page, key, step), 'stopped');
    }
    await assertSameScreen(page, [...start, ...at, '--steps', String(step)]);
    assertNoProblems(page);
    await page.close();
  });

  test('E with an eyepiece choice, then zoom and reset', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=4&rate=0`);
    await h.waitForState(page, ['stopped']);
    assert.equal(await keysThenContinue(page, 'EB', 10), 'stopped');
    await assertSameScreen(page, [...start, '--at', '5:EB', '--steps', '10']);
    assert.equal(await keysThenContinue(page, 'Z', 15), 'stopped');
    assert.equal(await keysThenContinue(page, 'EC', 20), 'stopped');
    assert.equal(await keysThenContinue(page, 'R', 25), 'stopped');
    await assertSameScreen(page, [...start, '--at', '5:EB', '--at', '11:Z', '--at', '16:EC', '--at', '21:R', '--steps', '25']);
    await page.close();
  });

  test('E shows the eyepiece menu and waits for the choice', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=4&rate=0`);
    await h.waitForState(page, ['stopped']);
    assert.equal(await keysThenContinue(page, 'E', 10), 'input');
    await assertSameScreen(page, [...start, '--at', '5:E', '--steps', '10']);
    await typeKeys(page, 'A');
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await assertSameScreen(page, [...start, '--at', '5:EA', '--steps', '10']);
    await page.close();
  });

  test('a key without a character (an arrow) pauses as any other key does', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=4&rate=0`);
    await h.waitForState(page, ['stopped']);
    await page.keyboard.press('ArrowUp');
    await page.evaluate(() => window.saturnchart.continueTo(10));
    assert.equal(await h.waitForState(page, ['input', 'stopped', 'error']), 'input');
    await assertSameScreen(page, [...start, '--at', '5:x', '--steps', '10']);
    await page.keyboard.press('ArrowDown');  // goes on
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    await assertSameScreen(page, [...start, '--at', '5:xy', '--steps', '10']);
    await page.close();
  });

  test('typed keys wait in a buffer of 15, as in the window: the ones beyond are dropped', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=5&rate=0`);
    await h.waitForState(page, ['stopped']);
    await page.keyboard.type('T'.repeat(20));  // T toggles the trails once a step
    assert.equal(await page.evaluate(() => window.saturnchart.keysWaiting()), 15);
    await page.evaluate(() => window.saturnchart.continueTo(25));
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.equal(await page.evaluate(() => window.saturnchart.keysWaiting()), 0);
    await assertSameScreen(page, [...start, '--at', `6:${'T'.repeat(15)}`, '--steps', '25']);
    await page.close();
  });

  test('ESC leads to the dialogue, and a new date', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=5&rate=0`);
    await h.waitForState(page, ['stopped']);
    assert.equal(await keysThenContinue(page, '\x1bJ2451545\r60\rY', 20), 'stopped');
    await assertSameScreen(page, [...start, '--at', '6:\\eJ2451545\\r60\\rY', '--steps', '20']);
    await page.close();
  });
});

describe('the settings form', () => {
  test('starts from the examples, keeps what is applied, and the eyepiece menu shows it', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.problems = [];
    page.on('pageerror', (e) => page.problems.push(e.message));
    await page.goto(`${server.url}?utc=2026-12-24T19:00&steps=4&rate=0`);
    await h.waitForState(page, ['stopped']);
    const labels = await page.$$eval('#eyepieces [name=label]', (inputs) => inputs.map((i) => i.value));
    assert.deepEqual(labels, ['Plossl 25, 50 deg', 'Nagler 9mm', 'Ortho 6mm']);
    assert.equal(await page.$eval('#telescope', (i) => i.value), '80');

    // A new second eyepiece and telescope; applied, the page starts again.
    await page.click('#settings summary');
    const set = async (selector, value) => {
      await page.$eval(selector, (i) => { i.value = ''; });
      await page.type(selector, value);
    };
    await set('#eyepieces tr:nth-child(2) [name=label]', 'Wide 32mm');
    await set('#eyepieces tr:nth-child(2) [name=field]', '68');
    await set('#eyepieces tr:nth-child(2) [name=focal]', '32');
    await set('#telescope', '48');
    await Promise.all([page.waitForNavigation(), page.click('#apply')]);
    await h.waitForState(page, ['stopped']);
    assert.equal(await page.$eval('#eyepieces tr:nth-child(2) [name=label]', (i) => i.value), 'Wide 32mm');

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'saturnchart-settings-'));
    fs.writeFileSync(path.join(dir, 'EYEPIECE.TXT'), await page.evaluate(() => localStorage.getItem('saturnchart.EYEPIECE.TXT')));
    fs.writeFileSync(path.join(dir, 'OBJFL.TXT'), await page.evaluate(() => localStorage.getItem('saturnchart.OBJFL.TXT')));
    assert.match(fs.readFileSync(path.join(dir, 'EYEPIECE.TXT'), 'utf8'), /^3\r\n"Plossl 25, 50 deg",50,25\r\nWide 32mm,68,32\r\n/);
    assert.equal(await keysThenContinue(page, 'E', 8), 'input');
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--at', '5:E', '--steps', '8'], dir);
    assert.match((await h.pageScreen(page)).text, /Wide 32mm/);
    await typeKeys(page, 'B');
    await h.waitForState(page, ['stopped']);
    await assertSameScreen(page, ['--utc', '2026-12-24T19:00', '--at', '5:EB', '--steps', '8'], dir);

    // Bad input: a clear message, nothing stored, the form keeps it.
    await page.click('#settings summary').catch(() => {});
    await set('#eyepieces tr:nth-child(3) [name=field]', 'wide');
    await page.click('#apply');
    await page.waitForFunction(() => document.getElementById('settings-message').textContent !== '');
    assert.match(await page.$eval('#settings-message', (e) => e.textContent), /EYEPIECE\.TXT.*apparent field of eyepiece 3/);
    assert.equal(await page.$eval('#eyepieces tr:nth-child(3) [name=field]', (i) => i.value), 'wide');
    assert.match(await page.evaluate(() => localStorage.getItem('saturnchart.EYEPIECE.TXT')), /\r\nOrtho 6mm,42,6\r\n/);
    fs.rmSync(dir, { recursive: true, force: true });
    assert.deepEqual(page.problems, []);
    await context.close();
  });
});

describe('the overlay', () => {
  // The screen at zoom 2 in the palette's colours with the overlay's opaque
  // pixels over it, as RGB.
  function composite(indices, overlayRgba) {
    const rgb = new Uint8Array(1280 * 960 * 3);
    for (let y = 0; y < 960; ++y) {
      for (let x = 0; x < 1280; ++x) {
        const o = 4 * (y * 1280 + x), p = 3 * (y * 1280 + x);
        const alpha = overlayRgba[o + 3];
        assert.ok(alpha === 0 || alpha === 255, `overlay alpha ${alpha}`);
        if (alpha === 255) {
          rgb[p] = overlayRgba[o];
          rgb[p + 1] = overlayRgba[o + 1];
          rgb[p + 2] = overlayRgba[o + 2];
        } else {
          const c = kPalette[indices[(y >> 1) * 640 + (x >> 1)]];
          rgb[p] = c >> 16;
          rgb[p + 1] = (c >> 8) & 255;
          rgb[p + 2] = c & 255;
        }
      }
    }
    return rgb;
  }
  function rgbDifference(a, b) {
    let count = 0, first = -1;
    for (let i = 0; i < a.length; i += 3)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) { if (first < 0) first = i / 3; ++count; }
    return count === 0 ? null : `${count} pixels differ, the first at (${first % 1280}, ${Math.floor(first / 1280)})`;
  }

  const cases = [
    ['utc=2026-12-24T19:00&steps=30', ['--utc', '2026-12-24T19:00', '--steps', '30']],
    ['model=tass&utc=2025-05-06T03:00&step=600&mirror=1&steps=40',
      ['--model', 'tass', '--utc', '2025-05-06T03:00', '--step', '600', '--mirror', '--steps', '40']],
    ['jd=2464000.5&step=1800&southup=1&steps=25', ['--jd', '2464000.5', '--step', '1800', '--south-up', '--steps', '25']],
  ];
  for (const [query, args] of cases) {
    test(`labels and marks as the native runner draws them: ${query}`, async () => {
      const page = await h.openPage(browser, `${server.url}?${query}&rate=0&zoom=2`);
      assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
      const web = await h.pageScreen(page);
      const native = h.nativeScreen(args, undefined, { overlay: true });
      assert.equal(h.firstDifference(web.indices, native.indices), null);
      // The page's overlay canvas, as its frames put the parts that changed,
      // shows what the core draws for its own pace.
      const shown = await page.evaluate(() => window.saturnchart.overlayCanvas());
      const own = await page.evaluate(() => window.saturnchart.overlayFor(2, true, 0));
      // The overlay as the headless runner draws it (no pace of its own).
      const drawn = await page.evaluate(() => window.saturnchart.overlayFor(2, true, -1));
      assert.ok(drawn.some((v, i) => i % 4 === 3 && v === 255), 'the overlay draws something');
      assert.equal(rgbDifference(composite(web.indices, drawn), native.overlayRgb), null);
      assert.equal(shown.length, own.length);
      for (let i = 0; i < own.length; i += 4) {
        if (shown[i + 3] !== own[i + 3] || (own[i + 3] === 255 &&
            (shown[i] !== own[i] || shown[i + 1] !== own[i + 1] || shown[i + 2] !== own[i + 2])))
          assert.fail(`overlay canvas pixel ${i / 4} is not the core's overlay`);
      }
      assertNoProblems(page);
      await page.close();
    });
  }

  test('field stars as the native runner draws them; the checkbox and stars=0 turn them off', async () => {
    const base = 'utc=2026-12-25T19:00&steps=3&rate=0&zoom=2';
    const args = ['--utc', '2026-12-25T19:00', '--at', '4:MMMM', '--steps', '7'];
    for (const [query, extra] of [['', []], ['&stars=0', ['--no-stars']]]) {
      const page = await h.openPage(browser, `${server.url}?${base}${query}`);
      assert.equal(await h.waitForState(page, ['stopped']), 'stopped');
      assert.equal(await keysThenContinue(page, 'MMMM', 7), 'stopped');
      const web = await h.pageScreen(page);
      const native = h.nativeScreen([...args, ...extra], undefined, { overlay: true });
      const drawn = await page.evaluate(() => window.saturnchart.overlayFor(2, true, -1));
      assert.equal(rgbDifference(composite(web.indices, drawn), native.overlayRgb), null, query);
      assert.equal(await page.$eval('#stars', (box) => box.checked), query === '');
      if (query === '') {
        // The box off: as the runner draws with --no-stars, and the address keeps it.
        await page.click('#settings summary');
        await page.click('#stars');
        const off = await page.evaluate(() => window.saturnchart.overlayFor(2, true, -1));
        const nativeOff = h.nativeScreen([...args, '--no-stars'], undefined, { overlay: true });
        assert.equal(rgbDifference(composite(web.indices, off), nativeOff.overlayRgb), null);
        assert.notEqual(rgbDifference(nativeOff.overlayRgb, native.overlayRgb), null, 'the stars show');
        assert.match(await page.evaluate(() => location.search), /stars=0/);
      }
      assertNoProblems(page);
      await page.close();
    }
  });

  test('overlay=0 shows none', async () => {
    const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=5&rate=0&overlay=0`);
    assert.equal(await h.waitForState(page, ['stopped', 'error']), 'stopped');
    assert.equal(await page.$eval('#overlay', (c) => getComputedStyle(c).display), 'none');
    assert.equal(await page.evaluate(() => window.saturnchart.overlayCanvas()), null);
    await page.close();
  });
});

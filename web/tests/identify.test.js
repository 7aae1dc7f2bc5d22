// SPDX-License-Identifier: GPL-3.0-or-later
// Which dot is which in my photo, on the page: a picture drawn in the page
// from the moons' offsets (the native ephemeris table) at a known scale and
// turn is identified by the page's core, the labels drawn over it; the same
// picture saved as a PNG gives the native --identify the same table.
'use strict';
const h = require('./browser_harness.js');
const nodeTest = require('node:test');
const { describe, test } = nodeTest;
const assert = require('node:assert/strict');
const path = require('path');
const fs = require('fs');
const os = require('os');

const shared = h.serverAndBrowser(nodeTest);

const kUtc = '2026-12-24T19:00';
const kJulianDay = Date.UTC(2026, 11, 24, 19, 0) / 86400000 + 2440587.5;

// The moons' west and north offsets (arc seconds) and flags at kUtc.
function moonOffsets() {
  const table = h.execFileSync(h.nativeBinary, ['--ephemeris', '--model', 'tass', '--utc', kUtc],
                               { encoding: 'utf8' });
  return table.trim().split('\n').slice(1).map((line) => {
    const f = line.split(',');
    return { name: f[2], west: Number(f[5]), north: Number(f[6]), hidden: f[15] === '1' || f[16] === '1' };
  });
}

// Counts in window.wasmCompiles the WebAssembly files the page compiles
// (an instance made from a compiled module is none).
function countCompiles(page) {
  return page.evaluateOnNewDocument(() => {
    window.wasmCompiles = 0;
    for (const name of ['compile', 'compileStreaming', 'instantiateStreaming']) {
      const f = WebAssembly[name];
      if (f) WebAssembly[name] = function (...args) { ++window.wasmCompiles; return f.apply(this, args); };
    }
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function (source, ...rest) {
      if (!(source instanceof WebAssembly.Module)) ++window.wasmCompiles;
      return instantiate.call(this, source, ...rest);
    };
  });
}

describe('identify on the page', () => {
  test('names the moons of a picture drawn in the page, as the native program does', async () => {
    const page = await shared.browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await countCompiles(page);
    await page.goto(shared.server.url + '?utc=' + kUtc + '&steps=1&rate=0');
    await page.waitForFunction(() => window.saturnchartIdentify);
    const moons = moonOffsets();
    const drawn = await page.evaluate((moons) => {
      // 900 x 700, Saturn at (420, 330), 0.8"/px, north 20 degrees
      // counter-clockwise from up, not mirrored.
      const w = 900, hgt = 700, cx = 420, cy = 330, scale = 0.8, turn = 20 * Math.PI / 180;
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = hgt;
      const context = canvas.getContext('2d');
      const image = context.createImageData(w, hgt);
      const level = new Float32Array(w * hgt).fill(12);
      const put = (x, y, v) => { if (x >= 0 && y >= 0 && x < w && y < hgt) level[y * w + x] += v; };
      for (let y = -30; y <= 30; ++y)
        for (let x = -30; x <= 30; ++x)
          if ((x / 12) ** 2 + (y / 11) ** 2 <= 1 || (Math.abs(y) <= 1 && Math.abs(x) <= 26)) put(cx + x, cy + y, 255);
      const placed = [];
      for (const m of moons) {
        if (m.hidden) continue;
        // q = a p: a = exp(i turn) / scale, p = west + i north; y down.
        const qx = (Math.cos(turn) * m.west - Math.sin(turn) * m.north) / scale;
        const qy = (Math.sin(turn) * m.west + Math.cos(turn) * m.north) / scale;
        const mx = cx + qx, my = cy - qy;
        if (Math.hypot(qx, qy) < 40 || mx < 10 || my < 10 || mx > w - 10 || my > hgt - 10) continue;
        placed.push({ name: m.name, x: mx, y: my });
        for (let y = Math.round(my) - 6; y <= Math.round(my) + 6; ++y)
          for (let x = Math.round(mx) - 6; x <= Math.round(mx) + 6; ++x)
            put(x, y, 180 * Math.exp(-((x - mx) ** 2 + (y - my) ** 2) / (2 * 1.6 * 1.6)));
      }
      for (let i = 0; i < w * hgt; ++i) {
        const v = Math.min(255, Math.round(level[i] + ((i * 7919) % 5) - 2));
        image.data[i * 4] = image.data[i * 4 + 1] = image.data[i * 4 + 2] = v;
        image.data[i * 4 + 3] = 255;
      }
      context.putImageData(image, 0, 0);
      window.identifyTestCanvas = canvas;
      return { png: canvas.toDataURL('image/png'), placed };
    }, moons);
    const outcome = await page.evaluate((jd) =>
      window.saturnchartIdentify.identifyCanvas(window.identifyTestCanvas, 'drawn.png', jd, true), kJulianDay);
    assert.ok(outcome.ok, outcome.text);
    assert.ok(drawn.placed.length >= 2, 'at least two moons drawn');
    const rows = outcome.text.split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split(','));
    for (const m of drawn.placed) {
      const row = rows.find((r) => r[0] === m.name);
      assert.ok(row, m.name + ' named');
      assert.ok(Math.hypot(Number(row[2]) - m.x, Number(row[3]) - m.y) < 1, m.name + ' in its place');
    }
    assert.match(outcome.text, /# scale: 0\.80\d\d /);
    assert.match(outcome.text, /# north: (19\.9|20\.0)\d /);
    // The labels were drawn over the picture.
    const changed = await page.evaluate(() => {
      const c = window.identifyTestCanvas;
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let coloured = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] !== d[i + 1] || d[i] !== d[i + 2]) ++coloured;
      return coloured;
    });
    assert.ok(changed > 100, 'coloured labels over the grey picture');
    // The native program on the same pixels: the same table but for the
    // photograph's name and where the instant came from.
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'saturnchart-identify-')), 'drawn.png');
    fs.writeFileSync(file, Buffer.from(drawn.png.split(',')[1], 'base64'));
    const native = h.execFileSync(h.nativeBinary, ['--identify', file, '--utc', kUtc],
                                  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const tail = (text) => text.split('\n').slice(2).join('\n');
    assert.equal(tail(outcome.text), tail(native));
    // The same file picked in the page's section: the labelled picture and
    // the table shown.
    await page.$eval('#identify', (e) => { e.open = true; });
    await page.$eval('#identify-utc', (e, v) => { e.value = v; }, kUtc);
    const input = await page.$('#identify-file');
    await input.uploadFile(file);
    await page.waitForFunction(() => document.getElementById('identify-result').textContent.length > 0,
                               { timeout: 30000 });
    const shown = await page.evaluate(() => ({
      table: document.getElementById('identify-result').textContent,
      hidden: document.getElementById('identify-canvas').hidden,
      message: document.getElementById('identify-message').textContent,
    }));
    assert.equal(tail(shown.table), tail(native));
    assert.equal(shown.hidden, false);
    assert.equal(shown.message, '');
    // The identification's core started from the module compiled for the chart.
    assert.equal(await page.evaluate(() => window.wasmCompiles), 1);
    if (process.env.SATURNCHART_IDENTIFY_SHOT) {
      await page.setViewport({ width: 1000, height: 1400 });
      await (await page.$('#identify')).screenshot({ path: process.env.SATURNCHART_IDENTIFY_SHOT });
    }
    fs.rmSync(path.dirname(file), { recursive: true });
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a page whose chart did not start loads the core for the photograph itself', async () => {
    const page = await shared.browser.newPage();
    await countCompiles(page);
    await page.goto(shared.server.url + '?utc=' + kUtc + '&rate=1e10');
    assert.equal(await h.waitForState(page, ['error'], 20000), 'error');
    const outcome = await page.evaluate((jd) => {
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = 64;
      return window.saturnchartIdentify.identifyCanvas(canvas, 'dark.png', jd, true);
    }, kJulianDay);
    assert.equal(outcome.ok, false);
    assert.match(outcome.text, /Saturn/);  // the core's own answer
    assert.equal(await page.evaluate(() => window.wasmCompiles), 1);
    await page.close();
  });
});

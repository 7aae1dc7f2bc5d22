// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the browser edition (a benchmark, not a test): unpaced steps
// per second in headless Chromium against the native runner with one
// thread, RUNS rounds of each model interleaved (page, native, page, ...),
// the time from loading the page to the first chart, and the size of the
// program gzipped.
//
//   node web/tests/figures.js [STEPS] [RUNS]   (after scripts/web.sh --build
//                                              build-web and the native build
//                                              in build/)
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('./browser_harness.js');

const steps = Number(process.argv[2] || 20000);
const runs = Number(process.argv[3] || 1);
const starts = [['spec', 'utc=2026-12-24T19:00', ['--utc', '2026-12-24T19:00']],
  ['tass', 'model=tass&utc=2026-12-24T19:00', ['--model', 'tass', '--utc', '2026-12-24T19:00']]];

function nativeSeconds(args) {
  const t0 = process.hrtime.bigint();
  const run = spawnSync(h.nativeBinary, ['--headless', '--one-thread', ...args, '--steps', String(steps)],
    { cwd: path.join(h.root, 'examples'), stdio: 'ignore' });
  if (run.status !== 0) throw new Error('native run failed');
  return Number(process.hrtime.bigint() - t0) / 1e9;
}

// The best and the median of figures (the best the largest, or with
// leastBest the least).
function bestAndMedian(values, digits = 0, leastBest = false) {
  const sorted = [...values].sort((a, b) => leastBest ? a - b : b - a);
  const n = sorted.length;
  const median = n % 2 ? sorted[n >> 1] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  return `${sorted[0].toFixed(digits)} best, ${median.toFixed(digits)} median`;
}

(async () => {
  const server = await h.serve();
  const browser = await h.launchBrowser();
  try {
    const figures = Object.fromEntries(starts.map(([model]) => [model, { page: [], core: [], native: [], ratio: [] }]));
    for (let round = 0; round < runs; ++round) {
      for (const [model, query, args] of starts) {
        // Unpaced through the page (what a user sees: from the first chart
        // to the end of the last run), and the time spent in the core's
        // runs alone.
        const page = await h.openPage(browser, `${server.url}?${query}&steps=${steps}&rate=0`);
        await h.waitForState(page, ['stopped'], 600000);
        // (A page whose core runs on its main thread has no firstChartRunMs:
        // there the first chart shows when its run ends.)
        const paged = await page.evaluate(() => ({ ms: window.saturnchart.lastRunEndMs -
            (window.saturnchart.firstChartRunMs ?? window.saturnchart.firstChartMs),
          run: window.saturnchart.runMs, taken: window.saturnchart.stepsTaken }));
        await page.close();
        const seconds = nativeSeconds(args);
        const pageRate = paged.taken / (paged.ms / 1000);
        const coreRate = paged.taken / (paged.run / 1000);
        const nativeRate = steps / seconds;
        const f = figures[model];
        f.page.push(pageRate);
        f.core.push(coreRate);
        f.native.push(nativeRate);
        f.ratio.push(nativeRate / pageRate);
        console.log(`${model}: ${steps} unpaced steps: page ${pageRate.toFixed(0)} steps/s ` +
          `(core runs alone ${coreRate.toFixed(0)} steps/s), native --one-thread ${nativeRate.toFixed(0)} steps/s ` +
          `(native / page ${(nativeRate / pageRate).toFixed(2)}, native / core ${(nativeRate / coreRate).toFixed(2)})`);
      }
    }
    if (runs > 1) {
      for (const [model, f] of Object.entries(figures)) {
        console.log(`${model}, ${runs} runs: page ${bestAndMedian(f.page)}; core alone ${bestAndMedian(f.core)}; ` +
          `native ${bestAndMedian(f.native)}; native / page of each round ${bestAndMedian(f.ratio, 2, true)}`);
      }
    }
    // Load to the first chart, the median of five fresh loads.
    const loads = [];
    for (let i = 0; i < 5; ++i) {
      const page = await h.openPage(browser, `${server.url}?utc=2026-12-24T19:00&steps=1`);
      await h.waitForState(page, ['stopped']);
      loads.push(await page.evaluate(() => window.saturnchart.firstChartMs));
      await page.close();
    }
    loads.sort((a, b) => a - b);
    console.log(`load to the first chart: median ${loads[2].toFixed(0)} ms (of ${loads.map((x) => x.toFixed(0)).join(', ')})`);
  } finally {
    await browser.close();
    await server.close();
  }
  let total = 0;
  for (const name of ['saturnchart.wasm', 'saturnchart.js', 'page.js', 'index.html', 'style.css']) {
    const bytes = fs.readFileSync(path.join(h.webDir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gz;
    console.log(`${name}: ${bytes.length} bytes, ${gz} gzipped`);
  }
  console.log(`all of the page gzipped: ${total} bytes`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});

// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser tests and the browser figures: a static server for
// the built page on 127.0.0.1, headless Chromium through puppeteer-core, and
// the native headless runner to compare with.
'use strict';
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { readIndexedPng, readRgbPng } = require('./png_indices.js');

const root = path.resolve(__dirname, '..', '..');
// The built page (scripts/web.sh --build DIR) and the native program.
const webDir = path.resolve(process.env.SATURNCHART_WEB_DIR || path.join(root, 'build-web'));
const nativeBinary = path.resolve(process.env.SATURNCHART_BINARY || path.join(root, 'build', 'saturnchart'));

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.TXT': 'text/plain', '.txt': 'text/plain',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Serves dir (the built page) on a port of 127.0.0.1 (0: a free one);
// resolves to { url, port, close }.
function serve(dir = webDir, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      port: server.address().port,
      close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();  // no kept-alive connection holds it open
      }),
    }));
  });
}

// Chromium from the PATH, headless, with a fresh profile and nothing that
// reaches out of the machine.
function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium is not on the PATH (bash scripts/install-web-deps.sh installs it)');
}

async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'saturnchart-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1400,1100'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, defaultViewport: { width: 1400, height: 1100 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The server and the browser for a test file: started by its before hook
// and ended by its after hook (node:test's); the object given gets server
// and browser when they are up.
function serverAndBrowser({ before, after }) {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await serve();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.server) await shared.server.close();
  });
  return shared;
}

// A new page that records its console errors and uncaught exceptions; with
// a viewport (puppeteer's, such as a phone's) set before it loads.
async function openPage(browser, url, viewport = null) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => page.problems.push('request failed: ' + r.url()));
  await page.goto(url);
  return page;
}

// Waits until the canvas's data-state is one of states; returns it.
async function waitForState(page, states, timeout = 60000) {
  const wanted = [].concat(states);
  await page.waitForFunction((w) => w.includes(document.getElementById('screen').dataset.state),
    { timeout, polling: 20 }, wanted);
  return page.$eval('#screen', (c) => c.dataset.state);
}

// The page's screen: colour indices as the core holds them, the canvas's
// pixels turned back into indices through the palette, and the text rows.
async function pageScreen(page) {
  return page.evaluate(async () => {
    // The core's first (the worker's answers come after what it sent before).
    const indices = Array.from(await window.saturnchart.screenIndices());
    const text = await window.saturnchart.screenText();
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, 640, 480).data;
    return { indices, rgba: Array.from(rgba), text };
  });
}

// The native headless runner's screen for the same run: { indices, text,
// stderr, status }, and with overlay set also overlayRgb, its --overlay-png
// (the screen at zoom 2 with the overlay). Settings files from settingsDir
// (default the examples).
function nativeScreen(args, settingsDir = path.join(root, 'examples'), { overlay = false } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'saturnchart-native-'));
  try {
    for (const name of ['EYEPIECE.TXT', 'OBJFL.TXT'])
      fs.copyFileSync(path.join(settingsDir, name), path.join(work, name));
    const run = spawnSync(nativeBinary, ['--headless', '--one-thread', ...args,
      '--png', 'screen.png', '--screen-text', 'screen.txt',
      ...(overlay ? ['--overlay-png', 'overlay.png'] : [])], { cwd: work, encoding: 'utf8' });
    if (run.error) throw run.error;
    return {
      indices: readIndexedPng(path.join(work, 'screen.png')).indices,
      text: fs.readFileSync(path.join(work, 'screen.txt'), 'utf8'),
      stderr: run.stderr,
      status: run.status,
      overlayRgb: overlay ? readRgbPng(path.join(work, 'overlay.png')).rgb : null,
    };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// Where two index screens differ: null when they are the same.
function firstDifference(a, b) {
  let count = 0, first = -1;
  for (let i = 0; i < 640 * 480; ++i) if (a[i] !== b[i]) { if (first < 0) first = i; ++count; }
  return count === 0 ? null : `${count} pixels differ, the first at (${first % 640}, ${Math.floor(first / 640)})`;
}

module.exports = {
  root, webDir, nativeBinary, serve, launchBrowser, serverAndBrowser, openPage, waitForState,
  pageScreen,
  nativeScreen, firstDifference, execFileSync,
};

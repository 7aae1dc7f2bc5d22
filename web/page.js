// SPDX-License-Identifier: GPL-3.0-or-later
// The browser front end: runs the chart's core (saturnchart.wasm, through its
// C API sc_*) in a worker of its own (core_worker.js), shows the 640x480
// screen and the overlay it sends on the canvases #screen and #overlay as
// its messages come (its animation frames ask for them), gives it the keys from keydown, and keeps the settings
// in localStorage.
//
// URL parameters, as the command line: utc, jd, now, step, southup, mirror,
// model, steps (stop after step N); and rate (steps per second, 0 as fast as
// it computes; default 60), zoom (a whole factor of device pixels, default
// the largest that fits, or a scale that fills the room where a whole factor
// would leave a tenth of it empty) and overlay=0; stars=0 (the field stars
// off; the settings' checkbox turns them on and off) and starlimit=V (only
// those of V or brighter). Without utc, jd or now the
// start dialogue is shown; started at now without a step, the chart follows
// the system clock (real time). web/touch.js adds the page's buttons. The canvas's data-state says what the program does:
// loading, input (waits for a key or a line), running, stopped (after steps
// or Q), error.
'use strict';

(function () {
  const kWidth = 640, kHeight = 480;
  const kKeyEnter = 13, kKeyBackspace = 8, kKeyEscape = 27, kKeyNoCharacter = 256;
  const kStorageKeys = { eyepieces: 'saturnchart.EYEPIECE.TXT', focalLength: 'saturnchart.OBJFL.TXT' };
  const input = window.saturnchartInput;  // page_input.js

  const screen = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const message = document.getElementById('message');
  const params = new URLSearchParams(location.search);
  const pageParams = new Set(['rate', 'overlay', 'zoom']);  // read here, not by the core

  let worker = null;      // the core's worker (core_worker.js), once it is loaded
  let image = null;       // ImageData of the screen
  let palette = null;     // 16 x [r, g, b]
  let palette32 = null;   // the same as the canvas's 32-bit pixels
  let imageWords = null;  // image.data as 32-bit pixels
  const shownIndices = new Uint8Array(kWidth * kHeight);  // the screen's colour indices as drawn
  let state = 'loading';
  let rate = 60;          // steps per second; 0 unpaced
  let zoom = 0;           // device pixels per emulated pixel; 0: the largest that fits
  let frameQueued = false;
  let overlayOn = true;   // overlay=0 turns it off
  let factor = 1;         // device pixels per emulated pixel, as shown (need not be whole)
  let overlayZoom = 1;    // the whole zoom the overlay is drawn at, then scaled by factor / overlayZoom
  const listeners = [];   // called when the state, the screen or the overlay may have changed

  // What the worker said last of the chart (its 'shown' messages), the
  // messages sent to it, and the answers awaited.
  let told = { awaits: -1, stepSeconds: 0, realTime: false, chartShown: false, keysWaiting: 0, keysHandled: 0 };
  let sent = 0;           // messages sent to the worker
  let changeSent = 0;     // the last of them that changes the state or what told holds
  let keysSent = 0;
  let frameAsked = false; // a frame asked of the worker and not yet shown
  let frameDueAt = 0;     // paced: no frame asked of the worker before the next step is due
  const answers = new Map();
  let nextAnswer = 0;
  let compiled = null;    // a promise of the compiled WebAssembly.Module, once asked for

  const hooks = {  // for tests and scripts
    get state() { return state; },
    firstChartMs: null,    // from navigation start to the first chart step on the screen
    stepsTaken: 0,
    runMs: 0,              // time spent in the core's runs
    lastRunEndMs: null,    // when the last of them ended (this page's clock)
    firstChartRunMs: null, // when the first of them that drew the chart ended
    // A promise of the steps taken as the worker counts them now.
    workerSteps: async () => worker ? (await ask('totals')).stepsTaken : 0,
    // The core's screen (colour indices) and its text rows, as promises.
    screenIndices: () => worker ? ask('screenIndices') : Promise.resolve(null),
    screenText: () => worker ? ask('screenText') : Promise.resolve(null),
    // Promises of the overlay canvas's pixels once it shows what the core
    // drew for all that was asked of it before, and of the overlay the core
    // draws now for a zoom, labels on or off and a pace (-1 none, as the
    // headless runner).
    overlayCanvas: async () => {
      if (!overlayOn) return null;
      if (worker) await ask('ping');
      return Array.from(overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data);
    },
    overlayFor: async (zoomFactor, labels, stepsPerSecond) =>
      Array.from(await ask('overlayFor', { zoom: zoomFactor, labels, stepsPerSecond })),
    // The keys typed that wait in the keyboard buffer (it holds 15).
    keysWaiting: () => worker ? keysWaiting() : 0,
    // Goes on after a stop at `steps`, to stop again after step n.
    continueTo: (n) => {
      if (!worker) return;
      change({ type: 'stopAt', step: n });
      if (state === 'stopped') setState('running');
      queueFrame();
    },
  };
  window.saturnchart = hooks;

  function setState(s) {
    state = s;
    screen.dataset.state = s;
    notify();
  }

  function notify() {
    for (const f of listeners) f();
  }

  function fail(text) {
    message.textContent = text;
    setState('error');
  }

  // A message to the worker; change: one after which its reports of the
  // state before it are stale; ask: one it answers (a promise of the answer).
  function send(fields, transfer = []) {
    ++sent;
    worker.postMessage(fields, transfer);
  }
  function change(fields) {
    send(fields);
    changeSent = sent;
    frameDueAt = 0;  // the pace starts again
  }
  function ask(type, fields = {}) {
    return new Promise((resolve) => {
      const id = nextAnswer++;
      answers.set(id, resolve);
      send({ type, id, ...fields });
    });
  }

  // The keyboard buffer holds this many keys (as the window's).
  const kKeysHeld = 15;
  function keysWaiting() {
    return told.keysWaiting + keysSent - told.keysHandled;
  }

  // --- the screen ----------------------------------------------------------

  // The largest whole factor of device pixels that fits the window, or,
  // where it would leave more than a tenth of the room empty (a phone), the
  // scale that fills it. Beside the screen on a low, wide window (a phone
  // held sideways) the buttons take a column; below it otherwise.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const sideways = window.matchMedia('(orientation: landscape) and (max-height: 600px)').matches;
    document.body.classList.toggle('sideways', sideways);
    const viewWidth = document.documentElement.clientWidth || window.innerWidth;
    const viewHeight = document.documentElement.clientHeight || window.innerHeight;
    const room = Math.max(0.1, Math.min((viewWidth - (sideways ? 300 : 8)) * ratio / kWidth,
                                        (viewHeight - (sideways ? 8 : 60)) * ratio / kHeight));
    const whole = Math.floor(room);
    factor = zoom || (whole >= 1 && whole >= 0.9 * room ? whole : room);
    const zoomBefore = overlayZoom;
    overlayZoom = Math.max(1, Math.min(16, Math.round(factor)));
    // Below a device pixel to the pixel, nearest-pixel scaling would drop
    // rows and columns, and with them a moon's one-pixel dot: smoothed.
    screen.style.imageRendering = factor < 1 ? 'auto' : '';
    const cssWidth = kWidth * factor / ratio, cssHeight = kHeight * factor / ratio;
    screen.style.width = overlay.style.width = cssWidth + 'px';
    screen.style.height = overlay.style.height = cssHeight + 'px';
    const width = Math.round(kWidth * factor), height = Math.round(kHeight * factor);
    if (overlay.width !== width || overlay.height !== height || overlayZoom !== zoomBefore) {
      overlay.width = width;
      overlay.height = height;
      if (worker) sendView();  // all of the overlay again
    }
  }

  function sendView() {
    send({ type: 'view', rate, overlayOn, overlayZoom });
  }

  // The overlay's parts that changed, from the worker: put on the canvas,
  // or, at a scale that is not whole, on a picture at the nearest whole
  // zoom that is scaled to the canvas, which has the device's resolution.
  let overlayPicture = null;  // a canvas of 640 x 480 times overlayZoom, when scaled
  function drawOverlay(changed) {
    const { width: w, height: h, parts, bytes } = changed;
    if (!bytes) return overlay.getContext('2d').clearRect(0, 0, overlay.width, overlay.height);  // no chart
    const direct = w === overlay.width && h === overlay.height;
    if (!direct && (!overlayPicture || overlayPicture.width !== w || overlayPicture.height !== h)) {
      overlayPicture = document.createElement('canvas');
      overlayPicture.width = w;
      overlayPicture.height = h;
    }
    const context = (direct ? overlay : overlayPicture).getContext('2d');
    for (const [x, y, pw, ph, at] of parts)
      context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, at, pw * ph * 4), pw, ph), x, y);
    if (!direct) {
      const shown = overlay.getContext('2d');
      shown.clearRect(0, 0, overlay.width, overlay.height);
      shown.imageSmoothingEnabled = true;
      shown.imageSmoothingQuality = 'high';
      shown.drawImage(overlayPicture, 0, 0, overlay.width, overlay.height);
    }
  }

  // The screen's rows that changed (their numbers, and their colour
  // indices one row after another; all rows when rows is null) are
  // converted and put, each run of them (a few rows between them join a
  // run) by itself.
  function drawScreen(rows = null, pixels = null) {
    const context = screen.getContext('2d');
    const kJoinRows = 4;
    const count = rows ? rows.length : kHeight;
    let first = -1, last = -1;  // the run of changed rows under way
    for (let i = 0; i < count; ++i) {
      const y = rows ? rows[i] : i, row = y * kWidth;
      if (pixels) shownIndices.set(pixels.subarray(i * kWidth, (i + 1) * kWidth), row);
      for (let x = 0; x < kWidth; ++x) imageWords[row + x] = palette32[shownIndices[row + x] & 15];
      if (first >= 0 && y - last > kJoinRows + 1) {
        context.putImageData(image, 0, 0, 0, first, kWidth, last - first + 1);
        first = -1;
      }
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) context.putImageData(image, 0, 0, 0, first, kWidth, last - first + 1);
  }

  // --- the run loop --------------------------------------------------------

  // The core runs in the worker: paced (and in real time) the steps each
  // frame's time asks for when the frame comes, unpaced in tasks between
  // the frames, kTasksAhead of them asked for at a time while frames come.
  // Each frame asks the worker what changed (one frame asked at a time)
  // and shows it when it comes: a key typed meanwhile is taken after the
  // tasks on the way, and a pause shows at once. A page out of sight has
  // no frames, and then the worker runs nothing.
  const kTasksAhead = 2;
  const kFrameMs = 1000 / 60;   // about one animation frame
  const kFramesGoneMs = 100;    // no frame for this long: no tasks until the next one
  let tasksAsked = 0;           // tasks asked of the worker and not yet done
  let lastFrameAt = -Infinity;  // performance.now() of the last frame

  function askTasks() {
    while (state === 'running' && rate === 0 && !told.realTime && tasksAsked < kTasksAhead &&
           performance.now() - lastFrameAt <= kFramesGoneMs) {
      ++tasksAsked;
      send({ type: 'task' });
    }
  }

  function queueFrame() {
    if (frameQueued) return;
    frameQueued = true;
    requestAnimationFrame(frame);
  }

  function frame() {
    frameQueued = false;
    lastFrameAt = performance.now();
    if (state !== 'running') return;
    askTasks();
    if (!frameAsked && performance.now() + kFrameMs >= frameDueAt) {
      frameAsked = true;
      send({ type: 'frame' });
    }
    queueFrame();
  }

  // What the worker shows: the screen's and the overlay's changes, and the
  // chart's state (unless the page changed it since).
  function totals(m) {
    hooks.stepsTaken = m.stepsTaken;
    hooks.runMs = m.runMs;
    hooks.lastRunEndMs = m.lastRunEndMs;
    hooks.firstChartRunMs = m.firstChartRunMs;
  }

  // The listeners hear of it only when something changed (a paced frame
  // without a step due changes nothing).
  function shown(m) {
    if (m.frame) {
      frameAsked = false;
      frameDueAt = performance.now() + m.dueInMs;
    }
    if (m.screen) drawScreen(m.screen.rows, m.screen.pixels);
    if (m.overlay) drawOverlay(m.overlay);
    let changed = m.screen || m.overlay || m.keysWaiting !== told.keysWaiting || m.keysHandled !== told.keysHandled ||
      m.stepsTaken !== hooks.stepsTaken;
    told.keysWaiting = m.keysWaiting;
    told.keysHandled = m.keysHandled;
    totals(m);
    if (hooks.firstChartMs === null && m.chartShown) hooks.firstChartMs = performance.now();
    if (m.handled >= changeSent) {
      changed = changed || m.awaits !== told.awaits || m.stepSeconds !== told.stepSeconds ||
        m.realTime !== told.realTime || m.chartShown !== told.chartShown;
      told = { ...told, awaits: m.awaits, stepSeconds: m.stepSeconds, realTime: m.realTime, chartShown: m.chartShown };
      if (m.state !== state && state !== 'error') setState(m.state);  // which tells the listeners
    }
    if (changed) notify();
    if (state === 'running') queueFrame();
  }

  function fromWorker(event) {
    const m = event.data;
    if (m.type === 'shown') {
      shown(m);
    } else if (m.type === 'ran') {
      --tasksAsked;
      totals(m);
      askTasks();
    } else if (m.type === 'failed') {
      fail('saturnchart: ' + m.text);
    } else if (m.type === 'answer') {
      const resolve = answers.get(m.id);
      answers.delete(m.id);
      resolve(m.value);
    }
  }

  // --- keys ----------------------------------------------------------------

  function keyCode(event) {
    if (event.key === 'Enter') return kKeyEnter;
    if (event.key === 'Backspace') return kKeyBackspace;
    if (event.key === 'Escape') return kKeyEscape;
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      return code < 256 ? code : kKeyNoCharacter;
    }
    if (['Shift', 'Control', 'Alt', 'Meta', 'CapsLock', 'NumLock', 'ScrollLock', 'AltGraph',
         'Dead', 'Unidentified', 'Process', 'Compose'].includes(event.key))
      return null;  // no key press of its own
    return kKeyNoCharacter;
  }

  document.addEventListener('keydown', (event) => {
    if (!worker || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.target.closest && event.target.closest('#settings, #controls input, #controls select')) return;  // their own keys
    if (window.saturnchartTouch && window.saturnchartTouch.windowKey(event.key)) {
      event.preventDefault();  // the page's own keys (help, overlay, screenshot), as in the window
      return;
    }
    if (event.key === 'F4') {  // the field stars off and on, as in the window (and the checkbox)
      event.preventDefault();
      document.getElementById('stars').click();
      return;
    }
    const code = keyCode(event);
    if (code === null) return;
    // The browser keeps its own function keys and Tab (reload, full screen,
    // focus); they reach the program too, as keys without a character.
    if (!/^(F\d+|Tab)$/.test(event.key)) event.preventDefault();
    typeKey(code);
  });

  // A key into the program, typed or from a button: false when it was not
  // taken (the keyboard buffer full, or the program not there).
  function typeKey(code) {
    if (state !== 'input' && state !== 'running' && state !== 'stopped') return false;
    if (keysWaiting() >= kKeysHeld) return false;  // dropped, as the program drops it
    ++keysSent;
    change({ type: 'key', code });
    if (state === 'input') {
      setState('running');
      queueFrame();
    }
    return true;
  }

  // --- settings ------------------------------------------------------------

  // The rows of an EYEPIECE.TXT text (as far as the form can show them).
  function eyepieceRows(text) {
    const items = [];
    const re = /\s*("([^"]*)"|[^,\r\n]*)\s*(,|\r?\n|$)/g;
    let m;
    while ((m = re.exec(text)) !== null && m[0] !== '') items.push(m[2] !== undefined ? m[2] : m[1].trim());
    const count = Math.max(0, Math.min(20, Math.round(Number(items[0]) || 0)));
    const rows = [];
    for (let i = 0; i < count; ++i)
      rows.push({ label: items[1 + 3 * i] ?? '', field: items[2 + 3 * i] ?? '', focal: items[3 + 3 * i] ?? '' });
    return rows;
  }

  function addEyepieceRow(row) {
    const tbody = document.getElementById('eyepieces');
    if (tbody.children.length >= 20) return;
    const tr = document.createElement('tr');
    for (const [name, value, size] of [['label', row.label, 18], ['field', row.field, 6], ['focal', row.focal, 6]]) {
      const td = document.createElement('td');
      const input = document.createElement('input');
      input.type = 'text';
      input.name = name;
      input.size = size;
      input.value = value;
      td.appendChild(input);
      tr.appendChild(td);
    }
    const td = document.createElement('td');
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.addEventListener('click', () => tr.remove());
    td.appendChild(remove);
    tr.appendChild(td);
    tbody.appendChild(tr);
  }

  function showSettings(eyepieceText, focalLengthText) {
    document.getElementById('eyepieces').replaceChildren();
    for (const row of eyepieceRows(eyepieceText)) addEyepieceRow(row);
    document.getElementById('telescope').value = focalLengthText.trim();
  }

  // The form's settings files, or { error } naming the field (page_input.js).
  function formSettings() {
    const rows = [...document.querySelectorAll('#eyepieces tr')].map((tr) => ({
      label: tr.querySelector('[name=label]').value,
      field: tr.querySelector('[name=field]').value,
      focal: tr.querySelector('[name=focal]').value,
    }));
    const checked = input.checkSettingsForm(rows, document.getElementById('telescope').value);
    return checked.error ? checked : input.settingsFileTexts(checked.rows, checked.telescope);
  }

  async function exampleSettings() {
    const get = async (name) => {
      const response = await fetch('examples/' + name);
      if (!response.ok) throw new Error(`cannot load examples/${name} (${response.status})`);
      return response.text();
    };
    return { eyepieces: await get('EYEPIECE.TXT'), focalLength: await get('OBJFL.TXT') };
  }

  // The settings into the core: a promise of { problem: '' when they are
  // good, else what is wrong; note: a telescope focal length replaced }.
  function giveSettings(settings) {
    return ask('settings', { eyepieces: settings.eyepieces, focalLength: settings.focalLength });
  }

  function restartWithModel(model) {
    const next = new URLSearchParams(location.search);
    if (model === 'spec') next.delete('model'); else next.set('model', model);
    const query = next.toString();
    location.search = query ? '?' + query : '';
  }

  // The field stars' checkbox: the URL parameter stars (default on) shows
  // it; a change applies at once, and the address keeps it for a reload.
  function wireStars() {
    const box = document.getElementById('stars');
    box.checked = !['0', 'false', 'no'].includes(params.get('stars'));
    box.addEventListener('change', () => {
      if (!worker) return;
      send({ type: 'stars', on: box.checked });
      const next = new URLSearchParams(location.search);
      if (box.checked) next.delete('stars'); else next.set('stars', '0');
      const query = next.toString();
      history.replaceState(null, '', query ? '?' + query : location.pathname);
    });
  }

  function wireSettings() {
    const form = document.getElementById('settings-form');
    const note = document.getElementById('settings-message');
    const model = params.get('model') || 'spec';
    for (const radio of form.querySelectorAll('[name=model]')) radio.checked = radio.value === model;
    document.getElementById('add-eyepiece').addEventListener('click', () =>
      addEyepieceRow({ label: '', field: '', focal: '' }));
    form.addEventListener('submit', async (event) => {
      event.preventDefault();
      if (!worker) return;
      const settings = formSettings();
      // The form keeps what was typed; the stored settings stay.
      const problem = settings.error || (await giveSettings(settings)).problem ||
        input.storeSettings(localStorage, kStorageKeys, settings);
      if (problem) {
        note.textContent = problem;
        note.className = 'error';
        return;
      }
      note.textContent = 'Saved.';
      note.className = '';
      restartWithModel(form.querySelector('[name=model]:checked').value);
    });
    document.getElementById('examples').addEventListener('click', async () => {
      const examples = await exampleSettings();
      showSettings(examples.eyepieces, examples.focalLength);
      note.textContent = 'The examples are in the form; Apply keeps them.';
      note.className = '';
    });
  }

  // --- start ---------------------------------------------------------------

  // The screen's 16 colours (0xRRGGBB words).
  function usePalette(words) {
    palette = words.map((c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255]);
    const bytes = new Uint8Array(4);
    palette32 = palette.map(([r, g, b]) => {  // in the order the canvas keeps its bytes
      bytes.set([r, g, b, 255]);
      return new Uint32Array(bytes.buffer)[0];
    });
  }

  // The WebAssembly file this browser runs (wasm_file.js), compiled.
  async function compileWasm() {
    const response = await fetch(saturnchartWasm.file);
    if (!response.ok) throw new Error(`cannot load ${saturnchartWasm.file} (${response.status})`);
    // Compiled as it arrives, where the server says it is WebAssembly (and
    // then the browser keeps its optimised code for the next visits) and
    // the browser can (Safari 14 cannot): else compiled whole.
    const streaming = typeof WebAssembly.compileStreaming === 'function' &&
      response.headers.get('Content-Type') === 'application/wasm';
    return streaming ? WebAssembly.compileStreaming(response)
      : WebAssembly.compile(await response.arrayBuffer());
  }

  // The WebAssembly file compiled here (kept for the page's other cores,
  // identify.js's) and given to the worker, which starts the core from it:
  // its palette.
  async function loadWorker() {
    compiled = compileWasm();
    const module = await compiled;
    const started = new Worker('core_worker.js');
    return new Promise((resolve, reject) => {
      started.onerror = (event) => reject(new Error(event.message));
      started.onmessage = (event) => {
        if (event.data.type === 'failed') return reject(new Error(event.data.text));
        started.onmessage = fromWorker;
        started.onerror = (e) => fail('saturnchart: ' + e.message);
        worker = started;
        resolve(event.data.palette);
      };
      started.postMessage({ type: 'load', module, timeOrigin: performance.timeOrigin });
    });
  }

  async function start() {
    const given = input.readParameters(location.search, pageParams);
    if (given.error) return fail(given.error);
    ({ zoom, rate, overlayOn } = given);
    fitScreen();
    window.addEventListener('resize', fitScreen);
    if (!overlayOn) overlay.style.display = 'none';
    try {
      usePalette(await loadWorker());
    } catch (error) {
      return fail('saturnchart: the program could not be loaded: ' + error);
    }
    image = new ImageData(kWidth, kHeight);
    imageWords = new Uint32Array(image.data.buffer);
    sendView();

    let settings;
    try {
      settings = await input.startSettings(localStorage, kStorageKeys, exampleSettings);
    } catch (error) {
      return fail('saturnchart: ' + error.message);
    }
    showSettings(settings.eyepieces, settings.focalLength);
    wireSettings();
    wireStars();
    const given2 = await giveSettings(settings);
    if (given2.problem) return fail('saturnchart: ' + given2.problem + ' (see Settings)');
    // A telescope focal length out of range was replaced: said with the form.
    document.getElementById('settings-message').textContent = given2.note;

    startChart(given.lines, params);
    screen.focus();
  }

  // Starts a chart from the core's "name=value" lines of the URL's
  // parameters (chartParams): the state is loading until the worker says
  // it started, or the message says what is wrong. Started at now without
  // a step, it follows the system clock.
  async function startChart(lines, chartParams) {
    setState('loading');
    const now = chartParams.has('now') && !['0', 'false', 'no'].includes(chartParams.get('now')) && !chartParams.has('step');
    const started = ask('start', { lines, now, stars: document.getElementById('stars').checked });
    changeSent = sent;
    const { error } = await started;
    if (error) return fail('saturnchart: ' + error);
    message.textContent = '';
    setState('running');
    queueFrame();
  }

  // For web/touch.js: the program's keys and what it waits for, the
  // window's own keys' effects, and new starts.
  window.saturnchartPage = {
    get state() { return state; },
    get ready() { return worker !== null && state !== 'loading'; },
    typeKey: (code) => worker !== null && typeKey(code),
    // See sc_awaits in web_main.cpp, as the worker last said; -1 before the
    // program is loaded.
    awaits: () => told.awaits,
    stepSeconds: () => told.stepSeconds,
    realTime: () => told.realTime,
    beginRealTime: () => {
      if (!worker || !told.chartShown) return false;
      change({ type: 'realTime' });
      told.realTime = true;
      return true;
    },
    toggleHelpCard: (on) => { if (worker) send({ type: 'helpCard', on }); },
    // The night mode (F5): the screen's colours and the overlay in shades of red.
    setNight: async (on) => {
      if (!worker) return;
      document.body.classList.toggle('night', on);
      usePalette(await ask('night', { on }));
      drawScreen();
    },
    setLabelSize: (size) => { if (worker) send({ type: 'labelSize', size }); },
    // The other model at the instant shown (F3), kept in the address: a
    // promise of the core's answer, 'tass' or 'spec' (null without a chart).
    switchModel: async () => {
      if (!worker) return null;
      const switched = await ask('switchModel');
      if (switched < 0) return null;
      const model = switched === 1 ? 'tass' : 'spec';
      const next = new URLSearchParams(location.search);
      for (const p of [next, params]) if (model === 'spec') p.delete('model'); else p.set('model', model);
      history.replaceState(null, '', next.toString() ? '?' + next.toString() : location.pathname);
      return model;
    },
    toggleLabels: (on) => { if (worker) send({ type: 'labels', on }); },
    overlayShown: () => overlayOn,
    // Starts anew with these chart parameters (the page's own kept), the
    // address changed to match, so that a reload starts the same way.
    restart: (chartParams) => {
      if (!worker) return false;
      const next = new URLSearchParams(chartParams);
      for (const name of pageParams) if (params.has(name)) next.set(name, params.get(name));
      const given = input.readParameters('?' + next.toString(), pageParams);
      if (given.error) {
        fail(given.error);
        return false;
      }
      history.replaceState(null, '', '?' + next.toString());
      startChart(given.lines, next);
      return true;
    },
    // Tonight's evening (sc_evening in web_main.cpp): a promise of its Julian day.
    evening: (latitude, longitude, height, nowJd, altitude) =>
      ask('evening', { latitude, longitude, height, nowJd, altitude }),
    params,
    onChange: (f) => listeners.push(f),
    notify,
    // A promise of the WebAssembly module the page compiled (null before
    // it set out to; rejected when that failed).
    wasmModule: () => compiled,
  };

  start();
})();

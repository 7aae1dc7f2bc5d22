// SPDX-License-Identifier: GPL-3.0-or-later
// The browser front end: runs the chart's core (saturnchart.wasm, through its
// C API sc_*) from animation frames, shows its 640x480 screen on the canvas
// #screen, takes keys from keydown, and keeps the settings in localStorage.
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
  const kFrameBudgetMs = 12;  // unpaced: work per animation frame
  const RUN_INPUT = 0, RUN_BUDGET = 1, RUN_STOPPED = 2, RUN_DELAY = 3;

  const screen = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const message = document.getElementById('message');
  const params = new URLSearchParams(location.search);
  const pageParams = new Set(['rate', 'overlay', 'zoom']);  // read here, not by the core

  let core = null;        // the wasm module
  let image = null;       // ImageData of the screen
  let palette = null;     // 16 x [r, g, b]
  let palette32 = null;   // the same as the canvas's 32-bit pixels
  let imageWords = null;  // image.data as 32-bit pixels
  let shownWords = null;  // the screen's colour indices as last drawn, four to a word
  let shownRevision = -1;
  let state = 'loading';
  let rate = 60;          // steps per second; 0 unpaced
  let zoom = 0;           // device pixels per emulated pixel; 0: the largest that fits
  let paceStart = 0;      // performance.now() when pacing (re)started
  let paceSteps = 0;      // steps taken since then
  let frameBatch = 1;     // steps a frame holds at most (paced, real time)
  let frameQueued = false;
  let overlayOn = true;   // overlay=0 turns it off
  let factor = 1;         // device pixels per emulated pixel, as shown (need not be whole)
  let overlayZoom = 1;    // the whole zoom the overlay is drawn at, then scaled by factor / overlayZoom
  let labelsOn = true;    // F2
  const listeners = [];   // called when the state, the screen or the overlay may have changed

  const hooks = {  // for tests and scripts
    get state() { return state; },
    firstChartMs: null,    // from navigation start to the first chart step on the screen
    stepsTaken: 0,
    runMs: 0,              // time spent in the core's runs
    lastRunEndMs: null,    // when the last of them ended
    screenIndices: () => core ? heapCopy(core._sc_screen(), kWidth * kHeight) : null,
    screenText: () => core ? core.UTF8ToString(core._sc_screen_text()) : null,
    // The overlay canvas's pixels, and the overlay the core draws now for a
    // zoom, labels on or off and a pace (-1 none, as the headless runner).
    overlayCanvas: () => overlayOn ? Array.from(overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data) : null,
    overlayFor: (zoomFactor, labels, stepsPerSecond) => {
      core._sc_overlay(zoomFactor, labels ? 1 : 0, stepsPerSecond);
      const pixels = heapCopy(core._sc_overlay_pixels(), 640 * 480 * zoomFactor * zoomFactor * 4);
      core._sc_overlay(overlayZoom, labelsOn ? 1 : 0, rate);  // back to what the page shows
      drawOverlay(true);  // and all of it on the canvas again
      return Array.from(pixels);
    },
    // The keys typed that wait in the keyboard buffer (it holds 15).
    keysWaiting: () => core ? core._sc_keys_waiting() : 0,
    // Goes on after a stop at `steps`, to stop again after step n.
    continueTo: (n) => {
      if (!core) return;
      core._sc_stop_at(n);
      if (state === 'stopped') setState('running');
      paceStart = performance.now();
      paceSteps = 0;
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

  function heapCopy(ptr, length) {
    return new Uint8Array(core.HEAPU8.buffer, ptr, length).slice();
  }

  // A JavaScript string into the module's memory (UTF-8, NUL-terminated).
  function withString(text, use) {
    const size = core.lengthBytesUTF8(text) + 1;
    const ptr = core._malloc(size);
    core.stringToUTF8(text, ptr, size);
    try {
      return use(ptr);
    } finally {
      core._free(ptr);
    }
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
    overlayZoom = Math.max(1, Math.min(16, Math.round(factor)));
    // Below a device pixel to the pixel, nearest-pixel scaling would drop
    // rows and columns, and with them a moon's one-pixel dot: smoothed.
    screen.style.imageRendering = factor < 1 ? 'auto' : '';
    const cssWidth = kWidth * factor / ratio, cssHeight = kHeight * factor / ratio;
    screen.style.width = overlay.style.width = cssWidth + 'px';
    screen.style.height = overlay.style.height = cssHeight + 'px';
    const width = Math.round(kWidth * factor), height = Math.round(kHeight * factor);
    if (overlay.width !== width || overlay.height !== height) {
      overlay.width = width;
      overlay.height = height;
      if (core) drawOverlay(true);
    }
  }

  // The overlay at the output's resolution, redrawn when what it shows
  // changed (or the canvas was resized, which clears it).
  // At a scale that is not whole the overlay is drawn at the nearest whole
  // zoom and scaled to the canvas, which has the device's resolution.
  let overlayPicture = null;  // a canvas of 640 x 480 times overlayZoom, when scaled
  let overlayImage = null;    // ImageData over the core's overlay picture, kept while it stays
  function drawOverlay(resized = false) {
    if (!overlayOn) return;
    const changed = core._sc_overlay(overlayZoom, labelsOn ? 1 : 0, rate);
    if (!changed && !resized) return;
    const w = kWidth * overlayZoom, h = kHeight * overlayZoom;
    const at = core._sc_overlay_pixels();
    if (!overlayImage || overlayImage.width !== w || overlayImage.data.buffer !== core.HEAPU8.buffer ||
        overlayImage.data.byteOffset !== at)
      overlayImage = new ImageData(new Uint8ClampedArray(core.HEAPU8.buffer, at, w * h * 4), w, h);
    const context = overlay.getContext('2d');
    if (w === overlay.width && h === overlay.height) {
      // Only the parts that changed, unless the canvas was cleared.
      const boxesAt = core._sc_overlay_changed();
      const count = new Int32Array(core.HEAPU8.buffer, boxesAt, 1)[0];
      const boxes = new Int32Array(core.HEAPU8.buffer, boxesAt + 4, 4 * count);
      if (resized || count === 0) context.putImageData(overlayImage, 0, 0);
      for (let i = 0; !resized && i < count; ++i)
        context.putImageData(overlayImage, 0, 0, boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2], boxes[4 * i + 3]);
    } else {
      if (!overlayPicture || overlayPicture.width !== w) {
        overlayPicture = document.createElement('canvas');
        overlayPicture.width = w;
        overlayPicture.height = h;
      }
      overlayPicture.getContext('2d').putImageData(overlayImage, 0, 0);
      context.clearRect(0, 0, overlay.width, overlay.height);
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.drawImage(overlayPicture, 0, 0, overlay.width, overlay.height);
    }
    notify();
  }

  // Only the rows that differ from those last drawn are converted (compared
  // four pixels at a time) and put, each run of them (a few rows between
  // them join a run) by itself.
  function drawScreen() {
    const revision = core._sc_revision();
    if (revision === shownRevision) return;
    const count = kWidth * kHeight, rowWords = kWidth / 4;
    let buffer = core.HEAPU8.buffer, at = core._sc_screen();
    if (at % 4 !== 0) {  // not at a word: a copy that is
      buffer = new Uint8Array(buffer, at, count).slice().buffer;
      at = 0;
    }
    const indices = new Uint8Array(buffer, at, count);
    const words = new Uint32Array(buffer, at, count / 4);
    const context = screen.getContext('2d');
    const kJoinRows = 4;
    let first = -1, last = -1;  // the run of changed rows under way
    for (let y = 0; y < kHeight; ++y) {
      const row = y * kWidth, rowWord = y * rowWords;
      let same = shownRevision !== -1;
      for (let x = 0; same && x < rowWords; ++x) same = words[rowWord + x] === shownWords[rowWord + x];
      if (same) continue;
      for (let x = 0; x < rowWords; ++x) shownWords[rowWord + x] = words[rowWord + x];
      for (let x = 0; x < kWidth; ++x) imageWords[row + x] = palette32[indices[row + x] & 15];
      if (first >= 0 && y - last > kJoinRows + 1) {
        context.putImageData(image, 0, 0, 0, first, kWidth, last - first + 1);
        first = -1;
      }
      if (first < 0) first = y;
      last = y;
    }
    shownRevision = revision;
    if (first >= 0) context.putImageData(image, 0, 0, 0, first, kWidth, last - first + 1);
    drawOverlay();
  }

  // --- the run loop --------------------------------------------------------

  // Paced (and in real time) the core runs from the animation frames, the
  // steps each frame's time asks for. Unpaced it runs in short tasks of its
  // own between the frames (a message to itself), so that the frames only
  // present: a key typed meanwhile is taken after the task under way, and a
  // pause shows in the next frame. The tasks go on only while frames come
  // (a page out of sight has none, and then nothing runs).
  const kTaskBudgetMs = 5;      // unpaced: work per task between frames
  const kFramesGoneMs = 100;    // no frame for this long: the tasks wait for the next one
  const tasks = new MessageChannel();
  let taskQueued = false;
  let taskBatch = 1;            // steps per task
  let lastFrameAt = -Infinity;  // performance.now() of the last frame

  function queueFrame() {
    if (frameQueued) return;
    frameQueued = true;
    requestAnimationFrame(frame);
  }

  function queueTask() {
    if (taskQueued) return;
    taskQueued = true;
    tasks.port2.postMessage(null);
  }
  tasks.port1.onmessage = coreTask;

  // Whether the core runs in tasks of its own rather than in the frames.
  function inTasks() {
    return rate === 0 && !core._sc_real_time_on();
  }

  // Runs the core for at most budget steps: what sc_run gave back, and the
  // steps for a next call of about budgetMs (0 when none was taken).
  function runCore(budget, budgetMs) {
    const before = core._sc_steps_taken();
    const t0 = performance.now();
    const result = core._sc_run(budget);
    const t1 = performance.now();
    const taken = core._sc_steps_taken() - before;
    hooks.runMs += t1 - t0;
    hooks.lastRunEndMs = t1;
    hooks.stepsTaken += taken;
    paceSteps += taken;
    let next = 0;
    if (taken > 0) {
      const perStep = (t1 - t0) / taken;
      next = Math.max(1, Math.min(100000, Math.floor(budgetMs / Math.max(perStep, 1e-4))));
    }
    return { result, next };
  }

  // After a run: the state it leaves, and what runs next.
  function afterRun(result, goOn) {
    if (result === RUN_INPUT) {
      present();
      setState('input');
      drawOverlay();  // a pause shows
    } else if (result === RUN_STOPPED) {
      present();
      setState('stopped');
    } else if (result === RUN_DELAY) {
      setTimeout(queueFrame, core._sc_delay_ms());  // the dialogue's pause: nothing runs meanwhile
    } else {
      goOn();
    }
  }

  function coreTask() {
    taskQueued = false;
    if (state !== 'running' || !inTasks() || performance.now() - lastFrameAt > kFramesGoneMs) return;
    const run = runCore(taskBatch, kTaskBudgetMs);
    if (run.next) taskBatch = run.next;
    afterRun(run.result, () => { queueTask(); queueFrame(); });
    if (run.result !== RUN_BUDGET) notify();
  }

  // Shows what the core drew since the last frame.
  function present() {
    drawScreen();
    if (hooks.firstChartMs === null && core._sc_chart_shown()) hooks.firstChartMs = performance.now();
  }

  function frame(now) {
    frameQueued = false;
    lastFrameAt = performance.now();
    if (state !== 'running') return;
    if (inTasks()) {
      present();
      notify();
      queueTask();
      queueFrame();
      return;
    }
    let budget;
    if (rate > 0) {
      budget = Math.floor((now - paceStart) * rate / 1000) - paceSteps;
      if (budget < 1) {
        queueFrame();
        return;
      }
      // No long catching up, and at any rate no more than the frame's time
      // budget holds: the page answers keys within a frame.
      budget = Math.min(budget, Math.max(1, Math.ceil(rate / 10)), frameBatch);
    } else {
      budget = 1;  // real time: a step a frame
    }
    const run = runCore(budget, kFrameBudgetMs);
    if (run.next) frameBatch = run.next;  // about the frame budget's worth
    present();
    afterRun(run.result, queueFrame);
    notify();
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
    if (!core || event.ctrlKey || event.metaKey || event.altKey) return;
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
    const taken = core._sc_key(code) === 1;
    if (state === 'input') {
      setState('running');
      paceStart = performance.now();
      paceSteps = 0;
      queueFrame();
    }
    return taken;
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

  // The settings into the core: '' when they are good, else what is wrong.
  function giveSettings(settings) {
    return withString(settings.eyepieces, (e) => withString(settings.focalLength, (f) =>
      core._sc_set_settings(e, f) === 0 ? '' : core.UTF8ToString(core._sc_error())));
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
      if (!core) return;
      core._sc_set_stars(box.checked ? 1 : 0);
      const next = new URLSearchParams(location.search);
      if (box.checked) next.delete('stars'); else next.set('stars', '0');
      const query = next.toString();
      history.replaceState(null, '', query ? '?' + query : location.pathname);
      drawOverlay();
    });
  }

  function wireSettings() {
    const form = document.getElementById('settings-form');
    const note = document.getElementById('settings-message');
    const model = params.get('model') || 'spec';
    for (const radio of form.querySelectorAll('[name=model]')) radio.checked = radio.value === model;
    document.getElementById('add-eyepiece').addEventListener('click', () =>
      addEyepieceRow({ label: '', field: '', focal: '' }));
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const settings = formSettings();
      // The form keeps what was typed; the stored settings stay.
      const problem = settings.error || giveSettings(settings) || input.storeSettings(localStorage, kStorageKeys, settings);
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

  // The screen's 16 colours (0xRRGGBB words at ptr in the module's memory).
  function usePalette(ptr) {
    const words = new Uint32Array(core.HEAPU8.buffer, ptr, 16);
    palette = [...words].map((c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255]);
    const bytes = new Uint8Array(4);
    palette32 = palette.map(([r, g, b]) => {  // in the order the canvas keeps its bytes
      bytes.set([r, g, b, 255]);
      return new Uint32Array(bytes.buffer)[0];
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
      core = await createSaturnChart({ locateFile: saturnchartWasm.locateFile });  // wasm_file.js
    } catch (error) {
      return fail('saturnchart: the program could not be loaded: ' + error);
    }
    usePalette(core._sc_palette());
    image = new ImageData(kWidth, kHeight);
    imageWords = new Uint32Array(image.data.buffer);
    shownWords = new Uint32Array(kWidth * kHeight / 4);

    let settings;
    try {
      settings = await input.startSettings(localStorage, kStorageKeys, exampleSettings);
    } catch (error) {
      return fail('saturnchart: ' + error.message);
    }
    showSettings(settings.eyepieces, settings.focalLength);
    wireSettings();
    wireStars();
    const problem = giveSettings(settings);
    if (problem) return fail('saturnchart: ' + problem + ' (see Settings)');
    // A telescope focal length out of range was replaced: said with the form.
    document.getElementById('settings-message').textContent = core.UTF8ToString(core._sc_error());

    if (startChart(given.lines, params)) screen.focus();
  }

  // Starts a chart from the core's "name=value" lines of the URL's
  // parameters (chartParams): true when it started, else the message says
  // what is wrong. Started at now without a step, it follows the system clock.
  function startChart(lines, chartParams) {
    const ok = withString(lines, (p) => core._sc_start(p) === 0);
    if (!ok) {
      fail('saturnchart: ' + core.UTF8ToString(core._sc_error()));
      return false;
    }
    message.textContent = '';
    shownRevision = -1;
    core._sc_set_stars(document.getElementById('stars').checked ? 1 : 0);  // the box holds across starts
    // realtime=1, or now without a step: the chart follows the system clock.
    if (core._sc_real_time_asked() ||
        (chartParams.has('now') && !['0', 'false', 'no'].includes(chartParams.get('now')) && !chartParams.has('step')))
      core._sc_real_time(1 / (rate > 0 ? rate : 60));
    setState('running');
    paceStart = performance.now();
    paceSteps = 0;
    queueFrame();
    return true;
  }

  // For web/touch.js: the program's keys and what it waits for, the
  // window's own keys' effects, and new starts.
  window.saturnchartPage = {
    get state() { return state; },
    get ready() { return core !== null && state !== 'loading'; },
    typeKey: (code) => core !== null && typeKey(code),
    // See sc_awaits in web_main.cpp; -1 before the program is loaded.
    awaits: () => core ? core._sc_awaits() : -1,
    stepSeconds: () => core ? core._sc_step_seconds() : 0,
    realTime: () => core !== null && core._sc_real_time_on() === 1,
    beginRealTime: () => {
      if (!core || !core._sc_real_time(1 / (rate > 0 ? rate : 60))) return false;
      drawOverlay();
      return true;
    },
    toggleHelpCard: (on) => { if (core) { core._sc_help_card(on ? 1 : 0); drawOverlay(); } },
    // The night mode (F5): the screen's colours and the overlay in shades of red.
    setNight: (on) => {
      if (!core) return;
      usePalette(core._sc_night(on ? 1 : 0));
      document.body.classList.toggle('night', on);
      shownRevision = -1;
      drawScreen();
      drawOverlay(true);
    },
    setLabelSize: (size) => { if (core) { core._sc_label_size(size); drawOverlay(true); } },
    // The other model at the instant shown (F3), kept in the address: 'tass' or 'spec'.
    switchModel: () => {
      const switched = core ? core._sc_switch_model() : -1;
      if (switched < 0) return null;
      const model = switched === 1 ? 'tass' : 'spec';
      const next = new URLSearchParams(location.search);
      for (const p of [next, params]) if (model === 'spec') p.delete('model'); else p.set('model', model);
      history.replaceState(null, '', next.toString() ? '?' + next.toString() : location.pathname);
      return model;
    },
    toggleLabels: (on) => { labelsOn = on; if (core) drawOverlay(); },
    overlayShown: () => overlayOn,
    // Starts anew with these chart parameters (the page's own kept), the
    // address changed to match, so that a reload starts the same way.
    restart: (chartParams) => {
      if (!core) return false;
      const next = new URLSearchParams(chartParams);
      for (const name of pageParams) if (params.has(name)) next.set(name, params.get(name));
      const given = input.readParameters('?' + next.toString(), pageParams);
      if (given.error) {
        fail(given.error);
        return false;
      }
      history.replaceState(null, '', '?' + next.toString());
      return startChart(given.lines, next);
    },
    params,
    onChange: (f) => listeners.push(f),
    withCore: (use) => core ? use(core, withString) : undefined,
    notify,
  };

  start();
})();

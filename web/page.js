// SPDX-License-Identifier: GPL-3.0-or-later
// The browser front end: runs the chart's core (saturnchart.wasm, through its
// C API sc_*) from animation frames, shows its 640x480 screen on the canvas
// #screen, takes keys from keydown, and keeps the settings in localStorage.
//
// URL parameters, as the command line: utc, jd, now, step, southup, mirror,
// model, steps (stop after step N); and rate (steps per second, 0 as fast as
// it computes; default 60), zoom (a whole factor of device pixels, default
// the largest that fits) and overlay=0. Without utc, jd or now the start
// dialogue is shown. The canvas's data-state says what the program does:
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
  let shownRevision = -1;
  let state = 'loading';
  let rate = 60;          // steps per second; 0 unpaced
  let zoom = 0;           // device pixels per emulated pixel; 0: the largest that fits
  let paceStart = 0;      // performance.now() when pacing (re)started
  let paceSteps = 0;      // steps taken since then
  let unpacedBatch = 1;   // steps per core call: unpaced, and at most when paced
  let frameQueued = false;
  let overlayOn = true;   // overlay=0 turns it off
  let factor = 1;         // device pixels per emulated pixel, as shown

  const hooks = {  // for tests and scripts
    get state() { return state; },
    firstChartMs: null,    // from navigation start to the first chart step on the screen
    stepsTaken: 0,
    runMs: 0,              // time spent in the core's runs
    screenIndices: () => core ? heapCopy(core._sc_screen(), kWidth * kHeight) : null,
    screenText: () => core ? core.UTF8ToString(core._sc_screen_text()) : null,
    // The overlay canvas's pixels, and the overlay the core draws now for a
    // zoom, labels on or off and a pace (-1 none, as the headless runner).
    overlayCanvas: () => overlayOn ? Array.from(overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data) : null,
    overlayFor: (zoomFactor, labels, stepsPerSecond) => {
      core._sc_overlay(zoomFactor, labels ? 1 : 0, stepsPerSecond);
      const pixels = heapCopy(core._sc_overlay_pixels(), 640 * 480 * zoomFactor * zoomFactor * 4);
      core._sc_overlay(factor, 1, rate);  // back to what the page shows
      return Array.from(pixels);
    },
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

  // The largest whole factor of device pixels that fits the window.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min((window.innerWidth - 8) * ratio / kWidth,
                          (window.innerHeight - 60) * ratio / kHeight);
    factor = zoom || Math.max(1, Math.floor(room));
    const cssWidth = kWidth * factor / ratio, cssHeight = kHeight * factor / ratio;
    screen.style.width = overlay.style.width = cssWidth + 'px';
    screen.style.height = overlay.style.height = cssHeight + 'px';
    if (overlay.width !== kWidth * factor) {
      overlay.width = kWidth * factor;
      overlay.height = kHeight * factor;
      if (core) drawOverlay(true);
    }
  }

  // The overlay at the output's resolution, redrawn when what it shows
  // changed (or the canvas was resized, which clears it).
  function drawOverlay(resized = false) {
    if (!overlayOn) return;
    const changed = core._sc_overlay(factor, 1, rate);
    if (!changed && !resized) return;
    const size = overlay.width * overlay.height * 4;
    const pixels = new Uint8ClampedArray(core.HEAPU8.buffer, core._sc_overlay_pixels(), size);
    overlay.getContext('2d').putImageData(new ImageData(pixels, overlay.width, overlay.height), 0, 0);
  }

  function drawScreen() {
    const revision = core._sc_revision();
    if (revision === shownRevision) return;
    shownRevision = revision;
    const indices = new Uint8Array(core.HEAPU8.buffer, core._sc_screen(), kWidth * kHeight);
    const rgba = image.data;
    for (let i = 0, j = 0; i < indices.length; ++i, j += 4) {
      const c = palette[indices[i] & 15];
      rgba[j] = c[0];
      rgba[j + 1] = c[1];
      rgba[j + 2] = c[2];
      rgba[j + 3] = 255;
    }
    screen.getContext('2d').putImageData(image, 0, 0);
    drawOverlay();
  }

  // --- the run loop --------------------------------------------------------

  function queueFrame() {
    if (frameQueued) return;
    frameQueued = true;
    requestAnimationFrame(frame);
  }

  function frame(now) {
    frameQueued = false;
    if (state !== 'running') return;
    let budget;
    if (rate > 0) {
      budget = Math.floor((now - paceStart) * rate / 1000) - paceSteps;
      if (budget < 1) {
        queueFrame();
        return;
      }
      // No long catching up, and at any rate no more than the frame's time
      // budget holds: the page answers keys within a frame.
      budget = Math.min(budget, Math.max(1, Math.ceil(rate / 10)), unpacedBatch);
    } else {
      budget = unpacedBatch;
    }
    const before = core._sc_steps_taken();
    const t0 = performance.now();
    const result = core._sc_run(budget);
    const t1 = performance.now();
    const taken = core._sc_steps_taken() - before;
    hooks.runMs += t1 - t0;
    hooks.stepsTaken += taken;
    paceSteps += taken;
    if (taken > 0) {
      // Steps for the next frame: about the frame budget's worth.
      const perStep = (t1 - t0) / taken;
      unpacedBatch = Math.max(1, Math.min(100000, Math.floor(kFrameBudgetMs / Math.max(perStep, 1e-4))));
    }
    drawScreen();
    if (hooks.firstChartMs === null && core._sc_chart_shown()) hooks.firstChartMs = performance.now();
    if (result === RUN_INPUT) {
      setState('input');
      drawOverlay();  // a pause shows
    } else if (result === RUN_STOPPED) {
      setState('stopped');
    } else if (result === RUN_DELAY) {
      setTimeout(queueFrame, core._sc_delay_ms());  // the dialogue's pause: nothing runs meanwhile
    } else {
      queueFrame();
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
    if (!core || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.target.closest && event.target.closest('#settings')) return;  // the settings' own keys
    const code = keyCode(event);
    if (code === null) return;
    // The browser keeps its own function keys and Tab (reload, full screen,
    // focus); they reach the program too, as keys without a character.
    if (!/^(F\d+|Tab)$/.test(event.key)) event.preventDefault();
    if (state !== 'input' && state !== 'running' && state !== 'stopped') return;
    core._sc_key(code);
    if (state === 'input') {
      setState('running');
      paceStart = performance.now();
      paceSteps = 0;
      queueFrame();
    }
  });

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

  async function start() {
    const given = input.readParameters(location.search, pageParams);
    if (given.error) return fail(given.error);
    ({ zoom, rate, overlayOn } = given);
    fitScreen();
    window.addEventListener('resize', fitScreen);
    if (!overlayOn) overlay.style.display = 'none';
    try {
      core = await createSaturnChart({ locateFile: (path) => path });
    } catch (error) {
      return fail('saturnchart: the program could not be loaded: ' + error);
    }
    const paletteWords = new Uint32Array(core.HEAPU8.buffer, core._sc_palette(), 16);
    palette = [...paletteWords].map((c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255]);
    image = new ImageData(kWidth, kHeight);

    let settings;
    try {
      settings = await input.startSettings(localStorage, kStorageKeys, exampleSettings);
    } catch (error) {
      return fail('saturnchart: ' + error.message);
    }
    showSettings(settings.eyepieces, settings.focalLength);
    wireSettings();
    const problem = giveSettings(settings);
    if (problem) return fail('saturnchart: ' + problem + ' (see Settings)');

    const ok = withString(given.lines, (p) => core._sc_start(p) === 0);
    if (!ok) return fail('saturnchart: ' + core.UTF8ToString(core._sc_error()));
    setState('running');
    paceStart = performance.now();
    screen.focus();
    queueFrame();
  }

  start();
})();

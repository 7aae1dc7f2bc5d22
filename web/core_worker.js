// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's core in a worker of its own (started by web/page.js): it owns
// the WebAssembly instance (saturnchart.js, through its C API sc_*), runs
// the steps and sends the page what changed on the screen and the overlay,
// so that the page's main thread only presents them and the core's time is
// not the frames'. Paced (and in real time) the steps each frame's time
// asks for are taken when the page's frame comes; unpaced the core runs
// for about kTaskBudgetMs at each 'task' message, which the page keeps a
// few of on the way while its frames come (a page out of sight has none,
// and then nothing runs). (The page's messages, keys among them, come in
// between; a worker's messages to itself would be taken before them.)
//
// Messages from the page, in order: { type, ... } (see onMessage); to it:
// 'loaded', 'failed', 'answer' (to those with an id), 'ran' (a task done)
// and 'shown' (the screen's changed rows, the overlay's changed
// rectangles and the state).
'use strict';

importScripts('saturnchart.js');  // createSaturnChart

const kWidth = 640, kHeight = 480;
const RUN_INPUT = 0, RUN_BUDGET = 1, RUN_STOPPED = 2, RUN_DELAY = 3;
const kFrameBudgetMs = 12;   // paced: work per frame at most
const kTaskBudgetMs = 8;     // unpaced: work per task between looks at the page's messages

let core = null;
let clockOffset = 0;       // the page's performance.now() minus this worker's
let state = 'loading';     // as the page's canvas says it: input, running, stopped, error
let rate = 60;             // steps per second; 0 unpaced
let overlayOn = true;
let overlayZoom = 1;       // the whole zoom the overlay is drawn at
let labelsOn = true;
let overlayAll = true;     // the next present sends all of the overlay
let shownRevision = -1;    // the screen's revision as last sent; -1: all of it next
let paceStart = 0, paceSteps = 0;
let frameBatch = 1, taskBatch = 1;
let delayUntil = 0;        // the dialogue's pause: nothing runs before it
let handled = 0;           // messages taken from the page
let keysHandled = 0;       // of them keys
// The core's runs: steps, time, when the last ended and when the first
// that drew the chart ended (the page's clock, ms).
const totals = { stepsTaken: 0, runMs: 0, lastRunEndMs: null, firstChartRunMs: null };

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

function heapCopy(ptr, length) {
  return new Uint8Array(core.HEAPU8.buffer, ptr, length).slice();
}

function palette(ptr) {
  return Array.from(new Uint32Array(core.HEAPU8.buffer, ptr, 16));
}

function restartPace() {
  paceStart = performance.now();
  paceSteps = 0;
}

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
  totals.runMs += t1 - t0;
  totals.lastRunEndMs = t1 + clockOffset;
  totals.stepsTaken += taken;
  if (totals.firstChartRunMs === null && core._sc_chart_shown()) totals.firstChartRunMs = totals.lastRunEndMs;
  paceSteps += taken;
  // (The clock's ticks may be 0.1 ms: a shorter run only doubles the steps.)
  let next = 0;
  if (taken > 0) next = Math.max(1, Math.min(100000, t1 - t0 < 1 ? 2 * taken : Math.floor(taken * budgetMs / (t1 - t0))));
  return { result, next };
}

// The state a run leaves; true when the chart goes on running.
function afterRun(result) {
  if (result === RUN_INPUT) state = 'input';
  else if (result === RUN_STOPPED) state = 'stopped';
  else if (result === RUN_DELAY) delayUntil = performance.now() + core._sc_delay_ms();
  return result === RUN_BUDGET || result === RUN_DELAY;
}

// The screen's rows that differ from those last sent: their numbers and
// their pixels, one row after another (sc_screen_changed_rows).
function changedRows() {
  const revision = core._sc_revision();
  if (revision === shownRevision) return null;
  const at = core._sc_screen_changed_rows(shownRevision === -1 ? 1 : 0);
  shownRevision = revision;
  const count = new Int32Array(core.HEAPU8.buffer, at, 1)[0];
  if (count === 0) return null;
  return { rows: Int16Array.from(new Int32Array(core.HEAPU8.buffer, at + 4, count)),
    pixels: heapCopy(core._sc_screen_changed_pixels(), count * kWidth) };
}

// The overlay's parts that changed since last sent (all of it when asked
// or when what changed is not known): the rectangles [x, y, width,
// height, byte offset] and their RGBA bytes, one after another.
function changedOverlay() {
  if (!overlayOn) return null;
  const changed = core._sc_overlay(overlayZoom, labelsOn ? 1 : 0, rate);
  if (!changed && !overlayAll) return null;
  const w = kWidth * overlayZoom, h = kHeight * overlayZoom;
  // No chart, no picture: the page clears its overlay, and all of it
  // follows once there is one.
  if (core._sc_overlay_pixels() === 0) return { width: w, height: h, parts: [], bytes: null };
  const boxesAt = core._sc_overlay_changed();
  const count = new Int32Array(core.HEAPU8.buffer, boxesAt, 1)[0];
  const boxes = new Int32Array(core.HEAPU8.buffer, boxesAt + 4, 4 * count);
  const parts = [];
  let bytes;
  if (overlayAll || count === 0) {
    parts.push([0, 0, w, h, 0]);
    bytes = heapCopy(core._sc_overlay_pixels(), w * h * 4);
  } else {
    let size = 0;
    for (let i = 0; i < count; ++i) {
      const [x, y, bw, bh] = boxes.subarray(4 * i, 4 * i + 4);
      parts.push([x, y, bw, bh, size]);
      size += bw * bh * 4;
    }
    bytes = heapCopy(core._sc_overlay_changed_pixels(), size);
  }
  overlayAll = false;
  return { width: w, height: h, parts, bytes };
}

// Sends the page what changed and the state (frame: the answer to a frame).
function present(frame = false) {
  if (!core) return;
  const screen = changedRows();
  const overlay = changedOverlay();
  const transfer = [];
  if (screen) transfer.push(screen.rows.buffer, screen.pixels.buffer);
  if (overlay && overlay.bytes) transfer.push(overlay.bytes.buffer);
  postMessage({
    type: 'shown', frame, screen, overlay, state, handled, keysHandled,
    keysWaiting: core._sc_keys_waiting(), awaits: core._sc_awaits(), stepSeconds: core._sc_step_seconds(),
    realTime: core._sc_real_time_on() === 1, chartShown: core._sc_chart_shown() === 1, dueInMs: dueInMs(),
    ...totals,
  }, transfer);
}

// Paced, how long until the next step is due (ms); 0 otherwise.
function dueInMs() {
  if (state !== 'running' || rate === 0 || core._sc_real_time_on()) return 0;
  return Math.max(0, (paceSteps + 1) * 1000 / rate - (performance.now() - paceStart));
}

// A frame of the page: paced, the steps its time asks for; unpaced, the
// tasks go on. Then what the frame shows.
function frame() {
  const now = performance.now();
  if (state === 'running' && now >= delayUntil && !inTasks()) {
    let budget = 1;  // real time: a step a frame
    if (rate > 0) {
      budget = Math.floor((now - paceStart) * rate / 1000) - paceSteps;
      // Held up a tenth of a second or more (a page out of sight has no
      // frames): the pace starts again from now, with a frame's steps,
      // rather than catching up, as the window's does.
      if (budget > Math.max(1, Math.ceil(rate / 10))) {
        restartPace();
        budget = Math.ceil(rate / 60);
      }
      // At any rate no more than the frame's time budget holds: the page
      // answers keys within a frame.
      budget = Math.min(budget, frameBatch);
    }
    if (budget >= 1) {
      const run = runCore(budget, kFrameBudgetMs);
      if (run.next) frameBatch = run.next;
      afterRun(run.result);
    }
  }
  present(true);
}

// Unpaced, a task's steps (none otherwise); then 'ran', with the totals.
function task() {
  const ran = () => postMessage({ type: 'ran', ...totals });
  if (state !== 'running' || !inTasks()) return ran();
  if (performance.now() < delayUntil) return setTimeout(ran, delayUntil - performance.now());
  const run = runCore(taskBatch, kTaskBudgetMs);
  if (run.next) taskBatch = run.next;
  if (!afterRun(run.result)) present();  // the pause or the stop shows at once
  ran();
}

function answer(id, value) {
  postMessage({ type: 'answer', id, value });
}

async function load(message) {
  try {
    clockOffset = message.timeOrigin - performance.timeOrigin;
    core = await createSaturnChart({
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(message.module, imports).then((instance) => done(instance, message.module), fail);
        return {};
      },
    });
  } catch (error) {
    fail(error);
    return;
  }
  postMessage({ type: 'loaded', palette: palette(core._sc_palette()) });
}

// A failure the page says (such as a WebAssembly whose imports are not
// this saturnchart.js's): a promise's rejection would say nothing.
function fail(error) {
  postMessage({ type: 'failed', text: String(error) });
}
self.onunhandledrejection = (event) => fail(event.reason);

function start(message) {
  if (withString(message.lines, (p) => core._sc_start(p)) !== 0) {
    state = 'error';
    overlayAll = true;
    return { error: core.UTF8ToString(core._sc_error()) };
  }
  shownRevision = -1;
  overlayAll = true;
  delayUntil = 0;
  core._sc_set_stars(message.stars ? 1 : 0);
  if (core._sc_real_time_asked() || message.now) core._sc_real_time(1 / (rate > 0 ? rate : 60));
  state = 'running';
  restartPace();
  return { error: '' };
}

// What each of the page's messages does; those with an id are answered.
const actions = {
  view: (m) => { ({ rate, overlayOn, overlayZoom } = m); overlayAll = true; },
  settings: (m) => withString(m.eyepieces, (e) => withString(m.focalLength, (f) =>
    core._sc_set_settings(e, f) === 0 ? { problem: '', note: core.UTF8ToString(core._sc_error()) }
      : { problem: core.UTF8ToString(core._sc_error()) })),
  start,
  frame,
  task,
  key: (m) => {
    ++keysHandled;
    core._sc_key(m.code);
    if (state === 'input') {
      state = 'running';
      restartPace();
    }
  },
  stopAt: (m) => {
    core._sc_stop_at(m.step);
    if (state === 'stopped') state = 'running';
    restartPace();
  },
  stars: (m) => core._sc_set_stars(m.on ? 1 : 0),
  labels: (m) => { labelsOn = m.on; },
  helpCard: (m) => core._sc_help_card(m.on ? 1 : 0),
  labelSize: (m) => { core._sc_label_size(m.size); overlayAll = true; },
  night: (m) => { overlayAll = true; return palette(core._sc_night(m.on ? 1 : 0)); },
  realTime: () => core._sc_real_time(1 / (rate > 0 ? rate : 60)) === 1,
  switchModel: () => core._sc_switch_model(),
  ping: () => null,  // answered after what the messages before it sent
  totals: () => totals,
  evening: (m) => core._sc_evening(m.latitude, m.longitude, m.height, m.nowJd, m.altitude),
  screenIndices: () => heapCopy(core._sc_screen(), kWidth * kHeight),
  screenText: () => core.UTF8ToString(core._sc_screen_text()),
  // The overlay for a zoom, labels and a pace (-1 none), then back to the page's.
  overlayFor: (m) => {
    core._sc_overlay(m.zoom, m.labels ? 1 : 0, m.stepsPerSecond);
    const pixels = heapCopy(core._sc_overlay_pixels(), kWidth * kHeight * m.zoom * m.zoom * 4);
    overlayAll = true;
    return pixels;
  },
};
// Those after which the page is shown what changed.
const shownAfter = new Set(['view', 'start', 'key', 'stopAt', 'stars', 'labels', 'helpCard', 'labelSize',
  'night', 'realTime', 'switchModel', 'overlayFor']);

onmessage = (event) => {
  const message = event.data;
  if (message.type === 'load') return load(message);
  ++handled;
  const value = actions[message.type](message);
  if (message.id !== undefined) answer(message.id, value);
  if (shownAfter.has(message.type)) present();
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The page by touch (a phone or tablet at the telescope): buttons for the
// chart's keys, each typing exactly its key through the page's key path;
// the window's own keys (help, overlay, screenshot); the step control; Now
// and Tonight; and in the start dialogue a date-and-time picker, number
// fields and yes/no buttons that type the answers as keys would, so that
// the program still sees only keys. Built into #controls; web/page.js runs
// the chart (window.saturnchartPage).
'use strict';

(function () {
  const page = window.saturnchartPage;
  const controls = document.getElementById('controls');
  const screen = document.getElementById('screen');
  const overlay = document.getElementById('overlay');
  const note = document.getElementById('touch-message');
  const kEnter = 13, kBackspace = 8, kEscape = 27, kSpace = 32;
  const kSiteStorage = 'saturnchart.site';
  const kTonightStep = '10';  // seconds of sky a step for Tonight: a night in a few minutes

  // What page.awaits() gives (sc_awaits).
  const A = { running: 0, choice: 1, date: 2, time: 3, julianDay: 4, step: 5, southUp: 6,
    paused: 7, eyepiece: 8, ended: 9 };

  // --- the window's own keys -----------------------------------------------

  let helpOn = false, labelsOn = true;
  const kNightStorage = 'saturnchart.night', kLabelSizeStorage = 'saturnchart.label-size';
  // The address's night and labelsize (read strictly by the core) before
  // what the storage kept. On a phone's dense pixels the labels at the usual
  // size would stand a few CSS pixels high: there they start twice as large,
  // as high as the screen's own text.
  const switchedOn = (v) => v === '' || ['1', 'true', 'yes'].includes(v);
  let nightOn = page.params.has('night') ? switchedOn(page.params.get('night'))
    : localStorage.getItem(kNightStorage) === '1';
  const denseAndNarrow = (window.devicePixelRatio || 1) >= 2 && document.documentElement.clientWidth < 700;
  let labelSize = Number(page.params.has('labelsize') ? page.params.get('labelsize') : localStorage.getItem(kLabelSizeStorage));
  if (!(labelSize >= 1 && labelSize <= 3)) labelSize = denseAndNarrow ? 2 : 1;
  function keep(key, value) {
    try {
      localStorage.setItem(key, value);
    } catch (error) {
      say('The browser keeps no more settings: ' + error.message);
    }
  }
  // The window's own keys, typed or tapped: help, labels, the model, the
  // night mode (kept in the browser's storage, as the label size), the label
  // size and a screenshot. A key without `run` has no button and reaches
  // the program as any key without a character does (windowKeyDoes gives it one).
  const windowKeys = [
    { key: 'F1', name: 'help', label: 'Help', run: () => page.toggleHelpCard(helpOn = !helpOn), on: () => helpOn },
    { key: 'F2', name: 'overlay', label: 'Labels', run: () => page.toggleLabels(labelsOn = !labelsOn), on: () => labelsOn },
    { key: 'F3', name: 'model', label: 'Model', run: async () => {
      const model = await page.switchModel();
      for (const r of document.querySelectorAll('#settings-form [name=model]')) r.checked = r.value === model;
      if (model) say(model === 'tass' ? 'Model: TASS 1.7 and ERFA' : 'Model: the built-in elements');
    } },
    { key: 'F5', name: 'night', label: 'Night', on: () => nightOn, run: () => {
      page.setNight(nightOn = !nightOn);
      keep(kNightStorage, nightOn ? '1' : '0');
    } },
    { key: 'F6', name: 'label-size', label: 'Label size', run: () => {
      labelSize = labelSize % 3 + 1;
      page.setLabelSize(labelSize);
      keep(kLabelSizeStorage, String(labelSize));
      say(`Labels ${labelSize} times the usual size`);
      showPressed();
    } },
    { key: 'F12', name: 'screenshot', label: 'Screenshot', run: () => saveScreenshot() },
  ];

  function windowKey(key) {
    const entry = windowKeys.find((k) => k.key === key);
    if (!entry || !entry.run || !page.ready) return false;
    entry.run();
    showPressed();
    return true;
  }

  // A button of a key that switches something shows whether it is on.
  function showPressed() {
    for (const k of windowKeys) {
      const b = k.on && windowPanel.querySelector(`[data-window-key="${k.key}"]`);
      if (b) b.setAttribute('aria-pressed', String(k.on()));
    }
  }

  // saturnchart-YYYYMMDD-HHMMSS.png of the local time, as the window names it.
  function screenshotName(date) {
    const two = (n) => String(n).padStart(2, '0');
    return `saturnchart-${date.getFullYear()}${two(date.getMonth() + 1)}${two(date.getDate())}-` +
      `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}.png`;
  }

  // What is shown, screen and overlay, at the overlay's (the device's)
  // resolution, as a download.
  function saveScreenshot() {
    const shot = document.createElement('canvas');
    shot.width = overlay.width;
    shot.height = overlay.height;
    const context = shot.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(screen, 0, 0, shot.width, shot.height);
    if (page.overlayShown()) context.drawImage(overlay, 0, 0);
    const name = screenshotName(new Date());
    shot.toBlob((blob) => {
      if (!blob) return say('Cannot save ' + name);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      say('Saved ' + name);
    }, 'image/png');
  }

  let sayTimer = 0;
  function say(text, seconds = 4) {
    note.textContent = text;
    clearTimeout(sayTimer);
    if (seconds > 0) sayTimer = setTimeout(() => { note.textContent = ''; }, seconds * 1000);
  }

  // --- building blocks -----------------------------------------------------

  function element(tag, attributes = {}, ...children) {
    const e = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (name === 'class') e.className = value;
      else if (name === 'text') e.textContent = value;
      else e.setAttribute(name, value);
    }
    for (const child of children) e.append(child);
    return e;
  }

  // A button that runs act on a tap (or a click), then gives the keyboard
  // back to the screen.
  function button(label, hint, act, attributes = {}) {
    const b = element('button', { type: 'button', ...attributes },
      element('b', { text: label }), ...(hint ? [element('small', { text: hint })] : []));
    b.addEventListener('click', () => {
      act();
      screen.focus({ preventScroll: true });
    });
    return b;
  }

  // A button for one of the program's keys: key a character or a code.
  function keyButton(label, hint, key) {
    const code = typeof key === 'number' ? key : key.charCodeAt(0);
    return button(label, hint, () => page.typeKey(code), { 'data-key': String(code), class: 'key' });
  }

  // A line's keys go in as the keyboard buffer has room for them, as a
  // person types (the program drops keys while the buffer is full).
  const typing = [];
  let feeding = false;  // typeKey tells the page's listeners, which feed too
  function typeText(text) {
    for (const c of text) typing.push(c.charCodeAt(0));
    feedTyping();
  }
  function feedTyping() {
    if (feeding) return;
    feeding = true;
    try {
      while (typing.length > 0 && page.typeKey(typing[0])) typing.shift();
    } finally {
      feeding = false;
    }
  }

  // --- the chart's keys and the step control -------------------------------

  const stepReadout = element('output', { id: 'step-readout', 'aria-live': 'polite' });
  const realTimeButton = button('Real time', 'clock', () => {
    if (!page.beginRealTime()) say('Real time needs the chart on the screen.');
  }, { id: 'real-time', class: 'key' });
  const stepPanel = element('div', { id: 'step-control', class: 'row' },
    keyButton('S', 'slower', 'S'), stepReadout, keyButton('F', 'faster', 'F'),
    keyButton('B', 'backwards', 'B'), realTimeButton);

  const pauseButton = keyButton('Pause', 'any key', kSpace);
  const chartKeys = element('div', { id: 'chart-keys', class: 'grid' },
    keyButton('Z', 'zoom in', 'Z'), keyButton('M', 'zoom out', 'M'), keyButton('R', 'reset', 'R'),
    keyButton('T', 'trails', 'T'), keyButton('G', 'grid', 'G'), keyButton('E', 'eyepiece', 'E'),
    keyButton('ESC', 'new date', kEscape), pauseButton);
  const chartPanel = element('div', { id: 'chart-panel' }, stepPanel, chartKeys);

  const windowPanel = element('div', { id: 'window-keys', class: 'grid wide' });
  function showWindowKeys() {
    windowPanel.replaceChildren(...windowKeys.filter((k) => k.run).map((k) =>
      button(k.label, k.key, () => windowKey(k.key), { 'data-window-key': k.key, class: 'key' })));
    showPressed();
  }

  // A step in seconds as a short reading: "60 s", "10 min", "2 h", "-1.5 d".
  function stepText(seconds) {
    const units = [[86400, 'd'], [3600, 'h'], [60, 'min'], [1, 's']];
    const size = Math.abs(seconds);
    for (const [unit, name] of units) {
      if (size >= unit || unit === 1) {
        const value = Number((seconds / unit).toPrecision(3));
        return `${value} ${name}`;
      }
    }
    return '';
  }

  // --- the eyepiece menu ---------------------------------------------------

  const eyepiecePanel = element('div', { id: 'eyepiece-panel', class: 'grid' });
  function showEyepieceChoices() {
    const labels = [...document.querySelectorAll('#eyepieces [name=label]')].map((i) => i.value);
    eyepiecePanel.replaceChildren(
      ...labels.map((label, i) => keyButton(String.fromCharCode(65 + i), label, String.fromCharCode(65 + i))),
      keyButton('ESC', 'back', kEscape));
  }

  // --- the start dialogue --------------------------------------------------

  // The answers still to type, each when its question is asked: the program
  // takes them only as keys, one question at a time.
  let pending = [];

  function answerPending() {
    if (pending.length === 0 || typing.length > 0 || page.state !== 'input') return;
    const awaits = page.awaits();
    if (awaits === pending[0].stage) {
      const next = pending.shift();
      typeText(next.keys);
    } else {
      pending = [];  // the program asked something else (a line it refused): the user goes on
    }
  }

  // The picker's instant as { month, day, year, packed UT "HR.MISEHU" }.
  function pickedInstant() {
    const value = picker.value;  // YYYY-MM-DDTHH:MM[:SS]
    const m = /^(\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d)(?::(\d\d))?/.exec(value);
    if (!m) return null;
    let date;
    if (zoneSelect.value === 'ut') {
      date = new Date(Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +(m[6] || 0)));
      date.setUTCFullYear(+m[1]);
    } else {
      date = new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +(m[6] || 0));
      date.setFullYear(+m[1]);
    }
    if (Number.isNaN(date.getTime())) return null;
    const two = (n) => String(n).padStart(2, '0');
    let ut = `${date.getUTCHours()}.${two(date.getUTCMinutes())}${two(date.getUTCSeconds())}`;
    ut = ut.replace(/0+$/, '').replace(/\.$/, '');
    return { month: date.getUTCMonth() + 1, day: date.getUTCDate(), year: date.getUTCFullYear(), ut };
  }

  // Types the picked date and time into the dialogue, opening it with ESC
  // when the chart is on the screen.
  function startAtPicked() {
    const instant = pickedInstant();
    if (!instant) return say('Pick a date and a time first.');
    const date = { stage: A.date, keys: `${instant.month},${instant.day},${instant.year}\r` };
    const time = { stage: A.time, keys: `${instant.ut}\r` };
    const awaits = page.awaits();
    if (awaits === A.time) pending = [time];
    else if (awaits === A.date) pending = [date, time];
    else if (awaits === A.choice) pending = [{ stage: A.choice, keys: 'D' }, date, time];
    else if (awaits === A.julianDay || awaits === A.step || awaits === A.southUp)
      return say('Answer the question on the screen first (or ESC at the chart).');
    else {
      // ESC opens the dialogue; in the pause or the eyepiece menu a first
      // ESC ends that.
      pending = [{ stage: A.choice, keys: 'D' }, date, time];
      if (awaits === A.paused || awaits === A.eyepiece) page.typeKey(kEscape);
      page.typeKey(kEscape);
    }
    answerPending();
  }

  const picker = element('input', { id: 'date-picker', type: 'datetime-local', step: '1',
    'aria-label': 'Start date and time' });
  const zoneSelect = element('select', { id: 'date-zone', 'aria-label': 'Time zone of the picked time' },
    element('option', { value: 'local', text: 'local time' }), element('option', { value: 'ut', text: 'UT' }));
  const pickerPanel = element('div', { id: 'picker-panel', class: 'row' },
    picker, zoneSelect, button('Start', 'picked', startAtPicked, { id: 'start-picked', class: 'key' }));

  // The line prompts: a field whose text is typed with Enter.
  const lineField = element('input', { id: 'line-field', type: 'text', inputmode: 'decimal',
    autocomplete: 'off', 'aria-label': 'The answer to type' });
  const linePanel = element('div', { id: 'line-panel', class: 'row' }, lineField,
    button('Enter', 'type it', () => typeText(lineField.value.trim() + '\r'),
      { id: 'line-enter', class: 'key' }),
    keyButton('\u232b', 'backspace', kBackspace));
  lineField.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      document.getElementById('line-enter').click();
    }
  });

  const choicePanel = element('div', { id: 'choice-panel', class: 'row' },
    keyButton('D', 'a date', 'D'), keyButton('J', 'Julian day', 'J'), keyButton('Q', 'quit', 'Q'));
  const southUpPanel = element('div', { id: 'south-up-panel', class: 'row' },
    keyButton('N', 'north up', 'N'), keyButton('Y', 'south up', 'Y'));
  const dialoguePanel = element('div', { id: 'dialogue-panel' }, choicePanel, linePanel, southUpPanel);

  // What the line field holds when a prompt comes up, and its hint.
  const linePrompts = {
    [A.date]: ['', 'month,day,year'], [A.time]: ['', 'UT as HR.MISEHU'],
    [A.julianDay]: ['', 'Julian day'], [A.step]: ['60', 'seconds a step'],
  };

  // --- Now and Tonight -----------------------------------------------------

  // Chart parameters kept from the address (model and orientation).
  function keptParams() {
    const next = new URLSearchParams();
    for (const name of ['model', 'southup', 'mirror', 'steps', 'site', 'tz', 'optics', 'stars', 'starlimit']) if (page.params.has(name)) next.set(name, page.params.get(name));
    return next;
  }

  function startNow() {
    pending = [];
    const next = keptParams();
    next.set('now', '1');
    page.restart(next);
  }

  // The site of the address (site=LAT,LON[,H], read strictly by the core),
  // else the one the Settings keep.
  function storedSite() {
    const text = page.params.get('site') || localStorage.getItem(kSiteStorage);
    if (!text) return null;
    const [latitude, longitude, height] = text.split(',').map(Number);
    return { latitude, longitude, height: height || 0 };
  }

  // Tonight: the coming evening at the site, when the Sun's centre is 6
  // degrees down (the evening under way when it is dark already).
  async function startTonight() {
    const site = storedSite();
    if (!site) {
      document.getElementById('settings').open = true;
      document.getElementById('site-latitude').focus();
      return say('Tonight needs the site: its latitude and longitude in Settings.', 8);
    }
    const nowJd = Date.now() / 86400000 + 2440587.5;
    const jd = await page.evening(site.latitude, site.longitude, site.height, nowJd, -6);
    if (!Number.isFinite(jd)) return say('The Sun does not get 6 degrees below the horizon at the site in the coming day.', 8);
    const when = new Date(Math.round((jd - 2440587.5) * 86400) * 1000);
    pending = [];
    const next = keptParams();
    next.set('utc', when.toISOString().slice(0, 19));
    next.set('step', kTonightStep);
    page.restart(next);
    say(`Tonight: the Sun 6\u00b0 down at ${when.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' })}`);
  }

  const startPanel = element('div', { id: 'start-panel', class: 'row' },
    button('Now', 'real time', startNow, { id: 'now', class: 'key' }),
    button('Tonight', 'Sun 6\u00b0 down', startTonight, { id: 'tonight', class: 'key' }));

  // --- the site in the settings --------------------------------------------

  function wireSite() {
    const latitude = document.getElementById('site-latitude');
    const longitude = document.getElementById('site-longitude');
    const siteNote = document.getElementById('site-message');
    const site = storedSite();
    if (site) {
      latitude.value = String(site.latitude);
      longitude.value = String(site.longitude);
    }
    const keep = () => {
      const lat = latitude.value.trim(), lon = longitude.value.trim();
      if (lat === '' && lon === '') {
        localStorage.removeItem(kSiteStorage);
        siteNote.textContent = 'No site.';
        return;
      }
      // Decimal numbers only, as the other fields of the settings take them.
      const problem = (text, name, limit, sense) => {
        if (/^[+-]?\d*,\d+$/.test(text)) return `${name} "${text}" has a decimal comma; write ${text.replace(',', '.')}.`;
        const value = window.saturnchartInput.isDecimal(text) ? Number(text) : NaN;
        return value >= -limit && value <= limit ? ''
          : `${name} "${text}" is not a number of degrees from -${limit} to ${limit} (${sense} positive).`;
      };
      const wrong = problem(lat, 'Latitude', 90, 'north') || problem(lon, 'Longitude', 180, 'east');
      if (wrong) return (siteNote.textContent = wrong);
      localStorage.setItem(kSiteStorage, `${Number(lat)},${Number(lon)}`);
      siteNote.textContent = 'Site kept.';
    };
    document.getElementById('site-keep').addEventListener('click', keep);
    document.getElementById('site-here').addEventListener('click', () => {
      if (!navigator.geolocation) return (siteNote.textContent = 'This browser gives no location.');
      siteNote.textContent = 'Asking for the location...';
      navigator.geolocation.getCurrentPosition((p) => {
        latitude.value = p.coords.latitude.toFixed(4);
        longitude.value = p.coords.longitude.toFixed(4);
        keep();
      }, (e) => { siteNote.textContent = 'No location: ' + e.message; }, { timeout: 20000 });
    });
  }

  // --- what shows when -----------------------------------------------------

  let shownAwaits = null;
  let shownStep = null;
  function update() {
    feedTyping();
    answerPending();
    const awaits = page.awaits();
    if (awaits !== shownAwaits) {
      shownAwaits = awaits;
      const inDialogue = awaits >= A.choice && awaits <= A.southUp;
      chartPanel.hidden = !(awaits === A.running || awaits === A.paused);
      eyepiecePanel.hidden = awaits !== A.eyepiece;
      if (awaits === A.eyepiece) showEyepieceChoices();
      dialoguePanel.hidden = !inDialogue;
      choicePanel.hidden = awaits !== A.choice;
      pickerPanel.hidden = ![A.running, A.paused, A.choice, A.date, A.time, A.ended].includes(awaits);
      linePanel.hidden = !linePrompts[awaits];
      southUpPanel.hidden = awaits !== A.southUp;
      if (linePrompts[awaits]) {
        lineField.value = linePrompts[awaits][0];
        lineField.placeholder = linePrompts[awaits][1];
      }
      pauseButton.querySelector('b').textContent = awaits === A.paused ? 'Go on' : 'Pause';
      controls.dataset.awaits = String(awaits);
    }
    const step = page.realTime() ? 'real time' : stepText(page.stepSeconds()) + ' a step';
    if (step !== shownStep) {
      shownStep = step;
      stepReadout.textContent = step;
      realTimeButton.hidden = page.realTime();
    }
  }

  // The screen kept on while the chart runs and the page is seen, as an
  // observer at the eyepiece wants (where the browser offers it).
  let wakeLock = null, asking = false;
  async function keepScreenOn() {
    const wanted = document.visibilityState === 'visible' && page.state === 'running';
    if (!('wakeLock' in navigator) || asking || wanted === (wakeLock !== null)) return;
    if (!wanted) {
      const lock = wakeLock;
      wakeLock = null;
      return lock.release().catch(() => {});
    }
    asking = true;
    try {
      const lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
      wakeLock = lock;
    } catch (error) {
      // Refused (no permission, low battery): the screen may dim.
      asking = false;
      return;
    }
    asking = false;
    keepScreenOn();  // the state may have changed meanwhile
  }
  let settingsShown = false;
  page.onChange(() => {
    if (settingsShown || !page.ready) return;
    settingsShown = true;
    if (nightOn) page.setNight(true);
    if (labelSize !== 1) page.setLabelSize(labelSize);
    showPressed();
  });
  let shownState = null;
  page.onChange(() => {
    if (page.state !== shownState) {
      shownState = page.state;
      keepScreenOn();
    }
  });
  document.addEventListener('visibilitychange', keepScreenOn);

  // The picker starts at the present minute of local time.
  function pickerToNow() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    picker.value = `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${two(d.getHours())}:${two(d.getMinutes())}`;
  }

  controls.append(startPanel, pickerPanel, dialoguePanel, chartPanel, eyepiecePanel, windowPanel);
  showWindowKeys();
  pickerToNow();
  wireSite();
  page.onChange(update);
  update();

  window.saturnchartTouch = {
    windowKey,
    // Another of the window's keys: { key, name, label, run, on }; its
    // button shows before the screenshot's.
    addWindowKey: (entry) => {
      windowKeys.splice(windowKeys.length - 1, 0, entry);
      showWindowKeys();
    },
    // What one of the window's keys ('F3') does on the page: its button shows.
    windowKeyDoes: (key, run) => {
      windowKeys.find((k) => k.key === key).run = run;
      showWindowKeys();
    },
    stepText,
  };
})();

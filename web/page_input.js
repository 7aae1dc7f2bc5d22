// SPDX-License-Identifier: GPL-3.0-or-later
// What the page takes from its user, read strictly: the URL parameters, the
// settings form's fields and the settings kept in the browser's storage.
// Numbers are decimal only (an optional sign, digits with an optional point,
// an optional exponent: no 0x10, no blanks, no empty value taken as 0); a
// value holding a line break, NUL or another control character is refused
// rather than passed on; each parameter is given once. page.js uses it
// through window.saturnchartInput.
'use strict';

(function () {
  const kDecimal = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
  const kControl = /[\u0000-\u001f\u007f]/;
  const kMaxRate = 1e9;            // steps per second, as --rate
  const kMinRate = 1 / 86400;      // steps per second: one step a day
  const kRateNeeds = 'a number of steps per second from 0 to 1000000000 (0: as fast as it computes; else at least 0.0000115741, one step a day)';
  const kMaxEyepieces = 20;

  function isDecimal(text) {
    return kDecimal.test(text);
  }

  // A value as a message shows it: control characters as \xHH.
  function shown(text) {
    return text.replace(/[\u0000-\u001f\u007f]/g,
      (c) => '\\x' + c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0'));
  }

  // The URL's parameters. Gives { error } or { rate, zoom, overlayOn,
  // lines }: rate in steps per second (0 unpaced; default 60), zoom a whole
  // factor 1..16 (0: the largest that fits), overlayOn, and the other
  // parameters as the "name=value" lines that the core reads.
  function readParameters(search, pageNames) {
    const params = new URLSearchParams(search);
    const seen = new Set();
    const lines = [];
    const result = { rate: 60, zoom: 0, overlayOn: true };
    for (const [name, value] of params) {
      if (kControl.test(name) || kControl.test(value))
        return { error: `URL parameter ${shown(name)}: "${shown(value)}" holds a line break or another control character` };
      if (seen.has(name)) return { error: `URL parameter ${name}: given more than once; give it once` };
      seen.add(name);
      if (!pageNames.has(name)) lines.push(`${name}=${value}`);
    }
    if (params.has('zoom')) {
      const text = params.get('zoom');
      result.zoom = /^\d+$/.test(text) ? Number(text) : NaN;
      if (!(result.zoom >= 1 && result.zoom <= 16))
        return { error: `URL parameter zoom: "${text}" is not a whole factor from 1 to 16` };
    }
    if (params.has('rate')) {
      const text = params.get('rate');
      result.rate = isDecimal(text) ? Number(text) : NaN;
      if (!(result.rate === 0 || (result.rate >= kMinRate && result.rate <= kMaxRate)))
        return { error: `URL parameter rate: "${text}" is not ${kRateNeeds}` };
    }
    if (params.has('overlay')) {
      const text = params.get('overlay');
      if (!['0', '1'].includes(text)) return { error: `URL parameter overlay: "${text}" is not 1 or 0` };
      result.overlayOn = text === '1';
    }
    result.lines = lines.join('\n');
    return result;
  }

  // The settings form's rows ({ label, field, focal } as typed) and the
  // telescope's focal length, checked: { error } naming the field and the
  // eyepiece it is in, or { rows, telescope } with the numbers trimmed.
  function checkSettingsForm(rows, telescope) {
    const number = (value, what) => {
      const text = value.trim();
      if (text === '') return { error: `${what} is empty` };
      if (/^[+-]?\d*,\d+$/.test(text)) return { error: `${what}: "${text}" has a decimal comma; write ${text.replace(',', '.')}` };
      if (kControl.test(text) || !isDecimal(text)) return { error: `${what}: "${shown(text)}" is not a decimal number` };
      return { text };
    };
    if (rows.length > kMaxEyepieces) return { error: `EYEPIECE.TXT: at most ${kMaxEyepieces} eyepieces` };
    const checked = [];
    for (let i = 0; i < rows.length; ++i) {
      const label = rows[i].label;
      const which = `eyepiece ${i + 1}` + (label.trim() ? ` (${label.trim()})` : '');
      if (kControl.test(label)) return { error: `EYEPIECE.TXT: label of ${which} holds a control character` };
      if (label.includes('"') && needsQuotes(label))
        return { error: `EYEPIECE.TXT: label of ${which}: a label with a comma, or blanks at its ends, cannot also hold a double quote` };
      const field = number(rows[i].field, `EYEPIECE.TXT: apparent field of ${which}`);
      if (field.error) return field;
      const focal = number(rows[i].focal, `EYEPIECE.TXT: focal length of ${which}`);
      if (focal.error) return focal;
      checked.push({ label, field: field.text, focal: focal.text });
    }
    const scope = number(telescope, 'OBJFL.TXT: telescope focal length');
    if (scope.error) return scope;
    return { rows: checked, telescope: scope.text };
  }

  // A label is written in double quotes when it holds a comma, begins with
  // a quote or has blanks at its ends; else as it is, quotes inside kept.
  function needsQuotes(label) {
    return /[,\r\n]/.test(label) || label.trim() !== label || label.startsWith('"');
  }

  // The texts of EYEPIECE.TXT and OBJFL.TXT for checked form rows.
  function settingsFileTexts(rows, telescope) {
    const quote = (label) => needsQuotes(label) ? '"' + label + '"' : label;
    return {
      eyepieces: [String(rows.length), ...rows.map((r) => `${quote(r.label)},${r.field},${r.focal}`)]
        .join('\r\n') + '\r\n',
      focalLength: telescope + '\r\n',
    };
  }

  // The settings the page starts with: each file from the storage where it
  // is kept, only a missing one from the examples (which stay unsaved until
  // the user applies the form). getExamples: async () => { eyepieces,
  // focalLength }, called only when one is missing.
  async function startSettings(storage, keys, getExamples) {
    const read = (key) => {
      try {
        return storage.getItem(key);
      } catch (error) {
        return null;  // storage refused (blocked by the browser): as if empty
      }
    };
    const stored = { eyepieces: read(keys.eyepieces), focalLength: read(keys.focalLength) };
    if (stored.eyepieces !== null && stored.focalLength !== null) return stored;
    const examples = await getExamples();
    return {
      eyepieces: stored.eyepieces ?? examples.eyepieces,
      focalLength: stored.focalLength ?? examples.focalLength,
    };
  }

  // Keeps both files in the storage, or neither: '' when kept, else what
  // went wrong (a full storage), the settings before left as they were.
  function storeSettings(storage, keys, settings) {
    const before = {};
    for (const name of ['eyepieces', 'focalLength']) {
      try {
        before[name] = storage.getItem(keys[name]);
      } catch (error) {
        before[name] = null;
      }
    }
    try {
      storage.setItem(keys.eyepieces, settings.eyepieces);
      storage.setItem(keys.focalLength, settings.focalLength);
      return '';
    } catch (error) {
      for (const name of ['eyepieces', 'focalLength']) {
        try {
          if (before[name] === null) storage.removeItem(keys[name]);
          else storage.setItem(keys[name], before[name]);
        } catch (ignored) {
          // what could not be written is as it was
        }
      }
      const full = error && (error.name === 'QuotaExceededError' || error.code === 22);
      return (full ? "the browser's storage for this page is full" : `the browser did not keep them (${error && error.message})`) +
        '; the settings were not saved, the ones before are kept';
    }
  }

  window.saturnchartInput = {
    isDecimal, readParameters, checkSettingsForm, settingsFileTexts, startSettings, storeSettings,
    kMinRate, kMaxRate,
  };
})();

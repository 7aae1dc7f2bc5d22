// SPDX-License-Identifier: GPL-3.0-or-later
// Which dot is which in my photo, on the page: a photograph dropped on the
// section or picked with its button is decoded by the browser, handed to the
// core's identification (sc_identify, the same code as --identify) in a core
// of its own, and shown with the labels drawn over it and the table below.
// The picture never leaves the page.
'use strict';
(() => {
  // The core starts from the module the page compiled for its chart
  // (page.js); without one (the page did not get that far, or its
  // compiling failed) it loads the file itself.
  async function startCore() {
    const page = window.saturnchartPage;
    let module = null;
    try {
      module = page ? await page.wasmModule() : null;
    } catch (error) {
      module = null;
    }
    if (!module) return createSaturnChart({ locateFile: saturnchartWasm.locateFile });
    return new Promise((resolve, reject) => {
      createSaturnChart({
        instantiateWasm: (imports, done) => {
          WebAssembly.instantiate(module, imports).then((instance) => done(instance, module), reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }
  let corePromise = null;
  const loadCore = () => corePromise || (corePromise = startCore());

  const kUnixEpochJulianDay = 2440587.5;

  // The RGBA pixels of a canvas through the core: { ok, text }; on success
  // the canvas shows the labelled picture.
  async function identifyCanvas(canvas, name, julianDayUT, tass) {
    const core = await loadCore();
    const context = canvas.getContext('2d');
    const image = context.getImageData(0, 0, canvas.width, canvas.height);
    const bytes = image.data.length;
    const pixels = core._malloc(bytes);
    const nameBytes = core.lengthBytesUTF8(name) + 1;
    const namePointer = core._malloc(nameBytes);
    try {
      core.HEAPU8.set(image.data, pixels);
      core.stringToUTF8(name, namePointer, nameBytes);
      const text = core.UTF8ToString(core._sc_identify(pixels, canvas.width, canvas.height, namePointer,
                                                       julianDayUT, tass ? 1 : 0));
      if (text.startsWith('error: ')) return { ok: false, text: text.slice(7) };
      image.data.set(core.HEAPU8.subarray(pixels, pixels + bytes));
      context.putImageData(image, 0, 0);
      return { ok: true, text };
    } finally {
      core._free(pixels);
      core._free(namePointer);
    }
  }

  // A file decoded into the section's canvas, as the browser shows it.
  async function drawFile(file, canvas) {
    const bitmap = await createImageBitmap(file, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    bitmap.close();
  }

  // The instant typed (UTC, YYYY-MM-DDTHH:MM[:SS]) as a Julian day, or NaN.
  function julianDayOf(text) {
    const match = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2}))?$/.exec(text.trim());
    if (!match) return NaN;
    const [, y, mo, d, h, mi, s] = match.map(Number);
    const ms = Date.UTC(y, mo - 1, d, h, mi, s || 0);
    return ms / 86400000 + kUnixEpochJulianDay;
  }

  function setUp() {
    const section = document.getElementById('identify');
    if (!section) return;
    const fileInput = document.getElementById('identify-file');
    const when = document.getElementById('identify-utc');
    const canvas = document.getElementById('identify-canvas');
    const result = document.getElementById('identify-result');
    const status = document.getElementById('identify-message');
    if (!when.value) when.value = new Date().toISOString().slice(0, 16);
    async function run(file) {
      const jd = julianDayOf(when.value);
      if (!Number.isFinite(jd)) {
        status.textContent = 'Give the photograph\'s time as YYYY-MM-DDTHH:MM (UTC).';
        return;
      }
      status.textContent = 'Looking at ' + file.name + '...';
      try {
        await drawFile(file, canvas);
      } catch (error) {
        status.textContent = 'Cannot read ' + file.name + ': not a picture this browser decodes.';
        return;
      }
      const model = document.querySelector('input[name="identify-model"]:checked');
      let outcome;
      try {
        outcome = await identifyCanvas(canvas, file.name, jd, !model || model.value === 'tass');
      } catch (error) {
        status.textContent = 'The identification could not be loaded: ' + error;
        return;
      }
      status.textContent = outcome.ok ? '' : outcome.text;
      result.textContent = outcome.ok ? outcome.text : '';
      canvas.hidden = false;
    }
    fileInput.addEventListener('change', () => {
      if (fileInput.files.length) run(fileInput.files[0]);
    });
    section.addEventListener('dragover', (event) => event.preventDefault());
    section.addEventListener('drop', (event) => {
      event.preventDefault();
      if (event.dataTransfer.files.length) run(event.dataTransfer.files[0]);
    });
  }

  window.saturnchartIdentify = { identifyCanvas, julianDayOf, drawFile };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUp);
  else setUp();
})();

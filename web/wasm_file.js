// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the program's two WebAssembly files this browser runs:
// saturnchart.wasm computes with WebAssembly's 128-bit vectors (two doubles
// at a time in the TASS series), saturnchart-plain.wasm, the same program
// for browsers without them, does not. Read by the page (page.js,
// identify.js) and by the service worker (sw.js), which keeps only the one
// this browser runs.
'use strict';

self.saturnchartWasm = (() => {
  // A module of one function that makes a vector: i32.const 0, i8x16.splat.
  const probe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
    10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
  const vectors = typeof WebAssembly === 'object' && WebAssembly.validate(probe);
  const file = vectors ? 'saturnchart.wasm' : 'saturnchart-plain.wasm';
  return {
    file,
    unused: vectors ? 'saturnchart-plain.wasm' : 'saturnchart.wasm',
    // For Emscripten's module: where a file it asks for is.
    locateFile: (path) => path === 'saturnchart.wasm' ? file : path,
  };
})();

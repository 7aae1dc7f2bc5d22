// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the native program's PNGs: an 8-bit paletted one (--png) into its
// pixel values, which are the screen's colour indices, and an 8-bit RGB one
// (--overlay-png) into its colours.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

// Returns { width, height, indices: Uint8Array(width * height) }, row major.
function readIndexedPng(path) {
  const png = readPng(path, 3);
  return { width: png.width, height: png.height, indices: png.samples };
}

// Returns { width, height, rgb: Uint8Array(width * height * 3) }, row major.
function readRgbPng(path) {
  const png = readPng(path, 2);
  return { width: png.width, height: png.height, rgb: png.samples };
}

// The samples of an 8-bit, non-interlaced PNG of the given colour type
// (3 paletted: 1 byte a pixel; 2 RGB: 3 bytes).
function readPng(path, wantedColourType) {
  const data = fs.readFileSync(path);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (!data.subarray(0, 8).equals(signature)) throw new Error(`${path}: not a PNG file`);
  let width = 0, height = 0;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colourType = body[9], interlace = body[12];
      if (depth !== 8 || colourType !== wantedColourType || interlace !== 0)
        throw new Error(`${path}: not an 8-bit PNG of colour type ${wantedColourType} without interlace`);
    } else if (type === 'IDAT') {
      idat.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const bpp = wantedColourType === 2 ? 3 : 1;  // bytes per pixel
  const stride = width * bpp;
  const samples = new Uint8Array(stride * height);
  // Undo the per-row filters.
  let prior = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = samples.subarray(y * stride, (y + 1) * stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? out[x - bpp] : 0, b = prior[x], c = x >= bpp ? prior[x - bpp] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) {
        throw new Error(`${path}: unknown row filter ${filter}`);
      }
      out[x] = (row[x] + predictor) & 0xff;
    }
    prior = out;
  }
  return { width, height, samples };
}

module.exports = { readIndexedPng, readRgbPng };

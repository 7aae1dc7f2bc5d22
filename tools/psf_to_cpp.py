#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns an 8x16 PSF console font (PSF1 or PSF2, optionally gzipped) into a
C++ table of 256 glyphs indexed by character code, so the program needs no
font file at run time. Glyphs are picked through the font's Unicode table
when it has one (code points 0..255 as Latin-1), else by glyph position."""
import gzip
import struct
import sys


def load(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data


def parse(data):
    if data[:2] == b"\x36\x04":  # PSF1
        mode, charsize = data[2], data[3]
        count = 512 if mode & 1 else 256
        height, width = charsize, 8
        glyphs = [data[4 + i * charsize: 4 + (i + 1) * charsize] for i in range(count)]
        table = {}
        if mode & 2:
            pos = 4 + count * charsize
            for i in range(count):
                while pos + 1 < len(data):
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        continue
                    table.setdefault(u, i)
        return width, height, glyphs, table
    if data[:4] == b"\x72\xb5\x4a\x86":  # PSF2
        _, _, headersize, flags, count, charsize, height, width = struct.unpack_from("<8I", data, 0)
        glyphs = [data[headersize + i * charsize: headersize + (i + 1) * charsize] for i in range(count)]
        table = {}
        if flags & 1:
            pos = headersize + count * charsize
            for i in range(count):
                entry = bytearray()
                while pos < len(data) and data[pos] != 0xFF:
                    entry.append(data[pos])
                    pos += 1
                pos += 1
                for part in bytes(entry).split(b"\xfe")[:1]:
                    for ch in part.decode("utf-8", "ignore"):
                        table.setdefault(ord(ch), i)
        return width, height, glyphs, table
    raise SystemExit("not a PSF font")


def main():
    src, out = sys.argv[1], sys.argv[2]
    width, height, glyphs, table = parse(load(src))
    if width != 8 or height != 16:
        raise SystemExit(f"font is {width}x{height}, need 8x16")
    rows = []
    blank = bytes(16)
    for code in range(256):
        if table:
            index = table.get(code)
            glyph = glyphs[index] if index is not None else (glyphs[table[0x3F]] if code >= 32 and 0x3F in table else blank)
            if code < 32 or code == 127:
                glyph = blank
        else:
            glyph = glyphs[code]
        rows.append("  {" + ", ".join(f"0x{b:02x}" for b in glyph[:16]) + "},")
    with open(out, "w") as f:
        f.write("// Generated from %s by tools/psf_to_cpp.py; do not edit.\n" % src.split("/")[-1])
        f.write('#include "display/font8x16.h"\n\nnamespace saturnchart {\n\nconst uint8_t kFont8x16[256][16] = {\n')
        f.write("\n".join(rows))
        f.write("\n};\n\n}  // namespace saturnchart\n")


if __name__ == "__main__":
    main()

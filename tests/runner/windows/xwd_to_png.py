#!/usr/bin/env python3
"""Converts an X window dump (xwd, TrueColor ZPixmap) to PNG, optionally cropped: xwd_to_png.py in out [x y w h]."""
import struct
import sys
import zlib


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift, mask


def read_xwd(path, crop=None):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit("unsupported dump")
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    channels = [shift_of(m) for m in masks]
    left, top, right, bottom = 0, 0, width, height
    if crop:
        left, top = max(0, crop[0]), max(0, crop[1])
        right, bottom = min(width, left + crop[2]), min(height, top + crop[3])
    rows = []
    for y in range(top, bottom):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(left * step, right * step, step):
            pixel = int.from_bytes(line[x:x + step], order)
            for shift, mask in channels:
                row.append(((pixel >> shift) & mask) * 255 // mask)
        rows.append(row)
    return right - left, bottom - top, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    crop = [int(v) for v in sys.argv[3:7]] if len(sys.argv) == 7 else None
    width, height, rows = read_xwd(sys.argv[1], crop)
    write_png(sys.argv[2], width, height, rows)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes Pellavin's icon (.ico, 16 by 16, 16 colours) from its text form.

usage: make-icon.py pellavin-icon.txt pellavin.ico
"""
import struct
import sys

# The 16 standard colours, in their usual order, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
LETTERS = {"k": 0, "m": 1, "e": 2, "o": 3, "n": 4, "p": 5, "t": 6, "s": 7,
           "g": 8, "r": 9, "l": 10, "y": 11, "b": 12, "f": 13, "c": 14, "w": 15}
SIZE = 16


def read_pixels(path):
    rows = [line.rstrip("\n") for line in open(path, encoding="utf-8")
            if line.strip() and not line.startswith("#")]
    if len(rows) != SIZE or any(len(r) != SIZE for r in rows):
        sys.exit(f"{path}: want {SIZE} rows of {SIZE} pixels")
    for r in rows:
        for ch in r:
            if ch != "." and ch not in LETTERS:
                sys.exit(f"{path}: unknown colour letter {ch!r}")
    return rows


def icon_bytes(rows):
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    xor, mask = b"", b""
    for row in reversed(rows):  # bitmaps are stored bottom-up
        indices = [LETTERS.get(ch, 0) for ch in row]
        xor += bytes((indices[i] << 4) | indices[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for ch in row:
            bits = (bits << 1) | (ch == ".")
        mask += struct.pack(">H", bits) + b"\0\0"  # rows padded to 4 bytes
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    image = header + colours + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data = icon_bytes(read_pixels(sys.argv[1]))
    with open(sys.argv[2], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()

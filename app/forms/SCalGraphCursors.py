#!/usr/bin/env python3
"""Draws the calibration graph's two cross cursors as 32 x 32 monochrome .cur files.

SCalGraphCross1.cur: the graph's own cursor, a thin black cross with a white outline and an
open centre. SCalGraphCross2.cur: the same cross with arrow heads up and down, shown while a
level is dragged. Both have their hot spot in the centre of the cross (15, 15).

Run it from this folder to write the files again: python3 SCalGraphCursors.py
"""
import struct

SIZE = 32
HOT = 15


def cross():
    """Black pixels of the cross: arms from 2 to 28 with a gap of 2 pixels around the centre."""
    black = set()
    for v in range(2, 29):
        if abs(v - HOT) > 2:
            black.add((HOT, v))
            black.add((v, HOT))
    return black


def arrow_heads(black):
    """Adds arrow heads at the top and bottom ends of the vertical arm."""
    for k in range(5):
        for x in range(HOT - k, HOT + k + 1):
            black.add((x, 2 + k))
            black.add((x, 28 - k))
    return black


def outline(black):
    """White pixels: every neighbour of a black pixel that is not black itself."""
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in black and 0 <= p[0] < SIZE and 0 <= p[1] < SIZE:
                    white.add(p)
    return white


def cursor_file(black):
    """A .cur file: XOR mask 1 for white, AND mask 0 for every drawn pixel (bottom row first)."""
    white = outline(black)
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):
        xor_bits = and_bits = 0
        for x in range(SIZE):
            bit = 1 << (SIZE - 1 - x)
            if (x, y) in white:
                xor_bits |= bit
            if (x, y) not in black and (x, y) not in white:
                and_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT, HOT, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open("SCalGraphCross1.cur", "wb") as f:
        f.write(cursor_file(cross()))
    with open("SCalGraphCross2.cur", "wb") as f:
        f.write(cursor_file(arrow_heads(cross())))

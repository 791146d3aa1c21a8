#!/usr/bin/env python3
"""Writes AboutPicture.bmp, the About box's 32 x 32 picture: a signal-strength meter, its scale
arc with ticks, a needle and a level bar below.

Run from this folder: python3 AboutPicture.py
"""
import math
import struct

SIZE = 32
BACK = (0x42, 0x42, 0x42)
FACE = (0x20, 0x20, 0x20)
SCALE = (0xFF, 0xFF, 0x00)
NEEDLE = (0xFF, 0x40, 0x40)
BAR = (0x00, 0xA0, 0x00)


def picture():
    px = [[BACK for _ in range(SIZE)] for _ in range(SIZE)]
    for y in range(3, 23):
        for x in range(2, 30):
            px[y][x] = FACE
    cx, cy = 15.5, 24.0
    for step in range(0, 181, 3):  # scale arc
        a = math.radians(30 + step * 120 / 180)
        for r in (16.0, 16.5):
            x, y = int(round(cx + r * math.cos(a))), int(round(cy - r * math.sin(a)))
            if 0 <= x < SIZE and 0 <= y < 23:
                px[y][x] = SCALE
    for tick in range(7):  # ticks
        a = math.radians(30 + tick * 20)
        for r in (13.0, 14.0, 15.0):
            x, y = int(round(cx + r * math.cos(a))), int(round(cy - r * math.sin(a)))
            if 0 <= y < 23:
                px[y][x] = SCALE
    a = math.radians(70)  # needle
    for i in range(0, 15 * 4):
        r = i / 4
        x, y = int(round(cx + r * math.cos(a))), int(round(cy - r * math.sin(a)))
        if 3 <= y < 23:
            px[y][x] = NEEDLE
    for y in range(25, 29):  # level bar
        for x in range(2, 21):
            px[y][x] = BAR
    return px


def write_bmp(path, px):
    row = SIZE * 3
    data = b"".join(bytes(c for p in px[y] for c in (p[2], p[1], p[0])) for y in reversed(range(SIZE)))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    assert row % 4 == 0
    with open(path, "wb") as f:
        f.write(header + info + data)


write_bmp("AboutPicture.bmp", picture())

#!/usr/bin/env python3
"""Makes the two short tutorial videos of the introduction page from frames drawn here: a board
on which lines are written one after another while a pen dot follows, and three cards popping
up below. The Arabic video writes from right to left.

    python3 assets/videos/make_videos.py

Needs ffmpeg (Debian package "ffmpeg"). Motion JPEG in a QuickTime file, which the app's video
player decodes with the GStreamer plug-ins it already needs.
"""
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT, FPS, SECONDS = 240, 426, 8, 5
NAVY, INDIGO = (26, 35, 126), (57, 73, 171)
WHITE, INK, GOLD = (255, 255, 255), (26, 35, 126), (255, 211, 110)
CARD_TINTS = ((63, 208, 255), (255, 122, 182), (255, 211, 110))
LINES = (170, 130, 150, 100, 140)


def frame(t, rtl):
    """The picture at t (0..1 of the loop) as PPM bytes."""
    rows = []
    for y in range(HEIGHT):
        f = y / (HEIGHT - 1)
        colour = bytes(round(a + (b - a) * f) for a, b in zip(NAVY, INDIGO))
        rows.append(bytearray(colour * WIDTH))

    def fill(x0, y0, x1, y1, colour):
        x0, x1 = max(0, int(x0)), min(WIDTH, int(x1))
        for y in range(max(0, int(y0)), min(HEIGHT, int(y1))):
            rows[y][x0 * 3:x1 * 3] = bytes(colour) * (x1 - x0)

    def disc(cx, cy, r, colour):
        for y in range(int(cy - r), int(cy + r) + 1):
            half = max(0.0, r * r - (y - cy) ** 2) ** 0.5
            fill(cx - half, y, cx + half, y + 1, colour)

    left, top, right, bottom = 16, 40, WIDTH - 16, 260
    fill(left, top, right, bottom, WHITE)
    written = t * 1.25 * len(LINES)
    for i, full in enumerate(LINES):
        share = min(1.0, max(0.0, written - i))
        if share <= 0:
            break
        length = full * share
        y = top + 28 + i * 40
        x0, x1 = (right - 20 - length, right - 20) if rtl else (left + 20, left + 20 + length)
        fill(x0, y, x1, y + 10, INK)
        if share < 1:
            disc(x0 if rtl else x1, y + 5, 9, GOLD)
    for i, tint in enumerate(CARD_TINTS):
        grow = min(1.0, max(0.0, (t - 0.3 - i * 0.15) / 0.12))
        if grow <= 0:
            continue
        w, h = 60 * grow, 90 * grow
        cx = left + 36 + i * 72 if not rtl else right - 36 - i * 72
        fill(cx - w / 2, 340 - h / 2, cx + w / 2, 340 + h / 2, tint)
    return b'P6 %d %d 255\n' % (WIDTH, HEIGHT) + b''.join(bytes(r) for r in rows)


def make(name, rtl):
    with tempfile.TemporaryDirectory() as work:
        count = FPS * SECONDS
        for n in range(count):
            with open(os.path.join(work, 'f%03d.ppm' % n), 'wb') as f:
                f.write(frame(n / count, rtl))
        subprocess.run(['ffmpeg', '-loglevel', 'error', '-y', '-framerate', str(FPS), '-i',
                        os.path.join(work, 'f%03d.ppm'), '-c:v', 'mjpeg', '-q:v', '8', '-pix_fmt', 'yuvj420p',
                        '-an', '-map_metadata', '-1', '-fflags', '+bitexact', '-flags:v', '+bitexact',
                        os.path.join(HERE, name)], check=True)


if __name__ == '__main__':
    if not shutil.which('ffmpeg'):
        raise SystemExit('ffmpeg is missing: apt-get install ffmpeg')
    make('copy_C943DEFD-F463-4EF0-AB79-3D253F69CD0E_2.mov', False)
    make('IvraAI_2.mov', True)

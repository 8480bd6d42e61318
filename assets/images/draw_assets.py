#!/usr/bin/env python3
"""Draws the app's own logo and wait-page GIF with the standard library only.

    python3 assets/images/draw_assets.py

Writes ivra_splash_logo.png (512 x 512), ezgif-5-ac2ef04ba8.gif (270 x 143, looping) and the
notification page's bell, 261d-2.gif (180 x 180, looping), beside this script. The rail's logo,
28D48B39-A8A0-4B45-97E1-5E49EDF10E43_2.jpg, is the same logo at 256 x 256 on white, saved as JPEG
(quality 90) with Qt's image writer; 28D48B39-A8A0-4B45-97E1-5E49EDF10E43.jpg is a copy of it.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    rows = b''.join(b'\x00' + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(rows, 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def coverage(d):
    """Anti-aliased coverage of a pixel whose centre lies d pixels outside a shape's edge."""
    return max(0.0, min(1.0, 0.5 - d))


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_round_rect(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def sd_sparkle(x, y, cx, cy, size):
    # A four-pointed star: the smaller of two thin diamonds' distances, scaled to pixels.
    dx, dy = abs(x - cx), abs(y - cy)
    long_, thin = size, size * 0.28
    d1 = (dx / thin + dy / long_ - 1) * thin * 0.9
    d2 = (dx / long_ + dy / thin - 1) * thin * 0.9
    return min(d1, d2)


def blend(pixel, colour, alpha):
    r, g, b, a = pixel
    cr, cg, cb = colour
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0, 0, 0, 0)
    mix = lambda c, p: (c * alpha + p * a * (1 - alpha)) / out_a
    return (mix(cr, r), mix(cg, g), mix(cb, b), out_a)


def draw_logo():
    size = 512
    white, gold = (255, 255, 255), (255, 201, 77)
    data = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            pixel = (0, 0, 0, 0)
            ring = abs(sd_circle(px, py, 256, 256, 226)) - 11
            pixel = blend(pixel, white, 0.9 * coverage(ring))
            dot = sd_circle(px, py, 232, 156, 38)
            stem = sd_round_rect(px, py, 232, 318, 34, 104, 34)
            pixel = blend(pixel, white, coverage(min(dot, stem)))
            spark = min(sd_sparkle(px, py, 344, 178, 62), sd_sparkle(px, py, 372, 286, 30))
            pixel = blend(pixel, gold, coverage(spark))
            i = (y * size + x) * 4
            data[i:i + 4] = bytes((round(pixel[0]), round(pixel[1]), round(pixel[2]), round(pixel[3] * 255)))
    write_png(os.path.join(HERE, 'ivra_splash_logo.png'), size, size, data)


def lzw_encode(indices, min_code_size):
    clear, eoi = 1 << min_code_size, (1 << min_code_size) + 1
    out, bit_buffer, bit_count = bytearray(), 0, 0

    def emit(code, code_size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += code_size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh():
        return {(i,): i for i in range(clear)}, min_code_size + 1, eoi + 1

    table, code_size, next_code = fresh()
    emit(clear, code_size)
    word = ()
    for k in indices:
        candidate = word + (k,)
        if candidate in table:
            word = candidate
            continue
        emit(table[word], code_size)
        # The decoder widens its codes as soon as its next free entry needs another bit.
        if next_code >= (1 << code_size) and code_size < 12:
            code_size += 1
        if next_code >= 4095:
            emit(clear, code_size)
            table, code_size, next_code = fresh()
        else:
            table[candidate] = next_code
            next_code += 1
        word = (k,)
    emit(table[word], code_size)
    if next_code >= (1 << code_size) and code_size < 12:
        code_size += 1
    emit(eoi, code_size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def write_gif(path, width, height, palette, frames, delay_cs):
    min_code_size = max(2, (len(palette) - 1).bit_length())
    table_bits = min_code_size
    colours = palette + [(0, 0, 0)] * ((1 << table_bits) - len(palette))
    gif = b'GIF89a' + struct.pack('<HHBBB', width, height, 0x80 | (table_bits - 1), 0, 0)
    gif += b''.join(bytes(c) for c in colours)
    gif += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'  # loop for ever
    for frame in frames:
        # Index 0 is transparent; each frame replaces the previous one.
        gif += b'\x21\xF9\x04' + struct.pack('<BHBB', 0x09, delay_cs, 0, 0)
        gif += b'\x2C' + struct.pack('<HHHHB', 0, 0, width, height, 0)
        data = lzw_encode(frame, min_code_size)
        gif += bytes([min_code_size])
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            gif += bytes([len(block)]) + block
        gif += b'\x00'
    gif += b'\x3B'
    with open(path, 'wb') as f:
        f.write(gif)


def draw_gif():
    """A page with text lines and a magnifier sweeping over them, sparkles blinking."""
    width, height, count = 270, 143, 16
    palette = [(0, 0, 0), (255, 255, 255), (26, 35, 126), (57, 73, 171), (255, 211, 110), (200, 206, 240)]
    frames = []
    for n in range(count):
        phase = 2 * math.pi * n / count
        lens_x = 135 + 70 * math.sin(phase)
        lens_y = 70 + 16 * math.sin(2 * phase)
        frame = bytearray(width * height)
        for y in range(height):
            for x in range(width):
                px, py = x + 0.5, y + 0.5
                colour = 0
                if sd_round_rect(px, py, 135, 72, 78, 62, 12) <= 0:
                    colour = 1
                    for row, length in enumerate((120, 96, 132, 70)):
                        if sd_round_rect(px, py, 78 + length / 2, 34 + row * 24, length / 2, 5, 5) <= 0:
                            colour = 5
                lens = math.hypot(px - lens_x, py - lens_y)
                if lens <= 22 and colour == 5:
                    colour = 3
                if 22 <= lens <= 28:
                    colour = 2
                # The handle: a short bar turned 45 degrees, below and right of the lens.
                c, s = math.cos(-math.pi / 4), math.sin(-math.pi / 4)
                dx, dy = px - lens_x - 30, py - lens_y - 30
                if sd_round_rect(dx * c - dy * s, dx * s + dy * c, 0, 0, 5, 14, 5) <= 0:
                    colour = 2
                if n % 4 < 2 and sd_sparkle(px, py, 232, 22, 12) <= 0:
                    colour = 4
                if n % 4 >= 2 and sd_sparkle(px, py, 40, 118, 10) <= 0:
                    colour = 4
                frame[y * width + x] = colour
        frames.append(frame)
    write_gif(os.path.join(HERE, 'ezgif-5-ac2ef04ba8.gif'), width, height, palette, frames, 8)


def draw_bell_gif():
    """A bell swinging on its hook, its clapper following, with a red badge that pulses and two
    rings spreading from the rim."""
    size, count = 180, 20
    palette = [(0, 0, 0), (255, 211, 110), (230, 168, 40), (229, 72, 77), (255, 255, 255), (57, 73, 171)]
    pivot_x, pivot_y = 90, 38
    frames = []
    for n in range(count):
        phase = 2 * math.pi * n / count
        angle = math.radians(16) * math.sin(phase)
        c, s = math.cos(angle), math.sin(angle)
        badge = 13 + 3 * math.sin(2 * phase)
        ring = (n % 10) / 10
        frame = bytearray(size * size)
        for y in range(size):
            for x in range(size):
                # Coordinates in the swinging bell's frame, turned about the hook.
                dx, dy = x + 0.5 - pivot_x, y + 0.5 - pivot_y
                bx, by = pivot_x + dx * c + dy * s, pivot_y - dx * s + dy * c
                colour = 0
                spread = math.hypot(x + 0.5 - 90, y + 0.5 - 100)
                for r in (40 + 50 * ring, 40 + 50 * ((ring + 0.5) % 1)):
                    if abs(spread - r) < 2 and r < 88:
                        colour = 5
                if sd_circle(bx, by, 90, 134, 11) <= 0:
                    colour = 2
                dome = sd_round_rect(bx, by, 90, 84, 38, 42, 34)
                rim = sd_round_rect(bx, by, 90, 122, 52, 8, 8)
                if min(dome, rim) <= 0:
                    colour = 1
                    if min(dome, rim) > -5:
                        colour = 2
                if sd_circle(bx, by, 90, 36, 8) <= 0:
                    colour = 2
                if sd_circle(x + 0.5, y + 0.5, 128, 50, badge) <= 0:
                    colour = 3
                    if sd_round_rect(x + 0.5, y + 0.5, 128, 50, 2, 7, 1) <= 0:
                        colour = 4
                frame[y * size + x] = colour
        frames.append(frame)
    write_gif(os.path.join(HERE, '261d-2.gif'), size, size, palette, frames, 6)


if __name__ == '__main__':
    draw_logo()
    draw_gif()
    draw_bell_gif()

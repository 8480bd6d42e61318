#!/usr/bin/env python3
"""Writes the app's own small Lottie animations (hand-made shapes, no images).

    python3 assets/lottie/make_lottie.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FPS, FRAMES = 30, 60
EASE = {'i': {'x': [0.42], 'y': [1]}, 'o': {'x': [0.58], 'y': [0]}}


def static(value):
    return {'a': 0, 'k': value}


def keyed(*stops):
    """stops: (frame, value) pairs; the last one only ends the previous segment."""
    keys = [{'t': frame, 's': value if isinstance(value, list) else [value]} for frame, value in stops]
    # Each segment names its end value too: rlottie as packaged holds a key without "e" at its start.
    for key, after in zip(keys, keys[1:]):
        key.update(EASE)
        key['e'] = after['s']
    return {'a': 1, 'k': keys}


def colour(argb):
    return [((argb >> 16) & 0xFF) / 255, ((argb >> 8) & 0xFF) / 255, (argb & 0xFF) / 255, 1]


def group(shape, fill, position=(0, 0), scale=None, opacity=None, rotation=None):
    return {
        'ty': 'gr',
        'it': [
            shape,
            {'ty': 'fl', 'c': static(colour(fill)), 'o': static(100), 'r': 1},
            {'ty': 'tr', 'p': static(list(position)), 'a': static([0, 0]),
             's': scale or static([100, 100]), 'r': rotation or static(0), 'o': opacity or static(100)},
        ],
    }


def ellipse(w, h):
    return {'ty': 'el', 'p': static([0, 0]), 's': static([w, h]), 'd': 1}


def rect(w, h, r, size=None):
    return {'ty': 'rc', 'p': static([0, 0]), 's': size or static([w, h]), 'r': static(r), 'd': 1}


def layer(index, name, groups, position):
    return {
        'ddd': 0, 'ind': index, 'ty': 4, 'nm': name, 'sr': 1, 'ao': 0, 'ip': 0, 'op': FRAMES, 'st': 0,
        'bm': 0,
        'ks': {'o': static(100), 'r': static(0), 'p': static([position[0], position[1], 0]),
               'a': static([0, 0, 0]), 's': static([100, 100, 100])},
        'shapes': groups,
    }


def pulse(delay, low=60, high=120):
    return keyed((delay, [low, low]), (delay + 15, [high, high]), (delay + 30, [low, low]), (FRAMES, [low, low]))


def animation(name, width, height, layers):
    return {'v': '5.7.4', 'fr': FPS, 'ip': 0, 'op': FRAMES, 'w': width, 'h': height, 'nm': name, 'ddd': 0,
            'assets': [], 'layers': layers}


def wide_dots():
    """A row of five dots swelling one after another: a wide, low loading line."""
    dots = [group(ellipse(26, 26), 0xFFFFFF, (i * 60 - 120, 0), scale=pulse(i * 6)) for i in range(5)]
    return animation('wide dots', 1200, 63, [layer(1, 'dots', dots, (600, 31.5))])


def study_cards():
    """Three cards fanning up from a stack, with a gold spark turning above them."""
    cards = []
    for i, tint in enumerate((0xC8CEF0, 0x5C6BFF, 0xFFFFFF)):
        rise = keyed((i * 5, [0, 40]), (20 + i * 5, [0, -i * 34]), (45, [0, -i * 34]), (FRAMES, [0, 40]))
        card = group(rect(170, 110, 16), tint)
        card['it'][2]['p'] = rise
        cards.append(card)
    spark = group(rect(26, 26, 4), 0xFFD36E, (70, -150),
                  rotation=keyed((0, 0), (FRAMES, 180)), scale=pulse(10, 80, 130))
    return animation('study cards', 255, 385, [layer(1, 'spark', [spark], (127, 260)),
                                                   layer(2, 'cards', cards, (127, 260))])


def writing_lines():
    """Lines of a page being written, one after another, beside a breathing dot."""
    lines = []
    for i, full in enumerate((190, 150, 170, 110)):
        grow = keyed((i * 8, [0, 18]), (i * 8 + 16, [full, 18]), (50, [full, 18]), (FRAMES, [0, 18]))
        lines.append(group(rect(full, 18, 9, size=grow), 0xFFFFFF, (0, i * 40 - 60)))
    dot = group(ellipse(44, 44), 0xFFD36E, (0, -140), scale=pulse(0, 80, 115))
    return animation('writing lines', 289, 419, [layer(1, 'dot', [dot], (144, 209)),
                                                     layer(2, 'lines', lines, (144, 209))])


def celebration():
    """A gold disc popping up in a ring of confetti pieces thrown outwards and turning."""
    import math
    pieces = []
    tints = (0xFFD36E, 0x3FD0FF, 0xFF7AB6, 0x7CF0B0, 0xFFFFFF, 0xFFB020)
    for i in range(12):
        angle = i * math.pi / 6
        far = (math.cos(angle) * 150, math.sin(angle) * 150)
        fly = keyed((0, [0, 0]), (24, [round(far[0]), round(far[1])]), (FRAMES, [round(far[0]), round(far[1]) + 40]))
        piece = group(rect(16, 26, 3), tints[i % len(tints)], rotation=keyed((0, 0), (FRAMES, 360 + i * 30)),
                      opacity=keyed((0, 100), (40, 100), (FRAMES, 0)))
        piece['it'][2]['p'] = fly
        pieces.append(piece)
    star = group(ellipse(120, 120), 0xFFD36E, scale=keyed((0, [20, 20]), (14, [115, 115]), (22, [100, 100]),
                                                           (FRAMES, [100, 100])))
    return animation('celebration', 408, 462, [layer(1, 'star', [star], (204, 231)),
                                                  layer(2, 'confetti', pieces, (204, 231))])


def recording_wave():
    """Bars of a sound wave swelling one after another over a ring that spreads and fades: the live
    recording page's listening picture."""
    bars = []
    for i in range(7):
        delay = i * 4
        swell = keyed((0, [100, 35]), (delay, [100, 35]), (delay + 15, [100, 100]), (delay + 30, [100, 35]),
                      (FRAMES, [100, 35]))
        bars.append(group(rect(14, 84, 7), 0x3FD0FF if i % 2 else 0xFFFFFF, ((i - 3) * 30, 0), scale=swell))
    ring = group(ellipse(120, 120), 0xFFFFFF, scale=keyed((0, [70, 70]), (FRAMES, [150, 150])),
                 opacity=keyed((0, 30), (FRAMES, 0)))
    return animation('recording wave', 320, 200, [layer(1, 'bars', bars, (160, 100)),
                                                      layer(2, 'ring', [ring], (160, 100))])


def target_goal():
    """A target of three rings breathing in turn, with a dart flying into its centre."""
    # The first shape of a layer is drawn on top: the smallest ring comes first.
    rings = [group(ellipse(d, d), tint, scale=pulse(i * 5, 94, 104))
             for i, (d, tint) in enumerate(((30, 0xFFD36E), (84, 0x3949AB), (150, 0xFFFFFF), (220, 0x3949AB)))]
    dart = group(rect(90, 12, 6), 0xFF7AB6, rotation=static(-35))
    dart['it'][2]['p'] = keyed((0, [190, -130]), (18, [38, -26]), (50, [38, -26]), (FRAMES, [190, -130]))
    dart['it'][2]['o'] = keyed((0, 0), (6, 100), (50, 100), (FRAMES, 0))
    return animation('target goal', 300, 300, [layer(1, 'dart', [dart], (150, 150)),
                                                 layer(2, 'rings', rings, (150, 150))])


def book_stack():
    """Three books settling onto a stack one after another, a gold star turning above."""
    books = []
    for i, (w, tint) in enumerate(((200, 0x3949AB), (180, 0x5C6BFF), (160, 0x3FD0FF))):
        drop = keyed((i * 8, [0, -160]), (i * 8 + 14, [0, 60 - i * 40]), (48, [0, 60 - i * 40]),
                     (FRAMES, [0, -160]))
        book = group(rect(w, 34, 8), tint)
        book['it'][2]['p'] = drop
        books.append(book)
    star = group(rect(30, 30, 6), 0xFFD36E, (0, -110), rotation=keyed((0, 0), (FRAMES, 180)),
                 scale=pulse(20, 70, 120))
    return animation('book stack', 300, 300, [layer(1, 'star', [star], (150, 150)),
                                                layer(2, 'books', books, (150, 150))])


def all_done():
    """A green disc popping up under a white tick, in a ring of dots that spread and fade."""
    import math
    dots = []
    for i in range(8):
        angle = i * math.pi / 4
        far = [round(math.cos(angle) * 120), round(math.sin(angle) * 120)]
        dot = group(ellipse(16, 16), (0xFFD36E, 0x3FD0FF)[i % 2], opacity=keyed((0, 0), (10, 100), (40, 0), (FRAMES, 0)))
        dot['it'][2]['p'] = keyed((0, [0, 0]), (30, far), (FRAMES, far))
        dots.append(dot)
    disc = group(ellipse(150, 150), 0x2FB36E, scale=keyed((0, [10, 10]), (14, [112, 112]), (22, [100, 100]),
                                                           (FRAMES, [100, 100])))
    short = group(rect(16, 52, 8), 0xFFFFFF, (-22, 10), rotation=static(-45))
    long_ = group(rect(16, 92, 8), 0xFFFFFF, (14, -6), rotation=static(40))
    return animation('all done', 300, 300, [layer(1, 'tick', [short, long_], (150, 150)),
                                              layer(2, 'disc', [disc], (150, 150)),
                                              layer(3, 'dots', dots, (150, 150))])


if __name__ == '__main__':
    for name, content in (('Animation_-_1735565503012-2.json', wide_dots()),
                          ('Animation_-_1740305871099.json', study_cards()),
                          ('Animation_-_1740282970589.json', writing_lines()),
                          ('Animation_-_1739461871206.json', celebration()),
                          ('recording_wave.json', recording_wave()),
                          ('Animation_-_1737717425969.json', target_goal()),
                          ('Animation_-_1735566458457.json', book_stack()),
                          ('Animation_-_1735724080591.json', all_done())):
        with open(os.path.join(HERE, name), 'w') as f:
            json.dump(content, f, separators=(',', ':'))

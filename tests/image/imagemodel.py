#!/usr/bin/env python3
"""An independent model of the RK4500 flash image, written from the format description alone.

build_image() takes a project as plain data and the encoded bytes of every sound, and returns the
image the compiler must write. The comparison script drives vxtool with random projects and checks
its images against this model byte for byte.
"""

SLOT_SIZE = 256
SOUND_SLOTS = 510
DATA_START = 0x17FF0
FILLER_STEP = 68

MODE_CODES = [0x02, 0x03, 0x04, 0x08, 0x0B, 0x07, 0x05]
FLASH_CODES = [0x07, 0x06, 0x05, 0x04, 0x03, 0x02]  # "64M" ... "2M"
RATE_CODES = {
    4000: (0x90, 0xFF), 6000: (0x90, 0xAA), 8000: (0x90, 0x7F), 10000: (0x50, 0xCC), 12000: (0x50, 0xAA),
    14000: (0x50, 0x91), 16000: (0x50, 0x7F), 18000: (0x10, 0xE3), 20000: (0x10, 0xCC), 22000: (0x10, 0xB9),
}
ONE_LINE, THREE_LINE, MP3, MATRIX, PARALLEL, EXTENDED, KEY_MODE = range(7)


class Image:
    """A file written at positions; bytes nobody writes read as 0x00."""

    def __init__(self):
        self.data = bytearray()
        self.pos = 0

    def write(self, values):
        end = self.pos + len(values)
        if end > len(self.data):
            self.data.extend(bytes(end - len(self.data)))
        self.data[self.pos:end] = bytes(values)
        self.pos = end


def function_byte(value):
    return value if 0 <= value <= 14 else 0xFF


def equation_byte(value):
    return value if 0 <= value <= 220 else 0xFF


def key_table(mode, keys, key_equations):
    def entry(k):
        return [function_byte(keys[k - 1]), equation_byte(key_equations[k - 1])]

    blank = [0xFF, 0xFF]
    if mode == ONE_LINE:
        return entry(1) + entry(2) + entry(3) + blank + sum((entry(k) for k in range(5, 11)), [])
    if mode == THREE_LINE:
        return entry(1) + blank * 3 + sum((entry(k) for k in range(5, 11)), [])
    if mode == MP3:
        return blank * 6 + entry(8) + entry(9) + entry(10)
    if mode == PARALLEL:
        return [function_byte(keys[0]), equation_byte(key_equations[0]), equation_byte(key_equations[0])] + [0xFF] * 18
    if mode == KEY_MODE:
        return sum((entry(k) for k in range(1, 11)), [])
    return []


def silence_codes(ms):
    codes = []
    while ms >= 1000:
        codes += [0x81, ms // 1000]
        ms %= 1000
    while ms >= 250:
        codes += [0x80, 0xFA]
        ms -= 250
    if ms > 0:
        codes += [0x80, ms]
    return codes


def equation_codes(playlist, library):
    codes = []
    for entry in playlist:
        if entry["kind"] == 1:
            paths = [sound["path"] for sound in library]
            slot = paths.index(entry["path"]) if entry["path"] in paths else 509
            codes += [0x44, slot >> 8, slot & 0xFF]
        else:
            codes += silence_codes(entry["lengthMs"])
    return codes


def address_bytes(a):
    return [a % 256, 0x80 + (a // 256) % 128, (0x80 + a // 32768) % 256]


def padded(length):
    for size in (0x40000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000):
        if size > length:
            return size
    return length


def build_image(project, encoded, silence, code_file, flash_index, external_file=None):
    """project: {"options": {...}, "keys": [24], "keyEquations": [24], "library": [{"path", "sampleRate"}],
    "equations": [220 lists of {"kind", "path", "lengthMs"}]}; encoded: path -> bytes."""
    options = project["options"]
    external = options["externalMode"] == 1
    mode = options["controlMode"]
    image = Image()

    header = [0xFF, 0x00 if external else 0x08, MODE_CODES[mode] if 0 <= mode <= 6 else 0xFF, 0xFF,
              0x00 if options["soundOutput"] == 1 else 0x01, 0xFF,
              0x00 if options["busyMode"] == 1 else 0x01, 0x00 if options["pullHighResistor"] == 0 else 0x01]
    if external:
        header += [0xFF, 0xFF]
    image.write(header)
    if 0 <= mode <= 6:
        image.write(key_table(mode, project["keys"], project["keyEquations"]))
        if mode == MATRIX:
            image.pos = 0x10A
            image.write([equation_byte(n) for n in project["keyEquations"]])

    equations = project["equations"]
    empty = [n for n in range(220) if not equations[n]]
    image.pos = 28
    image.write([empty[0] + 1 if empty else 0xDD])
    image.pos = 30
    image.write([FLASH_CODES[flash_index]])

    for number in range(220):
        codes = equation_codes(equations[number], project["library"])
        image.pos = 0x130 + SLOT_SIZE * number if number < 126 else 0x10010 + SLOT_SIZE * (number - 126)
        image.write(codes + [0xFF] * (SLOT_SIZE - len(codes)))

    image.pos = DATA_START
    sizes = []
    for sound in project["library"]:
        image.write(encoded[sound["path"]])
        sizes.append(len(encoded[sound["path"]]))
    for _ in range(SOUND_SLOTS - len(project["library"])):
        image.write(silence)

    image.pos = 0x17000
    address = DATA_START
    for slot in range(SOUND_SLOTS):
        rate = project["library"][slot]["sampleRate"] if slot < len(sizes) else 8000
        image.write(list(RATE_CODES.get(rate, (0x90, 0x7F))) + address_bytes(address) + [0x88, 0x01, 0xFF])
        address += sizes[slot] if slot < len(sizes) else FILLER_STEP

    image.pos = 0x16F00
    image.write((code_file[:256] + b"\xFF" * 256)[:256])

    length = len(image.data)
    image.pos = length
    image.write(b"\xFF" * (padded(length) - length))

    if external and external_file is not None and len(external_file) >= 0x10000:
        image.pos = 0x8000
        image.write(external_file[0x8000:0x10000])
    return bytes(image.data)

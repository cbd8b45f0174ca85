#!/usr/bin/env python3
"""A decoder for MDM and APM sounds (.rbf) written from docs/speech-codec.md alone.

Usage: decode_rbf.py FILE.rbf OUT.wav [--trace]
The benchmark checks that it agrees sample for sample with `vxtool decode`.
"""
import struct
import sys
import wave

PREDICTORS = [
    (0, 0), (4096, 0), (8192, -4096), (-7315, -3272), (-2910, -2473), (-2093, -1237),
    (-613, -1979), (771, -725), (962, -2168), (1172, 1704), (1857, 1116), (1974, 1728),
    (2057, 74), (2818, -1225), (3004, 467), (3433, -1224), (3512, -263), (4119, -1629),
    (4478, -1327), (4556, -2702), (4969, -2375), (5257, -2217), (5567, -1968), (5839, -3350),
    (6152, -2451), (6188, -2919), (6371, -2424), (6435, -2934), (6812, -3439), (6826, -3130),
    (7395, -3500), (7422, -3789),
]
STEPS = list(range(1, 18)) + [
    19, 23, 27, 32, 38, 45, 54, 64, 76, 91, 108, 128, 152, 181, 215,
    256, 304, 362, 431, 512, 609, 724, 861, 1024, 1218, 1448, 1722, 2048, 2435, 2896, 3444,
    4096, 4871, 5793, 6889, 8192, 9742, 11585, 13777, 16384, 19484, 23170, 27554, 32768, 38968, 46341, 55109,
]
LEVELS = {
    2: [0, 4, 8, 12, 16, 20, 25, 31, 37, 44, 52, 60, 68, 78, 88, 99, 110],  # MDM
    0: [0, 4, 8, 13, 19, 26, 34, 44, 55],                                    # APM
}
BITS = {2: 5, 0: 4}


def clamp(v):
    return max(-32768, min(32767, v))


def decode(data, trace=False):
    if len(data) < 15 or data[:4] != b"RKSC" or sum(data[:15]) % 256 != 0:
        raise ValueError("not an encoded sound")
    fmt, version, rate, count = struct.unpack_from("<BBII", data, 4)
    if fmt not in BITS or version != 1 or rate == 0:
        raise ValueError("unknown format, version or rate")
    bits, levels = BITS[fmt], LEVELS[fmt]
    samples, y1, y2, offset = [], 0, 0, 15
    while len(samples) < count:
        n = min(65, count - len(samples))
        size = (11 + n * bits + 7) // 8
        block = data[offset:offset + size]
        if len(block) < size:
            raise ValueError("cut short")
        value = int.from_bytes(block, "little")
        a, b = PREDICTORS[value & 31]
        step = STEPS[(value >> 5) & 63]
        if trace:
            print(f"block: predictor {value & 31} ({a}, {b}), step index {(value >> 5) & 63} ({step})")
        for i in range(n):
            code = (value >> (11 + bits * i)) & ((1 << bits) - 1)
            if code >= 1 << (bits - 1):
                code -= 1 << bits
            prediction = clamp((a * y1 + b * y2 + 2048) >> 12)
            magnitude = (levels[abs(code)] * step + 2) // 4
            out = clamp(prediction + (-magnitude if code < 0 else magnitude))
            if trace:
                print(f"  y1 {y1}, y2 {y2}: prediction {prediction}, code {code}, magnitude {magnitude} -> {out}")
            y2, y1 = y1, out
            samples.append(out)
        offset += size
    return rate, samples


def main():
    rate, samples = decode(open(sys.argv[1], "rb").read(), "--trace" in sys.argv)
    with wave.open(sys.argv[2], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack(f"<{len(samples)}h", *samples))


if __name__ == "__main__":
    main()

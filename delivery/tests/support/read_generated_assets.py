"""Reads generated pictures and sounds with Python's standard library alone (zlib, struct,
wave), independently of the content builder, and reports what it finds as JSON.

Usage: read_generated_assets.py REQUEST.json
REQUEST: {"pictures": [{"file": F, "pixels": [[x, y], ...]}], "sounds": [{"file": F, "dominant": bool}],
          "videos": [{"file": F}]}
Answer:  {"pictures": {F: {"width", "height", "bitDepth", "colorType", "pixels": [[r, g, b, a], ...],
                          "opaque": count of pixels with alpha >= 128,
                          "lightAbove": count of near-white pixels above the middle third}},
          "sounds": {F: {"rate", "channels", "sampleWidth", "frames", "peak", "dominant": Hz}},
          "videos": {F: {"frameRate", "frames": [[width, height], ...]}}}
A video is "TVIDEO01", the frame rate and frame count (32-bit little-endian), then each frame
as a 32-bit byte count and a PNG of that many bytes.
"""
import cmath
import json
import math
import struct
import sys
import wave
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path, data=None):
    data = data if data is not None else open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": no PNG signature")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + chunk) != crc:
            raise ValueError(path + ": bad CRC in " + kind.decode())
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color != 6 or interlace != 0:
        raise ValueError(path + ": expected 8-bit RGBA without interlace")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            line[x] = (line[x] + [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]) & 255
        rows.append(line)
        previous = line
    return width, height, depth, color, rows


def dominant_frequency(samples, rate):
    """The strongest frequency of a DFT over 100 Hz to 4 kHz in 5 Hz steps."""
    best, best_power = 0, -1.0
    n = len(samples)
    for f in range(100, 4000, 5):
        step = cmath.exp(-2j * math.pi * f / rate)
        acc, w = 0j, 1 + 0j
        for s in samples:
            acc += s * w
            w *= step
        power = abs(acc) / n
        if power > best_power:
            best, best_power = f, power
    return best


def main():
    request = json.load(open(sys.argv[1]))
    answer = {"pictures": {}, "sounds": {}, "videos": {}}
    for picture in request.get("pictures", []):
        width, height, depth, color, rows = read_png(picture["file"])
        opaque = sum(1 for row in rows for x in range(width) if row[4 * x + 3] >= 128)
        light = sum(1 for y in range(height // 3) for x in range(width)
                    if min(rows[y][4 * x:4 * x + 3]) >= 220 and rows[y][4 * x + 3] >= 200)
        answer["pictures"][picture["file"]] = {
            "width": width, "height": height, "bitDepth": depth, "colorType": color,
            "pixels": [list(rows[y][4 * x:4 * x + 4]) for x, y in picture.get("pixels", [])],
            "opaque": opaque, "lightAbove": light}
    for sound in request.get("sounds", []):
        with wave.open(sound["file"], "rb") as clip:
            rate, channels, width, frames = (clip.getframerate(), clip.getnchannels(),
                                             clip.getsampwidth(), clip.getnframes())
            raw = clip.readframes(frames)
        values = struct.unpack("<%dh" % (len(raw) // 2), raw) if width == 2 else []
        entry = {"rate": rate, "channels": channels, "sampleWidth": width, "frames": frames,
                 "peak": max((abs(v) for v in values), default=0)}
        if sound.get("dominant"):
            entry["dominant"] = dominant_frequency(values[:4096], rate)
        answer["sounds"][sound["file"]] = entry
    for video in request.get("videos", []):
        data = open(video["file"], "rb").read()
        if data[:8] != b"TVIDEO01":
            raise ValueError(video["file"] + ": not a video")
        rate, count = struct.unpack("<II", data[8:16])
        at, frames = 16, []
        for index in range(count):
            length = struct.unpack("<I", data[at:at + 4])[0]
            width, height, _, _, _ = read_png("%s frame %d" % (video["file"], index), data[at + 4:at + 4 + length])
            frames.append([width, height])
            at += 4 + length
        answer["videos"][video["file"]] = {"frameRate": rate, "frames": frames}
    json.dump(answer, sys.stdout)


if __name__ == "__main__":
    main()

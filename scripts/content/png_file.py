"""Writes pictures as PNG files with the standard library only (8-bit RGBA, the same bytes on
every run), and the few colour helpers the picture generators share."""
import os
import struct
import zlib


def png_bytes(width, height, pixel):
    """The PNG file of a width x height picture; pixel(x, y) gives (r, g, b, a) in 0..1."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = (max(0, min(255, int(round(c * 255)))) for c in pixel(x, y))
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    return png


def write_png(path, width, height, pixel):
    """Writes the picture to path, making its folder where it is missing."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(width, height, pixel))


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def cover(edge, width, d):
    """1 inside (d < edge), 0 outside, smoothed over width."""
    return max(0.0, min(1.0, (edge - d) / width + 0.5))

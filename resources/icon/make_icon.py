#!/usr/bin/env python3
"""Draws zyl.svg at each icon size and writes the .ico the programs embed.

    python3 resources/icon/make_icon.py resources/icon/zyl.svg resources/icon/zyl.ico

With --check in front of the two names it writes nothing and exits with 1 when
the .ico does not hold what the SVG draws (PNG images compared decompressed,
so another zlib does not count as a difference).

Only the standard library is used, so no image tools are needed. The SVG
subset understood: <rect> (x, y, width, height, rx), <circle> (cx, cy, r) and
<polygon> (points), each with a #rrggbb fill, painted in document order.
Sizes up to 64 pixels are stored as 32-bit DIBs, 256 as PNG (the usual split:
every icon reader takes DIBs, PNG keeps the big one small). The output is the
same bytes on every run.
"""
import math
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SIZES = (16, 24, 32, 48, 64, 256)
PNG_FROM = 256
SUBROWS = 8  # vertical samples per pixel; horizontal coverage is exact
ARC_STEPS = 12  # segments per quarter circle


def colour(text):
    text = text.strip()
    if len(text) != 7 or text[0] != "#":
        raise ValueError("fill must be #rrggbb: " + text)
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def arc(cx, cy, r, start, points):
    for step in range(ARC_STEPS + 1):
        angle = math.radians(start + 90.0 * step / ARC_STEPS)
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))


def rect_outline(x, y, w, h, rx):
    rx = min(rx, w / 2, h / 2)
    if rx <= 0:
        return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    points = []
    arc(x + w - rx, y + rx, rx, -90, points)
    arc(x + w - rx, y + h - rx, rx, 0, points)
    arc(x + rx, y + h - rx, rx, 90, points)
    arc(x + rx, y + rx, rx, 180, points)
    return points


def circle_outline(cx, cy, r):
    points = []
    for start in (0, 90, 180, 270):
        arc(cx, cy, r, start, points)
    return points


def read_shapes(path):
    """The shapes of the SVG as (outline in viewBox units, rgb), and the box."""
    root = ET.parse(path).getroot()
    box = [float(v) for v in root.get("viewBox").replace(",", " ").split()]
    shapes = []
    for node in root.iter():
        tag = node.tag.rsplit("}", 1)[-1]
        number = lambda name, default=None: float(node.get(name, default))
        if tag == "rect":
            outline = rect_outline(number("x", 0), number("y", 0), number("width"),
                                   number("height"), number("rx", 0))
        elif tag == "circle":
            outline = circle_outline(number("cx"), number("cy"), number("r"))
        elif tag == "polygon":
            values = [float(v) for v in node.get("points").replace(",", " ").split()]
            outline = list(zip(values[0::2], values[1::2]))
        else:
            continue
        shapes.append((outline, colour(node.get("fill"))))
    return shapes, box


def coverage(outline, size):
    """Fraction of each pixel inside the outline (even-odd), row by row."""
    cover = [[0.0] * size for _ in range(size)]
    edges = list(zip(outline, outline[1:] + outline[:1]))
    for row in range(size):
        line = cover[row]
        for sub in range(SUBROWS):
            y = row + (sub + 0.5) / SUBROWS
            crossings = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= y) != (y1 <= y):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                left, right = max(left, 0.0), min(right, float(size))
                for x in range(int(left), min(int(math.ceil(right)), size)):
                    line[x] += (min(right, x + 1.0) - max(left, float(x))) / SUBROWS
    return cover


def render(shapes, box, size):
    """Premultiplied RGBA floats, top row first."""
    scale_x, scale_y = size / box[2], size / box[3]
    image = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for outline, (r, g, b) in shapes:
        scaled = [((x - box[0]) * scale_x, (y - box[1]) * scale_y) for x, y in outline]
        cover = coverage(scaled, size)
        for row in range(size):
            pixels, amounts = image[row], cover[row]
            for x in range(size):
                a = min(amounts[x], 1.0)
                if a > 0.0:
                    pr, pg, pb, pa = pixels[x]
                    keep = 1.0 - a
                    pixels[x] = (r * a + pr * keep, g * a + pg * keep, b * a + pb * keep,
                                 a + pa * keep)
    return image


def to_bytes(image):
    """Straight (not premultiplied) 8-bit RGBA rows, top row first."""
    rows = []
    for pixels in image:
        row = bytearray()
        for r, g, b, a in pixels:
            if a <= 0.0:
                row += b"\0\0\0\0"
                continue
            row += bytes(min(255, int(round(v / a * 255))) for v in (r, g, b))
            row.append(min(255, int(round(a * 255))))
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(rows, size):
    """BITMAPINFOHEADER, BGRA rows bottom-up, then the AND mask (1 = transparent)."""
    mask_stride = ((size + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def ico(images):
    """images: (size, data) pairs. ICONDIR, one ICONDIRENTRY each, then the data."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        side = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def draw(source):
    shapes, box = read_shapes(source)
    images = []
    for size in SIZES:
        rows = to_bytes(render(shapes, box, size))
        images.append((size, png(rows, size) if size >= PNG_FROM else dib(rows, size)))
    return images


def comparable(data):
    """The ICO's images with each PNG reduced to its header and pixel rows."""
    count = struct.unpack_from("<HHH", data)[2]
    images = []
    for i in range(count):
        entry = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        image = data[entry[7]:entry[7] + entry[6]]
        if image.startswith(b"\x89PNG"):
            header, pixels, at = b"", b"", 8
            while at < len(image):
                length, kind = struct.unpack_from(">I4s", image, at)
                body = image[at + 8:at + 8 + length]
                if kind == b"IHDR":
                    header = body
                elif kind == b"IDAT":
                    pixels += body
                at += 12 + length
            image = header + zlib.decompress(pixels)
        images.append(entry[:6] + (image,))
    return images


def main(argv):
    check = len(argv) == 4 and argv[1] == "--check"
    if check:
        argv = argv[1:]
    if len(argv) != 3:
        sys.stderr.write("usage: make_icon.py [--check] SOURCE.svg OUTPUT.ico\n")
        return 2
    drawn = ico(draw(argv[1]))
    if check:
        with open(argv[2], "rb") as committed:
            if comparable(committed.read()) != comparable(drawn):
                sys.stderr.write(argv[2] + " is not what " + argv[1] + " draws\n")
                return 1
        return 0
    with open(argv[2], "wb") as output:
        output.write(drawn)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

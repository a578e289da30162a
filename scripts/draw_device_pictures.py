#!/usr/bin/env python3
"""Draws the shipped device and button pictures of the settings window as PNG line drawings.

Reads each device's DeviceUI.xml and writes, below the device folder, BMP/<View>/Device.png and
one Button<UIIndex>.png per row: the device drawing with that button filled in. Standard library
only (the drawing is supersampled and written with zlib).

    scripts/draw_device_pictures.py [INSTALL_ROOT]   (default: data/Applications)
"""
import math
import os
import plistlib
import struct
import sys
import zlib

W, H = 240, 180          # picture size
S = 3                    # supersampling factor
INK = (58, 63, 71)
PAPER = (255, 255, 255)
SOFT = (226, 230, 236)   # printed and inactive areas
ACCENT = (47, 125, 225)  # the button the picture is about
LINE = 2.0               # stroke width in picture pixels


class Canvas:
    def __init__(self):
        self.w, self.h = W * S, H * S
        self.px = bytearray(PAPER * (self.w * self.h))

    def copy(self):
        c = Canvas.__new__(Canvas)
        c.w, c.h, c.px = self.w, self.h, bytearray(self.px)
        return c

    def _span(self, sy, xa, xb, color):
        # fills the subpixels of row sy whose centres lie in [xa, xb] (picture units)
        a = max(0, math.ceil(xa * S - 0.5))
        b = min(self.w, math.floor(xb * S - 0.5) + 1)
        if b > a:
            i = (sy * self.w + a) * 3
            self.px[i:i + (b - a) * 3] = bytes(color) * (b - a)

    def _rows(self, y0, y1):
        for sy in range(max(0, math.ceil(y0 * S - 0.5)), min(self.h, math.floor(y1 * S - 0.5) + 1)):
            yield sy, (sy + 0.5) / S

    # Shapes are filled row by row; a stroke is the ring between a shape and the same shape
    # shrunk by the stroke width.
    def _round_rect_spans(self, x0, y0, x1, y1, r):
        r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        spans = {}
        for sy, y in self._rows(y0, y1):
            dy = max(y0 + r - y, y - (y1 - r), 0.0)
            inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0.0
            spans[sy] = (x0 + inset, x1 - inset)
        return spans

    def _ellipse_spans(self, cx, cy, rx, ry):
        spans = {}
        if rx <= 0 or ry <= 0:
            return spans
        for sy, y in self._rows(cy - ry, cy + ry):
            t = 1 - ((y - cy) / ry) ** 2
            if t >= 0:
                half = rx * math.sqrt(t)
                spans[sy] = (cx - half, cx + half)
        return spans

    def _paint(self, outer, inner, fill, stroke):
        if fill:
            for sy, (a, b) in outer.items():
                self._span(sy, a, b, fill)
        if stroke:
            for sy, (a, b) in outer.items():
                hole = inner.get(sy)
                if hole and hole[1] > hole[0]:
                    self._span(sy, a, min(b, hole[0] - 1e-9), stroke)
                    self._span(sy, max(a, hole[1] + 1e-9), b, stroke)
                else:
                    self._span(sy, a, b, stroke)

    def round_rect(self, x0, y0, x1, y1, r, fill=None, stroke=INK, width=LINE):
        outer = self._round_rect_spans(x0, y0, x1, y1, r)
        inner = self._round_rect_spans(x0 + width, y0 + width, x1 - width, y1 - width, max(0.0, r - width)) if stroke else {}
        self._paint(outer, inner, fill, stroke)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=INK, width=LINE):
        outer = self._ellipse_spans(cx, cy, rx, ry)
        inner = self._ellipse_spans(cx, cy, rx - width, ry - width) if stroke else {}
        self._paint(outer, inner, fill, stroke)

    def polygon(self, pts, color):
        # convex polygon
        ys = [p[1] for p in pts]
        n = len(pts)
        for sy, y in self._rows(min(ys), max(ys)):
            xs = []
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya <= y <= yb or yb <= y <= ya) and ya != yb:
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            if xs:
                self._span(sy, min(xs), max(xs), color)

    def triangle(self, pts, color):
        self.polygon(pts, color)

    def line(self, xa, ya, xb, yb, color=INK, width=LINE):
        length = math.hypot(xb - xa, yb - ya) or 1.0
        nx, ny = -(yb - ya) / length * width / 2, (xb - xa) / length * width / 2
        self.polygon([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)], color)
        for x, y in ((xa, ya), (xb, yb)):
            self.ellipse(x, y, width / 2, width / 2, fill=color, stroke=None)

    def arrow(self, x, y, up, color, size=7):
        d = -size if up else size
        self.triangle([(x - size, y), (x + size, y), (x, y + d)], color)

    def dots(self, x, y, count, active, color=INK):
        for i in range(count):
            cx = x + (i - (count - 1) / 2) * 10
            self.ellipse(cx, y, 3.5, 3.5, fill=color if i == active else PAPER, stroke=color, width=1.2)

    def png(self):
        rows = []
        n = S * S
        w = self.w
        for y in range(H):
            row = bytearray(b"\x00")
            for x in range(W):
                r = g = b = 0
                for sy in range(y * S, y * S + S):
                    base = (sy * w + x * S) * 3
                    for k in range(S):
                        i = base + k * 3
                        r += self.px[i]
                        g += self.px[i + 1]
                        b += self.px[i + 2]
                row += bytes((r // n, g // n, b // n))
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


# --- The pen: tip (1), lower and upper side button (2, 3) -------------------------------------

def pen_parts(c, highlight):
    ang = math.radians(-35)
    ux, uy = math.cos(ang), math.sin(ang)      # along the pen, tip to end
    nx, ny = -uy, ux                           # across the pen
    tx, ty = 40, 140                           # tip

    def at(s, t):
        return tx + ux * s + nx * t, ty + uy * s + ny * t

    def quad(points, color):
        c.polygon(points, color)

    body = [at(30, -11), at(190, -11), at(190, 11), at(30, 11)]
    quad(body, SOFT)
    quad([at(0, 0), at(30, -11), at(30, 11), at(0, 0)], ACCENT if highlight == 1 else SOFT)
    for (s0, t0), (s1, t1) in [((0, 0), (30, -11)), ((0, 0), (30, 11)), ((30, -11), (190, -11)),
                               ((30, 11), (190, 11)), ((190, -11), (190, 11)), ((30, -11), (30, 11))]:
        c.line(*at(s0, t0), *at(s1, t1))
    # side buttons on the upper edge of the barrel
    for index, (s0, s1) in ((2, (62, 80)), (3, (86, 104))):
        quad([at(s0, -11), at(s1, -11), at(s1, -17), at(s0, -17)], ACCENT if highlight == index else PAPER)
        for (a0, b0), (a1, b1) in [((s0, -11), (s0, -17)), ((s0, -17), (s1, -17)), ((s1, -17), (s1, -11))]:
            c.line(*at(a0, b0), *at(a1, b1))


def pen_picture(button, highlight):
    c = Canvas()
    pen_parts(c, highlight)
    return c


# --- The board: hard buttons (left column), soft-button bar (top of the surface), two strips ---

class Board:
    def __init__(self, soft_count, hard_count=8, strips=2, modes=3):
        self.soft_count, self.hard_count, self.strips, self.modes = soft_count, hard_count, strips, modes

    def draw(self, c, kind=None, index=None):
        c.round_rect(8, 14, 232, 166, 14, fill=PAPER)
        c.round_rect(78, 28, 220, 152, 4, fill=SOFT, stroke=INK, width=1.5)          # active surface
        for i in range(self.hard_count):                                               # hard buttons
            y = 30 + i * 15.5
            on = kind == "BoardHardButton" and index == i + 1
            c.round_rect(20, y, 38, y + 11, 3, fill=ACCENT if on else PAPER, width=1.5)
        bar_w = (216 - 82) / self.soft_count                                           # soft-button bar
        for i in range(self.soft_count):
            x = 82 + i * bar_w
            on = kind == "BoardSoftButton" and index == i + 1
            c.round_rect(x + 1.5, 32, x + bar_w - 1.5, 46, 2, fill=ACCENT if on else PAPER, width=1.2)
        strip_h = (150 - 30) / self.strips                                             # touch strips
        for s in range(self.strips):
            y0 = 30 + s * strip_h + 2
            y1 = y0 + strip_h - 16
            first = s * self.modes + 1
            on = kind in ("BoardTouchScrollUp", "BoardTouchScrollDown") and first <= index < first + self.modes
            c.round_rect(50, y0, 64, y1, 7, fill=ACCENT if on else PAPER, width=1.5)
            if on:
                c.arrow(57, (y0 + y1) / 2 + (4 if kind.endswith("Up") else -4), kind.endswith("Up"), PAPER, 5)
                c.dots(57, y1 + 7, self.modes, index - first, ACCENT)


def board_picture(board, kind, index):
    c = Canvas()
    board.draw(c, kind, index)
    return c


# --- The tablet mouse: left, middle (wheel), right, two side buttons; wheel up, down, tilt -----

def mouse_shell(c, body, split, side_x, wheel, left, right, sides, wheel_on):
    """A mouse seen from above: two main buttons split down the middle, a wheel between them
    and side buttons on the left; each given flag fills its part."""
    c.round_rect(*body, fill=PAPER, stroke=None)
    inside = c._round_rect_spans(body[0] + LINE, body[1] + LINE, body[2] - LINE, body[3] - LINE, body[4] - LINE)
    for sy, (a, b) in inside.items():
        if (sy + 0.5) / S < split:
            if left:
                c._span(sy, a, 119, ACCENT)
            if right:
                c._span(sy, 121, b, ACCENT)
    for on, y in sides:
        c.round_rect(side_x, y, side_x + 10, y + 16, 3, fill=ACCENT if on else PAPER, width=1.5)
    c.round_rect(*body)
    c.line(body[0] + 2, split, body[2] - 2, split)
    c.line(120, body[1], 120, wheel[0])
    c.line(120, wheel[1], 120, split)
    c.round_rect(112, wheel[0], 128, wheel[1], 8, fill=ACCENT if wheel_on else PAPER)


def tmouse_picture(kind, index):
    c = Canvas()
    on = lambda k, i: kind == k and index == i
    wheel = kind in ("TMouseVerticalScroll", "TMouseHorizontalScroll") or on("TMouseButton", 2)
    mouse_shell(c, (80, 14, 160, 168, 38), 80, 72, (30, 62), on("TMouseButton", 1), on("TMouseButton", 3),
                ((on("TMouseButton", 4), 96), (on("TMouseButton", 5), 118)), wheel)
    if kind == "TMouseVerticalScroll":
        c.arrow(120, 27, True, ACCENT if index == 1 else SOFT, 6)
        c.arrow(120, 65, False, ACCENT if index == 2 else SOFT, 6)
    if kind == "TMouseHorizontalScroll":
        c.triangle([(108, 39), (108, 53), (100, 46)], ACCENT)
        c.triangle([(132, 39), (132, 53), (140, 46)], ACCENT)
    return c


# --- The USB mouse: left, right, wheel click, back, forward, two top buttons, resolution button,
# wheel up and down ----------------------------------------------------------------------------

def mouse_picture(kind, index):
    c = Canvas()
    on = lambda k, i: kind == k and index == i
    wheel = kind in ("MouseVScrollUp", "MouseVScrollDown") or on("MouseButton", 3)
    mouse_shell(c, (78, 10, 162, 170, 40), 78, 70, (28, 60), on("MouseButton", 1), on("MouseButton", 2),
                ((on("MouseButton", 5), 82), (on("MouseButton", 4), 102)), wheel)
    if kind == "MouseVScrollUp":
        c.arrow(120, 24, True, ACCENT, 6)
    if kind == "MouseVScrollDown":
        c.arrow(120, 64, False, ACCENT, 6)
    for i, y in ((6, 86), (7, 102)):                                                    # top buttons
        c.round_rect(113, y, 127, y + 11, 3, fill=ACCENT if on("MouseButton", i) else PAPER, width=1.5)
    c.round_rect(108, 120, 132, 128, 4, fill=ACCENT if kind == "MouseDPIButton" else SOFT, width=1.5)
    return c


# --- The keyboard: three system keys and seven media keys above the typing keys ---------------

def keyboard_picture(kind, index):
    c = Canvas()
    c.round_rect(8, 36, 232, 150, 8, fill=PAPER)
    for i in range(3):
        x = 18 + i * 15
        on = kind == "KeyboardSystemButton" and index == i + 1
        c.round_rect(x, 46, x + 11, 56, 3, fill=ACCENT if on else PAPER, width=1.2)
    for i in range(7):
        x = 100 + i * 17
        on = kind == "KeyboardConsumerButton" and index == i + 1
        c.ellipse(x + 6, 51, 6, 6, fill=ACCENT if on else PAPER, width=1.2)
    for row in range(4):
        y = 66 + row * 19
        for col in range(13):
            x = 18 + row * 4 + col * 15.5
            if x + 12 > 224:
                break
            c.round_rect(x, y, x + 12, y + 14, 2, fill=SOFT, width=1.0)
    return c


def device_drawers(description):
    buttons = description.get("Buttons", [])
    soft = sum(1 for b in buttons if b.get("Type") == "BoardSoftButton")
    board = Board(soft_count=max(soft, 1))
    return {
        "BMP/Pen": (1, lambda b: pen_picture(b, b.get("Index") if b else None)),
        "BMP/Board": (101, lambda b: board_picture(board, b and b.get("Type"), b and b.get("Index"))),
        "BMP/TMouse": (201, lambda b: tmouse_picture(b and b.get("Type"), b and b.get("Index"))),
        "BMP/Mouse": (301, lambda b: mouse_picture(b and b.get("Type"), b and b.get("Index"))),
        "BMP/Keyboard": (401, lambda b: keyboard_picture(b and b.get("Type"), b and b.get("Index"))),
    }


def write(path, canvas):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(canvas.png())


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "Applications")
    database = os.path.join(root, "Tavrin", "Borvale", "Database")
    for name in sorted(os.listdir(database)):
        ui_path = os.path.join(database, name, "DeviceUI.xml")
        if not os.path.isfile(ui_path):
            continue
        with open(ui_path, "rb") as f:
            description = plistlib.load(f)
        for folder, (first, draw) in device_drawers(description).items():
            rows = [b for b in description.get("Buttons", []) if first <= b.get("UIIndex", -1) < first + 100]
            if not rows:
                continue
            out = os.path.join(database, name, folder)
            write(os.path.join(out, "Device.png"), draw(None))
            for b in rows:
                write(os.path.join(out, "Button%d.png" % b["UIIndex"]), draw(b))
            print(name, folder, len(rows), "buttons")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Reads a trace and the replay tool's JSON lines; prints a short account of what the user
did and what the system did, and draws the pointer path over the display layout as a PNG."""
import json
import struct
import sys
import zlib

EVENT_NAMES = {1: "left down", 2: "left up", 3: "right down", 4: "right up", 5: "move", 6: "drag",
               7: "right drag", 12: "modifiers", 14: "system key", 22: "scroll", 24: "proximity",
               25: "button down", 26: "button up"}


def read_trace(path):
    displays, actions, about = [], [], []
    for raw in open(path, encoding="utf-8"):
        if raw.startswith("# ") and not actions and not displays:
            about.append(raw[2:].rstrip())
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        tokens = line.split()
        if tokens[0] == "display":
            displays.append([float(v) for v in tokens[1:5]])
            continue
        try:
            float(tokens[0])
        except ValueError:
            continue
        actions.append((float(tokens[0]), " ".join(tokens[1:])))
    return displays or [[0, 0, 1920, 1080]], actions, about


def account(actions, effects):
    """Merges the user's actions and the system's effects by time."""
    lines = []
    for n, (t, what) in enumerate(actions):
        if n == 8 and len(actions) > 10:
            lines.append(f"  ... {len(actions) - 9} more user actions ...")
        if n < 8 or n == len(actions) - 1:
            lines.append(f"  {t:7.2f}s  user:   {what}")
    summary = {}
    for e in effects:
        kind = e["kind"]
        if kind == "event":
            key = "event " + EVENT_NAMES.get(e["type"], str(e["type"]))
        elif kind == "notify":
            key = "notify " + e["name"]
        elif kind == "key":
            key = "key events"
        else:
            key = kind
        summary[key] = summary.get(key, 0) + 1
    out = ["  system effects:"]
    for key in sorted(summary):
        out.append(f"    {summary[key]:4d} x {key}")
    for e in effects:
        if e["kind"] in ("open", "system", "media", "front", "overlay", "dpi", "panel", "save"):
            detail = {k: v for k, v in e.items() if k not in ("t", "kind")}
            out.append(f"    at {e['t']:.2f}s {e['kind']}: {json.dumps(detail)}")
    return lines + out


def png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def draw(path, displays, effects, size=640):
    left = min(d[0] for d in displays)
    top = min(d[1] for d in displays)
    right = max(d[0] + d[2] for d in displays)
    bottom = max(d[1] + d[3] for d in displays)
    scale = (size - 20) / max(right - left, bottom - top)
    width = int((right - left) * scale) + 20
    height = int((bottom - top) * scale) + 20
    pixels = bytearray([245, 245, 245] * width * height)

    def to_px(x, y):
        return int((x - left) * scale) + 10, int((y - top) * scale) + 10

    def plot(x, y, colour, r=0):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                px, py = x + dx, y + dy
                if 0 <= px < width and 0 <= py < height:
                    pixels[(py * width + px) * 3:(py * width + px) * 3 + 3] = bytes(colour)

    def line(a, b, colour, r=0):
        steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]), 1)
        for s in range(steps + 1):
            plot(a[0] + (b[0] - a[0]) * s // steps, a[1] + (b[1] - a[1]) * s // steps, colour, r)

    for i, d in enumerate(displays):
        x0, y0 = to_px(d[0], d[1])
        x1, y1 = to_px(d[0] + d[2], d[1] + d[3])
        colour = (60, 60, 60) if i == 0 else (120, 120, 120)
        line((x0, y0), (x1, y0), colour)
        line((x1, y0), (x1, y1), colour)
        line((x1, y1), (x0, y1), colour)
        line((x0, y1), (x0, y0), colour)
    last = None
    for e in effects:
        if e["kind"] != "event" or e["type"] not in (1, 2, 3, 4, 5, 6, 7):
            continue
        p = to_px(e["x"], e["y"])
        pen = e["subtype"] == 1
        colour = (200, 30, 30) if e["type"] in (6, 7) else ((30, 90, 200) if pen else (30, 160, 60))
        if last is not None:
            line(last, p, colour, 1 if e["type"] in (6, 7) else 0)
        plot(p[0], p[1], colour, 2 if e["type"] in (1, 2, 3, 4) else 1)
        last = p
    png(path, width, height, pixels)


def main():
    trace_path, effects_path, png_path = sys.argv[1:4]
    displays, actions, about = read_trace(trace_path)
    effects = [json.loads(l) for l in open(effects_path, encoding="utf-8") if l.strip()]
    print("\n".join("  " + a for a in about))
    print("\n".join(account(actions, effects)))
    draw(png_path, displays, effects)
    print(f"  picture: {png_path}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the shipped data: make_seeds.py DATA OUT."""
import glob
import os
import plistlib
import struct
import sys

data, out = sys.argv[1], sys.argv[2]
borvale = os.path.join(data, "Applications", "Tavrin", "Borvale")


def write(target, name, payload):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(payload)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def plist(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML)


# Documents: the first byte chooses the loader.
kinds = {"Pen": 0, "TMouse": 1, "Board": 2, "Mapping": 3, "Mouse": 4, "Keyboard": 5}
for path in sorted(glob.glob(os.path.join(borvale, "Database", "*", "User", "*.xml"))):
    kind = os.path.splitext(os.path.basename(path))[0]
    device = path.split(os.sep)[-3]
    if kind in kinds:
        write("documents", f"{kind}-{device}", bytes([kinds[kind]]) + read(path))
        # A small copy of the same document: its first profile only.
        doc = plistlib.loads(read(path))
        root = doc.get(kind, {})
        if isinstance(root.get("Profile"), list) and root["Profile"]:
            root["Profile"] = root["Profile"][:1]
            write("documents", f"{kind}-{device}-small", bytes([kinds[kind]]) + plist(doc))
write("documents", "FunctionSet", bytes([6]) + read(os.path.join(borvale, "Database", "FunctionSet.xml")))
write("documents", "SetUI", bytes([7]) + read(os.path.join(borvale, "Database", "SetUI.xml")))
write("documents", "DeviceList", bytes([8]) + read(os.path.join(borvale, "DeviceList.xml")))
for path in sorted(glob.glob(os.path.join(borvale, "String", "*.xml"))):
    write("documents", "String-" + os.path.basename(path), bytes([9]) + read(path))
write("documents", "Debug", bytes([10]) + read(os.path.join(borvale, "Debug.xml")))
write("documents", "UIInfo", bytes([10]) + read(os.path.join(data, "Resources", "UIInfo.xml")))

# Device descriptions of the settings window, whole and cut down to a few rows.
for path in sorted(glob.glob(os.path.join(borvale, "Database", "*", "DeviceUI.xml"))):
    device = path.split(os.sep)[-2]
    write("descriptions", device, read(path))
    doc = plistlib.loads(read(path))
    doc["Buttons"] = doc.get("Buttons", [])[:3]
    write("descriptions", device + "-small", plist(doc))

# Reports: the shipped traces' report lines as 9-byte steps (see ReportFuzzer.cpp).
report_kinds = {"pen": 0, "board": 1, "tmouse": 2, "command": 3}
for path in sorted(glob.glob(os.path.join(data, "traces", "*.trace"))):
    steps = bytearray()
    last = None
    tablets = {}
    for line in read(path).decode().splitlines():
        t = line.split()
        if len(t) < 3 or t[0].startswith("#"):
            continue
        try:
            time = float(t[0])
        except ValueError:
            continue
        if last is not None and time > last:
            steps += bytes([0xF0, min(255, int((time - last) / 0.05)), 0, 0, 0, 0, 0, 0, 0])
        last = time
        if t[1] == "front" and len(t) >= 3:
            steps += bytes([0xE0, 0 if "Sketch" in t[2] else 4, 0, 0, 0, 0, 0, 0, 0])
        if t[1] in report_kinds:
            tablet = tablets.setdefault(t[2], len(tablets) % 2)
            body = [int(h, 16) for h in t[3:10]] + [0] * 7
            steps += bytes([tablet | report_kinds[t[1]] << 2, 0] + body[:7])
    if steps:
        write("reports", os.path.basename(path), bytes(steps))

# Edited documents: each shipped device document, followed by the steps of a trace that
# uses its tablet (see EditedDocumentFuzzer.cpp).
report_seeds = {os.path.basename(p): read(os.path.join(out, "reports", os.path.basename(p)))
                for p in glob.glob(os.path.join(out, "reports", "*"))}
steps_for = {"Pen": "pen_absolute.trace", "Board": "touch_strip.trace", "TMouse": "tmouse.trace",
             "Mapping": "pen_relative.trace"}
for tablet, device in enumerate(["305397776", "305397792"]):
    for number, kind in enumerate(["Pen", "Board", "TMouse", "Mapping"]):
        path = os.path.join(borvale, "Database", device, "User", kind + ".xml")
        if not os.path.exists(path):
            continue
        doc = plistlib.loads(read(path))
        if isinstance(doc.get(kind, {}).get("Profile"), list):
            doc[kind]["Profile"] = doc[kind]["Profile"][:1]
        text = plist(doc)[:65535]
        steps = bytearray(report_seeds.get(steps_for[kind], b""))
        for at in range(0, len(steps) - 8, 9):
            if steps[at] < 0xD0:
                steps[at] = (steps[at] & ~1) | tablet
        head = bytes([number | tablet << 2, len(text) & 0xFF, len(text) >> 8])
        write("edited_documents", f"{kind}-{device}", head + text + bytes(steps))

# The agent's messages: the first byte chooses GetAllDevices (0) or SetDevice (1).
for name, info in {
    "all": (0, {}),
    "set-pen-board": (1, {"Device": 305397776}),
    "set-side-board": (1, {"Device": 305397792}),
    "set-text": (1, {"Device": "305397776"}),
    "set-unknown": (1, {"Device": 1}),
    "set-array": (1, {"Device": [305397776]}),
}.items():
    write("agent_notifications", name, bytes([info[0]]) + plist(info[1]))

# The function manager's messages: every function bound in the shipped documents.
functions = set()


def collect(value):
    if isinstance(value, dict):
        f = value.get("Function")
        if isinstance(f, dict) and all(isinstance(f.get(k, ""), str) for k in ("Group", "Name", "Param1", "Param2")):
            functions.add(tuple(f.get(k, "") for k in ("Group", "Name", "Param1", "Param2")))
        for v in value.values():
            collect(v)
    elif isinstance(value, list):
        for v in value:
            collect(v)


for path in glob.glob(os.path.join(borvale, "Database", "*", "User", "*.xml")):
    collect(plistlib.loads(read(path)))
functions.add(("Browser", "SmartSearch", "English,Google,False", ""))
functions.add(("Browser", "SmartSearch", "English,Finder,True", ""))
functions.add(("Mouse", "ShowDPI", "800", ""))
for i, (group, name, p1, p2) in enumerate(sorted(functions)):
    info = {"Function": {"Group": group, "Name": name, "Param1": p1, "Param2": p2}, "Text": "pen tablet"}
    write("actionhost_notifications", f"func-{i}", bytes([0]) + plist(info))
write("actionhost_notifications", "language", bytes([1]) + plist({}))
write("actionhost_notifications", "set", bytes([2]) + plist({}))

# Plain property lists: every shipped document as it is.
for path in sorted(glob.glob(os.path.join(borvale, "**", "*.xml"), recursive=True)):
    write("simple_plist", os.path.relpath(path, borvale).replace(os.sep, "-"), read(path))

# Traces as they are shipped.
for path in sorted(glob.glob(os.path.join(data, "traces", "*.trace"))):
    write("trace", os.path.basename(path), read(path))

# Kernel tablet frames: nine axis ranges (min, max, resolution as 32-bit integers), a flag byte,
# then 8-byte steps; one seed of sensible ranges and a few empty steps.
axes = b"".join(struct.pack("<iii", 0, 0x7FFF, 100) for _ in range(9))
write("evdev_frames", "ranges", axes + bytes([0]) + bytes(8 * 4))


# A step: flags (bit 0 pad node, bit 1 clear the output first), type index (0 SYN, 1 KEY,
# 2 ABS, 3 MSC, 4 REL), the code, the value.
def step(type_index, code, value, flags=0):
    return struct.pack("<BBHi", flags, type_index, code, value)


SYN, KEY, ABS, REL = 0, 1, 2, 4
BTN_TOOL_PEN, BTN_TOOL_MOUSE, BTN_TOOL_LENS, BTN_LEFT, BTN_RIGHT = 0x140, 0x146, 0x147, 0x110, 0x111
ABS_X, ABS_WHEEL, ABS_THROTTLE, REL_WHEEL, REL_HWHEEL = 0x00, 0x08, 0x06, 0x08, 0x06
SYN_DROPPED = 3
# The puck comes near, clicks, scrolls both ways, the pen takes over, the lens comes and goes.
puck = [step(KEY, BTN_TOOL_MOUSE, 1), step(ABS, ABS_X, 500), step(SYN, 0, 0),
        step(KEY, BTN_LEFT, 1), step(REL, REL_WHEEL, 3), step(REL, REL_HWHEEL, -2), step(SYN, 0, 0),
        step(ABS, ABS_WHEEL, 10), step(SYN, 0, 0), step(ABS, ABS_WHEEL, 4), step(ABS, ABS_THROTTLE, 9),
        step(SYN, 0, 0), step(REL, REL_WHEEL, 1), step(SYN, SYN_DROPPED, 0), step(SYN, 0, 0),
        step(KEY, BTN_TOOL_PEN, 1), step(SYN, 0, 0, flags=2), step(KEY, BTN_TOOL_LENS, 1),
        step(KEY, BTN_RIGHT, 1), step(SYN, 0, 0), step(KEY, BTN_TOOL_LENS, 0), step(SYN, 0, 0)]
write("evdev_frames", "puck", axes + bytes([0]) + b"".join(puck))

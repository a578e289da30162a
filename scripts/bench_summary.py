#!/usr/bin/env python3
"""Summary of Google Benchmark JSON results: medians of CPU time per benchmark, the ratio of
each report path to the floor measured in the same program, counters, and the targets."""
import json
import sys

TARGET_RATIO = 5.0       # a pen report at most this many floors
TARGET_REPORT_NS = 300   # any report path
TARGET_LOAD_MS = 2.0     # a 30-profile Pen.xml
TARGET_REAL_RATIO = 2.0  # the whole real path against its read-and-write floor


def show(value_ns):
    for unit, scale in (("ms", 1e6), ("us", 1e3)):
        if value_ns >= 10 * scale:
            return f"{value_ns / scale:10.1f}{unit}"
    return f"{value_ns:10.1f}ns"


def ns(row):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[row.get("time_unit", "ns")]
    return row["cpu_time"] * scale, row["real_time"] * scale


def main(paths):
    misses, met, info = [], [], []
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        medians = [b for b in data["benchmarks"] if b.get("aggregate_name") == "median"]
        # In the order the program declares them, whatever order they ran in.
        medians.sort(key=lambda b: (b.get("family_index", 0), b.get("per_family_instance_index", 0)))
        if not medians:
            continue
        floor = next((ns(b)[0] for b in medians if "Floor" in b["run_name"]), None)
        # A path with a floor of its own (the same arguments) is measured against that one.
        floors = {b["run_name"]: ns(b)[0] for b in medians if "Floor" in b["run_name"]}
        with_calls = any("syscalls" in b for b in medians)
        print(f"\n{path.rsplit('/', 1)[-1].replace('.json', '')}")
        print(f"  {'benchmark':58} {'cpu median':>12} {'wall median':>12} {'x floor':>8} {'allocs':>7} {'events':>7}"
              + (f" {'syscalls':>8}" if with_calls else ""))
        for b in medians:
            name = b["run_name"]
            cpu, wall = ns(b)
            floor = floors.get(name.replace("Path", "Floor"), floor)
            ratio = f"{cpu / floor:8.2f}" if floor and "Floor" not in name else " " * 8
            allocs = b.get("allocs")
            events = b.get("events")
            extra = ""
            if "reports_per_second" in b:
                extra = f"  {b['reports_per_second']:,.0f} reports/s"
            fmt = lambda v: f"{v:7.2f}" if v is not None else " " * 7
            calls = f" {fmt(b.get('syscalls')):>8}" if with_calls else ""
            label = f"  ({b['label']})" if b.get("label") else ""
            print(f"  {name:58} {show(cpu)} {show(wall)} {ratio} {fmt(allocs)} {fmt(events)}{calls}{extra}{label}")
            if "Floor" in name:
                continue
            if allocs is not None:
                (misses if allocs > 0 else met).append(f"{name}: {allocs:.2f} allocations per report")
            # The pen targets are for a pen in use (hovering, drawing); a tip change on every
            # report is the worst case, shown for information.
            if "stroke:2" in name:
                info.append(f"{name}: {cpu:.0f} ns per report, {cpu / floor:.1f} floors (a tip change on every report)")
                continue
            if name.startswith(("BM_PenPath", "BM_Board", "BM_TMouse")):
                ok = cpu < TARGET_REPORT_NS
                (met if ok else misses).append(f"{name}: {cpu:.0f} ns per report (target under {TARGET_REPORT_NS} ns)")
            if name.startswith("BM_PenPath") and floor:
                ok = cpu / floor <= TARGET_RATIO
                (met if ok else misses).append(f"{name}: {cpu / floor:.1f} floors (target at most {TARGET_RATIO:g})")
            if name.startswith("BM_RealPath") and floor:
                ok = cpu / floor <= TARGET_REAL_RATIO
                (met if ok else misses).append(
                    f"{name} ({b.get('label', '')}): {cpu / floor:.2f} floors, {b.get('syscalls', 0):.1f} system calls "
                    f"per report (goal at most {TARGET_REAL_RATIO:g} floors)")
            if name.startswith("BM_Load/Pen.xml_30"):
                ok = cpu / 1e6 < TARGET_LOAD_MS
                (met if ok else misses).append(f"{name}: {cpu / 1e6:.2f} ms (target under {TARGET_LOAD_MS:g} ms)")
    print("\nTargets (medians of CPU time):")
    for m in met:
        print("  met:   ", m)
    for m in misses:
        print("  missed:", m)
    for m in info:
        print("  worst case:", m)


if __name__ == "__main__":
    main(sys.argv[1:])

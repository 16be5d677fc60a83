#!/usr/bin/env python3
"""Groups the call stacks a benchmark prints under BRIMHOLD_ALLOC_TRACE and names their frames.

    BRIMHOLD_ALLOC_TRACE=200 build/bench/battle_step 2>trace.txt >/dev/null
    tools/alloc_trace/summarise.py trace.txt [--frames 12]

Prints each distinct stack once, most frequent first, with its count, frames resolved by addr2line
(program frames only; library frames are shown as printed).
"""
import argparse
import collections
import re
import subprocess
import sys

FRAME = re.compile(r"^(?P<obj>[^(\s]+)\((?P<sym>[^)]*)\)\[(?P<addr>0x[0-9a-f]+)\]")


def read_stacks(path):
    stacks, current = [], None
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("--- allocation"):
                if current:
                    stacks.append(tuple(current))
                current = []
            elif current is not None:
                m = FRAME.match(line.strip())
                if m:
                    current.append((m["obj"], m["sym"]))
                elif current:
                    stacks.append(tuple(current))
                    current = None
    if current:
        stacks.append(tuple(current))
    return stacks


def resolve(obj, offsets):
    if not offsets:
        return {}
    out = subprocess.run(["addr2line", "-C", "-f", "-i", "-p", "-e", obj] + offsets,
                         capture_output=True, text=True).stdout
    # One line per address (inlined frames follow on " (inlined by)" lines).
    names, lines = {}, out.splitlines()
    i = 0
    for off in offsets:
        if i >= len(lines):
            break
        chunk = [lines[i]]
        i += 1
        while i < len(lines) and lines[i].lstrip().startswith("(inlined by)"):
            chunk.append(lines[i].strip())
            i += 1
        names[off] = chunk
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("trace")
    ap.add_argument("--frames", type=int, default=12)
    args = ap.parse_args()
    stacks = read_stacks(args.trace)
    counts = collections.Counter(s[: args.frames + 1] for s in stacks)
    offsets = collections.defaultdict(set)
    for stack in counts:
        for obj, sym in stack:
            if sym.startswith("+"):
                offsets[obj].add(sym[1:])
    names = {obj: resolve(obj, sorted(offs)) for obj, offs in offsets.items()}
    print(f"{len(stacks)} allocations, {len(counts)} distinct stacks")
    for stack, n in counts.most_common():
        print(f"\n== {n} x")
        for obj, sym in stack[1:]:  # the first frame is operator new itself
            if sym.startswith("+") and sym[1:] in names.get(obj, {}):
                for part in names[obj][sym[1:]]:
                    print("   ", re.sub(r" at /[^ ]*/", " at ", part))
            else:
                print("   ", obj.split("/")[-1], sym)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that every include runs one way.

Run from anywhere:  python3 scripts/check_includes.py  (the tests run it too)

Reads the quoted includes ("folder/file.h") of every source file and reports
  - folders that include each other, directly or round a longer loop;
  - files that include each other, directly or round a longer loop;
  - modules (a header with its source file: x.h and x.cpp are "x") that
    include each other.
Exits 1 when folders, files or modules include each other, 0 otherwise;
the folder order is printed when there is no folder loop.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {".git", "build", ".ci"}
SOURCE = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources():
    for top, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if d not in SKIP and not d.startswith("build"))
        for f in sorted(files):
            if f.endswith(SOURCE):
                yield os.path.relpath(os.path.join(top, f), ROOT)


def resolve(src, name):
    # The project includes by path from the top folder; tests also from tests/.
    for base in ("", os.path.dirname(src), "tests"):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(ROOT, path)):
            return path
    return None


def loops(graph):
    """Strongly connected groups of more than one node (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    files = defaultdict(set)
    modules = defaultdict(set)
    folders = defaultdict(set)
    for src in sources():
        with open(os.path.join(ROOT, src), encoding="latin-1") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            target = resolve(src, name)
            if target is None or target == src:
                continue
            files[src].add(target)
            unit, other = os.path.splitext(src)[0], os.path.splitext(target)[0]
            if unit != other:
                modules[unit].add(other)
            a, b = os.path.dirname(src), os.path.dirname(target)
            if a != b:
                folders[a].add(b)
            folders.setdefault(b, set())

    bad = 0
    for group in loops(folders):
        bad += 1
        print("folders include each other: " + ", ".join(group))
        for a in group:
            for b in sorted(folders[a] & set(group)):
                users = sorted(s for s in files if os.path.dirname(s) == a
                               and any(os.path.dirname(t) == b for t in files[s]))
                print(f"  {a} -> {b}: {', '.join(users)}")
    for group in loops(files):
        bad += 1
        print("files include each other: " + ", ".join(group))
    if not bad:
        # Folders in an order where each includes only folders listed before it.
        order, done = [], set()
        while len(done) < len(folders):
            ready = sorted(f for f in folders if f not in done and folders[f] <= done)
            order += ready
            done |= set(ready)
        print(f"folders: no loop ({len(folders)} folders, each on those before it)")
        for f in order:
            deps = sorted(folders[f])
            print(f"  {f or '.'}: {', '.join(deps) if deps else '-'}")
        print(f"files: no loop ({len(files)} files with includes)")

    pairs = sorted((a, b) for a in modules for b in modules[a] if a < b and a in modules.get(b, ()))
    print(f"modules (x.h with x.cpp) that include each other: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}")
    return 1 if bad or pairs else 0


if __name__ == "__main__":
    sys.exit(main())

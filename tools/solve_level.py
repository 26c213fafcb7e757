#!/usr/bin/env python3
"""Finds a winning line of merges for a level file and prints it as a sim script.

Usage: tools/solve_level.py assets/levels/level01.json [--check]

Cells, neighbours and the rules follow the game: a path joins every cell of the current id
through side (or, on tight boards, diagonal) neighbours; its last cell takes the next id and must
touch a cell of that id, unless the id was the highest.
"""
import json
import math
import sys

# The game's neighbour threshold (LevelBoard::kNeighbourThreshold); a test checks they agree.
THRESHOLD = 2.504163


def load(path):
    with open(path) as f:
        doc = json.load(f)
    rows = [r.split() for r in doc["board"]]
    spacing = doc.get("spacing", 2.0)
    cells = {}
    for r, row in enumerate(rows):
        for c, tok in enumerate(row):
            if tok in (".", "x"):
                continue
            cells[(r, c)] = int(tok)
    return cells, spacing, len(rows), len(rows[0])


def neighbours(cells, spacing):
    out = {}
    for a in cells:
        out[a] = [b for b in cells if b != a and math.dist(a, b) * spacing < THRESHOLD]
    return out


def paths(group, near, start=None):
    """Every order that visits each cell of the group once, stepping between neighbours."""
    group = set(group)

    def walk(path, left):
        if not left:
            yield list(path)
            return
        for n in near[path[-1]]:
            if n in left:
                path.append(n)
                left.remove(n)
                yield from walk(path, left)
                left.add(n)
                path.pop()

    for s in sorted(group) if start is None else [start]:
        yield from walk([s], group - {s})


def solve(cells, near, highest, k=1, ids=None, off=frozenset()):
    ids = dict(cells) if ids is None else ids
    group = [p for p, i in ids.items() if i == k and p not in off]
    for path in paths(group, near):
        end = path[-1]
        if k == highest:
            return [path]
        if not any(ids[n] == k + 1 and n not in off for n in near[end]):
            continue
        nids = dict(ids)
        nids[end] = k + 1
        rest = solve(cells, near, highest, k + 1, nids, off | frozenset(path[:-1]))
        if rest is not None:
            return [path] + rest
    return None


def main():
    cells, spacing, _, _ = load(sys.argv[1])
    near = neighbours(cells, spacing)
    highest = max(cells.values())
    solution = solve(cells, near, highest)
    if solution is None:
        print(f"{sys.argv[1]}: no winning line", file=sys.stderr)
        return 1
    if "--check" in sys.argv:
        print(f"{sys.argv[1]}: {len(solution)} merges, longest path {max(len(p) for p in solution)}")
        return 0
    print(json.dumps({"wait": 1.5}))
    for path in solution:
        print(json.dumps({"drag": [list(p) for p in path]}))
        print(json.dumps({"release": True}))
        print(json.dumps({"wait": 0.5 * len(path) + 0.5}))
    print(json.dumps({"dump": True}))
    return 0


if __name__ == "__main__":
    sys.exit(main())

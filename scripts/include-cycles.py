#!/usr/bin/env python3
"""Fails when the client's includes go round in a circle.

A header and its sources are one unit: `games/caches/PreloadAppDialog` stands for its .h and its
.cpp, and it reaches whatever either of them includes. Units of one folder are one subject and may
know each other, as a wizard and its pages do; a circle that passes through two folders is an
error. So is a header that, through others, includes itself.

    scripts/include-cycles.py [folder...]    # TovekUI by default
    scripts/include-cycles.py --count folder...    # prints each tree's number of circles
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def strongly_connected(graph):
    """The groups of nodes that reach each other, of two or more nodes, by Tarjan's method."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            for successor in successors:
                if successor not in graph:
                    continue
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(graph[successor]))))
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            else:
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == node:
                            break
                    if len(group) > 1:
                        groups.append(sorted(group))
    return groups


def find_cycles(root, folder):
    """Every circle of the tree: of headers, and of units through two folders."""
    units = defaultdict(set)
    headers = defaultdict(set)
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(root).as_posix()
        included = [i for i in INCLUDE.findall(path.read_text()) if i.startswith(folder + "/")]
        unit = name.rsplit(".", 1)[0]
        units[unit].update(i.rsplit(".", 1)[0] for i in included)
        units[unit].discard(unit)
        if path.suffix == ".h":
            headers[name].update(included)

    faults = [", ".join(group) for group in strongly_connected(headers)]
    for group in strongly_connected(units):
        if len({unit.rsplit("/", 1)[0] for unit in group}) > 1:
            faults.append(", ".join(group))
    return faults


def main():
    root = Path(__file__).resolve().parent.parent
    arguments = sys.argv[1:]
    count = bool(arguments) and arguments[0] == "--count"
    folders = [folder.rstrip("/") for folder in arguments[count:]] or ["TovekUI"]
    found = False
    for folder in folders:
        faults = find_cycles(root, folder)
        found = found or bool(faults)
        if count:
            print(f"{folder}: {len(faults)}")
            continue
        for fault in faults:
            print(f"include cycle: {fault}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

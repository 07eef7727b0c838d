#!/usr/bin/env python3
"""Fails when a core library needs a symbol that only a layer above it defines.

Usage: check_layer_links.py LIB... (the layers' static libraries, bottom first)

The static libraries link in one go at the end, so a call that points up a layer
(through a forward declaration, say) would link silently; this finds it.
"""
import os
import subprocess
import sys


def symbols(lib):
    """(defined, undefined) mangled names of one static library."""
    out = subprocess.run([os.environ.get("NM") or "nm", "-P", lib], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            undefined.add(name)
        elif kind not in ("w", "v"):
            defined.add(name)
    return defined, undefined


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def main(libs):
    if len(libs) < 2:
        sys.exit("check_layer_links.py: give the layers' libraries, bottom first")
    layers = [symbols(lib) for lib in libs]
    failures = []
    for i, lib in enumerate(libs):
        below = set().union(*(defined for defined, _ in layers[: i + 1]))
        for j in range(i + 1, len(libs)):
            wanted = sorted((layers[i][1] - below) & layers[j][0])
            for name, plain in zip(wanted, demangle(wanted)):
                failures.append(f"  {lib} needs {plain}, defined only in {libs[j]}")
    if failures:
        print("A layer calls up into a higher one:\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

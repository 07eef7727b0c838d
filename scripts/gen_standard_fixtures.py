#!/usr/bin/env python3
"""Writes the standard fixture tables for league sizes 10..24 as C++ data.

Run once; the output was pasted into competitions/StandardFixtures.cpp. Each table is
a double round robin: the first half meets every pair once, the second half is the
first with home and away swapped (for sizes 10 and 23 the second half starts one
matchday later in the first half's order). Rows hold size/2 pairs of 1-based team
numbers and, for odd sizes, a trailing 0.
"""

# Fixed first matchdays of some sizes: (home, away) pairs, 1-based.
FIRST_ROWS = {
    10: [(7, 9), (3, 2), (10, 4), (6, 8), (5, 1)],
    18: [(18, 12), (6, 9), (5, 4), (3, 14), (10, 16), (11, 13), (1, 7), (8, 2), (15, 17)],
    24: [(24, 1)] + [(k, k + 1) for k in range(2, 23, 2)],
}
ROTATED_SECOND_HALF = {10, 23}


def first_half(n):
    """Rounds of a single round robin of n (even) teams, 0-based, as lists of pairs."""
    fixed = n - 1
    rounds = []
    for r in range(n - 1):
        pairs = [(fixed, r) if r % 2 else (r, fixed)]
        for k in range(1, n // 2):
            a = (r + k) % (n - 1)
            b = (r - k) % (n - 1)
            pairs.append((a, b) if k % 2 else (b, a))
        rounds.append(pairs)
    return rounds


def table(size):
    n = size + (size & 1)
    rounds = first_half(n)
    if size & 1:
        # The highest number is nobody: whoever meets it rests.
        rounds = [[p for p in pairs if n - 1 not in p] for pairs in rounds]
    perm = list(range(1, n + 1))
    if size in FIRST_ROWS:
        perm = [0] * n
        for (h, a), (qh, qa) in zip(rounds[0], FIRST_ROWS[size]):
            perm[h], perm[a] = qh, qa
        assert sorted(perm) == list(range(1, n + 1)), size
    first = [[(perm[h], perm[a]) for h, a in pairs] for pairs in rounds]
    m = len(first)
    if size in ROTATED_SECOND_HALF:
        second = [[(a, h) for h, a in first[(k + 1) % m]] for k in range(m)]
    else:
        second = [[(a, h) for h, a in pairs] for pairs in first]
    rows = []
    for pairs in first + second:
        row = [x for p in pairs for x in p]
        if size & 1:
            row.append(0)
        assert len(row) == size
        rows.append(row)
    return rows


def main():
    for size in range(10, 25):
        rows = table(size)
        print(f"const uint8_t kSize{size}[{len(rows)}][{size}] = {{")
        for row in rows:
            print("    {" + ", ".join(str(x) for x in row) + "},")
        print("};")


if __name__ == "__main__":
    main()

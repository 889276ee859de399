#!/usr/bin/env python3
"""Expands the grouped key list of the translation table into one key a line.

Input: a text holding lines of the form
    - prefix_ (N): key, key, stem_p1 to p13, ...
    - keys without a prefix (N): Key, Key, ...
"stem_p1 to p13" stands for stem_p1 ... stem_p13. Each group's count is
checked against the number of keys it expands to.

Usage: expand_keys.py GROUPED_LIST_FILE > tests/core/i18n/translation_keys.txt
"""
import re
import sys

GROUP = re.compile(r"^- (\S+_|keys without a prefix) \(([\d,]+)\): (.*?)\.?$")
RANGE = re.compile(r"^(.*?)(\d+) to [A-Za-z_]*?(\d+)$")


def expand(item):
    m = RANGE.match(item)
    if not m:
        return [item]
    stem, first, last = m.group(1), int(m.group(2)), int(m.group(3))
    return [f"{stem}{i}" for i in range(first, last + 1)]


def main(path):
    keys = []
    seen = set()
    for line in open(path, encoding="utf-8"):
        m = GROUP.match(line.strip())
        if not m:
            continue
        prefix = "" if m.group(1) == "keys without a prefix" else m.group(1)
        count = int(m.group(2).replace(",", ""))
        group = []
        for item in m.group(3).split(", "):
            group.extend(prefix + k for k in expand(item.strip()))
        if len(group) != count:
            sys.exit(f"group {prefix or '(none)'}: {len(group)} keys, expected {count}")
        for k in group:
            if k in seen:
                sys.exit(f"duplicate key {k}")
            seen.add(k)
            keys.append(k)
    print("\n".join(keys))
    print(f"{len(keys)} keys", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1])

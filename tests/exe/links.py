#!/usr/bin/env python3
"""Every link of the Markdown files under ROOT resolves inside ROOT: a file that is there and,
for "#anchor", a heading of that file (GitHub's anchors). Absolute URLs are left alone.
usage: links.py ROOT"""
import os
import re
import sys

root = os.path.realpath(sys.argv[1])
link = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")


def anchors(path):
    found = set()
    in_code = False
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            in_code = not in_code
        if in_code or not line.startswith("#"):
            continue
        heading = line.lstrip("#").strip().lower()
        slug = re.sub(r"[^\w\- ]", "", heading).replace(" ", "-")
        found.add(slug)
    return found


checked = bad = 0
for folder, _, names in os.walk(root):
    for name in sorted(names):
        if not name.endswith(".md"):
            continue
        path = os.path.join(folder, name)
        text = open(path, encoding="utf-8").read()
        # Code is not prose: links in code spans and blocks are not links.
        text = re.sub(r"```.*?```", "", text, flags=re.S)
        text = re.sub(r"`[^`]*`", "", text)
        for target in link.findall(text):
            if re.match(r"[a-z]+:", target):
                continue
            checked += 1
            file, _, anchor = target.partition("#")
            resolved = os.path.realpath(os.path.join(folder, file)) if file else path
            where = os.path.relpath(path, root)
            if not (resolved == root or resolved.startswith(root + os.sep)) or not os.path.exists(resolved):
                print(f"FAIL: {where}: {target} is not in the archive")
                bad += 1
            elif anchor and (not resolved.endswith(".md") or anchor not in anchors(resolved)):
                print(f"FAIL: {where}: {target}: no such heading")
                bad += 1
print(f"{'ok' if bad == 0 else 'FAIL'}: {checked} links checked, {bad} broken")
sys.exit(1 if bad or checked == 0 else 0)

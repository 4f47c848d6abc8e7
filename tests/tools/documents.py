#!/usr/bin/env python3
"""Checks the repository's documents as a reader follows them.

    documents.py links <source folder>
        every relative link of every Markdown file (outside build folders and
        the repository) leads to a file or folder of the tree, and a link to
        `#heading` to a heading of that file;
    documents.py front-page <source folder>
        README.md is a front page: at most 250 lines, and it gives the two
        commands, tools/demo.sh and tools/test.sh, each as a command line of
        its own, the second the one .ci/run runs.

Exits 1 naming each fault, 0 when there is none.
"""
import os
import re
import sys

FRONT_PAGE_LINES = 250

INLINE_LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def markdown_files(root):
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        # Build folders (build/, build-*/) and the repository hold no documents
        # of the tree.
        folders[:] = sorted(f for f in folders
                            if not (relative == "." and (f.startswith("build") or f.startswith(".")))
                            and f != ".git")
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def prose_lines(text):
    """The lines outside fenced and indented code, code spans blanked out."""
    fenced = False
    previous_blank = True
    indented = False
    for number, line in enumerate(text.split("\n"), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if fenced:
            continue
        blank = line.strip() == ""
        # An indented block starts after a blank line; list items' own
        # continuation lines are indented less than four columns here.
        if line.startswith("    ") and (previous_blank or indented):
            indented = True
            previous_blank = blank
            continue
        if not blank:
            indented = False
        previous_blank = blank
        yield number, CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)


def slug(heading):
    """The anchor a Markdown renderer gives a heading: lower case, the
    punctuation but hyphens and underscores dropped, blanks as hyphens."""
    text = heading.strip().lower().replace("`", "")
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path):
    seen = {}
    found = set()
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if FENCE.match(line):
                fenced = not fenced
                continue
            m = None if fenced else re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
            if not m:
                continue
            base = slug(m.group(1))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else "%s-%d" % (base, count))
    return found


def check_links(root):
    faults = []
    for path in markdown_files(root):
        shown = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for number, line in prose_lines(text):
            for m in INLINE_LINK.finditer(line):
                target = m.group(1)
                where = "%s:%d: %s" % (shown, number, target)
                if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
                    continue  # an address of its own (https:, mailto:)
                if not target:
                    faults.append(where + ": an empty link")
                    continue
                file_part, _, fragment = target.partition("#")
                if file_part.startswith("/"):
                    faults.append(where + ": not relative to the document")
                    continue
                resolved = os.path.normpath(os.path.join(os.path.dirname(path), file_part)) \
                    if file_part else path
                if os.path.relpath(resolved, root).startswith(".."):
                    faults.append(where + ": outside the source tree")
                elif not os.path.exists(resolved):
                    faults.append(where + ": no such file")
                elif fragment:
                    if not resolved.endswith(".md") or os.path.isdir(resolved):
                        faults.append(where + ": a heading of a file that is no document")
                    elif fragment not in anchors(resolved):
                        faults.append(where + ": no such heading in " +
                                      os.path.relpath(resolved, root))
    return faults


def check_front_page(root):
    faults = []
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    if len(lines) > FRONT_PAGE_LINES:
        faults.append("README.md has %d lines, more than the front page's %d: the reference "
                      "goes into docs/ or CONTRIBUTING.md" % (len(lines), FRONT_PAGE_LINES))
    commands = {line.strip() for line in lines if line.startswith("    ")}
    for command in ("tools/demo.sh", "tools/test.sh"):
        if command not in commands:
            faults.append("README.md gives no command line " + command)
    with open(os.path.join(root, ".ci", "run"), encoding="utf-8") as f:
        ci = f.read()
    if not re.search(r"^[^#\n]*\btools/test\.sh\s*$", ci, re.M):
        faults.append(".ci/run does not run the README's test command tools/test.sh")
    return faults


def main(argv):
    if len(argv) != 3 or argv[1] not in ("links", "front-page"):
        sys.stderr.write("usage: documents.py links|front-page <source folder>\n")
        return 2
    root = os.path.abspath(argv[2])
    faults = check_links(root) if argv[1] == "links" else check_front_page(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

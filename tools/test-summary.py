#!/usr/bin/env python3
"""The test command's closing words on one half of the suite.

    test-summary.py HALF STEP STATUS RESULTS OUTPUTS [LOGS]

HALF     the half's name, as the verdict line starts
STEP     the step that failed (configure, build, test, clean, end), or "-"
STATUS   that step's exit status (0 when none failed)
RESULTS  CTest's JUnit file (--output-junit); it need not exist
OUTPUTS  folder for the outputs of the failed tests, one file each; the
         files of an earlier run there are removed
LOGS     folder of the Wine hiccup logs (one line per hiccup), if any

Prints the verdict, each failed test with the file that holds its output,
the skipped tests grouped by their reason, and the hiccup counts, in lines
that fit the terminal's width where names allow. Exits 0.
"""

import os
import re
import shutil
import signal
import sys
import textwrap
import xml.etree.ElementTree as ElementTree

# The hiccup logs the Wine half writes beside its build, and what a line of
# each stands for.
HICCUP_LOGS = (
    ("start-retries.log", "start retries"),
    ("threadless.log", "thread-less processes"),
    ("lost-starts.log", "lost starts"),
)

STEP_WORDS = {
    "configure": "configuring failed",
    "build": "the build failed",
    "test": "CTest failed",
    "clean": "the tests left files behind in the Wine prefix",
    "end": "processes of the Wine prefix could not be ended",
}


def status_words(status):
    """An exit status as a person reads it: a signal's name where a shell
    reports a process ended by a signal (128 + its number)."""
    if 128 < status < 128 + 65:
        try:
            name = signal.Signals(status - 128).name
        except ValueError:
            name = "signal %d" % (status - 128)
        return "status %d: ended by %s" % (status, name)
    return "status %d" % status


def read_results(path):
    """The tests of a JUnit file as (name, kind, output) tuples, kind being
    'passed', 'failed' or 'skipped'; None when the file cannot be read. A
    test CTest could not start counts as failed, its output saying why."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    tests = []
    for case in root.iter("testcase"):
        name = case.get("name", "?")
        status = case.get("status", "")
        out = case.findtext("system-out") or ""
        skipped = case.find("skipped")
        if status == "fail" or case.find("failure") is not None:
            kind = "failed"
        elif skipped is not None and skipped.get("message") == "SKIP_REGULAR_EXPRESSION_MATCHED":
            kind = "skipped"
        elif status == "disabled":
            kind = "skipped"
            out = out or "disabled"
        elif status == "notrun":
            kind = "failed"
            if skipped is not None and skipped.get("message") and not out:
                out = skipped.get("message")
        else:
            kind = "passed"
        tests.append((name, kind, out))
    return tests


def skip_reason(output):
    """Why a test was skipped: the text GoogleTest prints after its
    'Skipped' line, else the last line of the output."""
    lines = [line.rstrip("\r") for line in output.split("\n")]
    for i, line in enumerate(lines):
        if re.search(r": Skipped$", line):
            reason = []
            for following in lines[i + 1:]:
                if following.startswith("[  SKIPPED ]"):
                    break
                reason.append(following.strip())
            return " ".join(part for part in reason if part) or "no reason given"
    for line in reversed(lines):
        if line.strip():
            return line.strip()
    return "no reason given"


def reason_key(reason):
    """A reason with its numbers dropped, so that skips that differ only in
    a length or an error count are grouped."""
    return re.sub(r"\d+", "#", reason)


def file_name(name, taken):
    """A file name for a test's output: its name with what a file system
    could stumble on replaced, kept short, made unique."""
    base = re.sub(r"[^A-Za-z0-9._-]+", "_", name).strip("._")[:120] or "test"
    candidate = base + ".log"
    number = 2
    while candidate in taken:
        candidate = "%s-%d.log" % (base, number)
        number += 1
    taken.add(candidate)
    return candidate


def shown_name(name):
    """A test's name as the summary shows it: without the parameter values
    that GoogleTest's listing appends ("  # GetParam() = ..."), which repeat
    what the name says."""
    return name.split("  # ", 1)[0]


def group_names(names):
    """Names grouped by what they share up to their last '/' or '.', in
    order: [(prefix, [tails])]."""
    groups = []
    for name in names:
        cut = max(name.rfind("/"), name.rfind("."))
        prefix, tail = (name[:cut + 1], name[cut + 1:]) if cut > 0 else ("", name)
        if groups and groups[-1][0] == prefix:
            groups[-1][1].append(tail)
        else:
            groups.append((prefix, [tail]))
    return groups


def wrap(text, width, indent):
    return textwrap.fill(text, width=width, initial_indent=indent,
                         subsequent_indent=indent + "  ", break_long_words=False,
                         break_on_hyphens=False) or indent


def count_lines(path):
    try:
        with open(path, "rb") as handle:
            return sum(1 for _ in handle)
    except OSError:
        return None


def summary(half, step, status, results, outputs, logs, width):
    """The summary's lines."""
    lines = []
    tests = read_results(results) if results else None
    failed = [t for t in tests or [] if t[1] == "failed"]
    skipped = [t for t in tests or [] if t[1] == "skipped"]
    counts = ""
    if tests is not None:
        counts = "%d tests, %d failed, %d skipped" % (len(tests), len(failed), len(skipped))

    if step == "-" or status == 0:
        verdict = "passed" + (" (%s)" % counts if counts else "")
    elif step == "test" and tests is not None and not tests:
        verdict = "FAILED: CTest ran no tests (its messages are above)"
    elif step == "test" and tests is None:
        verdict = "FAILED: CTest ended (%s) without writing its results" % status_words(status)
    elif step == "test" and failed:
        verdict = "FAILED: %d of %d tests failed (%d skipped)" % (len(failed), len(tests), len(skipped))
    elif step == "test":
        verdict = "FAILED: CTest ended (%s), though no test failed (%s)" % (status_words(status), counts)
    else:
        verdict = "FAILED: %s (%s; its output is above)" % (STEP_WORDS.get(step, step), status_words(status))
        if counts:
            verdict += "; tests: " + counts
    lines.append(wrap("%s: %s" % (half, verdict), width, ""))

    if os.path.isdir(outputs):
        for old in os.listdir(outputs):
            if old.endswith(".log"):
                os.remove(os.path.join(outputs, old))
    taken = set()
    for name, _, output in failed:
        os.makedirs(outputs, exist_ok=True)
        path = os.path.join(outputs, file_name(name, taken))
        with open(path, "w", encoding="utf-8", errors="replace") as handle:
            handle.write(output)
        lines.append(wrap("failed: " + shown_name(name), width, "  "))
        lines.append("    its output: " + os.path.relpath(path))

    reasons = {}
    for name, _, output in skipped:
        reason = skip_reason(output)
        reasons.setdefault(reason_key(reason), (reason, []))[1].append(shown_name(name))
    for reason, names in reasons.values():
        lines.append(wrap("skipped (%d): %s" % (len(names), reason), width, "  "))
        for prefix, tails in group_names(names):
            if prefix and len(tails) > 1:
                lines.append(wrap(prefix, width, "    "))
                lines.append(wrap(", ".join(tails), width, "      "))
            else:
                for tail in tails:
                    lines.append(wrap(prefix + tail, width, "    "))

    if logs:
        hiccups = []
        for log, what in HICCUP_LOGS:
            count = count_lines(os.path.join(logs, log))
            if count is not None:
                hiccups.append("%s: %d" % (what, count))
        if hiccups:
            lines.append(wrap("Wine's hiccups: " + ", ".join(hiccups), width, "  "))
    return lines


def main(argv):
    if len(argv) not in (6, 7):
        sys.stderr.write(__doc__)
        return 2
    half, step, status, results, outputs = argv[1:6]
    logs = argv[6] if len(argv) == 7 else ""
    width = max(40, shutil.get_terminal_size((100, 24)).columns - 1)
    for line in summary(half, step, int(status), results, outputs, logs, width):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

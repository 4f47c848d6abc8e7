"""The test command's summary (tools/test-summary.py): its pure parts by
tables of cases, and the script's whole output on sample CTest results."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.abspath(os.environ["ZYL_TEST_SUMMARY"])
# Loading the script writes no compiled copy beside it in the sources.
sys.dont_write_bytecode = True
found = importlib.util.spec_from_file_location("test_summary", SCRIPT)
summary = importlib.util.module_from_spec(found)
found.loader.exec_module(summary)

# What CTest writes with --output-junit, one test of each kind.
RESULTS = """<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)" tests="7" failures="2" disabled="1" skipped="3" hostname="" time="1">
\t<testcase name="Suite.Passes" classname="Suite.Passes" time="0.1" status="run">
\t\t<system-out>fine
</system-out>
\t</testcase>
\t<testcase name="Routes/Pass.Args/Zyl_Beyond260  # GetParam() = (Zyl, Beyond260)" classname="x" time="0.1" status="notrun">
\t\t<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
\t\t<system-out>[ RUN      ] Routes/Pass.Args/Zyl_Beyond260\r
./pass.cpp:201: Skipped\r
no start from a path of 280 characters\r
[  SKIPPED ] Routes/Pass.Args/Zyl_Beyond260 (4 ms)\r
</system-out>
\t</testcase>
\t<testcase name="Routes/Pass.Args/Zylcmd_Beyond260" classname="x" time="0.1" status="notrun">
\t\t<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
\t\t<system-out>./pass.cpp:201: Skipped
no start from a path of 290 characters
[  SKIPPED ] Routes/Pass.Args/Zylcmd_Beyond260 (4 ms)
</system-out>
\t</testcase>
\t<testcase name="Suite/Odd name é" classname="x" time="0.2" status="fail">
\t\t<failure message=""/>
\t\t<system-out>expected 1 &lt; 2 &amp; got 3
</system-out>
\t</testcase>
\t<testcase name="Suite.NoProgram" classname="x" time="0" status="notrun">
\t\t<skipped message="Unable to find executable"/>
\t\t<system-out>Unable to find executable: /x/y.exe</system-out>
\t</testcase>
\t<testcase name="Suite.Off" classname="x" time="0" status="disabled">
\t\t<skipped message="Disabled"/>
\t</testcase>
\t<testcase name="Package.Debugger" classname="x" time="0.1" status="notrun">
\t\t<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
\t\t<system-out>checking
no debugger found
</system-out>
\t</testcase>
</testsuite>
"""

NO_TESTS = '<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)" tests="0"></testsuite>\n'


class PureParts(unittest.TestCase):
    def test_skip_reason(self):
        cases = [
            ("GoogleTest's text, over lines, CR LF",
             "[ RUN ] A.b\r\nx.cpp:1: Skipped\r\nno start\r\nfrom there\r\n[  SKIPPED ] A.b (1 ms)\r\n",
             "no start from there"),
            ("GoogleTest's skip without a text", "x.cpp:1: Skipped\n[  SKIPPED ] A.b\n", "no reason given"),
            ("a script's last line", "checking\nnot a git checkout, nothing to copy\n\n",
             "not a git checkout, nothing to copy"),
            ("a word 'Skipped' inside a line is no marker", "Skipped: 3 of them\nlast\n", "last"),
            ("nothing written", "", "no reason given"),
        ]
        for what, output, reason in cases:
            with self.subTest(what):
                self.assertEqual(summary.skip_reason(output), reason)

    def test_reasons_that_differ_in_numbers_alone_are_one(self):
        cases = [
            ("error 3 for a path of 280", "error 3 for a path of 291", True),
            ("error 3 for a path", "error 3 for a file", False),
            ("no debugger found", "no debugger found", True),
        ]
        for first, second, same in cases:
            with self.subTest(first=first, second=second):
                self.assertEqual(summary.reason_key(first) == summary.reason_key(second), same)

    def test_status_words(self):
        cases = [
            (1, "status 1"),
            (8, "status 8"),
            (128, "status 128"),
            (130, "status 130: ended by SIGINT"),
            (143, "status 143: ended by SIGTERM"),
            (137, "status 137: ended by SIGKILL"),
            (255, "status 255"),
        ]
        for status, words in cases:
            with self.subTest(status=status):
                self.assertEqual(summary.status_words(status), words)

    def test_shown_name(self):
        cases = [
            ("R/P.a/Zyl_Beyond260  # GetParam() = (Zyl, Beyond260)", "R/P.a/Zyl_Beyond260"),
            ("Suite.Plain", "Suite.Plain"),
            ("A.b  # x  # y", "A.b"),
            ("A.b # one blank", "A.b # one blank"),
        ]
        for name, shown in cases:
            with self.subTest(name=name):
                self.assertEqual(summary.shown_name(name), shown)

    def test_group_names(self):
        cases = [
            (["R/P.a/x_1", "R/P.a/x_2", "Other.t"], [("R/P.a/", ["x_1", "x_2"]), ("Other.", ["t"])]),
            (["A.x", "B.y", "A.z"], [("A.", ["x"]), ("B.", ["y"]), ("A.", ["z"])]),
            (["plain"], [("", ["plain"])]),
            ([".lead"], [("", [".lead"])]),
        ]
        for names, groups in cases:
            with self.subTest(names=names):
                self.assertEqual(summary.group_names(names), groups)

    def test_file_name(self):
        cases = [
            (["Routes/Pass.A/Zyl_1"], ["Routes_Pass.A_Zyl_1.log"]),
            (["a b é 中"], ["a_b.log"]),
            (["A/b", "A b", "A:b"], ["A_b.log", "A_b-2.log", "A_b-3.log"]),
            (["///"], ["test.log"]),
            (["x" * 300], ["x" * 120 + ".log"]),
        ]
        for names, files in cases:
            with self.subTest(names=names):
                taken = set()
                self.assertEqual([summary.file_name(name, taken) for name in names], files)

    def test_kinds_of_results(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "results.xml")
            with open(path, "w", encoding="utf-8") as handle:
                handle.write(RESULTS)
            kinds = [(name, kind) for name, kind, _ in summary.read_results(path)]
            self.assertIsNone(summary.read_results(os.path.join(folder, "none.xml")))
        self.assertEqual(kinds, [
            ("Suite.Passes", "passed"),
            ("Routes/Pass.Args/Zyl_Beyond260  # GetParam() = (Zyl, Beyond260)", "skipped"),
            ("Routes/Pass.Args/Zylcmd_Beyond260", "skipped"),
            ("Suite/Odd name é", "failed"),
            ("Suite.NoProgram", "failed"),
            ("Suite.Off", "skipped"),
            ("Package.Debugger", "skipped"),
        ])


class WholeOutput(unittest.TestCase):
    """The script run as the test command runs it, 60 columns wide."""

    def run_summary(self, step, status, results):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "results.xml")
            if results is not None:
                with open(path, "w", encoding="utf-8") as handle:
                    handle.write(results)
            logs = os.path.join(folder, "logs")
            os.mkdir(logs)
            with open(os.path.join(logs, "start-retries.log"), "w") as handle:
                handle.write("one\ntwo\n")
            with open(os.path.join(logs, "lost-starts.log"), "w") as handle:
                handle.write("")
            outputs = os.path.join(folder, "out")
            os.mkdir(outputs)
            with open(os.path.join(outputs, "Earlier.log"), "w") as handle:
                handle.write("an earlier run's\n")
            done = subprocess.run(
                [sys.executable, SCRIPT, "W half", step, str(status), path, "out", logs],
                cwd=folder, env=dict(os.environ, COLUMNS="61"), capture_output=True, text=True)
            files = {}
            for name in sorted(os.listdir(outputs)):
                with open(os.path.join(outputs, name), encoding="utf-8") as handle:
                    files[name] = handle.read()
            return done.returncode, done.stdout, done.stderr, files

    def test_failures_skips_and_hiccups(self):
        status, out, err, files = self.run_summary("test", 8, RESULTS)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, (
            "W half: FAILED: 2 of 7 tests failed (4 skipped)\n"
            "  failed: Suite/Odd name é\n"
            "    its output: out/Suite_Odd_name.log\n"
            "  failed: Suite.NoProgram\n"
            "    its output: out/Suite.NoProgram.log\n"
            "  skipped (2): no start from a path of 280 characters\n"
            "    Routes/Pass.Args/\n"
            "      Zyl_Beyond260, Zylcmd_Beyond260\n"
            "  skipped (1): disabled\n"
            "    Suite.Off\n"
            "  skipped (1): no debugger found\n"
            "    Package.Debugger\n"
            "  Wine's hiccups: start retries: 2, lost starts: 0\n"))
        self.assertEqual(files, {
            "Suite_Odd_name.log": "expected 1 < 2 & got 3\n",
            "Suite.NoProgram.log": "Unable to find executable: /x/y.exe",
        })

    def test_verdicts(self):
        cases = [
            ("-", 0, NO_TESTS.replace('tests="0">', 'tests="2"><testcase name="A" status="run"/>'
                                      '<testcase name="B" status="disabled"/>'),
             "W half: passed (2 tests, 0 failed, 1 skipped)\n"),
            ("test", 8, NO_TESTS, "W half: FAILED: CTest ran no tests (its messages are above)\n"),
            ("test", 8, None, "W half: FAILED: CTest ended (status 8) without writing its\n"
                              "  results\n"),
            ("test", 143, None, "W half: FAILED: CTest ended (status 143: ended by SIGTERM)\n"
                                "  without writing its results\n"),
            ("build", 1, None, "W half: FAILED: the build failed (status 1; its output is\n"
                               "  above)\n"),
            ("clean", 1, NO_TESTS.replace('tests="0">', 'tests="1"><testcase name="A" status="run"/>'),
             "W half: FAILED: the tests left files behind in the Wine\n"
             "  prefix (status 1; its output is above); tests: 1 tests, 0\n"
             "  failed, 0 skipped\n"),
        ]
        for step, status, results, verdict in cases:
            with self.subTest(step=step, results=results is not None):
                code, out, err, files = self.run_summary(step, status, results)
                self.assertEqual((code, err, files), (0, "", {}))
                self.assertEqual(out.split("  Wine's hiccups")[0].split("  skipped")[0], verdict)


if __name__ == "__main__":
    unittest.main()

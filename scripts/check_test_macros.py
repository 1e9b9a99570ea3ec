#!/usr/bin/env python3
"""Checks that the tests use none of Qt's test macros.

Run from anywhere:  python3 scripts/check_test_macros.py  (the tests run it too)

The tests are GoogleTest programs. Qt's QVERIFY, QCOMPARE, QTRY_..., QFAIL,
QSKIP and the like report to a Qt test run that is not there and return
from the function they stand in, so a check that fails lets the test pass.
Waits are ASSERT_TRUE(QTest::qWaitFor(...)), checks GoogleTest's own.
Prints every use under tests/ (file:line) and exits 1; exits 0 when there
is none.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = (".h", ".hpp", ".cpp", ".cc")
MACRO = re.compile(
    r"\b(QTRY_\w+|QVERIFY\w*|QCOMPARE\w*|QFAIL|QSKIP|QEXPECT_FAIL|QFETCH\w*|QTEST_\w*MAIN)\s*\(")


def main():
    found = []
    for top, dirs, files in os.walk(os.path.join(ROOT, "tests")):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith(SOURCE):
                continue
            path = os.path.join(top, f)
            with open(path, encoding="latin-1") as src:
                for number, line in enumerate(src, 1):
                    code = line.split("//", 1)[0]
                    for m in MACRO.finditer(code):
                        found.append(f"{os.path.relpath(path, ROOT)}:{number}: {m.group(1)}")
    for line in found:
        print(line)
    if found:
        print("Qt's test macros return silently inside GoogleTest tests: "
              "use ASSERT_TRUE(QTest::qWaitFor(...)) and GoogleTest's checks")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

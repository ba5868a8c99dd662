"""The structure check on the widget kit's headers, run on a small source tree of its own: each
case is one file with its includes and says whether the check must refuse it (a layer below the
masks reaching the widget kit) or keep it (the message boxes and frames below the masks, any kit
header in gui and above, an include in a comment).
    widget_header_check_test.py <check_structure.py>
"""
import pathlib
import subprocess
import sys
import tempfile

# (the file, its lines, the header each expected fault names)
CASES = [
    ("src/report/case.cpp", '#include "kit/gm.h"', ["kit/gm.h"]),
    ("src/core/case.h", '#include "kit/headless.h"', ["kit/headless.h"]),
    ("src/calc/run/case.cpp", '#include "kit/gm_input.h"\n#include "kit/widget_contents.h"',
     ["kit/gm_input.h", "kit/widget_contents.h"]),
    ("src/task/case.cpp", '#include "kit/gm_notices.h"\n#include "kit/gm_frames.h"\n#include "kit/sys.h"', []),
    ("src/gui/case.cpp", '#include "kit/gm.h"\n#include "kit/widget_contents.h"', []),
    ("src/app/case.cpp", '#include "kit/headless.h"', []),
    ("src/pictures/case.cpp", '// #include "kit/gm.h" went; the boxes are enough.\n#include "kit/gm_notices.h"', []),
]


def faults_of(check, file, lines):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        (src / "kit").mkdir(parents=True)
        for header in ("gm.h", "gm_notices.h", "gm_frames.h", "gm_input.h", "widget_contents.h", "headless.h"):
            (src / "kit" / header).write_text("#pragma once\n")
        case = pathlib.Path(root) / file
        case.parent.mkdir(parents=True, exist_ok=True)
        case.write_text(lines + "\n")
        run = subprocess.run([sys.executable, check, root], stdout=subprocess.PIPE, text=True)
        # The tree's other faults (no undo items, no listed files) are not this test's.
        return [line for line in run.stdout.splitlines() if "below the masks only" in line]


def main():
    check = sys.argv[1]
    failures = []
    for file, lines, expected in CASES:
        faults = faults_of(check, file, lines)
        matched = len(faults) == len(expected) and all(
            fault.startswith(file) and f"includes {header} " in fault for fault, header in zip(faults, expected))
        if not matched:
            failures.append(f"{file}: expected faults for {expected}, got {faults}")
    for f in failures:
        print(f)
    print(f"widget_header_check_test: {len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

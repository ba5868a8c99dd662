#!/usr/bin/env python3
# Checks that every message number the sources raise is in the registry data/messages.tsv, and that
# no warning is raised as an error (a report_message* call followed by a raise of the run status).
# Run by CTest: check_messages.py <source root>; prints each fault and exits 1 when there is one.
import pathlib
import re
import sys

CALL = re.compile(r"\breport_message(?:_with_int_and_reals|_with_int|_with_real|_with_values)?\s*\(\s*([^,()]*?)\s*[,)]")
CONSTANT = re.compile(r"\bconstexpr\s+(?:core::)?int(?:32)?(?:_t)?\s+(\w+)\s*=\s*(-?\d+)\s*;")
STATUS_RAISE = re.compile(r"^\s*(?:core::)?raise_run_status\s*\(\s*(\w+)\s*\)\s*;")
OFFSET = re.compile(r"^(\w+)\s*\+\s*(\d+)$")

# Numbers that reach a routine as a parameter: (file name, parameter) -> the numbers its callers pass.
PARAMETER_NUMBERS = {
    ("input_check.cpp", "first"): [7048, 7127],  # check_polygon_method, one base per polygonal method
    # a row the governing surface does not take, per polygonal method (calc/slip/slip_methods.h)
    ("polygonal_slip_report.cpp", "message"): [7132, 7133],
    # every_value_finite(), the number task::find_non_finite_value gives for a value that is no number
    ("input_check.cpp", "message"): [9920, 9921, 9922, 9923, 9924, 9925, 9926, 9927],
    ("report_document.cpp", "number"): [9940, 9941],  # raise_failure, a failed document output
    ("event_loop.cpp", "number"): [9900, 9932],  # report_program_fault
    ("slip_lines_below_surface.cpp", "number"): [3501, 3503, 3504, 3505, 3506, 4592, 9961],  # error()
    # fail_with() and fail_and_switch_off(), the failures of the bearing check's failure body
    ("failure_body.cpp", "message"): [1022, 1023, 1024, 1025, 1027, 1028, 1029, 1030, 1031, 1033, 1040, 1041,
                                      1042, 1045],
}

# The routines that define the reporting routines themselves.
SKIPPED = {"src/core/messages.cpp", "src/core/messages.h"}


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return [re.sub(r"//.*$", "", line) for line in text.split("\n")]


def read_registry(path):
    kinds = {}
    faults = []
    for n, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) < 2 or not fields[0].isdigit():
            faults.append(f"{path}:{n}: not a registry line")
            continue
        kinds[int(fields[0])] = fields[1]
    return kinds, faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    kinds, faults = read_registry(root / "data" / "messages.tsv")
    files = sorted(p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h"))
    sources = {p: strip_comments(p.read_text(encoding="utf-8")) for p in files}

    constants = {}  # name -> set of values over all files
    local = {}  # (file, name) -> value
    for p, lines in sources.items():
        for m in CONSTANT.finditer("\n".join(lines)):
            constants.setdefault(m.group(1), set()).add(int(m.group(2)))
            local[(p, m.group(1))] = int(m.group(2))

    def value_of(p, name):
        if re.fullmatch(r"-?\d+", name):
            return [int(name)]
        if (p, name) in local:
            return [local[(p, name)]]
        values = constants.get(name, set())
        return [next(iter(values))] if len(values) == 1 else None

    def numbers_of(p, arg):
        values = value_of(p, arg)
        if values is not None:
            return values
        m = OFFSET.match(arg)
        name, offset = (m.group(1), int(m.group(2))) if m else (arg, 0)
        bases = PARAMETER_NUMBERS.get((p.name, name))
        return [b + offset for b in bases] if bases else None

    calls = 0
    for p, lines in sources.items():
        rel = p.relative_to(root).as_posix()
        if rel in SKIPPED:
            continue
        for i, line in enumerate(lines):
            for m in CALL.finditer(line):
                calls += 1
                where = f"{rel}:{i + 1}"
                numbers = numbers_of(p, m.group(1))
                if numbers is None:
                    faults.append(f"{where}: message number '{m.group(1)}' is neither a number nor a named constant")
                    continue
                following = next((l for l in lines[i + 1:] if l.strip()), "")
                raise_match = STATUS_RAISE.match(following)
                raised = value_of(p, raise_match.group(1)) if raise_match else None
                as_error = raised is not None and raised[0] > 0
                for number in numbers:
                    if number not in kinds:
                        faults.append(f"{where}: message {number} is not in data/messages.tsv")
                    elif as_error and kinds[number] != "Fehler":
                        faults.append(f"{where}: message {number} is a {kinds[number]} but is raised as an error")
    for f in faults:
        print(f)
    print(f"check_messages: {calls} calls, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

"""The structure check on the undo item codes, run on a small source tree of its own: each case
puts a few lines into one file of gui (the recorders, unless it names another) and names the
faults the check must report for them (none for the forms a program writes: the codes of
core/undo_items.h by name, a count of items).
    undo_item_check_test.py <check_structure.py>
"""
import pathlib
import subprocess
import sys
import tempfile

UNDO_ITEMS = """namespace core::undo_item {
// The layer count.
inline constexpr int32 layer_count = 13;
inline constexpr int32 row_cell = 59;
}
"""
BUFFER_DATA = "namespace core { inline constexpr int32 undo_first_data_item = 11; }\n"

RECORDERS = "src/gui/undo_recorders.cpp"

# (what the case shows, the lines of the file, the words each expected fault holds[, the file])
CASES = [
    ("a local copy of a code", "constexpr int32 item_row_cell = 59;", [["item_row_cell"]]),
    ("an item's own name with its code", "inline constexpr int32 layer_count = 13;", [["layer_count"]]),
    ("a #define", "#define ITEM_LAYER_COUNT 13", [["ITEM_LAYER_COUNT"]]),
    ("an enum of items", "enum class MovedItem : int32 { head_x = 38, head_y };", [["MovedItem"]]),
    ("an enumerator named an item", "enum { first, undo_item_last = 77 };", [["undo_item_last"]]),
    ("a bare number pushed", "void f() { core::undo_push(0, 59, 1, 2, 0.0f); }", [["undo_push", "59"]]),
    ("a bare number cast", "void f() { core::undo_push(t, static_cast<int32>(41), 0, 0, v); }",
     [["undo_push", "static_cast<int32>(41)"]]),
    ("a bare number recorded", "void f() { gui::undo_record_item(13, 0, k, old); }", [["undo_record_item", "13"]]),
    ("a bare widget kind", "void f() { gui::undo_record_widget(e, 5, 0, 0, old); }", [["undo_record_widget", "5"]]),
    ("codes by name", "void f() {\n  core::undo_push(g(1, 2), core::undo_item::row_cell, 3, 4, 0.0f);\n"
     "  gui::undo_record_item(item::layer_count, 0, 0, 1.0f);\n}", []),
    ("a count of items, a number of another name", "constexpr int max_load_items = 50;\n"
     "constexpr int32 layer_count = 4;\nconstexpr int32 relayout_rows = 13;", []),
    ("a number in a comment or a text", "// core::undo_push(0, 59, 0, 0, 0.0f);\n"
     "const char* t = \"undo_push(0, 59, 0, 0, 0.0f)\";", []),
    ("a handler that pushes itself", "void f() { core::undo_push(0, core::undo_item::row_cell, 1, 2, v); }",
     [["src/gui/case.cpp", "pushes"]], "src/gui/case.cpp"),
    ("a handler that records", "void f() { gui::undo_record_item(core::undo_item::row_cell, 1, 2, v); }", [],
     "src/editor/case.cpp"),
]


def faults_of(check, lines, file=RECORDERS, buffer_data=BUFFER_DATA):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        (src / "core").mkdir(parents=True)
        (src / "core" / "undo_items.h").write_text(UNDO_ITEMS)
        (src / "core" / "undo_buffer_data.h").write_text(buffer_data)
        case = pathlib.Path(root) / file
        case.parent.mkdir(parents=True, exist_ok=True)
        case.write_text(lines + "\n")
        run = subprocess.run([sys.executable, check, root], stdout=subprocess.PIPE, text=True)
        # The tree holds no file the layer exceptions name: those faults are not this test's.
        return [line for line in run.stdout.splitlines()
                if not line.startswith("check_structure:") and "layer exception" not in line]


def main():
    check = sys.argv[1]
    failures = []
    for what, lines, expected, *file in CASES:
        faults = faults_of(check, lines, *file)
        matched = len(faults) == len(expected) and all(
            all(word in fault for word in words) for fault, words in zip(faults, expected))
        if not matched:
            failures.append(f"{what}: expected {expected}, got {faults}")
    # The listed name that is no item code: a fault once its file no longer defines it.
    stale = faults_of(check, "", buffer_data="namespace core {}\n")
    if len(stale) != 1 or "undo_first_data_item" not in stale[0]:
        failures.append(f"a listed name no longer defined: expected one fault, got {stale}")
    for f in failures:
        print(f)
    print(f"undo_item_check_test: {len(CASES) + 1} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

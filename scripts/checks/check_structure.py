#!/usr/bin/env python3
# Checks the structure of the sources:
#  - every file under src, header or source, includes only its own layer and lower ones (kit < core
#    < task < graphics < calc < pictures < report < gui < editor < app), but for the few sources
#    listed in LAYER_EXCEPTIONS with their reason; the Qt view (kit/qt) includes only the kit, the
#    section design (rcdesign) only itself, and no header outside app includes the Qt view;
#  - no file of the kit includes anything above the kit;
#  - a records header (*_data.h and the headers in RECORDS_HEADERS) declares no function;
#  - every shared area declared in a header (extern Type name;) registers its reset in src;
#  - every area that registers its reset is listed in docs/records.md (its name in backquotes);
#  - no source file (.cpp) declares a variable extern: a shared area is declared in its records
#    header, and what one file alone needs lives in that file (extern "C" functions excepted);
#  - no file restores the task after a picture (PictureGuard): a picture passes what it draws as
#    its argument and writes no task record.
#  - every undo item code is named once, in core/undo_items.h: no constant, enumerator or #define
#    of an item code elsewhere (a name with the word "item", or an item's own name with its code),
#    and no literal number as the kind of an undo entry pushed or recorded; outside core only the
#    recorders of gui (UNDO_PUSHERS) push an entry, the handlers record through them.
#  - no file of the layers below the masks (core .. report) includes a header of the widget kit
#    (WIDGET_HEADERS): they reach the kit's message boxes (kit/gm_notices.h) and graphics frames
#    (kit/gm_frames.h) alone, as the link check (src/link_check) enforces at link time.
# Run by CTest: check_structure.py <source root>; prints each fault and exits 1 when there is one.
import pathlib
import re
import sys

LAYERS = ["kit", "core", "task", "graphics", "calc", "pictures", "report", "gui", "editor", "app"]

# The sources that still include a higher layer, each with its reason; at most one. An entry
# that no longer includes a higher layer is a fault too: take it out.
LAYER_EXCEPTIONS = {
    "src/pictures/check_results.cpp":
        "the safety summary and the result legend read the nail and anchor capacity that the report "
        "computes (report/capacity_results_data.h)",
}
MAX_LAYER_EXCEPTIONS = 1

# Records headers besides *_data.h: data, constants and types only.
RECORDS_HEADERS = {
    "src/core/program_state.h",
    "src/core/widget_handles.h",
    "src/core/dialog_widgets.h",
    "src/core/types.h",
    "src/core/constants.h",
    "src/kit/widget_model.h",
    "src/kit/display_list.h",
}

# Includes of the kit above the kit that are allowed: none.
KIT_EXCEPTIONS: set = set()

# Shared areas that are not reset by the area registry: the kit's model, reset by gm::reset_model.
KIT_AREAS = {"widget_model", "graphics_device"}

# The item codes of the undo entries, named once.
UNDO_ITEMS = "src/core/undo_items.h"
# Names with the word "item" outside core/undo_items.h that are no item code, each with its reason.
# An entry whose file no longer defines the name is a fault too: take it out.
ITEM_NAME_EXCEPTIONS = {
    ("src/core/undo_buffer_data.h", "undo_first_data_item"):
        "the first entry kind of the data items: the bound between the widget kinds and the item codes",
}
# The calls that push or record an undo entry, with the position of the argument that gives the
# entry's kind or item code.
UNDO_KIND_ARGUMENT = {"undo_push": 1, "undo_record_widget": 1, "undo_record_item": 0, "undo_record_item_text": 0}
# The files outside core that push undo entries (core::undo_push): the recorders, through which
# every handler records.
UNDO_PUSHERS = {"src/gui/undo_recorders.cpp"}

# The headers of the widget kit (pellisto_kit_widgets), each with what it declares. The layers
# below the masks include none of them.
LOWER_LAYERS = ["core", "task", "graphics", "calc", "pictures", "report"]
WIDGET_HEADERS = {
    "kit/gm.h": "the widget routines and the events",
    "kit/gm_input.h": "the user's input into the widget model",
    "kit/widget_contents.h": "the widget contents kept and put back",
    "kit/headless.h": "driving the widget kit in tests",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "static_assert", "alignas",
            "alignof", "noexcept", "requires", "defined", "__attribute__", "operator"}


def part_of(rel):
    """The layer of a path below src (kit/qt and rcdesign are parts of their own)."""
    parts = rel.split("/")
    if parts[0] == "kit" and len(parts) > 1 and parts[1] == "qt":
        return "kit/qt"
    return parts[0]


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: " " * len(m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def strip_strings(code):
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', code)


def included_part(path, target, src):
    """The part of an included file, or None for a file from outside src."""
    if "/" not in target:
        candidate = path.parent / target
        return part_of(candidate.relative_to(src).as_posix()) if candidate.exists() else None
    return part_of(target) if (src / target).exists() else None


def include_faults(path, rel, text, src):
    faults = []
    own = part_of(path.relative_to(src).as_posix())
    header = path.suffix == ".h"
    for target in INCLUDE.findall(text):
        other = included_part(path, target, src)
        if other is None or other == own:
            continue
        where = f"{rel}: includes {target}"
        if own == "kit" or own == "kit/qt":
            allowed = {"kit"} if own == "kit/qt" else set()
            if other not in allowed and (rel, target) not in KIT_EXCEPTIONS:
                faults.append(f"{where}: the kit includes nothing above it")
        elif own == "rcdesign":
            faults.append(f"{where}: the section design includes only itself")
        elif header and other == "kit/qt" and own != "app":
            faults.append(f"{where}: only app includes the Qt view")
        elif other in LAYERS and own in LAYERS and LAYERS.index(other) > LAYERS.index(own):
            if header or rel not in LAYER_EXCEPTIONS:
                faults.append(f"{where}: a file of {own} includes the higher layer {other}")
    return faults


def widget_header_faults(path, rel, text, src):
    """The widget kit's headers included by a file of the layers below the masks."""
    if part_of(path.relative_to(src).as_posix()) not in LOWER_LAYERS:
        return []
    faults = []
    for target in INCLUDE.findall(text):
        included = (path.parent / target) if "/" not in target else (src / target)
        name = included.resolve().relative_to(src.resolve()).as_posix() if included.exists() else target
        if name in WIDGET_HEADERS:
            faults.append(f"{rel}: includes {target} ({WIDGET_HEADERS[name]}): below the masks only the message "
                          f"boxes (kit/gm_notices.h) and the graphics frames (kit/gm_frames.h) are reached")
    return faults


def layer_exception_faults(root, src):
    """Faults of the exception list itself: too long, or naming a file that needs no exception."""
    faults = []
    if len(LAYER_EXCEPTIONS) > MAX_LAYER_EXCEPTIONS:
        faults.append(f"check_structure.py: {len(LAYER_EXCEPTIONS)} layer exceptions, at most {MAX_LAYER_EXCEPTIONS}")
    for rel in sorted(LAYER_EXCEPTIONS):
        path = root / rel
        if not path.exists():
            faults.append(f"{rel}: listed as a layer exception, but there is no such file")
            continue
        own = part_of(path.relative_to(src).as_posix())
        code = strip_comments(path.read_text(encoding="utf-8"))
        higher = [t for t in INCLUDE.findall(code)
                  if (o := included_part(path, t, src)) in LAYERS and LAYERS.index(o) > LAYERS.index(own)]
        if not higher:
            faults.append(f"{rel}: listed as a layer exception, but includes no higher layer: take it out")
    return faults


def declares_function(code):
    """The first function declared in a header's code (comments and strings removed), or None."""
    code = re.sub(r"\s+", " ", code)
    for m in re.finditer(r"([\w:~]+)\s*\(", code):
        name = m.group(1).split("::")[-1]
        if name in KEYWORDS or name.startswith("PELLISTO_"):
            continue
        before = code[: m.start()].rstrip()
        # A declaration names its function after a type: an identifier, '>', '*' or '&'.
        if not before or not re.search(r"[\w>*&]$", before) or re.search(r"\b(return|new|throw)$", before):
            continue
        if re.search(r"[=(,]\s*$", code[: m.start()]):
            continue
        depth, i = 0, m.end() - 1
        while i < len(code):
            depth += {"(": 1, ")": -1}.get(code[i], 0)
            if depth == 0:
                break
            i += 1
        rest = code[i + 1:]
        if re.match(r"\s*=\s*(default|delete)\b", rest):
            continue
        if re.match(r"\s*(const\b|noexcept\b|override\b|->|;|\{|=\s*0)", rest):
            return m.group(1)
    return None


def registered_areas(sources):
    registered = set()
    for code in sources:
        # Not the macro's own definition.
        registered.update(re.findall(r"(?<!define )PELLISTO_RESET_AREA\(\s*(\w+)\s*\)", code))
        registered.update(re.findall(r'register_area_reset\(\s*"(\w+)"', code))
    return registered


def area_faults(headers, sources):
    faults = []
    registered = registered_areas(sources)
    for rel, code in headers:
        for name in re.findall(r"^\s*extern\s+(?!\"C\")[\w:<>, ]+?\s+(\w+)\s*;", code, re.M):
            if name not in registered and name not in KIT_AREAS:
                faults.append(f"{rel}: the shared area {name} registers no reset (PELLISTO_RESET_AREA)")
    return faults


def records_doc_faults(root, sources):
    """The registered areas that docs/records.md does not list (`name`, alone or before a blank)."""
    doc = root / "docs" / "records.md"
    listed = set(re.findall(r"`(\w+)[`\s]", doc.read_text(encoding="utf-8"))) if doc.exists() else set()
    return [f"docs/records.md: the registered area {name} is not listed"
            for name in sorted(registered_areas(sources) - listed)]


EXTERN_IN_SOURCE = re.compile(r'^\s*extern\s+(?!"C")([^;{]*)', re.M)


def source_extern_faults(rel, code):
    """The extern declarations of a source file: state shared outside the registry of areas."""
    return [f"{rel}: declares extern {' '.join(m.group(1).split())} (a shared area is declared in its records header)"
            for m in EXTERN_IN_SOURCE.finditer(code)]


def picture_guard_faults(rel, code):
    if re.search(r"\bPictureGuard\b", code) is None:
        return []
    return [f"{rel}: restores the task after a picture (PictureGuard): pass what the picture draws instead"]


UNDO_ITEM_CODE = re.compile(r"^\s*inline\s+constexpr\s+int32\s+(\w+)\s*=\s*(\d+)\s*;", re.M)
INT_CONSTANT = re.compile(r"\b(?:constexpr|const)\s+(?:[\w:]+\s+)*?(\w+)\s*(?:=\s*|\{\s*)([-+]?\s*\w+)\s*\}?\s*[;,]")
DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)\s+\(?\s*([-+]?\s*\w+)\s*\)?\s*$", re.M)
ENUM = re.compile(r"\benum\b(?:\s+(?:class|struct))?\s*(\w*)\s*(?::\s*[\w:]+\s*)?\{([^}]*)\}")
NUMBER = re.compile(r"(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*")


def undo_item_codes(root):
    """The item codes of core/undo_items.h: name -> number."""
    path = root / UNDO_ITEMS
    if not path.exists():
        return {}
    return {name: int(value) for name, value in UNDO_ITEM_CODE.findall(strip_comments(path.read_text(encoding="utf-8")))}


def names_an_item(name):
    """True for a name with the word "item" in it (item_row_cell, UndoItem, kMovedItem)."""
    words = re.sub(r"([a-z0-9])([A-Z])", r"\1_\2", name).lower().split("_")
    return "item" in words


def literal_number(text):
    """The number a literal argument gives (casts and parentheses around it removed), or None."""
    arg = re.sub(r"\s+", "", text)
    while True:
        m = re.fullmatch(r"(?:static_cast<[\w:]+>|[\w:]*int32|real|float)?\((.*)\)", arg)
        if not m:
            break
        arg = m.group(1)
    arg = arg.lstrip("+-")
    if not NUMBER.fullmatch(arg):
        return None
    arg = arg.rstrip("uUlL")
    return int(arg, 16) if arg[:2] in ("0x", "0X") else int(arg)


def call_arguments(code, start):
    """The top-level arguments of the call whose opening parenthesis is at `start`."""
    depth, args, current = 0, [], []
    for ch in code[start:]:
        if ch in "([{":
            depth += 1
            if depth == 1:
                continue
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(current))
                return args
        elif ch == "," and depth == 1:
            args.append("".join(current))
            current = []
            continue
        current.append(ch)
    return args


def undo_item_faults(rel, code, items):
    """Item codes defined outside core/undo_items.h, and undo entries whose kind is a bare number."""
    faults = []
    code = strip_strings(code)
    if rel != UNDO_ITEMS:
        defined = [(m.group(1), m.group(2)) for m in INT_CONSTANT.finditer(code)]
        defined += DEFINE.findall(code)
        for enum_name, body in ENUM.findall(code):
            for enumerator in body.split(","):
                m = re.match(r"\s*(\w+)\s*(?:=\s*(.+?))?\s*$", enumerator, re.S)
                if m:
                    defined.append((m.group(1), m.group(2) or ""))
                    if names_an_item(enum_name):
                        defined.append((enum_name, ""))
        for name, value in dict.fromkeys(defined):
            number = literal_number(value) if value else None
            own_code = name in items and number == items[name]
            if (names_an_item(name) and (rel, name) not in ITEM_NAME_EXCEPTIONS) or own_code:
                faults.append(f"{rel}: defines the undo item code {name} (item codes are named once, in {UNDO_ITEMS})")
    if not rel.startswith("src/core/") and rel not in UNDO_PUSHERS and re.search(r"\bcore::undo_push\s*\(", code):
        faults.append(f"{rel}: pushes an undo entry itself (a handler records through gui/undo_recorders.h)")
    for call, position in UNDO_KIND_ARGUMENT.items():
        for m in re.finditer(rf"\b{call}\s*\(", code):
            args = call_arguments(code, m.end() - 1)
            if len(args) > position and literal_number(args[position]) is not None:
                faults.append(f"{rel}: {call} with the bare kind {args[position].strip()} (an item code is "
                              f"named in {UNDO_ITEMS}, a widget kind in core/undo_buffer_data.h)")
    return faults


def item_exception_faults(root):
    """Entries of the list of item names that are no item code which name no constant there."""
    faults = []
    for rel, name in sorted(ITEM_NAME_EXCEPTIONS):
        path = root / rel
        code = strip_comments(path.read_text(encoding="utf-8")) if path.exists() else ""
        if not re.search(rf"\b{name}\s*=", code):
            faults.append(f"{rel}: listed as naming no item code with {name}, but defines no {name}: take it out")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = root / "src"
    faults = []
    headers = []
    sources = []
    items = undo_item_codes(root)
    if not items:
        faults.append(f"{UNDO_ITEMS}: names no undo item code")
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        rel = path.relative_to(root).as_posix()
        text = path.read_text(encoding="utf-8")
        code = strip_comments(text)
        faults += include_faults(path, rel, code, src)
        faults += widget_header_faults(path, rel, code, src)
        faults += picture_guard_faults(rel, code)
        faults += undo_item_faults(rel, code, items)
        sources.append(code)
        if path.suffix == ".cpp":
            faults += source_extern_faults(rel, code)
        if path.suffix == ".h":
            headers.append((rel, code))
            if path.name.endswith("_data.h") or rel in RECORDS_HEADERS:
                name = declares_function(strip_strings(code))
                if name:
                    faults.append(f"{rel}: a records header declares the function {name}")
    faults += area_faults(headers, sources)
    faults += records_doc_faults(root, sources)
    faults += layer_exception_faults(root, src)
    faults += item_exception_faults(root)
    for f in faults:
        print(f)
    print(f"check_structure: {len(headers)} headers, {len(sources)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

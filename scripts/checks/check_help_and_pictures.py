#!/usr/bin/env python3
# The help keys and picture numbers that the code passes, against their registries:
# every "[HELP name]" literal of src has its topic in data/help_topics.tsv, and every topic there
# is passed by the code or marked "later:" (its page's handler is still to come; the mark goes once
# the code passes the key); every picture number found at a picture call of src is in
# data/pictures.tsv. pelo.rtf and pelo.stg must be what their scripts write from the registries.
# A text in double quotes in a topic, and one in German quotes in the user's guide Doku/Pelo.htm,
# names a caption, button, menu entry, column head or choice: it must be one of the program's own
# texts, a string literal of src (a "|"-joined literal counts by its parts, blanks at the ends
# ignored), so that no help names a button the program does not have.
import pathlib
import re
import subprocess
import sys

KEY = re.compile(r'\[HELP [^\]"]*\]')
PICTURE_CALLS = [
    re.compile(r'\{"\[HELP [^"]*\]", (\d+)'),
    re.compile(r'\.picture = (\d+)'),
    re.compile(r'show_picture\((\d+)'),
    re.compile(r'show_table_help\("[^"]*", (\d+)'),
    re.compile(r'help_picture = (\d+)'),
    re.compile(r'draw_picture\([^;]*?, (\d+), [^;]*\)'),
    re.compile(r'\.picture_when_off = (\d+)'),
    re.compile(r'picture_of_page\(\w+, (\d+)'),
]
# In the field tables a row's picture follows its help key, or is a named picture constant.
FIELD_TABLE_PICTURES = [
    re.compile(r'"\[HELP [^"]*\]",\s*(\d+)'),
    re.compile(r'\w*picture\w* = ([1-9]\d*);'),
]


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
TOPIC_QUOTE = re.compile(r'"([^"]*)"')
GUIDE_QUOTE = re.compile("\u201e([^\u201c]*)\u201c")


def program_texts(root):
    """The string literals of src outside comment lines, and the parts of "|"-joined ones."""
    texts = set()
    for f in sorted([*(root / "src").rglob("*.cpp"), *(root / "src").rglob("*.h")]):
        for line in f.read_text(encoding="utf-8").split("\n"):
            if line.lstrip().startswith("//"):
                continue
            for m in LITERAL.finditer(line):
                texts.update(part.strip() for part in m.group(1).split("|"))
    return texts


def quoted_texts_missing(root, topic_rows):
    """Faults for each quoted text of a topic or of the user's guide that the program does not show."""
    texts = program_texts(root)
    faults = []
    for row in topic_rows:
        for quoted in TOPIC_QUOTE.findall(row[3]):
            if quoted.strip() not in texts:
                faults.append(f"data/help_topics.tsv: {row[0]} names \"{quoted}\", which is no text of the program")
    guide = root / "data" / "share" / "Doku" / "Pelo.htm"
    for quoted in GUIDE_QUOTE.findall(guide.read_text(encoding="utf-8")):
        text = " ".join(quoted.split())
        if text not in texts:
            faults.append(f"data/share/Doku/Pelo.htm names \u201e{text}\u201c, which is no text of the program")
    return faults


def registry(path, column_count):
    rows = []
    for n, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != column_count:
            raise SystemExit(f"{path} line {n}: {column_count} fields expected")
        rows.append(fields)
    return rows


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    code_keys = {}
    code_pictures = {}
    # The field tables of the pages (headers *_fields.h) carry help keys and pictures as well.
    for f in sorted([*(root / "src").rglob("*.cpp"), *(root / "src").rglob("*_fields.h")]):
        text = f.read_text(encoding="utf-8")
        rel = f.relative_to(root)
        for m in KEY.finditer(text):
            code_keys.setdefault(m.group(0), str(rel))
        patterns = PICTURE_CALLS + (FIELD_TABLE_PICTURES if f.name.endswith("_fields.h") else [])
        for pattern in patterns:
            for m in pattern.finditer(text):
                for g in m.groups():
                    if g is not None:
                        code_pictures.setdefault(int(g), str(rel))

    topic_rows = registry(root / "data" / "help_topics.tsv", 4)
    topics = {row[0]: row[1] for row in topic_rows}
    for key, where in sorted(code_keys.items()):
        if key not in topics:
            faults.append(f"{where}: {key} has no topic in data/help_topics.tsv")
    for key, caller in sorted(topics.items()):
        later = caller.startswith("later:")
        if key in code_keys and later:
            faults.append(f"data/help_topics.tsv: {key} is passed by {code_keys[key]}; drop its mark \"later:\"")
        if key not in code_keys and not later:
            faults.append(f"data/help_topics.tsv: no code passes {key}")

    faults.extend(quoted_texts_missing(root, topic_rows))

    pictures = {int(row[0]) for row in registry(root / "data" / "pictures.tsv", 4)}
    for number, where in sorted(code_pictures.items()):
        if number not in pictures:
            faults.append(f"{where}: picture {number} is not in data/pictures.tsv")

    for script in ("make_help_file.py", "make_picture_library.py"):
        run = subprocess.run([sys.executable, str(root / "scripts" / script), str(root), "--check"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            faults.append(run.stdout.strip() or f"scripts/{script} --check failed")

    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
# Writes the help text file data/share/Hilf/pelo.rtf from the table data/help_topics.tsv: the RTF
# preamble, then one topic per key, each opened by its marker "[HELP name]" as hidden text in a
# group of its own. Every line ends in a character that ends an RTF control word, because the
# program joins the lines without separators. Non-ASCII characters are written as \'hh (CP1252).
#   make_help_file.py <source root>          writes the file
#   make_help_file.py <source root> --check  fails when the file differs from what it writes
import pathlib
import sys

PREAMBLE = [
    r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fswiss\fcharset0 Arial;}}",
    r"{\colortbl;\red0\green0\blue0;\red0\green0\blue128;\red128\green128\blue128;}",
    r"\viewkind4\uc1\pard\plain",
]


# The program reads at most 512 characters of a line and drops a line's trailing blanks; longer
# paragraphs are cut into lines of at most this many, between two characters of the text, before
# a blank where one is near (the blank starts the next line).
LINE_LENGTH = 500


def rtf_units(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode("cp1252")[0])
    return out


def rtf_text(text):
    return "".join(rtf_units(text))


def paragraph_lines(opening, text, closing):
    """The paragraph as lines that join, without separators, to opening + text + closing."""
    units = rtf_units(text)
    lines, line, blank = [], opening, None
    for unit in units:
        if len(line) + len(unit) > LINE_LENGTH:
            if blank is not None and blank > len(line) // 2:
                lines.append(line[:blank])
                line = line[blank:]
            else:
                lines.append(line)
                line = ""
            blank = None
        if unit == " ":
            blank = len(line)
        line += unit
    if len(line) + len(closing) > LINE_LENGTH:
        lines.append(line)
        line = ""
    lines.append(line + closing)
    return lines


def topics(root):
    rows = []
    for n, line in enumerate((root / "data" / "help_topics.tsv").read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 4:
            raise SystemExit(f"data/help_topics.tsv line {n}: four fields expected")
        key, _caller, heading, text = fields
        if not (key.startswith("[HELP ") and key.endswith("]")):
            raise SystemExit(f"data/help_topics.tsv line {n}: {key} is no marker")
        if "[" in heading + text or "]" in heading + text:
            raise SystemExit(f"data/help_topics.tsv line {n}: a bracket would end the topic")
        rows.append((key, heading, text.split("|")))
    return rows


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    lines = list(PREAMBLE)
    keys = set()
    for key, heading, paragraphs in topics(root):
        if key in keys:
            raise SystemExit(f"{key} twice in data/help_topics.tsv")
        keys.add(key)
        lines.append(r"{\v " + key + r"}{\b\f1\fs20\cf2 " + rtf_text(heading) + r"\par}")
        for p in paragraphs:
            lines.extend(paragraph_lines(r"{\f1\fs18 ", p, r"\par}"))
    lines.append("}")
    for n, line in enumerate(lines, 1):
        if len(line) > 512 or line != line.rstrip(" "):
            raise SystemExit(f"pelo.rtf line {n}: longer than 512 characters or ending in a blank")
    data = ("\r\n".join(lines) + "\r\n").encode("ascii")
    target = root / "data" / "share" / "Hilf" / "pelo.rtf"
    if "--check" in sys.argv[2:]:
        if not target.exists() or target.read_bytes() != data:
            print(f"{target} differs from what scripts/make_help_file.py writes")
            return 1
        return 0
    target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""The steps of a document's section, for the tests that run them as they
stand (readme_site_test.sh, model_doc_test.sh): its code blocks, and its
MariaDB lines as root runs them."""
import re
import sys


def section_of(text, heading, where):
    """The text below the heading line, up to the next heading of level 2."""
    if heading + "\n" not in text:
        sys.exit(f"{where}: no heading {heading!r}")
    return text.split(heading + "\n", 1)[1].split("\n## ", 1)[0]


def code_blocks(section):
    """The indented code blocks of a Markdown text, each a list of lines
    without their indentation; a blank line inside a block stays in it."""
    blocks, block = [], []
    for line in section.split("\n") + [None]:
        if line is not None and (line.startswith("    ") or (block and line == "")):
            block.append(line[4:])
        elif block:
            blocks.append("\n".join(block).rstrip("\n").split("\n"))
            block = []
    return blocks


def as_root(lines, section, where):
    """The lines with `--user=root` added after `--no-defaults` to the two
    commands that the section says root adds it to, each once."""
    said = re.search(r"as root add `--user=root` after `--no-defaults` to `([^`]+)` and `([^`]+)`",
                     " ".join(section.split()), re.IGNORECASE)
    if not said:
        sys.exit(f"{where}: no word on what root adds")

    def line_as_root(line):
        words = line.split()
        if words and words[0].rsplit("/", 1)[-1] in said.groups():
            return line.replace("--no-defaults", "--no-defaults --user=root", 1)
        return line
    lines = [line_as_root(line) for line in lines]
    if sum("--user=root" in line for line in lines) != 2:
        sys.exit(f"{where}: the steps do not run {' and '.join(said.groups())} once each: {lines}")
    return lines

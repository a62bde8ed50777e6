"""Reader of the project's declarative tables.

A table file is text in UTF-8. Lines that are empty or whose first
non-blank character is '#' are skipped. A line "[name]" opens a section;
the next line is that section's header: column names separated by tabs.
Every following line up to the next section is one row, its fields
separated by tabs; a field "-" stands for the empty text. Rows with fewer
fields than the header get empty texts for the missing ones; more fields
than columns is an error. A file without any "[name]" line is one section
named after the file (without its extension). A section may stand more
than once (blocks of one table kept apart): its rows are joined in file
order, and every block has the same columns. Errors name the file and
line, not the file's path; so does a family's look-up of a column its
row lacks.
"""
from pathlib import Path


class TableError(Exception):
    """A fault of a table, or of a source checked against it, at its row
    ("<table>:<line>: <fault>"): the one class every family raises for
    one, which vlgen.py prints as one line. Anything else is a bug of
    vlgen and ends with its trace."""


class Row(dict):
    """One row: its fields by column name and "_line", its line. A column
    the section has not got is a fault at the row, not a bare key."""

    def __init__(self, fields, where, section):
        super().__init__(fields)
        self.where = where
        self.section = section

    def __missing__(self, column):
        raise TableError("%s: [%s] has no column %r" % (self.where, self.section, column))


class Table:
    def __init__(self, path):
        self.path = path
        self.sections = {}   # name -> list of dict rows, in file order
        self.columns = {}    # name -> list of column names
        self.section_lines = {}  # name -> the line that first opens it

    def rows(self, section):
        if section not in self.sections:
            raise TableError("%s: no section [%s]" % (self.path.name, section))
        return self.sections[section]


def read_table(path: Path) -> Table:
    table = Table(path)
    section = None
    header = None
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.rstrip("\r")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.startswith("[") and line.rstrip().endswith("]"):
            section = line.strip()[1:-1]
            header = None
            table.sections.setdefault(section, [])
            table.section_lines.setdefault(section, lineno)
            continue
        if section is None:
            section = path.stem
            table.sections[section] = []
            table.section_lines[section] = lineno
        fields = line.split("\t")
        if header is None:
            header = [f.strip() for f in fields]
            if table.columns.setdefault(section, header) != header:
                raise TableError("%s:%d: section [%s] again with other columns" % (path.name, lineno, section))
            continue
        if len(fields) > len(header):
            raise TableError("%s:%d: %d fields for %d columns"
                             % (path.name, lineno, len(fields), len(header)))
        fields = [("" if f.strip() == "-" else f.strip()) for f in fields]
        fields += [""] * (len(header) - len(fields))
        row = Row(zip(header, fields), "%s:%d" % (path.name, lineno), section)
        row["_line"] = lineno
        table.sections[section].append(row)
    return table


def code_point(table, row, column, least=0):
    """The row's field as a code point written in hexadecimal, one of a
    character (no surrogate) from `least` up."""
    try:
        value = int(row[column], 16)
    except ValueError:
        raise TableError("%s:%d: %s %r is no hexadecimal code point" % (table.path.name, row["_line"], column, row[column]))
    if not least <= value <= 0x10FFFF or 0xD800 <= value <= 0xDFFF:
        raise TableError("%s:%d: %s %r is no character" % (table.path.name, row["_line"], column, row[column]))
    return value

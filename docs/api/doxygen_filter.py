#!/usr/bin/env python3
"""Doxygen's input filter for the project's headers: they are commented in
plain // comments, which doxygen would skip. This turns

- the comment that opens a file into the file's description,
- a comment directly above a declaration (of a namespace or class scope)
  into that declaration's description, and
- a comment after a member on its line (a declaration, or a definition
  whose body ends on that line) into that member's description,

and leaves every other comment (inside function bodies, before a blank
line, the heading of a group of members like "// ---- Lists") as it is; the
lines under a heading that reach a declaration describe it. Lines are never
added or removed, so doxygen's line numbers stay those of the file.

    doxygen_filter.py HEADER    (writes the filtered text to standard output)
"""
import re
import sys

COMMENT = re.compile(r"^(\s*)// ?(.*)$")
TRAILING = re.compile(r"^(.*?\S)(\s+)// (.*)$")
SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b")
MACRO_CALL = re.compile(r"^\s*[A-Z][A-Z0-9_]*\s*\(.*\)\s*$")


def plain(text):
    """Text that doxygen shows as written: its command and markup characters
    escaped (backquoted names stay code)."""
    return re.sub(r"([\\@<>&#%$])", r"\\\1", text)


def code_of(line):
    """The line without string and character literals and comments."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    return line.split("//", 1)[0]


def filtered(lines):
    out = list(lines)
    # Opening comment: the lines before the first line that is not a comment.
    first = 0
    while first < len(lines) and COMMENT.match(lines[first]):
        first += 1
    if first:
        out[0] = "/** " + plain(COMMENT.match(lines[0]).group(2))
        for i in range(1, first):
            out[i] = " * " + plain(COMMENT.match(lines[i]).group(2))
        out[first - 1] += " \\file */"

    scopes = []  # True for a namespace or class scope, False for a body
    pending = ""  # code since the last brace or semicolon
    i = first
    while i < len(lines):
        comment = COMMENT.match(lines[i])
        if comment:
            # A block of comment lines documents what follows it directly.
            end = i
            while end < len(lines) and COMMENT.match(lines[end]):
                end += 1
            follows = lines[end] if end < len(lines) else ""
            declares = follows.strip() and not follows.lstrip().startswith(("#", "}", "public:", "private:",
                                                                               "protected:"))
            if COMMENT.match(lines[i]).group(2).startswith("----"):
                # The heading, and the lines that go on with its sentence,
                # stay plain comments.
                i += 1
                while i < end and re.match(r"[a-z(]", COMMENT.match(lines[i]).group(2)):
                    i += 1
            if declares and all(scopes) and i < end:
                for j in range(i, end):
                    m = COMMENT.match(lines[j])
                    out[j] = m.group(1) + "/// " + plain(m.group(2))
            i = end
            continue
        code = code_of(lines[i])
        trailing = TRAILING.match(lines[i])
        inline_body = code.rstrip().endswith("}") and 0 < code.count("{") == code.count("}")
        if trailing and all(scopes) and (code.rstrip().endswith((";", ",")) or inline_body) and "//" not in code:
            out[i] = trailing.group(1) + trailing.group(2) + "///< " + plain(trailing.group(3))
        for ch in code:
            if ch == "{":
                scopes.append(bool(SCOPE.search(pending)) and "(" not in pending.split("=")[0])
                pending = ""
            elif ch == "}":
                if scopes:
                    scopes.pop()
                pending = ""
            elif ch == ";":
                pending = ""
            else:
                pending += ch
        pending += " "
        if MACRO_CALL.match(pending) and pending.count("(") == pending.count(")"):
            pending = ""  # a declaring macro (QK_EVENT(...)) ends without a semicolon
        i += 1
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().split("\n")
    sys.stdout.write("\n".join(filtered(lines)))


if __name__ == "__main__":
    main()

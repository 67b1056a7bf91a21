#!/usr/bin/env python3
"""Doxygen's input filter for the project's headers: they are commented in
plain // comments, which doxygen would skip. This turns

- the comment that opens a file into the file's description,
- a comment directly above a declaration (of a namespace or class scope)
  into that declaration's description,
- a comment after a member on its line (a declaration, or a definition
  whose body ends on that line) into that member's description, and
- either of them into the description of the declarations that follow
  without a blank line and belong with it, as a reader of the header takes
  them (see `Group`),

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
ACCESS = re.compile(r"^(public|private|protected)\s*:")


class Group:
    """A comment and the run of declarations it describes.

    A comment above declarations that follow one another without a blank
    line describes each of them when it is the only comment of the run
    ("Union, intersection and difference." over the operators). In a run
    where other members have comments of their own, each comment describes
    its declaration and those that go with it: its setter (Caption or
    GetOrd, SetCaption or SetOrd), its overloads, a member the comment names
    ("Add, Insert and Delete ...", even an override), a member of its family
    (see `alike`); the first other declaration ends it. A member's comment
    on its line reaches its setter, overloads and the members it names. An
    override is left to the description of the member it overrides."""

    def __init__(self, text, depth, whole_run, first=None):
        self.text = text  # as written
        self.depth = depth  # the scope depth of the declarations
        self.whole_run = whole_run
        self.families = first is None  # a comment above the run
        self.members = []  # (name, parameters) of the declarations taken (see `declared`)
        self.code = ""  # of the declaration being read
        if first is not None:
            self.members.append(declared(first))

    def takes(self, code):
        name, parameters = declared(code)
        if name and name[0].isalpha() and re.search(r"\b" + re.escape(name) + r"\b", self.text):
            return True
        # An override is described by the member it overrides.
        if re.search(r"\b(override|final)\b", code):
            return False
        if self.whole_run:
            return True
        if not name:
            return False
        return any(name == known or property_of(name) == property_of(known)
                   or (self.families and alike(name, parameters, known, known_parameters))
                   for known, known_parameters in self.members)


def property_of(name):
    """The property a getter or setter serves: Caption of Caption and
    SetCaption, Ord of GetOrd and SetOrd, Object of GetObject and PutObject,
    qkLang of qkLang and SetqkLang."""
    return re.sub(r"^(Get|Set|Put)(?=[A-Za-z]|$)", "", name)


def alike(name, parameters, other, other_parameters):
    """Whether two members are of one family: functions StrToDate and
    StrToTime or StrToDateTime, SetCaptions and SetDisplayLabels (the
    shorter name's words but its last begin the other, and the same
    parameters, which a pair of getters without any does not show), GetTextW
    and GetTextOrDefaultW (the same first and last words); constants
    fmCreate and fmOpenRead (the shorter name's words but its last begin the
    other; a field's F prefix is no word)."""
    words, other_words = camel_words(name), camel_words(other)
    if not words or not other_words or words[0] != other_words[0]:
        return False
    shorter = min(len(words), len(other_words))
    prefixed = words[:shorter - 1] == other_words[:shorter - 1]
    if parameters is VARIABLE and other_parameters is VARIABLE:
        return prefixed and shorter > 1 and words[0] != "F"
    if parameters in (None, VARIABLE) or other_parameters in (None, VARIABLE):
        return False
    if parameters and parameters == other_parameters and prefixed:
        return True
    return words[-1] == other_words[-1] and shorter > 1


def camel_words(name):
    return re.findall(r"[A-Z]+(?=[A-Z][a-z])|[A-Z]?[a-z0-9]+|[A-Z]+[0-9]*", name)


VARIABLE = "(a variable)"  # what `declared` gives a variable for parameters


def pieces(text):
    """The text in pieces, each with whether doxygen shows it as it stands:
    a backquoted name (code) and text between double quotes, the backslash
    of an escape too. A quote without a closing one, after a backslash or
    between apostrophes ('"') quotes nothing."""
    at = plain_from = 0
    while at < len(text):
        ch = text[at]
        if text.startswith('\\"', at):
            at += 2
            continue
        if ch in "`\"" and not (ch == '"' and text[at - 1:at] == "'" and text[at + 1:at + 2] == "'"):
            close = text.find(ch, at + 1)
            if close > 0:
                yield text[plain_from:at], False
                yield text[at:close + 1], True
                at = plain_from = close + 1
                continue
        at += 1
    yield text[plain_from:], False


def plain(text):
    """Text (a comment's lines, joined by line breaks) that doxygen shows as
    written: its command and markup characters escaped where doxygen reads
    them."""
    return "".join(piece if literal else re.sub(r'\\"|[\\@<>&#%$]', escaped, piece)
                   for piece, literal in pieces(text))


def escaped(match):
    """A character doxygen would read as a command or markup, escaped; a
    backslash before a quote, both."""
    return "".join("\\" + ch for ch in match.group())


def repeated(text):
    """A comment's text for the line of another member it describes: its
    first sentence marked as the brief description, as doxygen takes it
    from the lines of a comment above a member."""
    done = ""
    for piece, literal in pieces(text):
        brief = None if literal else re.match(r"(.*?\.)\s+(\S.*)$", piece, re.S)
        if brief:
            rest = brief.group(2) + text[len(done) + len(piece):]
            return plain(done + brief.group(1)) + " \\details " + plain(rest)
        done += piece
    return plain(text)


def without_literals(line):
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return re.sub(r"'(\\.|[^'\\])*'", "''", line)


def code_of(line):
    """The line without string and character literals and comments."""
    return without_literals(line).split("//", 1)[0]


def declared(code):
    """The name a declaration declares (a function's, a variable's, a type's,
    the first argument of a declaring macro), or None; and a function's
    parameters as written, VARIABLE for a variable, else None."""
    code = code.strip()
    macro = re.match(r"[A-Z][A-Z0-9_]*\s*\(\s*(\w+)", code)
    if macro:
        return macro.group(1), None
    operator = re.search(r"\boperator\s*(\(\)|[^\s(]+)", code)
    if operator:
        return "operator" + operator.group(1), None
    head = re.split(r"[({=;\[]", code, maxsplit=1)[0]
    scope = re.search(r"\b(?:class|struct|union|enum)\s+(?:class\s+|struct\s+)?(\w+)", head)
    if scope:
        return scope.group(1), None
    names = re.findall(r"[A-Za-z_]\w*", head)
    if code[len(head):].startswith("("):
        parameters = " ".join(code[len(head) + 1:].split(")", 1)[0].split())
    elif re.match(r"(using|typedef|template|friend)\b", head) or len(names) < 2:
        parameters = None
    else:
        parameters = VARIABLE
    return (names[-1] if names else None), parameters


def opens_scope(head):
    """Whether the code before a "{" opens a namespace or class scope (not a
    function's body): a class template's specialization may hold
    parentheses (TEvent<R(A...)>)."""
    head = re.sub(r"^\s*((public|private|protected)\s*:\s*)*", "", head)
    if head.startswith("template"):
        depth = 0
        for at, ch in enumerate(head):
            depth += {"<": 1, ">": -1}.get(ch, 0)
            if ch == ">" and depth == 0:
                head = head[at + 1:].strip()
                break
    if re.match(r"(namespace|class|struct|union|enum)\b", head):
        return True
    return bool(SCOPE.search(head)) and "(" not in head.split("=")[0]


def ends_run(line):
    stripped = line.strip()
    return not stripped or stripped.startswith("#") or ACCESS.match(stripped)


def alone_in_run(lines, start, end):
    """Whether the comment on lines start..end-1 is the only comment of the
    lines around it (up to a blank, preprocessor or access specifier line or
    the edge of their scope; comments inside the members' bodies aside)."""
    for line in reversed(lines[:start]):
        if ends_run(line) or code_of(line).rstrip().endswith("{"):
            break
        if "//" in without_literals(line):
            return False
    depth = 0  # comments in the bodies of the run's members do not count
    for line in lines[end:]:
        if ends_run(line) or depth < 0:
            break
        if depth == 0 and "//" in without_literals(line):
            return False
        code = code_of(line)
        depth += code.count("{") - code.count("}")
    return True


def filtered(lines):
    out = list(lines)
    # Opening comment: the lines before the first line that is not a comment.
    first = 0
    while first < len(lines) and COMMENT.match(lines[first]):
        first += 1
    if first:
        texts = plain("\n".join(COMMENT.match(line).group(2) for line in lines[:first])).split("\n")
        out[0] = "/** " + texts[0]
        for i in range(1, first):
            out[i] = " * " + texts[i]
        out[first - 1] += " \\file */"

    scopes = []  # True for a namespace or class scope, False for a body
    pending = ""  # code since the last brace or semicolon
    group = None  # the comment of the run of declarations being read
    i = first
    while i < len(lines):
        comment = COMMENT.match(lines[i])
        if comment:
            # A block of comment lines documents what follows it directly.
            group = None
            end = i
            while end < len(lines) and COMMENT.match(lines[end]):
                end += 1
            follows = lines[end] if end < len(lines) else ""
            declares = follows.strip() and not follows.lstrip().startswith(("#", "}", "public:", "private:",
                                                                               "protected:"))
            if re.match(r"---", COMMENT.match(lines[i]).group(2)):
                # The heading, and the lines that go on with its sentence,
                # stay plain comments.
                i += 1
                while i < end and re.match(r"[a-z(]", COMMENT.match(lines[i]).group(2)):
                    i += 1
            if declares and all(scopes) and i < end:
                texts = [COMMENT.match(lines[j]).group(2) for j in range(i, end)]
                for j, text in zip(range(i, end), plain("\n".join(texts)).split("\n")):
                    out[j] = COMMENT.match(lines[j]).group(1) + "/// " + text
                group = Group(" ".join(texts), len(scopes), alone_in_run(lines, i, end))
            i = end
            continue
        code = code_of(lines[i])
        stripped = code.strip()
        if ends_run(code):
            group = None
        trailing = TRAILING.match(lines[i])
        own_comment = None
        inline_body = code.rstrip().endswith("}") and 0 < code.count("{") == code.count("}")
        declaring_macro = MACRO_CALL.match(code) and code.count("(") == code.count(")")
        if (trailing and all(scopes) and (code.rstrip().endswith((";", ",")) or inline_body or declaring_macro)
                and "//" not in code):
            own_comment = trailing.group(3)
            out[i] = trailing.group(1) + trailing.group(2) + "///< " + plain(own_comment)
        for ch in code:
            if ch == "{":
                scopes.append(opens_scope(pending))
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
        if group:
            group.code += code + " "
            if len(scopes) < group.depth:
                group = None
        ends_declaration = bool(stripped) and not pending.strip() and all(scopes)
        if group and ends_declaration and len(scopes) == group.depth:
            declaration, group.code = group.code, ""
            if not group.members:
                group.members.append(declared(declaration))  # the one the comment is above
            elif own_comment is not None:
                group = None
            elif group.takes(declaration) and not stripped.startswith("static_assert"):
                out[i] += "  ///< " + repeated(group.text)
                group.members.append(declared(declaration))
            else:
                group = None
        if not group and ends_declaration and own_comment is not None and code.count("(") == code.count(")"):
            group = Group(own_comment, len(scopes), False, code)
        i += 1
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.read().split("\n")
    sys.stdout.write("\n".join(filtered(lines)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fails when a function, method or variable that an installed header declares
cannot be linked from the installed libraries: hidden from a shared library,
defined in a library that is not installed, or defined nowhere.

    check_exports.py HEADERS_FILE LIBRARY...

The declarations come from clang's syntax tree of every installed header
(compile flags from the package's pkg-config files, found through
PKG_CONFIG_PATH); the symbols from the libraries' dynamic symbol tables
(shared) or their archives (static).
Declarations that need no symbol of the library are left out: inline ones,
those defined in the header, templates, deleted, defaulted and pure ones,
and names of internal linkage.
"""
import json
import os
import subprocess
import sys
import tempfile

KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
         "CXXConversionDecl", "VarDecl"}
# Declarations inside these define nothing a library must hold.
SKIPPED_SCOPES = {"ClassTemplateDecl", "FunctionTemplateDecl", "ClassTemplatePartialSpecializationDecl",
                  "VarTemplateDecl", "TypeAliasTemplateDecl", "FunctionDecl", "CXXMethodDecl",
                  "CXXConstructorDecl", "CXXDestructorDecl", "LambdaExpr", "FriendDecl"}


def declarations(headers):
    """(mangled name, where) of every declaration that needs a symbol."""
    modules = subprocess.run(["pkg-config", "--list-all"], check=True, capture_output=True,
                             text=True).stdout.split()
    modules = [m for m in modules if m.startswith("qklang-")]
    flags = subprocess.run(["pkg-config", "--cflags"] + modules, check=True, capture_output=True,
                           text=True).stdout.split()
    with tempfile.NamedTemporaryFile("w", suffix=".cpp") as source:
        source.write("".join('#include "%s"\n' % h for h in headers))
        source.flush()
        dump = subprocess.run(["clang++", "-std=c++20", "-fsyntax-only", *flags, "-Xclang", "-ast-dump=json",
                               "-Xclang", "-ast-dump-filter=qk", source.name],
                              check=True, capture_output=True, text=True).stdout
    found = {}
    decoder = json.JSONDecoder()
    at = 0
    where = {"file": "?"}
    while True:
        while at < len(dump) and dump[at] != "{":
            at += 1
        if at >= len(dump):
            break
        node, at = decoder.raw_decode(dump, at)
        walk(node, False, where, found)
    return found


def walk(node, skipped, where, found, in_record=False):
    # The dump names a file only where it changes.
    loc = node.get("loc", {})
    if "file" in loc:
        where["file"] = loc["file"]
    if "line" in loc:
        where["line"] = loc["line"]
    kind = node.get("kind")
    if kind in KINDS and not skipped and needs_symbol(node, in_record):
        found.setdefault(node["mangledName"], "%s:%s" % (where["file"], where.get("line", "?")))
    anonymous = kind in ("NamespaceDecl", "CXXRecordDecl") and "name" not in node
    inner_skipped = skipped or anonymous or kind in SKIPPED_SCOPES
    for child in node.get("inner", []):
        walk(child, inner_skipped, where, found, kind == "CXXRecordDecl")


def needs_symbol(node, in_record):
    if "mangledName" not in node or node.get("isImplicit") or node.get("inline") or node.get("constexpr"):
        return False
    if node.get("pure") or node.get("explicitlyDeleted") or node.get("explicitlyDefaulted"):
        return False
    if any(child.get("kind") == "CompoundStmt" for child in node.get("inner", [])):
        return False  # defined in the header
    static = node.get("storageClass") == "static"
    if node["kind"] == "VarDecl":
        # A static data member without an initializer, or an extern variable.
        if "init" in node or node.get("tls"):
            return False
        return static if in_record else node.get("storageClass") == "extern"
    return in_record or not static  # a static free function has internal linkage


def symbols(libraries):
    names = set()
    for library in libraries:
        dynamic = ".so" in os.path.basename(library)
        command = ["nm", "--defined-only", "--format=posix"] + (["-D"] if dynamic else []) + [library]
        for line in subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines():
            parts = line.split()
            if len(parts) >= 2 and not parts[0].endswith(":"):  # "archive[member]:" heads a member
                names.add(parts[0])
    return names


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def main():
    headers_file, libraries = sys.argv[1], sys.argv[2:]
    with open(headers_file) as f:
        headers = [line.strip() for line in f if line.strip()]
    declared = declarations(headers)
    defined = symbols(libraries)
    missing = sorted(name for name in declared if name not in defined)
    print("%d declarations of %d headers, %d symbols in %d libraries" %
          (len(declared), len(headers), len(defined), len(libraries)))
    if missing:
        print("declared in an installed header but not linkable from the installed libraries:")
        for name, readable in zip(missing, demangle(missing)):
            print("  %s  (%s)" % (readable, declared[name]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

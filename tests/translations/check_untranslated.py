#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists string literals of the C++ sources that look like texts a user sees
but do not go through Qt's translation.

A literal looks user-visible when it is handed to a call that shows text
(setText, addAction, QMessageBox, QLabel, ...) or when it holds a space
followed by a letter. It is translated when it is the text of tr(),
QCoreApplication::translate() or QT_TRANSLATE_NOOP(). Literals inside calls
that never show text (object names, style sheets, fonts, patterns, ...) are
left alone. What remains and is meant to stay as it is goes into the
allow-list file: one literal a line in quotes, as the source writes it, or
"skip: FOLDER/" for sources not wrapped yet.

Exit status 1 when anything is found, each finding as FILE:LINE: "TEXT".
"""
import argparse
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".cpp", ".h"}

# Calls whose text argument the user sees.
SHOWING_CALLS = {
    "setText", "setWindowTitle", "addAction", "addMenu", "setToolTip", "setPlaceholderText", "setStatusTip",
    "setWhatsThis", "showMessage", "setHeaderLabels", "setHorizontalHeaderLabels", "setVerticalHeaderLabels",
    "addItem", "addItems", "insertItem", "addTab", "insertTab", "setTabText", "setTabToolTip", "setTitle",
    "setLabelText", "setInformativeText", "setDetailedText", "setPlainText", "setHtml", "setCancelButtonText",
    "QMessageBox", "information", "warning", "critical", "question", "QLabel", "QPushButton", "QCheckBox",
    "QRadioButton", "QGroupBox", "QMenu", "QAction", "QToolButton", "QProgressDialog", "notice", "ask", "choose",
    "showProgress", "setApplicationDescription", "addOption", "addPositionalArgument", "getSaveFileName",
    "getOpenFileName", "getExistingDirectory", "getText", "getItem",
}

# HTML markup with only placeholders and entities between its tags: the texts it
# holds are translated on their own.
MARKUP = re.compile(r"\s*<[^>]*>(?:(?:[^<A-Za-z]|&[a-z]+;)*<[^>]*>)*\s*", re.S)

# Calls whose literals never reach the user as text.
TECHNICAL_CALLS = {
    "setObjectName", "setFamilies", "findChild", "findChildren", "setStyleSheet", "QFont", "QRegularExpression", "setProperty",
    "property", "startDetached", "setProgram", "qWarning", "qDebug", "qCritical", "qInfo", "Q_ASSERT_X",
    "static_assert", "invalid_argument", "logic_error", "out_of_range", "length_error", "toString", "fromString", "QSettings", "value",
    "setValue", "contains", "endsWith", "startsWith", "setDefaultSuffix", "QTemporaryDir", "QTemporaryFile",
    "QUrl", "setOrganizationName", "setApplicationName", "QIcon", "QPixmap", "QImage", "save", "load",
    "connect", "SIGNAL", "SLOT", "printf", "fprintf", "getenv", "qgetenv", "qEnvironmentVariable",
}

# USER_TEXT marks the core's templates (text/user_text.h); lupdate reads it as QT_TRANSLATE_NOOP.
TRANSLATING_CALLS = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3", "qtTrId", "USER_TEXT"}

# Tokens: comments, character literals, string literals (with any prefix, raw strings too), preprocessor lines.
TOKEN = re.compile(
    r'//[^\n]*'
    r'|/\*.*?\*/'
    r'|(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<rawtext>.*?)\)(?P=delim)")'
    r'|(?P<string>(?:u8|u|U|L)?"(?P<text>(?:[^"\\\n]|\\.)*)")'
    r"|'(?:[^'\\\n]|\\.)+'"
    r'|^[ \t]*#[^\n]*',
    re.S | re.M)

SPACE_THEN_LETTER = re.compile(r"\s[A-Za-z]")
NAME_BEFORE = re.compile(r"([A-Za-z_][A-Za-z_0-9]*)\s*(?:<[^<>()]*>)?\s*$")


def literals(code):
    """(offset, text) of each string literal, adjacent literals joined; comments and directives skipped."""
    found = []
    last_end = None
    for match in TOKEN.finditer(code):
        if match.group("string") is None and match.group("raw") is None:
            last_end = None
            continue
        text = match.group("text") if match.group("string") is not None else match.group("rawtext")
        if last_end is not None and code[last_end:match.start()].strip() == "":
            offset, joined = found[-1]
            found[-1] = (offset, joined + text)
        else:
            found.append((match.start(), text))
        last_end = match.end()
    return found


def blank_out(code):
    """The code with comments, literals and directives replaced by spaces, offsets kept."""
    def spaces(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    return TOKEN.sub(spaces, code)


def enclosing_calls(code, offset):
    """Names of the calls around `offset`, innermost first, up to the start of the statement."""
    names = []
    depth = 0
    position = offset - 1
    while position >= 0:
        char = code[position]
        if char in ")]}":
            depth += 1
        elif char in "([{":
            if depth == 0:
                if char == "(":
                    name = NAME_BEFORE.search(code, 0, position)
                    names.append(name.group(1) if name else "")
                elif char == "{":
                    # A braced list is part of the call around it; a block ends the statement.
                    before = code[:position].rstrip()
                    if not before or before[-1] in ";{}":
                        break
            else:
                depth -= 1
        elif char == ";" and depth == 0:
            break
        position -= 1
    return names


WRAPPERS = {"QStringLiteral", "QString", "fromUtf8", "fromLatin1", "fromStdString", "QLatin1String",
            "QLatin1StringView", "QStringView", "QByteArray", "u8", ""}


def verdict(code, offset, text):
    """'ok' when translated or technical, 'show' when handed to a showing call, 'looks' when it reads like prose."""
    names = enclosing_calls(code, offset)
    meaningful = [name for name in names if name not in WRAPPERS]
    if any(name in TRANSLATING_CALLS for name in names):
        return "ok"
    if meaningful and meaningful[0] in TECHNICAL_CALLS:
        return "ok"
    if meaningful and meaningful[0] in SHOWING_CALLS:
        return "show"
    if SPACE_THEN_LETTER.search(text) and not MARKUP.fullmatch(text):
        return "looks"
    return "ok"


def read_allowed(path):
    allowed, skipped = set(), []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.startswith("skip: "):
            skipped.append(line[len("skip: "):].strip())
        elif len(line) >= 2 and line[0] == line[-1] == '"':
            allowed.add(line[1:-1])
        else:
            raise SystemExit(f"{path}: neither a quoted text nor a skip line: {line}")
    return allowed, skipped


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--allowed", required=True, action="append", help="an allow-list file (repeatable)")
    parser.add_argument("folders", nargs="+", help="source folders to scan")
    arguments = parser.parse_args()
    allowed, skipped = set(), []
    for path in arguments.allowed:
        more_allowed, more_skipped = read_allowed(path)
        allowed |= more_allowed
        skipped += more_skipped

    findings = []
    for folder in arguments.folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            shown = path.as_posix()
            if any(("/" + prefix) in ("/" + shown) for prefix in skipped):
                continue
            source = path.read_text(encoding="utf-8")
            code = blank_out(source)
            for offset, text in literals(source):
                if text in allowed or verdict(code, offset, text) == "ok":
                    continue
                line = source.count("\n", 0, offset) + 1
                findings.append(f'{shown}:{line}: "{text}"')

    for finding in findings:
        print(finding)
    if findings:
        print(f"\nThese texts look user-visible but are not translated: wrap them in tr() (or "
              f"QCoreApplication::translate, QT_TRANSLATE_NOOP; USER_TEXT in the core), or list them in "
              f"{' or '.join(arguments.allowed)} "
              f"when they are no text for a user.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

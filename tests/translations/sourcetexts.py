"""The string literals of C++ sources: the texts a program can put in front of a user.

A literal is read as the compiler reads it: escapes decoded and neighbouring literals joined
("a" "b" is "ab"). Comments, #include lines and the "C" of `extern "C"` are skipped."""
import re

_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0", "?": "?"}
_INCLUDE = re.compile(r"#\s*include\b")
_PRINTF = re.compile(r"%%|%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXfFeEgGcsp]")


def _decode(body):
    text, index = [], 0
    while index < len(body):
        if body[index] == "\\" and index + 1 < len(body):
            text.append(_ESCAPES.get(body[index + 1], body[index + 1]))
            index += 2
        else:
            text.append(body[index])
            index += 1
    return "".join(text)


def _end_of_quoted(source, start, quote):
    """The index of the quote closing the literal opened at `start`."""
    index = start + 1
    while index < len(source) and source[index] != quote:
        index += 2 if source[index] == "\\" else 1
    return index


def literals(source, join=True):
    """(line, text) of every string literal in `source`, neighbours joined unless `join` is
    false."""
    found = []
    joining = None  # [line, parts] of a literal whose neighbours may follow
    index, line = 0, 1
    while index < len(source):
        char = source[index]
        if source.startswith("//", index) or _INCLUDE.match(source, index):
            end = source.find("\n", index)
            index = len(source) if end < 0 else end
            continue
        if source.startswith("/*", index):
            end = source.find("*/", index + 2)
            end = len(source) if end < 0 else end + 2
            line += source.count("\n", index, end)
            index = end
            continue
        if char in "'\"":
            end = _end_of_quoted(source, index, char)
            if char == '"' and not source[:index].rstrip().endswith("extern"):
                if joining is not None and not join:
                    found.append((joining[0], "".join(joining[1])))
                    joining = None
                if joining is None:
                    joining = [line, []]
                joining[1].append(_decode(source[index + 1:end]))
            line += source.count("\n", index, end)
            index = end + 1
            continue
        if not char.isspace() and joining is not None:
            found.append((joining[0], "".join(joining[1])))
            joining = None
        if char == "\n":
            line += 1
        index += 1
    if joining is not None:
        found.append((joining[0], "".join(joining[1])))
    return found


def user_texts(text):
    """The pieces of a literal a user could read: the descriptions of a file dialog's filter
    ("Sound Files(*.wav)" of "Sound Files(*.wav)|*.wav||"), or else the literal itself; only
    pieces with a letter outside their printf conversions."""
    pieces = [piece for piece in text.split("|") if piece and not piece.startswith("*")] if "|" in text else [text]
    return [piece for piece in pieces if re.search(r"[A-Za-z]", _PRINTF.sub("", piece))]


def as_pattern(text):
    """A regular expression that finds `text` inside a template where its printf conversions
    (%d, %lld, %.2f ...) stand as numbered places (%1, %2 ...)."""
    parts, last = [], 0
    for match in _PRINTF.finditer(text):
        parts.append(re.escape(text[last:match.start()]))
        parts.append("%" if match.group() == "%%" else r"%\d")
        last = match.end()
    parts.append(re.escape(text[last:]))
    return re.compile("".join(parts))

"""The string literals of C++ sources: what the core can put in front of a user.

A literal is read as the compiler reads it: escapes decoded and neighbouring literals joined
("a" "b" is "ab"). Comments, #include lines and `extern "C"` are skipped."""
import re

_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0", "?": "?"}
_PRINTF = re.compile(r"%%|%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXfFeEgGcsp]")


def _decode(body):
    text, index = [], 0
    while index < len(body):
        char = body[index]
        if char == "\\" and index + 1 < len(body):
            text.append(_ESCAPES.get(body[index + 1], body[index + 1]))
            index += 2
        else:
            text.append(char)
            index += 1
    return "".join(text)


def literals(source):
    """(line, text) of every string literal in `source`, neighbours joined."""
    found = []
    index, line, length = 0, 1, len(source)
    joining = None  # [line, parts] of the literal being joined, until code other than space follows
    while index < length:
        char = source[index]
        if char == "\n":
            line += 1
        if source.startswith("//", index):
            index = source.find("\n", index)
            index = length if index < 0 else index
            continue
        if source.startswith("/*", index):
            end = source.find("*/", index + 2)
            end = length if end < 0 else end + 2
            line += source.count("\n", index, end)
            index = end
            continue
        if char == "#" and source[:index].rstrip(" \t").endswith(("\n", "")) and \
                source.startswith("include", source.find("#", index) + 1 if False else index + 1):
            index = source.find("\n", index)
            index = length if index < 0 else index
            continue
        if char == "'":
            # A character literal: skip it whole ('"' is not a string).
            end = index + 1
            while end < length and source[end] != "'":
                end += 2 if source[end] == "\\" else 1
            index = end + 1
            continue
        if char == '"':
            end = index + 1
            while end < length and source[end] != '"':
                end += 2 if source[end] == "\\" else 1
            text = _decode(source[index + 1:end])
            if joining is None:
                joining = [line, []]
            joining[1].append(text)
            index = end + 1
            continue
        if not char.isspace() and joining is not None:
            found.append((joining[0], "".join(joining[1])))
            joining = None
        index += 1
    if joining is not None:
        found.append((joining[0], "".join(joining[1])))
    return [(number, text) for number, text in found if not _is_linkage(source, text)]


def _is_linkage(source, text):
    return text == "C" and 'extern "C"' in source


def user_texts(text):
    """The pieces of a literal a user could read: a file filter's descriptions ("Sound Files(*.wav)"
    of "Sound Files(*.wav)|*.wav||"), or the literal itself; only pieces with a letter."""
    pieces = [piece for piece in text.split("|") if piece and not piece.startswith("*")] if "|" in text else [text]
    return [piece for piece in pieces if re.search(r"[A-Za-z]", _PRINTF.sub("", piece))]


def as_pattern(text):
    """A regular expression that finds `text` inside a template where its printf conversions
    (%d, %lld, %.2f ...) stand as numbered placeholders (%1, %2 ...)."""
    parts, last = [], 0
    for match in _PRINTF.finditer(text):
        parts.append(re.escape(text[last:match.start()]))
        parts.append("%" if match.group() == "%%" else r"%\d+")
        last = match.end()
    parts.append(re.escape(text[last:]))
    return re.compile("".join(parts))

#!/usr/bin/env python3
"""Copies the document service's .proto files with only what our client compiles against.

    trim_protos.py <source root> <output root> <service file> <kept methods> <files...>

The service's methods other than the kept ones go, and with them the messages of the service's
file that nothing kept names. The API annotations (HTTP bindings, method signatures, field
behaviour) go from every file, with their imports: they only serve code generators of other
languages. The wire format stays the same, and the generated code is about half as large.
"""

import re
import sys
from pathlib import Path

ANNOTATION_IMPORT = re.compile(r'^import "google/api/[^"]*";\n', re.M)
FIELD_OPTION = re.compile(r'\s*\[\s*\(google\.api\.[^\]]*\]')
DECLARATION = re.compile(r'^\s*(rpc|message)\s+(\w+)')


def without_annotations(text):
    text = FIELD_OPTION.sub('', ANNOTATION_IMPORT.sub('', text))
    kept = []
    at = 0
    while (start := text.find('option (google.api.', at)) >= 0:
        line_start = text.rfind('\n', 0, start) + 1
        kept.append(text[at:line_start])
        depth = 0
        end = start
        while text[end] != ';' or depth:
            depth += {'{': 1, '}': -1}.get(text[end], 0)
            end += 1
        at = text.index('\n', end) + 1
    kept.append(text[at:])
    return ''.join(kept)


def blocks(lines):
    """Splits a file into (kind, name, lines) pieces: a top-level rpc or message with the comment
    above it, or (None, None, [line]) for any other line."""
    pieces = []
    i = 0
    while i < len(lines):
        match = DECLARATION.match(lines[i])
        if not match:
            pieces.append((None, None, [lines[i]]))
            i += 1
            continue
        comment = []
        while pieces and pieces[-1][0] is None and pieces[-1][2][0].strip().startswith('//'):
            comment[:0] = pieces.pop()[2]
        depth = 0
        opened = False
        end = i
        while True:
            depth += lines[end].count('{') - lines[end].count('}')
            opened = opened or '{' in lines[end]
            if depth == 0 and (opened or lines[end].rstrip().endswith(';')):
                break
            end += 1
        pieces.append((match.group(1), match.group(2), comment + lines[i:end + 1]))
        i = end + 1
    return pieces


def without_unused(text, kept_methods):
    pieces = blocks(text.split('\n'))
    methods = {name for kind, name, _ in pieces if kind == 'rpc'}
    unknown = set(kept_methods) - methods
    if unknown:
        sys.exit(f'trim_protos.py: no such method: {", ".join(sorted(unknown))}')
    dropped = methods - set(kept_methods)
    # A message goes when no kept piece names it; that may leave others unnamed in turn.
    while True:
        kept = [(kind, name, '\n'.join(lines)) for kind, name, lines in pieces if name not in dropped]
        unused = {name for kind, name, _ in kept if kind == 'message'
                  and not any(re.search(rf'\b{name}\b', other) for _, other_name, other in kept if other_name != name)}
        if not unused:
            break
        dropped |= unused
    text = '\n'.join('\n'.join(lines) for _, name, lines in pieces if name not in dropped)
    if 'google.protobuf.Empty' not in text:
        text = text.replace('import "google/protobuf/empty.proto";\n', '')
    return text


def main():
    source, output, service, kept, *files = sys.argv[1:]
    for file in files:
        text = without_annotations(Path(source, file).read_text())
        if file == service:
            text = without_unused(text, kept.split(','))
        target = Path(output, file)
        target.parent.mkdir(parents=True, exist_ok=True)
        # Unchanged files keep their time, so protoc's outputs are not made again for nothing.
        if not target.exists() or target.read_text() != text:
            target.write_text(text)


main()

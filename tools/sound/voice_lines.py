#!/usr/bin/env python3
"""Prints every spoken line of the game's tables in one language, one "key<TAB>text" a line.

    voice_lines.py ASSETS_DIR PO_DIR LANGUAGE
    voice_lines.py ASSETS_DIR PO_DIR LANGUAGE --message TEXT   (only TEXT, in that language)

The tables are assets/voice/*.json; a line's English text is its message, and any other
language takes the translation from PO_DIR/LANGUAGE.po. A key used by several scenes must have
one text; a missing or empty translation is an error, so no clip is made in the wrong language.
"""
import glob
import json
import os
import sys


def po_messages(path):
    """msgid -> msgstr of a PO file (no plural forms; contexts are kept apart by a prefix)."""
    messages, entry, field = {}, {}, None
    def flush():
        if 'msgid' in entry and entry['msgid']:
            key = entry.get('msgctxt', '') + '\x04' + entry['msgid'] if 'msgctxt' in entry else entry['msgid']
            messages[key] = entry.get('msgstr', '')
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith('#'):
                if not line and entry:
                    flush(); entry.clear()
                continue
            if line.startswith('"'):
                entry[field] += unquote(line)
                continue
            word, _, rest = line.partition(' ')
            if word in ('msgctxt', 'msgid') and field == 'msgstr':
                flush(); entry.clear()
            field = word
            entry[field] = unquote(rest)
    flush()
    return messages


def unquote(text):
    return json.loads(text) if text.startswith('"') else text


def main():
    assets, po_dir, language = sys.argv[1:4]
    if sys.argv[4:5] == ['--message'] and len(sys.argv) == 6:
        text = sys.argv[5]
        catalog = po_messages(os.path.join(po_dir, language + '.po')) if language != 'en' else {text: text}
        if not catalog.get(text):
            sys.exit(f"voice_lines: no {language} translation of \"{text}\"")
        print(catalog[text])
        return
    texts = {}
    for path in sorted(glob.glob(os.path.join(assets, 'voice', '*.json'))):
        with open(path, encoding='utf-8') as f:
            for line in json.load(f)['lines']:
                if texts.setdefault(line['key'], line['text']) != line['text']:
                    sys.exit(f"voice_lines: {line['key']} has two texts ({path})")
    catalog = po_messages(os.path.join(po_dir, language + '.po')) if language != 'en' else {}
    for key, text in sorted(texts.items()):
        said = text if language == 'en' else catalog.get(text, '')
        if not said:
            sys.exit(f"voice_lines: no {language} translation of \"{text}\" ({key})")
        print(f"{key}\t{said}")


main()

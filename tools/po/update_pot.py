#!/usr/bin/env python3
"""Collects every text the game shows or says into po/messages.pot, the template of the
languages' catalogs (po/<language>.po; bring one up to date with
`msgmerge --update po/it.po po/messages.pot`).

    update_pot.py [--check]

Messages come from the scene files' UI texts (numbers left out), the spoken lines' tables,
and the code's literals given to shell::Tr (with or without a context) or shown as toasts.
--check writes nothing and fails when the template is not what the sources give.
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
CODE = re.compile(r'(?:\bTr|ToastForRequest)\(\s*(?:"((?:[^"\\]|\\.)*)"\s*,\s*)?"((?:[^"\\]|\\.)*)"\s*\)')
NUMBER_CONTEXT = 'gate number'


def scene_texts(out):
    for path in sorted(glob.glob(os.path.join(ROOT, 'assets', 'scenes', '*.json'))):
        doc = json.load(open(path, encoding='utf-8'))
        def walk(objects):
            for o in objects:
                text = o.get('text', {}).get('text', '')
                if text and not re.fullmatch(r'[\d.%\s-]*', text):
                    out.setdefault(('', text), f"assets/scenes/{os.path.basename(path)}: {o['name']}")
                walk(o.get('children', []))
        walk(doc.get('objects', []))


def spoken_lines(out):
    for path in sorted(glob.glob(os.path.join(ROOT, 'assets', 'voice', '*.json'))):
        for line in json.load(open(path, encoding='utf-8'))['lines']:
            out.setdefault(('', line['text']), f"assets/voice/{os.path.basename(path)}: {line['key']}")


def code_texts(out):
    for folder in ('shell', 'scenes', 'ads', 'promo'):
        for path in sorted(glob.glob(os.path.join(ROOT, folder, '**', '*.cpp'), recursive=True)):
            source = open(path, encoding='utf-8').read()
            for m in CODE.finditer(source):
                context, text = (json.loads('"' + g + '"') if g is not None else '' for g in m.groups())
                out.setdefault((context, text), os.path.relpath(path, ROOT))
    # The bite's word, made into a clip per language by tools/make_voices.sh.
    out.setdefault(('', 'Yummy!'), 'shell/sound_manager.cpp: yummy')
    # The gate's numbers in words, looked up by number.
    for word in ("zero one two three four five six seven eight nine ten eleven twelve thirteen "
                 "fourteen fifteen sixteen seventeen eighteen nineteen twenty").split():
        out.setdefault((NUMBER_CONTEXT, word), 'shell/grown_ups_gate.cpp: NumberInWords')


def quote(text):
    return json.dumps(text, ensure_ascii=False)


def template():
    messages = {}
    scene_texts(messages)
    spoken_lines(messages)
    code_texts(messages)
    parts = ['# The texts and spoken lines of the game. Made by tools/po/update_pot.py; do not edit.\n'
             'msgid ""\nmsgstr ""\n"Project-Id-Version: cake_game\\n"\n"MIME-Version: 1.0\\n"\n'
             '"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n']
    for (context, text), where in messages.items():
        entry = f'\n#: {where}\n'
        if context:
            entry += f'msgctxt {quote(context)}\n'
        entry += f'msgid {quote(text)}\nmsgstr ""\n'
        parts.append(entry)
    return ''.join(parts)


def main():
    path = os.path.join(ROOT, 'po', 'messages.pot')
    made = template()
    if sys.argv[1:] == ['--check']:
        current = open(path, encoding='utf-8').read() if os.path.exists(path) else ''
        if current != made:
            sys.exit('update_pot: po/messages.pot is out of date; run tools/po/update_pot.py '
                     'and msgmerge the catalogs')
        print('update_pot: po/messages.pot is up to date')
        return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(made)
    print(f'update_pot: wrote {path}')


main()

#!/usr/bin/env python3
"""Gives texts that lupdate found in a new context (a class split or renamed)
the translation they had in their old one.

    carry-translations.py BEFORE.ts AFTER.ts

BEFORE is the file as it was before lupdate, AFTER the file lupdate wrote; an
unfinished message of AFTER whose text BEFORE translated (in its own context
first, else in any) gets that translation. AFTER is rewritten in place.
"""
import sys
import xml.etree.ElementTree as ET


def translations(root):
    by_context, anywhere = {}, {}
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'obsolete', 'vanished'):
                continue
            source = message.findtext('source')
            by_context[(name, source)] = translation.text
            anywhere.setdefault(source, translation.text)
    return by_context, anywhere


def main(before_path, after_path):
    by_context, anywhere = translations(ET.parse(before_path).getroot())
    text = open(after_path, encoding='utf-8').read()
    root = ET.fromstring(text)
    carried = 0
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is None or translation.get('type') != 'unfinished':
                continue
            source = message.findtext('source')
            known = by_context.get((name, source), anywhere.get(source))
            if known is None:
                continue
            translation.text = known
            del translation.attrib['type']
            carried += 1
    if carried:
        head = text[:text.index('<TS')]
        body = ET.tostring(root, encoding='unicode')
        open(after_path, 'w', encoding='utf-8').write(head + body + '\n')
    print(f'{after_path}: {carried} translations carried over')


if __name__ == '__main__':
    main(*sys.argv[1:])

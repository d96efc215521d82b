#!/usr/bin/env python3
"""Gives texts that lupdate found in a new context (a class split or renamed)
the translation they had in their old one.

    carry-translations.py BEFORE.ts AFTER.ts

BEFORE is the file as it was before lupdate, AFTER the file lupdate wrote; an
unfinished message of AFTER whose text BEFORE translated (in its own context
first, else in any) gets that translation. AFTER keeps lupdate's own layout:
only the unfinished translations' lines change.
"""
import html
import re
import sys

CONTEXT = re.compile(r'<context>\s*<name>(.*?)</name>(.*?)</context>', re.S)
MESSAGE = re.compile(r'(<message[^>]*>\s*<source>(.*?)</source>.*?)'
                     r'(<translation(?: type="(\w+)")?\s*(?:/>|>(.*?)</translation>))', re.S)


def translations(text):
    by_context, anywhere = {}, {}
    for context in CONTEXT.finditer(text):
        name = html.unescape(context.group(1))
        for message in MESSAGE.finditer(context.group(2)):
            if message.group(4) in ('unfinished', 'obsolete', 'vanished') or message.group(5) is None:
                continue
            source = html.unescape(message.group(2))
            translation = message.group(5)  # as written: escaped, or numerus forms
            by_context[(name, source)] = translation
            anywhere.setdefault(source, translation)
    return by_context, anywhere


def main(before_path, after_path):
    by_context, anywhere = translations(open(before_path, encoding='utf-8').read())
    text = open(after_path, encoding='utf-8').read()
    carried = 0

    def carry_context(context):
        nonlocal carried
        name = html.unescape(context.group(1))

        def carry_message(message):
            nonlocal carried
            if message.group(4) != 'unfinished':
                return message.group(0)
            source = html.unescape(message.group(2))
            known = by_context.get((name, source), anywhere.get(source))
            if known is None:
                return message.group(0)
            carried += 1
            return message.group(1) + '<translation>' + known + '</translation>'

        return context.group(0).replace(context.group(2), MESSAGE.sub(carry_message, context.group(2)))

    text = CONTEXT.sub(carry_context, text)
    open(after_path, 'w', encoding='utf-8').write(text)
    print(f'{after_path}: {carried} translations carried over')


if __name__ == '__main__':
    main(*sys.argv[1:])

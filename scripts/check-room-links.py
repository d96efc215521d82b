#!/usr/bin/env python3
"""Checks that the README's drawing of the host's rooms shows the links the
rooms' CMake files make: each line "room -> other, other" of the drawing must
name exactly the host rooms that room's library links.

    check-room-links.py README.md host/
"""
import pathlib
import re
import sys


def drawn(readme):
    text = pathlib.Path(readme).read_text(encoding='utf-8')
    block = re.search(r'<!-- rooms -->\s*```\n(.*?)```', text, re.S)
    if not block:
        sys.exit('no drawing of the rooms (a code block after <!-- rooms -->) in ' + readme)
    links = {}
    for line in block.group(1).splitlines():
        if '→' not in line:
            continue
        room, uses = line.split('→', 1)
        # What the room uses beside rooms stands in parentheses.
        uses = re.sub(r'\(.*?\)', '', uses)
        links[room.strip()] = {u.strip() for u in uses.split(',') if u.strip()}
    return links


def linked(host):
    links = {}
    for cmake in sorted(pathlib.Path(host).glob('*/CMakeLists.txt')):
        room = cmake.parent.name
        uses = set()
        for call in re.findall(r'target_link_libraries\(host_' + room + r'\b(.*?)\)', cmake.read_text(), re.S):
            uses |= {m for m in re.findall(r'\bhost_(\w+)', call)}
        links[room] = uses
    return links


def main(readme, host):
    shown, built = drawn(readme), linked(host)
    faults = []
    for room in sorted(set(shown) | set(built)):
        if shown.get(room) != built.get(room):
            faults.append(f'{room}: the drawing shows {sorted(shown.get(room, []))}, '
                          f'the build links {sorted(built.get(room, []))}')
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f'{len(built)} rooms: the drawing shows what they link')


if __name__ == '__main__':
    main(*sys.argv[1:])

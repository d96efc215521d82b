#!/bin/sh
# Runs a Windows test program headless under Wine, in a prefix of its own.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/alarming-wine-$(id -u)}"
unset DISPLAY
exec "$wine" "$@"

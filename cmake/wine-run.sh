#!/bin/sh
# Runs a Windows test program headless under Wine, in a prefix of its own.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/alarming-wine-$(id -u)}"
unset DISPLAY
# Set the prefix up once, one run at a time (ctest starts several). Wine passes
# no QT_* variable to programs: the prefix's registry holds the one that sends
# Qt's warnings to stderr, where ctest shows them.
if [ ! -f "$WINEPREFIX/.alarming-ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.alarming-ready" ]; then
            "$wine" wineboot -i >/dev/null 2>&1
            "$wine" reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
            touch "$WINEPREFIX/.alarming-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"

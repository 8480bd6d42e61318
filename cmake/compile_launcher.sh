#!/bin/sh
# Runs a compile through the compiler cache. A precompiled header is compiled from none: GCC
# would read the old one beside it (the compile includes the header it makes), and since the
# bytes it writes differ every time, the cache would never see the same inputs twice.
# With IVRA_SYNTAX_ONLY naming a file of objects, any other object is only checked
# (-fsyntax-only: every diagnostic, no code) and left as an empty file, so ninja counts it built;
# the listed ones, which a program links, compile for real.
previous=
output=
for argument; do
    if [ "$previous" = -o ]; then
        output=$argument
        case $argument in *.gch) rm -f "$argument" ;; esac
    fi
    previous=$argument
done
if [ -n "${IVRA_SYNTAX_ONLY:-}" ]; then
    case $output in
    *.o)
        if ! grep -qxF -- "$output" "$IVRA_SYNTAX_ONLY"; then
            "$@" -fsyntax-only || exit
            : >"$output"
            exit 0
        fi
        ;;
    esac
fi
exec "$@"

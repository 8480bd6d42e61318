#!/bin/sh
# Runs a compile through the compiler cache. A precompiled header is compiled from none: GCC
# would read the old one beside it (the compile includes the header it makes), and since the
# bytes it writes differ every time, the cache would never see the same inputs twice.
previous=
for argument; do
    if [ "$previous" = -o ]; then
        case $argument in *.gch) rm -f "$argument" ;; esac
    fi
    previous=$argument
done
exec "$@"

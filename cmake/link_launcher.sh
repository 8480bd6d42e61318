#!/bin/sh
# Runs a link. In the clang pass (IVRA_SYNTAX_ONLY names the outputs the pass's test program
# needs) the rest are made of objects that were only checked: they are left as empty files, like
# those objects, and never run.
if [ -n "${IVRA_SYNTAX_ONLY:-}" ]; then
    previous=
    for argument; do
        if [ "$previous" = -o ]; then
            if ! grep -qxF -- "$argument" "$IVRA_SYNTAX_ONLY"; then
                : >"$argument"
                exit 0
            fi
        fi
        previous=$argument
    done
fi
exec "$@"

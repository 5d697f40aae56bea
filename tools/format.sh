#!/usr/bin/env bash
# format.sh [--check] [CLANG_FORMAT]: every C++ file of the tree in the style of .clang-format;
# --check changes nothing and fails listing the files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
check=""
[ "${1:-}" = "--check" ] && { check=yes; shift; }
tool=${1:-clang-format}
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
if [ -z "$check" ]; then
    "$tool" -i "${files[@]}"
    exit 0
fi
# Batches of files checked in parallel: one clang-format process per file made this the slowest test.
status=0
out=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 24 -P "$(nproc 2>/dev/null || echo 4)" "$tool" --dry-run -Werror --ferror-limit=1 2>&1) || status=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$out" | sort -u)
for f in "${bad[@]}"; do echo "not formatted: $f (run ./motel.sh format)"; done
# Anything else clang-format said (an unreadable .clang-format, say) fails the check too.
if [ "$status" -ne 0 ] && [ ${#bad[@]} -eq 0 ]; then echo "$out"; fi
exit $((status != 0))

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
bad=0
for f in "${files[@]}"; do
    if ! "$tool" "$f" | cmp -s - "$f"; then echo "not formatted: $f (run ./motel.sh format)"; bad=1; fi
done
exit $bad

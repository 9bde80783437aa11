#!/usr/bin/env bash
# Fails when an include crosses the layers: engine/ knows no game; core/ reaches into a feature only
# from the request builders, the message box and the pop-up stack. Usage: check_layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root"

features='town|heroes_items|army_battle|miniwar|tower_raid'
status=0

report() {
    echo "layering: $1" >&2
    status=1
}

# Lines of the form  path:line:#include "dir/..."  for the given folders and included folders.
includes() {
    local dirs="$1" targets="$2"
    [ -n "$(ls -d $dirs 2>/dev/null)" ] || return 0
    grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($targets)/" $dirs || true
}

while IFS= read -r hit; do
    [ -n "$hit" ] && report "engine/ includes game code: $hit"
done < <(includes engine "core|app|tests|tools|$features")

while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file="${hit%%:*}"
    case "$file" in
        core/requests/*|core/cPopMsg.h|core/cPopMsg.cpp|core/PopupManager.h|core/PopupManager.cpp) ;;
        *) report "core/ includes a feature outside the request builders, message box and pop-up stack: $hit" ;;
    esac
done < <(includes core "$features|app")

[ "$status" -eq 0 ] && echo "layering: engine/ and core/ keep to their layers"
exit "$status"

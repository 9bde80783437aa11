#!/usr/bin/env bash
# Fails when an include crosses the layers: engine/ knows no game; core/ reaches into a feature only
# from the request builders, the message box and the pop-up stack; a feature folder includes only
# the features before it (town < heroes_items < army_battle < miniwar, tower_raid), never app/.
# Usage: check_layers.sh [SOURCE_ROOT]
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

# The features' order: a folder includes only folders of a lower rank; miniwar and tower_raid share
# one and never include each other.
rank() {
    case "$1" in
        town) echo 1 ;;
        heroes_items) echo 2 ;;
        army_battle) echo 3 ;;
        miniwar | tower_raid) echo 4 ;;
        *) echo 9 ;;
    esac
}

# The mini war needs the client core, the town and the heroes, and the army code only where its
# own code plainly calls it: each such file, with its reason, as "path) ;;  # reason".
miniwar_may_include_army() {
    case "$1" in
        *) return 1 ;;
    esac
}

for from in town heroes_items army_battle miniwar tower_raid; do
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        file="${hit%%:*}"
        target="${hit#*include*[\"<]}"
        target="${target%%/*}"
        [ "$target" = "$from" ] && continue
        if [ "$target" = app ]; then
            report "$from/ includes app/, which composes the features: $hit"
        elif [ "$(rank "$target")" -gt "$(rank "$from")" ]; then
            report "$from/ includes the later $target/: $hit"
        elif [ "$(rank "$target")" -eq "$(rank "$from")" ]; then
            report "$from/ includes its sibling $target/: $hit"
        elif [ "$from" = miniwar ] && [ "$target" = army_battle ] && ! miniwar_may_include_army "$file"; then
            report "miniwar/ includes army_battle/ in a file not named in the check with its reason: $hit"
        fi
    done < <(includes "$from" "$features|app")
done

[ "$status" -eq 0 ] && echo "layering: engine/, core/ and the features keep to their layers"
exit "$status"

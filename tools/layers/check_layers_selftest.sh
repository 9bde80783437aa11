#!/usr/bin/env bash
# The layering check must pass on a tree that keeps the layers and fail on each kind of crossing.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tree() {
    rm -rf "$work/src" && mkdir -p "$work/src"/{engine/ui,core/requests,town,heroes_items,army_battle,miniwar,tower_raid,app}
    echo '#include "engine/ui/Label.h"' > "$work/src/engine/ui/Widget.cpp"
    echo '#include "town/P_POST.h"' > "$work/src/core/requests/CoreRequests.cpp"
    echo '#include "town/P_Top.h"' > "$work/src/core/cPopMsg.cpp"
    echo '#include "heroes_items/P_Hero.h"' > "$work/src/core/PopupManager.cpp"
    echo '#include "core/cPopMsg.h"' > "$work/src/core/cGlobalInfos.cpp"
    echo '#include "town/P_Top.h"' > "$work/src/app/Scenes.cpp"
    echo '#include "tower_raid/P_HAOMOON.h"' >> "$work/src/app/Scenes.cpp"
    echo '#include "core/ReplyCommon.h"' > "$work/src/town/LordReplies.cpp"
    echo '#include "town/LordState.h"' > "$work/src/heroes_items/P_Inventory.cpp"
    printf '#include "heroes_items/HeroItem.h"\n#include "town/DragMap.h"\n' > "$work/src/army_battle/P_BARRACKS.cpp"
    echo '#include "heroes_items/HeroItem.h"' > "$work/src/miniwar/P_MINIWAR_ATK_SETTING.cpp"
    printf '#include "army_battle/Monster.h"\n#include "heroes_items/P_Inventory.h"\n' > "$work/src/tower_raid/HaomoonBattle.cpp"
}

expect() {
    local want="$1" what="$2"
    if "$check" "$work/src" >/dev/null 2>&1; then got=pass; else got=fail; fi
    if [ "$got" != "$want" ]; then
        echo "selftest: expected $want for $what, got $got" >&2
        exit 1
    fi
}

tree
expect pass "a tree that keeps the layers"

tree
echo '#include "town/MainGameUIManager.h"' >> "$work/src/core/cGlobalInfos.cpp"
expect fail "a core file including a feature"

tree
echo '  #  include "army_battle/Monster.h"' > "$work/src/core/SceneBase.h"
expect fail "a spaced include in a core header"

tree
echo '#include "app/Scenes.h"' > "$work/src/core/Scenes.cpp"
expect fail "core including app"

tree
echo '#include "core/cGlobalInfos.h"' >> "$work/src/engine/ui/Widget.cpp"
expect fail "engine including core"

tree
echo '#include "miniwar/P_MINIWAR_ATK.h"' > "$work/src/engine/ui/Grid.h"
expect fail "engine including a feature"

tree
echo '#include "heroes_items/P_Hero.h"' >> "$work/src/town/LordReplies.cpp"
expect fail "the town including a later feature"

tree
echo '#include "army_battle/P_BARRACKS.h"' > "$work/src/heroes_items/HeroItem.h"
expect fail "a heroes header including a later feature"

tree
echo '#include "tower_raid/P_CLOUDTOWER_SETTING.h"' >> "$work/src/army_battle/P_BARRACKS.cpp"
expect fail "the army including the tower"

tree
echo '#include "tower_raid/P_HAOMOON.h"' >> "$work/src/miniwar/P_MINIWAR_ATK_SETTING.cpp"
expect fail "the mini war including its sibling"

tree
echo '#include "miniwar/P_MINIWAR_OPNING.h"' >> "$work/src/tower_raid/HaomoonBattle.cpp"
expect fail "the tower including its sibling"

tree
echo '#include "army_battle/BattleManager.h"' >> "$work/src/miniwar/P_MINIWAR_ATK_SETTING.cpp"
expect fail "the mini war including the army where the check names no reason"

tree
echo '#include "app/Scenes.h"' >> "$work/src/heroes_items/P_Inventory.cpp"
expect fail "a feature including app"

echo "selftest: the layering check passes and fails as it should"

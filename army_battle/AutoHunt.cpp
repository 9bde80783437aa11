#include "army_battle/AutoHunt.h"

#include "core/LTEXTUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "town/MainGameUIManager.h"

namespace AutoHunt {

bool IsOn() {
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    return town && town->btn_AutoBattle &&
           town->btn_AutoBattle->normalSprite == MainGameUIManager::kAutoBattleOn;
}

void SwitchOff() {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    if (town->btn_AutoBattle) town->btn_AutoBattle->normalSprite = MainGameUIManager::kAutoBattleOff;
    if (town->lb_AutoBattle) town->lb_AutoBattle->text = LTEXTUI::get(LTEXTUIIDX::MAIN_AUTOBATTLE_NOTAUTO);
}

}  // namespace AutoHunt

#include "army_battle/BattleManager.h"

#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "town/MainGameUIManager.h"

BattleManager* BattleManager::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("BattleManager", parent);
    auto* self = obj->AddComponent<BattleManager>();
    self->Monster_User = Monster::Create("군주", obj);
    return self;
}

void BattleManager::Awake() {
    g_Instance = this;
}

void BattleManager::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void BattleManager::SetMp(float nMp) {
    nNowMp += nMp;
    if (nNowMp > nMaxMp) nNowMp = nMaxMp;
    if (MainGameUIManager* town = MainGameUIManager::g_Instance; town && town->lb_MP)
        town->lb_MP->text =
            eng::text::FormatGeneralSingle(nNowMp) + " / " + eng::text::FormatGeneralSingle(nMaxMp);
    // No maximum (a lord not yet known) leaves the bar empty rather than dividing by it.
    if (Monster_User && Monster_User->spr_SkillGage)
        Monster_User->spr_SkillGage->fillAmount = nMaxMp > 0 ? nNowMp / nMaxMp : 0;
}

/*
 * Holds the heroes chosen for an attack and decides whether a row picked in the roster may fill
 * the current slot. The pick reaches OnHeroPicked by name through the Methods table; after its
 * checks SetHero stores the hero's id in nHeroUnique at nOnBtn, and the roster closes. nOnBtn
 * therefore has to be set before the pick arrives.
 */
#include "miniwar/P_MINIWAR_ATK_SETTING.h"

#include <algorithm>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"

P_MINIWAR_ATK_SETTING* P_MINIWAR_ATK_SETTING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_ATK_SETTING", parent);
    auto* self = panel->gameObject()->AddComponent<P_MINIWAR_ATK_SETTING>();
    self->p_Pop = panel;
    return self;
}

void P_MINIWAR_ATK_SETTING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_ATK_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_ATK_SETTING::EnablePOP(bool OnOff) {
    // Position and order are left to the pop-up stack; without a PopupManager the call does
    // nothing.
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// The slot's picture, troops and totals come with the setting's slots; the id is what the attack
// reads.
void P_MINIWAR_ATK_SETTING::SetHero(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                    int32_t, int64_t nUnique) {
    // A slot index outside the array is dropped silently, before the cast to an unsigned index.
    if (nOnBtn < 0 || nOnBtn >= static_cast<int32_t>(nHeroUnique.size())) return;
    nHeroUnique[static_cast<size_t>(nOnBtn)] = nUnique;
}

const eng::MethodTable& P_MINIWAR_ATK_SETTING::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINIWAR_ATK_SETTING>(
        {{"OnHeroPicked", &P_MINIWAR_ATK_SETTING::OnHeroPicked}}, &Behaviour::Methods());
    return table;
}

void P_MINIWAR_ATK_SETTING::OnHeroPicked(eng::Component& picked) {
    HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row) return;
    const stHERO& h = row->stItem;
    // Only the message depends on bolauto. The hero is turned down either way, and the roster
    // stays open because CloseRoster is not reached.
    const auto refuse = [this](const char* text) {
        if (!bolauto) HeroItem::Refuse(text);
    };
    // The order of the tests decides which reason is given: a hero both starving and injured is
    // reported as starving.
    if (row->Hungry()) return refuse(HeroItem::kStarving);
    if (h.nArmyState == HeroItem::kInjuredArmy) return refuse(HeroItem::kInjured);
    if (h.nArmyState == HeroItem::kRestingArmy) return refuse(HeroItem::kResting);
    // Clamped to the array's bounds: a maxhero of 12 checks nine slots, and a negative one checks
    // none.
    const size_t slots = static_cast<size_t>(std::clamp<int32_t>(maxhero, 0, nHeroUnique.size()));
    // The slot being filled is compared too, so picking its present hero again is refused. The
    // lord's id gets a message of its own.
    for (size_t i = 0; i < slots; ++i)
        if (nHeroUnique[i] == row->nUnique)
            return refuse(nHeroUnique[i] == HeroItem::kLordUnique ? HeroItem::kLordChosen
                                                                  : HeroItem::kHeroChosen);
    // The loyalty in hundredths, as the record holds it.
    row->nMorale = h.nArmyFaith;
    // A row without an army sprite or label passes empty text, and nMorale carries the loyalty
    // copied just above.
    SetHero(row->nHeroType, row->spr_Army ? row->spr_Army->spriteName : std::string(),
            row->lb_Army ? row->lb_Army->text : std::string(), row->nLoyalty, row->nMorale, row->nTraing,
            row->nUnique);
    HeroItem::CloseRoster();
}

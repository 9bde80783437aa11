/*
 * Takes the heroes picked from the roster into the army setup's four slots. OnHeroPicked turns
 * down heroes that may not fight, then hands the row to the setter of the slot selected by nOnBtn,
 * which keeps the hero's unique id in nHeroUnique. The same array is what later picks are checked
 * against for duplicates.
 */
#include "tower_raid/P_CLOUDTOWER_SETTING.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"

P_CLOUDTOWER_SETTING* P_CLOUDTOWER_SETTING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_SETTING", parent);
    auto* self = panel->gameObject()->AddComponent<P_CLOUDTOWER_SETTING>();
    self->p_Pop = panel;
    return self;
}

void P_CLOUDTOWER_SETTING::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CLOUDTOWER_SETTING::EnablePOP(bool OnOff) {
    // Without a stack the call does nothing.
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

// The slot's picture, troops and training come with the setup's slots; the id is what the entry
// sends.
void P_CLOUDTOWER_SETTING::setspr2(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    // The setters' numbers run two ahead of the array: setspr2 writes index 0 and setspr5 index 3.
    nHeroUnique[0] = nUnique;
}

void P_CLOUDTOWER_SETTING::setspr3(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[1] = nUnique;
}

void P_CLOUDTOWER_SETTING::setspr4(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[2] = nUnique;
}

void P_CLOUDTOWER_SETTING::setspr5(int32_t, const std::string&, const std::string&, int32_t, int32_t,
                                   int64_t nUnique, int32_t) {
    nHeroUnique[3] = nUnique;
}

const eng::MethodTable& P_CLOUDTOWER_SETTING::Methods() const {
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_SETTING>(
        {{"OnHeroPicked", &P_CLOUDTOWER_SETTING::OnHeroPicked}}, &Behaviour::Methods());
    return table;
}

// The checks run in order and the first that fails decides the notice, so a starving hero without
// troops is refused as starving. A refusal returns before CloseRoster is reached and leaves the
// slots unchanged. A component that is not a HeroItem is ignored.
void P_CLOUDTOWER_SETTING::OnHeroPicked(eng::Component& picked) {
    const HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row) return;
    const stHERO& h = row->stItem;
    if (row->IsLord()) return void(HeroItem::Refuse(HeroItem::kLordChosen));
    if (row->Hungry()) return void(HeroItem::Refuse(HeroItem::kStarving));
    if (h.nArmyCount == 0) return void(HeroItem::Refuse(HeroItem::kNoTroops));
    if (h.nArmyState == HeroItem::kInjuredArmy) return void(HeroItem::Refuse(HeroItem::kInjured));
    if (h.nArmyState == HeroItem::kRestingArmy) return void(HeroItem::Refuse(HeroItem::kResting));
    // Every slot is compared, the one being filled included, so picking the hero it already holds
    // is refused too.
    for (int64_t chosen : nHeroUnique)
        if (chosen == row->nUnique) return void(HeroItem::Refuse(HeroItem::kHeroChosen));
    using SetSlot = void (P_CLOUDTOWER_SETTING::*)(int32_t, const std::string&, const std::string&, int32_t,
                                                   int32_t, int64_t, int32_t);
    // The order here ties buttons to slots: nOnBtn 3 takes entry 2, setspr4, which stores the id
    // in nHeroUnique[2].
    constexpr std::array<SetSlot, 4> kSlots = {&P_CLOUDTOWER_SETTING::setspr2, &P_CLOUDTOWER_SETTING::setspr3,
                                               &P_CLOUDTOWER_SETTING::setspr4,
                                               &P_CLOUDTOWER_SETTING::setspr5};
    // The range test guards the index into kSlots; with another nOnBtn no slot is filled, yet the
    // roster still closes. A row without an army sprite or label passes an empty string in its
    // place.
    if (nOnBtn >= 1 && nOnBtn <= static_cast<int32_t>(kSlots.size()))
        (this->*kSlots[static_cast<size_t>(nOnBtn - 1)])(
            row->nHeroType, row->spr_Army ? row->spr_Army->spriteName : std::string(),
            row->lb_Army ? row->lb_Army->text : std::string(), row->nGrade, row->nTraing, row->nUnique,
            row->nLoyalty);
    HeroItem::CloseRoster();
}

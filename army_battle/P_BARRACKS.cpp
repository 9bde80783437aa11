#include "army_battle/P_BARRACKS.h"

#include <array>
#include <string>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"

namespace {

constexpr std::array<P_BARRACKS::TroopRow, 7> kTroops{{
    {"검병", 1, 10, 2},
    {"창병", 1, 15, 2},
    {"궁병", 2, 10, 1},
    {"기병", 2, 20, 2},
    {"포수", 3, 10, 1},
    {"방패병", 1, 15, 4},
    {"총통수", 4, 8, 0},
}};

}  // namespace

const P_BARRACKS::TroopRow* P_BARRACKS::TroopOf(int32_t nArmyType) {
    if (nArmyType < 1 || nArmyType > static_cast<int32_t>(kTroops.size())) return nullptr;
    return &kTroops[static_cast<size_t>(nArmyType - 1)];
}

P_BARRACKS* P_BARRACKS::Create(eng::GameObject* parent) {
    // Which troop a hero row's badge stands for, where the window has no picture.
    for (int32_t type = 1; type <= static_cast<int32_t>(kTroops.size()); ++type)
        eng::ui::SpriteCaptions::Set("", P_Hero::ArmySprite(type), TroopOf(type)->name);
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_BARRACKS", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_BARRACKS>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->lb_Title_Ment = b.Label(obj, "lb_Title_Ment", {0, 480, 0}, {500, 44}, "모집인원", {.fontSize = 28});
    self->btn_Hero = HeroItem::CreateHeroButton(b, obj, {-160, 320, 0}, 160, {}, self->spr_Plus);
    self->pl_unittype =
        b.Button(obj, "pl_unittype", {140, 320, 0}, {220, 64}, "btn_01", "OnChang", "검병", {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_BARRACKS::Methods() const {
    static const auto table = eng::MethodTable::Of<P_BARRACKS>({{"OnHeroPicked", &P_BARRACKS::OnHeroPicked},
                                                                {"OpenBarracks", &P_BARRACKS::OpenBarracks},
                                                                {"OnChang", &P_BARRACKS::OnChang}},
                                                               &Behaviour::Methods());
    return table;
}

void P_BARRACKS::Awake() {
    g_Instance = this;
}

void P_BARRACKS::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_BARRACKS::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_BARRACKS::OnChang() {
    // The troop card arrives with the recruitment form.
}

void P_BARRACKS::OpenBarracks() {
    EnablePOP(true);
}

void P_BARRACKS::OnHeroPicked(eng::Component& picked) {
    const HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row || !row->MayServe()) return;
    const stHERO& h = row->stItem;
    row->GiveHeroTo(*this);
    if (row->IsLord()) nHeroUnique = HeroItem::kLordUnique;
    if (lb_Title_Ment)
        lb_Title_Ment->text =
            "모집인원(" + std::to_string(h.nArmyCount) + "/" + std::to_string(h.nLEAD) + ")";
    nMaxArmy = h.nLEAD;
    nNowArmy = h.nArmyCount;
    if (h.nArmyType == 0) {
        if (pl_unittype) pl_unittype->enabled = true;
    } else {
        // Locked to the troops the hero leads already.
        if (pl_unittype) {
            pl_unittype->enabled = false;
            eng::ui::Label* value = eng::ui::WidgetBuilder::Caption(pl_unittype);
            if (const TroopRow* troop = TroopOf(h.nArmyType); troop && value) value->text = troop->name;
        }
        OnChang();
    }
    HeroItem::CloseRoster();
}

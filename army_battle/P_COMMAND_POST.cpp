#include "army_battle/P_COMMAND_POST.h"

#include "army_battle/PF_DUNGEON_LIST.h"
#include "army_battle/P_BARRACKS.h"
#include "core/PopupManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/HeroItem.h"

namespace {

constexpr float kFirstRowY = 390;
constexpr float kRowStep = 160;

}  // namespace

P_COMMAND_POST* P_COMMAND_POST::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMAND_POST", parent);
    auto* self = panel->gameObject()->AddComponent<P_COMMAND_POST>();
    self->p_Pop = panel;
    for (int32_t i = 0; i < kRows; ++i)
        self->pflist.push_back(PF_DUNGEON_LIST::Create(panel->gameObject(), i + 1,
                                                       kFirstRowY - kRowStep * static_cast<float>(i)));
    return self;
}

void P_COMMAND_POST::Awake() {
    g_Instance = this;
}

void P_COMMAND_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_COMMAND_POST::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

const eng::MethodTable& P_COMMAND_POST::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_COMMAND_POST>({{"OnHeroPicked", &P_COMMAND_POST::OnHeroPicked},
                                              {"OpenCommandPost", &P_COMMAND_POST::OpenCommandPost}},
                                             &Behaviour::Methods());
    return table;
}

void P_COMMAND_POST::OpenCommandPost() {
    EnablePOP(true);
}

namespace {

constexpr const char* kLowLoyalty = "이 장수가 보유하고있는 병력의 충성도가 50미만입니다.";
constexpr const char* kLowMorale = "이 장수가 보유하고있는 병력의 사기가 50미만입니다.";
constexpr int16_t kLeastFaith = 5000;  // hundredths: the command post takes armies of 50 and more

}  // namespace

void P_COMMAND_POST::OnHeroPicked(eng::Component& picked) {
    const HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row || !row->MayServe()) return;
    const stHERO& h = row->stItem;
    if (h.nArmyCount == 0) return void(HeroItem::Refuse(HeroItem::kNoTroops));
    if (h.nArmyState == HeroItem::kInjuredArmy) return void(HeroItem::Refuse(HeroItem::kInjured));
    if (h.nArmyFaith < kLeastFaith) return void(HeroItem::Refuse(kLowLoyalty));
    if (h.nArmyMorale < kLeastFaith) return void(HeroItem::Refuse(kLowMorale));
    const int32_t index = nDungeonIndex - 1;
    if (index < 0 || index >= static_cast<int32_t>(pflist.size()) || !pflist[index]) {
        eng::Log::Line("Command post row ", nDungeonIndex, " to fill is none of its ", pflist.size());
        return;
    }
    PF_DUNGEON_LIST& target = *pflist[static_cast<size_t>(index)];
    row->GiveHeroTo(target);
    if (target.spr_ani_change_bg) target.spr_ani_change_bg->enabled = true;
    if (row->IsLord()) target.nHeroUnique = HeroItem::kLordUnique;
    if (const P_BARRACKS::TroopRow* troop = P_BARRACKS::TroopOf(h.nArmyType)) {
        const int32_t n = h.nArmyCount;
        if (target.lb_atk) target.lb_atk->text = std::to_string(troop->attack * n);
        if (target.lb_hp) target.lb_hp->text = std::to_string(troop->hp * n);
        if (target.lb_def) target.lb_def->text = std::to_string(troop->defense * n);
        if (target.lb_unittype1) target.lb_unittype1->text = troop->name;
    }
    HeroItem::CloseRoster();
}

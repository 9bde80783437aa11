#include "army_battle/P_COMMAND_POST.h"

#include <array>

#include "army_battle/PF_DUNGEON_LIST.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

constexpr float kFirstRowY = 455;
constexpr float kRowStep = 180;

// The six targets in the order of the expedition tasks (20/21 to 30/31). Which number the server
// expects for each is not known for certain: 1 to 6 in this order.
struct Target {
    int32_t nDungeonType;
    const char* title;
};
constexpr std::array<Target, P_COMMAND_POST::kRows> kTargets{{
    {1, "광산"},
    {2, "농장"},
    {3, "태산마을"},
    {4, "산적토벌"},
    {5, "황실경비"},
    {6, "무법자소굴"},
}};

}  // namespace

P_COMMAND_POST* P_COMMAND_POST::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_COMMAND_POST", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_COMMAND_POST>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Frame", {}, "box01", {690, 1200});
    b.Label(obj, "lb_Title", {0, 555, 0}, {300, 44}, "지휘소", {.fontSize = 32});
    b.Button(obj, "BTN_Exit", {300, 555, 0}, {64, 64}, "btn_01", "OnCancel", "X", {.fontSize = 24});
    self->SV = b.ScrollView(obj, "SV", {0, -30, 0}, {670, 1080});
    for (int32_t i = 0; i < kRows; ++i) {
        const Target& t = kTargets[static_cast<size_t>(i)];
        self->pflist.push_back(PF_DUNGEON_LIST::Create(self->SV->gameObject(), i + 1, t.nDungeonType, t.title,
                                                       kFirstRowY - kRowStep * static_cast<float>(i)));
    }
    return self;
}

const eng::MethodTable& P_COMMAND_POST::Methods() const {
    static const auto table = eng::MethodTable::Of<P_COMMAND_POST>({{"OnCancel", &P_COMMAND_POST::OnCancel}},
                                                                   &Behaviour::Methods());
    return table;
}

void P_COMMAND_POST::Awake() {
    g_Instance = this;
}

void P_COMMAND_POST::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_COMMAND_POST::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (stack) stack->EnablePOP(OnOff, p_Pop);
    if (OnOff && SV && SV->panel() && p_Pop) SV->panel()->depth = p_Pop->depth + 1;
}

void P_COMMAND_POST::OnCancel() {
    EnablePOP(false);
}

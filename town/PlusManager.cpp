/*
 * Builds a button that shows or hides a row of shortcuts, and starts what each shortcut stands
 * for. One table, kShortcuts, drives both Create, which places the buttons, and Start, which sets
 * their icons moving. Whether the row is open is kept nowhere but in the x of obj_Plus, which
 * OnPlus reads and flips. The shortcut handlers send a server request or open another screen.
 */
#include "town/PlusManager.h"

#include <array>

#include "core/AnimationItem.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/P_MAP.h"

namespace {

constexpr float kIconFrameTime = 0.4f;
constexpr int32_t kIconFrames = 4;
constexpr const char* kPlusFrames = "플러스버튼";

// icon and frames go together: a row without an icon has null for both, and Create and Start test
// icon before they touch frames. The method name must also be listed in Methods().
struct Shortcut {
    const char* name;
    const char* method;
    const char* caption;
    AnimationItem* PlusManager::*icon;
    const char* frames;
};
// Leftwards from the '+' button.
constexpr std::array<Shortcut, 4> kShortcuts = {{
    {"BTN_AIFight", "OnAIFight", "일기토", &PlusManager::ani_AIFight, "일기토아이콘"},
    {"BTN_Fatigue", "OnFatigue", "피로도", &PlusManager::ani_Fatigue, "피로도회복아이콘"},
    {"BTN_ArmyManagement", "OnArmyManagement", "군단", nullptr, nullptr},
    {"BTN_Map", "OnMap", "지도", &PlusManager::ani_Map, "지휘소아이콘"},
}};
constexpr eng::ui::Size kButton{84, 84};
// With buttons 84 wide this leaves a gap of 8 between neighbours.
constexpr float kSpacing = 92;

// Shows the first frame, the name with "1" added, as a still picture until Start runs the
// animation. The depth puts it just above the button's own sprite.
AnimationItem* Icon(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* frames) {
    eng::ui::Sprite* s = b.Sprite(parent, "icon", {0, 10, 0}, std::string(frames) + "1", {56, 56},
                                  eng::ui::WidgetBuilder::kButtonDepth + 1);
    auto* ani = s->gameObject()->AddComponent<AnimationItem>();
    ani->spr_Item = s;
    return ani;
}

}  // namespace

PlusManager* PlusManager::Create(eng::GameObject* parent) {
    // The group needs a builder before the component exists; the second builder, tied to self, is
    // the one that makes the buttons.
    const eng::ui::WidgetBuilder plain;
    eng::GameObject* obj = plain.Group(parent, "PlusManager", {300, -370, 0});
    auto* self = obj->AddComponent<PlusManager>();
    const eng::ui::WidgetBuilder b(self);
    self->btn_PlusIcon = b.Button(obj, "btn_PlusIcon", {}, kButton, kClosedSprite, "OnPlus");
    self->ani_Plus = Icon(b, self->btn_PlusIcon->gameObject(), kPlusFrames);
    // Icon raises the picture by 10 to leave room for a caption; this button has none, so it goes
    // back to the centre.
    self->ani_Plus->gameObject()->localPosition = {};
    self->obj_Plus = b.Group(obj, "obj_Plus", {kClosedX, 0, 0});
    for (size_t i = 0; i < kShortcuts.size(); ++i) {
        const Shortcut& s = kShortcuts[i];
        // Counts from 1 so that no shortcut covers the '+' button: the first is at -92, the fourth
        // at -368.
        const eng::Vec3 pos{-kSpacing * static_cast<float>(i + 1), 0, 0};
        eng::ui::Button* button =
            b.Button(self->obj_Plus, s.name, pos, kButton, "btn_01", s.method, s.caption, {.fontSize = 18});
        if (eng::ui::Label* caption = eng::ui::WidgetBuilder::Caption(button)) {
            // Under the icon.
            caption->gameObject()->localPosition = {0, -26, 0};
            caption->SetDimensions(kButton.width - 8, 26);
        }
        if (s.icon) self->*(s.icon) = Icon(b, button->gameObject(), s.frames);
    }
    return self;
}

const eng::MethodTable& PlusManager::Methods() const {
    static const auto table = eng::MethodTable::Of<PlusManager>(
        {
            {"OnPlus", &PlusManager::OnPlus},
            {"OnAIFight", &PlusManager::OnAIFight},
            {"OnFatigue", &PlusManager::OnFatigue},
            {"OnArmyManagement", &PlusManager::OnArmyManagement},
            {"OnMap", &PlusManager::OnMap},
        },
        &Behaviour::Methods());
    return table;
}

void PlusManager::Awake() {
    g_Instance = this;
}

void PlusManager::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void PlusManager::Start() {
    for (const Shortcut& s : kShortcuts)
        if (s.icon)
            if (AnimationItem* ani = this->*(s.icon))
                ani->FrameAni(s.frames, kIconFrameTime, kIconFrames, true);
    if (ani_Plus) ani_Plus->FrameAni(kPlusFrames, kIconFrameTime, kIconFrames, true);
}

// open is the state before the tap. From closed, the row goes to x 0, the button takes kOpenSprite
// and its animation stops; from open, the row returns to 1500 and the animation runs again.
void PlusManager::OnPlus() {
    if (!obj_Plus) return;
    // The exact comparison works because the row is placed at exactly 0 or kClosedX; any position
    // in between would count as closed.
    const bool open = obj_Plus->localPosition.x == 0;
    obj_Plus->localPosition = {open ? kClosedX : 0, 0, 0};
    if (btn_PlusIcon) btn_PlusIcon->normalSprite = open ? kClosedSprite : kOpenSprite;
    if (!ani_Plus) return;
    if (open)
        ani_Plus->FrameAni(kPlusFrames, kIconFrameTime, kIconFrames, true);
    else
        ani_Plus->StopAni(kPlusFrames, kIconFrames);
}

void PlusManager::OnAIFight() {
    if (LordState::AutoHunt() && !cGlobalInfos::IsDeveloperAccount()) {
        if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, "군주가 자동사냥중입니다.", "OnExit");
        return;
    }
    // Set before the request, so the flag is in place when the answer arrives; a refused tap
    // leaves it unchanged.
    bAIFight = true;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_AIFightCan();
}

void PlusManager::OnFatigue() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_FatigueInfo();
}

// The early return when a screen takes the message keeps the list from being requested twice.
void PlusManager::OnArmyManagement() {
    // Army management asks for its list itself; without it, the list is asked for all the same.
    if (eng::Group::SendMessage(MainGameUIManager::kScreens, "OpenArmyManagement")) return;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ArmyList(false);
}

void PlusManager::OnMap() {
    if (P_MAP* map = P_MAP::g_Instance) map->EnablePOP(true);
}

/*
 * Explains the reward currency in a parked pop-up and can send the player to a store page. Create
 * builds the panel and names the button handlers, Methods resolves those names, and EnablePOP
 * shows or hides the panel through the PopupManager stack. P_HAOMOON_MSG::OnKiv opens it through
 * g_Instance without closing the offer itself.
 */
#include "tower_raid/P_HAOMOON_MSG_KIV.h"

#include "core/PopupManager.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

P_HAOMOON_MSG_KIV* P_HAOMOON_MSG_KIV::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_HAOMOON_MSG_KIV", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_HAOMOON_MSG_KIV>();
    // EnablePOP hands this panel to the stack, so it has to be set before the first opening.
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Frame", {}, "팝업창", {620, 520});
    b.Label(obj, "lb_Title", {0, 200, 0}, {500, 46}, "키브 안내", {.fontSize = 32});
    b.Label(obj, "lb_Msg", {0, 40, 0}, {540, 220},
            "키브는 타브렐 앱의 보상 화폐입니다.\n자세한 내용은 타브렐 앱에서 확인하세요.", {.fontSize = 24});
    b.Button(obj, "btn_Tavrel", {-120, -190, 0}, {200, 70}, ui::WidgetBuilder::kButtonSprite, "OnTavrel",
             "타브렐", {.fontSize = 26});
    b.Button(obj, "btn_Cancel", {120, -190, 0}, {200, 70}, ui::WidgetBuilder::kButtonSprite, "OnCancel",
             "닫기", {.fontSize = 26});
    return self;
}

void P_HAOMOON_MSG_KIV::Awake() {
    g_Instance = this;
}

void P_HAOMOON_MSG_KIV::OnDestroy() {
    // Clears the pointer only while it is this object's, so a replacement that has already woken
    // stays reachable.
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& P_HAOMOON_MSG_KIV::Methods() const {
    static const auto table = eng::MethodTable::Of<P_HAOMOON_MSG_KIV>(
        {
            {"OnCancel", &P_HAOMOON_MSG_KIV::OnCancel},
            {"OnTavrel", &P_HAOMOON_MSG_KIV::OnTavrel},
        },
        &Behaviour::Methods());
    return table;
}

void P_HAOMOON_MSG_KIV::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_HAOMOON_MSG_KIV::OnCancel() {
    EnablePOP(false);
}

void P_HAOMOON_MSG_KIV::OnTavrel() {
    const std::string& page = eng::Settings::Current().kiv_store_page;
    // An empty setting means there is no page to open, which is only logged; either way the pop-up
    // stays open.
    if (page.empty())
        eng::Log::Line("No 타브렐 store page in the settings to open");
    else
        eng::platform::Device::Current().OpenURL(page);
}

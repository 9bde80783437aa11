/*
 * Builds the small pop-up that tells the lord of a city event and offers two ways out: relocate or
 * close. Its text label is created empty and is filled by P_FLASH_EVENT just before it opens the
 * pop-up. Both buttons end by taking the panel off the pop-up stack.
 */
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/P_Top.h"

P_FLASH_EVENT_GUIDE* P_FLASH_EVENT_GUIDE::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_FLASH_EVENT_GUIDE", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_FLASH_EVENT_GUIDE>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {0, 40, 0}, "box01", {640, 560});
    b.Label(obj, "lb_Title", {0, 260, 0}, {400, 46}, "도시 소식", {.fontSize = 32});
    self->lb_CityNickname = b.Label(obj, "lb_CityNickname", {0, 60, 0}, {560, 280}, {}, {.fontSize = 26});
    // The method names given to the two buttons must match the entries in Methods().
    b.Button(obj, "BTN_CityMove", {-140, -170, 0}, {240, 80}, eng::ui::WidgetBuilder::kButtonSprite,
             "OnCityMove", "이주하기", {.fontSize = 26});
    b.Button(obj, "BTN_NotcityMove", {140, -170, 0}, {240, 80}, eng::ui::WidgetBuilder::kButtonSprite,
             "OnNotcityMove", "닫기", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_FLASH_EVENT_GUIDE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_FLASH_EVENT_GUIDE>(
        {
            {"OnCityMove", &P_FLASH_EVENT_GUIDE::OnCityMove},
            {"OnNotcityMove", &P_FLASH_EVENT_GUIDE::OnNotcityMove},
        },
        &Behaviour::Methods());
    return table;
}

void P_FLASH_EVENT_GUIDE::Awake() {
    g_Instance = this;
}

void P_FLASH_EVENT_GUIDE::OnDestroy() {
    // Leaves the pointer alone if another instance has taken it over.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_FLASH_EVENT_GUIDE::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_FLASH_EVENT_GUIDE::OnCityMove() {
    // The guild is opened first and then switched to its relocation tab. If it does not exist, the
    // button still closes the guide.
    if (P_Top* guild = P_Top::g_Instance) {
        guild->EnablePOP(true);
        guild->OnTapMoveHome();
    }
    EnablePOP(false);
}

void P_FLASH_EVENT_GUIDE::OnNotcityMove() {
    EnablePOP(false);
}

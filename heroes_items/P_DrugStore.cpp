#include "heroes_items/P_DrugStore.h"

#include <array>

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

P_DrugStore* P_DrugStore::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_DRUGSTORE", parent);
    auto* self = panel->gameObject()->AddComponent<P_DrugStore>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    eng::GameObject* obj = panel->gameObject();
    struct TabRow {
        eng::ui::Sprite* P_DrugStore::*sprite;
        eng::GameObject* P_DrugStore::*contents;
        const char* name;
        const char* caption;
        const char* method;
    };
    const std::array<TabRow, 3> tabs = {{
        {&P_DrugStore::spr_SmallPotion, &P_DrugStore::obj_SmallPotion, "SmallPotion", "환단", ""},
        {&P_DrugStore::spr_Hurbmaking, &P_DrugStore::obj_Hurbmaking, "Hurbmaking", "약초", ""},
        {&P_DrugStore::spr_Resurrection, &P_DrugStore::obj_Resurrection, "Resurrection", "부활",
         "OnResurrectionPotionMaking"},
    }};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const TabRow& t = tabs[i];
        const eng::Vec3 pos{-200.0f + 200.0f * static_cast<float>(i), 380, 0};
        eng::ui::Button* button = b.Button(obj, std::string("spr_") + t.name, pos, {180, 64}, "약방탭",
                                           t.method, t.caption, {.fontSize = 24});
        self->*(t.sprite) = button->gameObject()->GetComponent<eng::ui::Sprite>();
        self->*(t.contents) = b.Group(obj, std::string("obj_") + t.name);
    }

    // The healing tab: the bed, the time left while the lord lies in it, and the start button.
    eng::GameObject* heal = self->obj_Resurrection;
    self->spr_Heal_BG_ING = b.Sprite(heal, "spr_Heal_BG_ING", {0, 150, 0}, kEmptyBed, {320, 200});
    self->obj_Heal_ING = b.Group(heal, "obj_Heal_ING", {0, -10, 0});
    self->lb_Heal_Time =
        b.Label(self->obj_Heal_ING, "lb_Heal_Time", {}, {220, 40}, "00:00:00", {.fontSize = 30});
    self->obj_Heal_ING->SetActive(false);
    b.Button(heal, "btn_Resurrection", {0, -160, 0}, {220, 70}, eng::ui::WidgetBuilder::kButtonSprite,
             "OnResurrectionStart", "부활하기", {.fontSize = 24});

    self->ShowTab(self->obj_SmallPotion);
    return self;
}

std::string P_DrugStore::HealTime(int32_t seconds) {
    return eng::text::Pad2(seconds / 3600) + ":" + eng::text::Pad2(seconds % 3600 / 60) + ":" +
           eng::text::Pad2(seconds % 60);
}

const eng::MethodTable& P_DrugStore::Methods() const {
    static const auto table = eng::MethodTable::Of<P_DrugStore>(
        {
            {"OnResurrectionPotionMaking", &P_DrugStore::OnResurrectionPotionMaking},
            {"OnResurrectionStart", &P_DrugStore::OnResurrectionStart},
        },
        &Behaviour::Methods());
    return table;
}

void P_DrugStore::Awake() {
    g_Instance = this;
}

// The resurrection counts down whether the store is shown or not.
void P_DrugStore::Update() {
    if (nResurrectionTime <= 0) return;
    fResurrectionTime += eng::Time::deltaTime;
    if (fResurrectionTime < 1) return;
    fResurrectionTime = 0;
    --nResurrectionTime;
    if (lb_Heal_Time) lb_Heal_Time->text = HealTime(nResurrectionTime);
}

void P_DrugStore::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_DrugStore::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_DrugStore::OnResurrectionPotionMaking() {
    ShowTab(obj_Resurrection);
}

void P_DrugStore::OnResurrectionStart() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_DrugStoreHeal();
}

void P_DrugStore::ShowTab(eng::GameObject* tab) {
    const std::array<std::pair<eng::GameObject*, eng::ui::Sprite*>, 3> tabs = {{
        {obj_SmallPotion, spr_SmallPotion},
        {obj_Hurbmaking, spr_Hurbmaking},
        {obj_Resurrection, spr_Resurrection},
    }};
    for (const auto& [contents, sprite] : tabs) {
        if (contents) contents->SetActive(contents == tab);
        if (sprite) sprite->enabled = contents != tab;
    }
}

#include "town/P_ChatBtnList.h"

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace {

eng::ui::Label* Caption(eng::GameObject* parent, const char* name, float y) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {0, y, 0};
    auto* label = obj->AddComponent<eng::ui::Label>();
    label->alignment = eng::ui::Label::Alignment::Center;
    label->depth = 2;
    return label;
}

}  // namespace

P_ChatBtnList* P_ChatBtnList::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_CHATBTNLIST", parent);
    panel->gameObject()->localPosition.y = -330;
    auto* self = panel->gameObject()->AddComponent<P_ChatBtnList>();
    self->p_Pop = panel;
    self->lb_Btn_All = Caption(panel->gameObject(), "lb_Btn_All", 60);
    self->lb_Btn_Castle = Caption(panel->gameObject(), "lb_Btn_Castle", 20);
    self->lb_Btn_Whisper = Caption(panel->gameObject(), "lb_Btn_Whisper", -20);
    eng::GameObject* exit = eng::GameObject::Create("BTN_Exit", panel->gameObject());
    exit->localPosition = {90, 90, 0};
    exit->AddComponent<eng::ui::Sprite>()->SetDimensions(40, 40);
    exit->AddComponent<eng::ui::Button>()->SetOnClick(self, "OnExit");
    return self;
}

const eng::MethodTable& P_ChatBtnList::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ChatBtnList>(
        {{"OnExit", &P_ChatBtnList::OnExit}, {"AfterAnimation", &P_ChatBtnList::AfterAnimation}},
        &Behaviour::Methods());
    return table;
}

void P_ChatBtnList::Awake() {
    g_Instance = this;
}

void P_ChatBtnList::Start() {
    if (lb_Btn_All) lb_Btn_All->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_ALL);
    if (lb_Btn_Castle) lb_Btn_Castle->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_CASTLE);
    if (lb_Btn_Whisper) lb_Btn_Whisper->text = LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_WHIPSER);
    AfterAnimation();
}

void P_ChatBtnList::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ChatBtnList::EnablePOP(bool OnOff) {
    if (!OnOff) {
        AfterAnimation();
        return;
    }
    if (!p_Pop) return;
    p_Pop->depth = kShownDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kShownX;
}

void P_ChatBtnList::OnExit() {
    AfterAnimation();
}

void P_ChatBtnList::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

#include "town/P_ChatBtnList.h"

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

P_ChatBtnList* P_ChatBtnList::Create(eng::GameObject* parent) {
    // Just above the town's chat bar, over the channel button.
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_CHATBTNLIST", parent);
    eng::GameObject* obj = panel->gameObject();
    obj->localPosition.y = -290;
    auto* self = obj->AddComponent<P_ChatBtnList>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    // The panel stands at x 0 while shown; its contents sit over the channel button.
    obj = b.Group(obj, "Picker", {-210, 0, 0});
    b.Background(obj, {280, 230});
    b.Button(obj, "BTN_Exit", {112, 87, 0}, {44, 44}, "btn_01", "OnExit", "X", {.fontSize = 22});
    // The channel buttons; their choices come with the chat screens.
    struct Row {
        const char* name;
        eng::ui::Label* P_ChatBtnList::*caption;
    };
    const Row rows[] = {{"BTN_All", &P_ChatBtnList::lb_Btn_All},
                        {"BTN_Castle", &P_ChatBtnList::lb_Btn_Castle},
                        {"BTN_Whisper", &P_ChatBtnList::lb_Btn_Whisper}};
    float y = 40;
    for (const Row& r : rows) {
        self->*(r.caption) =
            eng::ui::WidgetBuilder::Caption(b.Button(obj, r.name, {-20, y, 0}, {200, 44}, "btn_01", {}));
        y -= 56;
    }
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

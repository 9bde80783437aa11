/*
 * Lets the player pick the channel that the town's chat preview shows. Create builds four channel
 * buttons on a parked panel, and Start fills three of their captions from the text table. Each
 * channel button leads to Choose, which hands the channel number and caption to the shared
 * cChatZone and then parks the picker. Showing and parking change only the panel's depth and local
 * x; nothing here switches the object off.
 */
#include "town/P_ChatBtnList.h"

#include "core/LTEXTUI.h"
#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/cChatZone.h"

P_ChatBtnList* P_ChatBtnList::Create(eng::GameObject* parent) {
    // Just above the town's chat bar, over the channel button.
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_CHATBTNLIST", parent);
    eng::GameObject* obj = panel->gameObject();
    obj->localPosition.y = -290;
    auto* self = obj->AddComponent<P_ChatBtnList>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    // The panel stands at x 0 while shown; its contents sit over the channel button.
    obj = b.Group(obj, "Picker", {-200, 40, 0});
    b.Background(obj, {300, 300});
    b.Button(obj, "BTN_Exit", {122, 122, 0}, {44, 44}, "btn_01", "OnExit", "X", {.fontSize = 22});
    // The member pointer tells which field keeps the button's label until Start fills it. It is
    // null for the world channel, whose text is fixed and can be written while building.
    struct Row {
        const char* name;
        const char* method;
        eng::ui::Label* P_ChatBtnList::*caption;
    };
    const Row rows[] = {{"BTN_All", "OnAll", &P_ChatBtnList::lb_Btn_All},
                        {"BTN_Castle", "OnCastle", &P_ChatBtnList::lb_Btn_Castle},
                        {"BTN_Whisper", "OnWhisper", &P_ChatBtnList::lb_Btn_Whisper},
                        {"BTN_Tavrel", "OnTavrel", nullptr}};
    // Rows are 55 apart and 48 high, so a gap of 7 stays between them: the four buttons stand at y
    // 75, 20, -35 and -90.
    float y = 75;
    for (const Row& r : rows) {
        eng::ui::Label* caption = eng::ui::WidgetBuilder::Caption(
            b.Button(obj, r.name, {-20, y, 0}, {200, 48}, "btn_01", r.method));
        if (r.caption)
            self->*(r.caption) = caption;
        else if (caption)
            caption->text = kTavrelPreview;
        y -= 55;
    }
    return self;
}

const eng::MethodTable& P_ChatBtnList::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ChatBtnList>(
        {
            {"OnExit", &P_ChatBtnList::OnExit},
            {"AfterAnimation", &P_ChatBtnList::AfterAnimation},
            {"OnAll", &P_ChatBtnList::OnAll},
            {"OnCastle", &P_ChatBtnList::OnCastle},
            {"OnWhisper", &P_ChatBtnList::OnWhisper},
            {"OnTavrel", &P_ChatBtnList::OnTavrel},
        },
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
    // A newer picker may already have put itself into g_Instance; its entry must survive the end
    // of this one.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ChatBtnList::EnablePOP(bool OnOff) {
    if (!OnOff) {
        AfterAnimation();
        return;
    }
    if (!p_Pop) return;
    // Depth and x are set as a pair here and in AfterAnimation: changing one alone would leave the
    // picker half shown, on the screen at the parked depth or raised but out of sight.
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

void P_ChatBtnList::OnAll() {
    Choose(cChatZone::kAllChat, LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_ALL));
}

void P_ChatBtnList::OnCastle() {
    Choose(cChatZone::kCastleChat, LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_CASTLE));
}

void P_ChatBtnList::OnWhisper() {
    Choose(cChatZone::kWhisperChat, LTEXTUI::get(LTEXTUIIDX::MAIN_CHAT_BTN_WHIPSER));
}

void P_ChatBtnList::OnTavrel() {
    Choose(cChatZone::kTavrelChat, kTavrelPreview);
}

// Without a chat zone the choice is lost, but the picker still parks. The channel number is set
// before ShowPreview, so that the preview is refreshed for the new channel and not for the
// previous one.
void P_ChatBtnList::Choose(uint8_t channel, const std::string& caption) {
    if (cChatZone* zone = cChatZone::g_Instance) {
        // The channel is kept as a number: the caption differs per text table and only shows.
        zone->nPreviewChatType = channel;
        if (zone->lb_ChatType) zone->lb_ChatType->text = caption + " ▲";
        zone->ShowPreview();
    }
    AfterAnimation();
}

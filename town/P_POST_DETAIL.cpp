/*
 * Shows one letter and sends its receive and delete requests, identified by nUnique. That number
 * must be set before either button is used, because SetDetail fills only the visible parts.
 * SetDetail writes just the attachment slots that are in use and relies on the previous close to
 * have emptied the rest. Every close, whether or not anything was received or deleted, goes
 * through EnablePOP(false), which puts the list back on the stack and requests its contents again.
 */
#include "town/P_POST_DETAIL.h"

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_POST.h"
#include "town/postItem.h"

namespace ui = eng::ui;

namespace {

constexpr ui::TextStyle kLeft{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr float kItemsY = -200;
// The 116 wide labels under the icons fit this step with 8 to spare, so neighbouring counts do not
// run into each other.
constexpr float kItemStep = 124;
constexpr ui::Size kIcon{100, 100};

cSocketProcess* Process() {
    return cSocketProcess::GetInstance();
}

}  // namespace

P_POST_DETAIL* P_POST_DETAIL::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_POST_DETAIL", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_POST_DETAIL>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Label(obj, "lb_Title", {0, 560, 0}, {400, 50}, "편지", {.fontSize = 32});
    b.Button(obj, "BTN_Close", {310, 560, 0}, {70, 60}, "btn_01", "OnCancel", "X", {.fontSize = 26});

    // Portrait 0 only fills the place until SetDetail names the sender's picture.
    self->mainspr = b.Sprite(obj, "mainspr", {-270, 420, 0}, postItem::Portrait(0), {110, 110});
    self->lb_ninkname = b.Label(obj, "lb_ninkname", {-190, 460, 0}, {500, 34}, {},
                                {.fontSize = 24, .alignment = ui::Label::Alignment::Left, .wrap = false});
    self->lb_post_title = b.Label(obj, "lb_post_title", {-190, 418, 0}, {520, 32}, {},
                                  {.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false});
    self->lb_today = b.Label(obj, "lb_today", {-190, 378, 0}, {250, 28}, {}, kLeft);
    self->lb_time = b.Label(obj, "lb_time", {80, 378, 0}, {250, 28}, {}, kLeft);
    self->lb_content = b.Label(obj, "lb_content", {-310, 140, 0}, {620, 390}, {},
                               {.fontSize = 22, .alignment = ui::Label::Alignment::Left});

    for (size_t k = 0; k < kItemIcons.size(); ++k) {
        // Subtracting 2 centres the five slots on the middle one: k = 0 to 4 gives x = -248, -124,
        // 0, 124 and 248.
        const float x = kItemStep * (static_cast<float>(k) - 2);
        ui::Sprite* icon =
            b.Sprite(obj, "spritem" + std::to_string(k + 1), {x, kItemsY, 0}, kEmptySlot, kIcon);
        icon->atlas = P_ITEM_OBTAIN::kItemAtlas;
        // The arrays hold pointers to members, so this writes spritem1 to spritem5 in turn. Their
        // order decides which named field belongs to slot k.
        self->*(kItemIcons[k]) = icon;
        self->*(kItemLabels[k]) = b.Label(obj, "oderitem" + std::to_string(k + 1), {x, kItemsY - 70, 0},
                                          {116, 30}, {}, {.fontSize = 20});
    }
    self->spr_GetIcon = b.Sprite(obj, "spr_GetIcon", {0, -340, 0}, "수령완료", {220, 56});
    // Hidden from the start; neither SetDetail nor EnablePOP changes its state.
    self->spr_GetIcon->gameObject()->SetActive(false);

    b.Button(obj, "BTN_Receipt", {-210, -480, 0}, {190, 76}, "btn_01", "OnReceipt", "받기", {.fontSize = 24});
    b.Button(obj, "BTN_Delete", {0, -480, 0}, {190, 76}, "btn_01", "OnDetail", "삭제", {.fontSize = 24});
    b.Button(obj, "BTN_Cancel", {210, -480, 0}, {190, 76}, "btn_01", "OnCancel", "닫기", {.fontSize = 24});
    return self;
}

const eng::MethodTable& P_POST_DETAIL::Methods() const {
    static const auto table = eng::MethodTable::Of<P_POST_DETAIL>(
        {
            {"OnReceipt", &P_POST_DETAIL::OnReceipt},
            {"OnDetail", &P_POST_DETAIL::OnDetail},
            {"OnCancel", &P_POST_DETAIL::OnCancel},
            {"OnReceipt1", &P_POST_DETAIL::OnReceipt1},
        },
        &Behaviour::Methods());
    return table;
}

void P_POST_DETAIL::Awake() {
    g_Instance = this;
}

void P_POST_DETAIL::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_POST_DETAIL::SetItem(size_t k, const std::string& sprite, const std::string& label) {
    // An index past the last slot is ignored, and the two widgets are tested separately, so a
    // missing label does not stop the icon from changing.
    if (k >= kItemIcons.size()) return;
    if (ui::Sprite* icon = this->*(kItemIcons[k])) icon->spriteName = sprite;
    if (ui::Label* text = this->*(kItemLabels[k])) text->text = label;
}

void P_POST_DETAIL::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (OnOff) {
        if (stack) stack->EnablePOP(true, p_Pop);
        return;
    }
    // Needed because SetDetail skips empty attachments. Without it, a letter with three items
    // followed by one with a single item would still show the second and third of the old letter.
    for (size_t k = 0; k < kItemIcons.size(); ++k)
        SetItem(k, kEmptySlot, {});
    // The detail leaves the stack before the list is opened below, so the list ends up on top
    // instead of under a closing pop-up.
    if (stack) stack->EnablePOP(false, p_Pop);
    // Whatever the letter changed, the list comes back fresh.
    if (P_POST* post = P_POST::g_Instance) post->EnablePOP(true);
    if (cSocketProcess* process = Process()) process->req_PostList();
}

void P_POST_DETAIL::OnReceipt() {
    // Only the request goes out here. The pop-up stays open and its slots keep their contents.
    if (cSocketProcess* process = Process()) process->req_PostGet(nUnique);
}

void P_POST_DETAIL::OnDetail() {
    if (cSocketProcess* process = Process()) process->req_PostDelete(nUnique);
}

void P_POST_DETAIL::OnCancel() {
    EnablePOP(false);
}

void P_POST_DETAIL::OnReceipt1() {
    if (P_ITEM_OBTAIN* obtain = P_ITEM_OBTAIN::g_Instance) obtain->EnablePOP(false);
}

void P_POST_DETAIL::SetDetail(const std::string& img, const std::string& time, const std::string& today,
                              const std::string& name, const std::string& title, const std::string& text,
                              int32_t item1, int32_t item1count, int32_t item2, int32_t item2count,
                              int32_t item3, int32_t item3count, int32_t item4, int32_t item4count,
                              int32_t item5, int32_t item5count) {
    // The sender's name is escaped so that markup typed into it shows as plain characters; title
    // and text are passed on with their markup working.
    if (lb_ninkname) lb_ninkname->text = ui::Label::Escape(name);
    if (lb_post_title) lb_post_title->text = title;
    if (lb_content) lb_content->text = text;
    if (lb_today) lb_today->text = time;
    if (lb_time) lb_time->text = today;
    if (mainspr) mainspr->spriteName = img;
    // Pairs the ten separate arguments as number and count, so that position k in this array is
    // also slot k on screen.
    const std::array<std::pair<int32_t, int32_t>, 5> items = {{{item1, item1count},
                                                               {item2, item2count},
                                                               {item3, item3count},
                                                               {item4, item4count},
                                                               {item5, item5count}}};
    // An item 1203 with count 5 becomes the sprite name "1203" and the label "5". Slots are not
    // closed up: if item1 is 0 and item2 is not, the first slot is left alone and the second is
    // filled.
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].first != 0) SetItem(k, std::to_string(items[k].first), std::to_string(items[k].second));
}

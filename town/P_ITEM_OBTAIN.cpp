/*
 * Shows received gifts in batches of up to five. SetOBTIAN copies the front of a gift list into
 * the icons and removes what it showed, so the list itself records what is still to come. Each OK
 * runs ONEXIT, which draws the next batch from the post box's list while that has entries, then
 * closes the pop-up and asks the server again for the open letter or for the list.
 */
#include "town/P_ITEM_OBTAIN.h"

#include <algorithm>
#include <string>

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/P_POST.h"
#include "town/P_POST_DETAIL.h"

namespace ui = eng::ui;

namespace {

// Also bounds the loops over kIcons and kLabels, so it must not exceed their length of five.
constexpr size_t kBatch = 5;

// Local x of icons 1 to 5 for a batch of n things (row n - 1); the first sits in the middle, the
// second to its left, the third to its right, the fourth and fifth outermost.
constexpr std::array<std::array<float, kBatch>, kBatch> kPlacement = {{
    {0},
    {44, -87},
    {0, -131, 133},
    {57, -74, -204, 190},
    {0, -131, 133, -261, 263},
}};

// A reinforced thing shows its level, anything else its count.
std::string Caption(const GiftItem& gift) {
    // Level 3 gives "+3" whatever the count; level 0 with a count of 12 gives "12".
    if (gift.nItemReinforce < 1) return std::to_string(gift.nItemValue);
    std::string level(1, '+');
    level += std::to_string(gift.nItemReinforce);
    return level;
}

}  // namespace

P_ITEM_OBTAIN* P_ITEM_OBTAIN::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEM_OBTAIN", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ITEM_OBTAIN>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "Window", {0, 0, 0}, "popup_window", {680, 440});
    b.Label(obj, "lb_Title", {0, 150, 0}, {500, 44}, "받은 물품", {.fontSize = 30});
    eng::GameObject* items = b.Group(obj, "Items", {0, 20, 0});
    for (size_t k = 0; k < kIcons.size(); ++k) {
        ui::Sprite* icon =
            b.Sprite(items, "spritem" + std::to_string(k + 1), {0, kIconY, 0}, kBlank, {100, 100}, 4);
        icon->atlas = kItemAtlas;
        self->*(kIcons[k]) = icon;
        // The label is a child of its icon, so SetOBTIAN has to move only the icon.
        self->*(kLabels[k]) = b.Label(icon->gameObject(), "lbitem" + std::to_string(k + 1), {0, -66, 0},
                                      {124, 30}, {}, {.fontSize = 20});
    }
    b.Button(obj, "BTN_OK", {0, -160, 0}, {200, 76}, "btn_01", "ONEXIT", "확인", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_ITEM_OBTAIN::Methods() const {
    static const auto table =
        eng::MethodTable::Of<P_ITEM_OBTAIN>({{"ONEXIT", &P_ITEM_OBTAIN::ONEXIT}}, &Behaviour::Methods());
    return table;
}

void P_ITEM_OBTAIN::Awake() {
    g_Instance = this;
}

void P_ITEM_OBTAIN::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_ITEM_OBTAIN::SetOBTIAN(std::vector<GiftItem>& giftList) {
    const size_t n = giftList.size();
    // An empty list leaves the icons untouched; it also keeps shown - 1 below from wrapping round
    // to a huge index.
    if (n == 0) return;
    const size_t shown = std::min(n, kBatch);
    // The row is chosen by the size of this batch, not of the whole list: seven gifts use the row
    // for five, and the two left over then use the row for two, at x 44 and -87.
    const std::array<float, kBatch>& xs = kPlacement[shown - 1];
    for (size_t k = 0; k < kBatch; ++k) {
        ui::Sprite* icon = this->*(kIcons[k]);
        ui::Label* label = this->*(kLabels[k]);
        if (k >= shown) {
            // Unused this time: blank, left where it was.
            if (icon) icon->spriteName = kBlank;
            if (label) label->text.clear();
            continue;
        }
        const GiftItem& gift = giftList[k];
        if (icon) {
            icon->gameObject()->localPosition = {xs[k], kIconY, 0};
            icon->spriteName = std::to_string(gift.nItemNo);
        }
        if (label) label->text = Caption(gift);
    }
    // Erased only after the loop, because gift refers to elements inside the list. With seven
    // gifts this leaves two for the next call.
    giftList.erase(giftList.begin(), giftList.begin() + static_cast<std::ptrdiff_t>(shown));
}

void P_ITEM_OBTAIN::EnablePOP(bool OnOff) {
    if (!OnOff) {
        // Blanked before the panel leaves the stack, so the next opening does not start with old
        // icons.
        for (size_t k = 0; k < kBatch; ++k) {
            if (ui::Sprite* icon = this->*(kIcons[k])) icon->spriteName = kBlank;
            if (ui::Label* label = this->*(kLabels[k])) label->text.clear();
        }
    }
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_ITEM_OBTAIN::ONEXIT() {
    P_POST* post = P_POST::g_Instance;
    // SetOBTIAN shortens this same list, so repeated OKs use it up and the pop-up then closes. It
    // stays open between batches.
    if (post && !post->giftlist.empty()) {
        SetOBTIAN(post->giftlist);
        return;
    }
    EnablePOP(false);
    cSocketProcess* process = cSocketProcess::GetInstance();
    const P_POST_DETAIL* detail = P_POST_DETAIL::g_Instance;
    // The letter counts as open when its panel stands exactly at the shown x.
    if (detail && detail->p_Pop && detail->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX) {
        // Returning here keeps the post list from being raised over the open letter.
        if (process) process->req_PostDetail(detail->nUnique);
        return;
    }
    // The list is opened at once with the rows it has; the request for new ones follows.
    if (post) post->EnablePOP(true);
    if (process) process->req_PostList();
}

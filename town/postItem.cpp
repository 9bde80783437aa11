/*
 * Builds the letter row that is copied for the post box and handles its two taps. CreateTemplate
 * ties the buttons to handlers by name, Methods resolves those names, and OnCloned points a copy
 * at its own widgets. The letter's fields have to be filled before a tap, because the handlers
 * work from them and not from the labels. Both taps send their request only while a cSocketProcess
 * exists.
 */
#include "town/postItem.h"

#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/MainGameUIManager.h"
#include "town/P_POST_DETAIL.h"

namespace ui = eng::ui;

namespace {

// The template's portrait, kept by letters whose sender has no lord portrait.
constexpr const char* kTemplatePortrait = "우편초상기본";

constexpr ui::TextStyle kName{.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kTitle{.fontSize = 20, .alignment = ui::Label::Alignment::Left, .wrap = false};

}  // namespace

postItem* postItem::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("objlist", parent);
    auto* self = obj->AddComponent<postItem>();
    const ui::WidgetBuilder b(self);
    // The whole row is the tap that opens the letter; the receive button lies above it.
    b.Button(obj, "BG", {}, {640, 110}, "우편바", "OnDetail");
    self->sprmain = b.Sprite(obj, "sprmain", {-262, 0, 0}, kTemplatePortrait, {90, 90}, 4);
    self->lbname = b.Label(obj, "lbname", {-200, 22, 0}, {380, 32}, {}, kName);
    self->lbtitle = b.Label(obj, "lbtitle", {-200, -22, 0}, {390, 30}, {}, kTitle);
    self->btnreward =
        b.Button(obj, "btnreward", {255, 0, 0}, {110, 64}, "btn_01", "Onreward", "받기", {.fontSize = 22})
            ->gameObject();
    obj->SetActive(false);
    return self;
}

// An empty name from ProfileSprite selects the fallback: profile 2 gets a lord portrait, profile 0
// gets kTemplatePortrait.
std::string postItem::Portrait(int32_t nProfile) {
    const std::string lord = MainGameUIManager::ProfileSprite(nProfile);
    return lord.empty() ? kTemplatePortrait : lord;
}

const eng::MethodTable& postItem::Methods() const {
    // These names must match the strings given to the buttons in CreateTemplate.
    static const auto table = eng::MethodTable::Of<postItem>(
        {{"OnDetail", &postItem::OnDetail}, {"Onreward", &postItem::Onreward}}, &Behaviour::Methods());
    return table;
}

// Without this remapping, filling a copy would write into the template's widgets.
void postItem::OnCloned(const eng::CloneMap& map) {
    sprmain = ui::MapComponent(map, sprmain);
    lbname = ui::MapComponent(map, lbname);
    lbtitle = ui::MapComponent(map, lbtitle);
    btnreward = map.Map(btnreward);
}

void postItem::OnDetail() {
    P_POST_DETAIL* detail = P_POST_DETAIL::g_Instance;
    if (detail) detail->nUnique = nUnique;
    // The letter is requested even without a detail screen; only the early fill below is skipped.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_PostDetail(nUnique);
    if (!detail) return;
    // The reply brings the rest of the letter.
    if (detail->mainspr) detail->mainspr->spriteName = Portrait(nProfile);
    if (detail->lb_ninkname) detail->lb_ninkname->text = ui::Label::Escape(strNickname);
    if (detail->lb_post_title) detail->lb_post_title->text = strTitle;
}

void postItem::Onreward() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_PostGet(nUnique);
}

/*
 * Builds and fills one row of a ranking list. CreateTemplate makes an inactive row whose widgets
 * already have rank 1's look; a clone of it gets its widget pointers mapped in OnCloned and its
 * texts and colours from setrnak. That method changes only what differs from the template, so it
 * expects a fresh clone and does not undo what an earlier rank left in the row.
 */
#include "town/RankingItme.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

// The template's nickname and level colour, which rank 1 keeps.
constexpr eng::Color kFirstColor{1.0f, 0.84f, 0.30f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

struct Badge {
    const char* sprite;
    bool keepColor;  // rank 1 stays in the template's colours
    eng::Color color;
};

// Indexed by rank minus 1, so the order here is the rank order, and the array's size is also the
// last rank with a badge. Rank 1's empty colour is not read, because keepColor is true.
constexpr std::array<Badge, 3> kBadges = {{
    {"랭킹판패왕", true, {}},
    {"랭킹판명인", false, {139 / 255.0f, 213 / 255.0f, 255 / 255.0f, 1}},
    {"랭킹판고수", false, {165 / 255.0f, 189 / 255.0f, 95 / 255.0f, 1}},
}};

}  // namespace

RankingItme* RankingItme::CreateTemplate(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("objrank", parent);
    auto* self = obj->AddComponent<RankingItme>();
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "BG", {}, "랭킹바", {620, 64});
    self->spr_lanking = b.Sprite(obj, "spr_lanking", {-250, 0, 0}, kBadges[0].sprite, {100, 56}, 4);
    self->lb_lanking = b.Label(obj, "lb_lanking", {-250, 0, 0}, {100, 40}, {}, {.fontSize = 26});
    self->lb_lanking->gameObject()->SetActive(false);
    self->lb_nickname = b.Label(obj, "lb_nickname", {-30, 0, 0}, {320, 40}, {},
                                {.fontSize = 24, .color = kFirstColor, .wrap = false});
    self->lb_level =
        b.Label(obj, "lb_level", {230, 0, 0}, {120, 40}, {}, {.fontSize = 24, .color = kFirstColor});
    obj->SetActive(false);
    return self;
}

// The cloned pointers have to be mapped from the template's widgets to this row's own before
// setrnak writes through them.
void RankingItme::OnCloned(const eng::CloneMap& map) {
    spr_lanking = ui::MapComponent(map, spr_lanking);
    lb_lanking = ui::MapComponent(map, lb_lanking);
    lb_nickname = ui::MapComponent(map, lb_nickname);
    lb_level = ui::MapComponent(map, lb_level);
}

void RankingItme::setrnak(int32_t lanks, const std::string& name, int32_t level) {
    // Ranks of 0 or less and ranks above 3 take the numbered look, so the index lanks - 1 stays
    // within 0 to 2.
    const bool badged = lanks >= 1 && lanks <= static_cast<int32_t>(kBadges.size());
    if (badged) {
        const Badge& badge = kBadges[static_cast<size_t>(lanks - 1)];
        if (spr_lanking) spr_lanking->spriteName = badge.sprite;
        if (!badge.keepColor) {
            if (lb_nickname) lb_nickname->color = badge.color;
            if (lb_level) lb_level->color = badge.color;
        }
    } else {
        if (spr_lanking) spr_lanking->gameObject()->SetActive(false);
        if (lb_lanking) lb_lanking->gameObject()->SetActive(true);
        if (lb_nickname) lb_nickname->color = kWhite;
        if (lb_level) lb_level->color = kWhite;
    }
    // Written for badged ranks too, where the label simply stays inactive.
    if (lb_lanking) lb_lanking->text = std::to_string(lanks);
    // Another lord's own name: shown as typed, never as markup.
    if (lb_nickname) lb_nickname->text = ui::Label::Escape(name);
    if (lb_level) lb_level->text = std::to_string(level);
}

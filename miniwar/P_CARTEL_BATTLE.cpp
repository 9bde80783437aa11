/*
 * Lays out the duel screen as two mirrored halves. Create describes each side as a Side, a set of
 * addresses of the screen's own fields, and BuildSide creates the widgets and writes them through
 * those addresses. Awake and OnDestroy keep g_Instance pointing at the live screen, which is how
 * the opponent rows find it. The cancel button reaches OnCancel by name.
 */
#include "miniwar/P_CARTEL_BATTLE.h"

#include <array>
#include <string>

#include "core/ReplyCommon.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace ui = eng::ui;

namespace {

// One side's widgets; the red side lies above the middle (sign 1), the blue below (-1).
struct Side {
    // These point at the screen's pointer fields, not at widgets, so BuildSide can fill them.
    // Create lists the values by position, so the order of members here must match both of its
    // lists; many share a type, and a swap would go unnoticed by the compiler.
    ui::Label** nickname;
    ui::Label** hp;
    ui::Label** atk;
    ui::Label** speech;
    std::array<ui::Sprite**, 3> heroes;
    std::array<ui::Sprite**, 3> deaths;
    ui::Sprite** hpbg;
    ui::Sprite** rank;
    ui::Sprite** hero;
    ui::Sprite** skill;
    ui::Sprite** white;
    eng::GameObject** attack;
    eng::GameObject** deathMark;
    // "_r" or "_b", added to the shared base names.
    const char* suffix;
    const char* colour;  // "red" or "blue"
    // Passed whole because it cannot be formed from the colour: the red mark is "deathtred", the
    // blue one "deathblue".
    const char* death;   // the death mark's object name
    float sign;
};

void BuildSide(const ui::WidgetBuilder& b, eng::GameObject* obj, const Side& s) {
    // Forms object names that match the field names: "lb_hp" with "_r" gives "lb_hp_r".
    const auto n = [&s](const char* base) { return std::string(base) + s.suffix; };
    // Multiplying each height by the sign mirrors the layout: the nickname lies at 470 for red and
    // -470 for blue, while x stays the same on both sides.
    const float y = s.sign;
    *s.rank = b.Sprite(obj, n("spr_herorank"), {-270, 470 * y, 0}, "asd", {60, 60});
    *s.nickname = b.Label(obj, n("lb_nickname"), {-60, 470 * y, 0}, {300, 40}, {}, {.fontSize = 24});
    *s.atk = b.Label(obj, n("lb_atk"), {200, 470 * y, 0}, {200, 40}, {}, {.fontSize = 22});
    *s.hpbg = b.Sprite(obj, n("spr_hpbg"), {0, 410 * y, 0}, "asd", {600, 30});
    *s.hp = b.Label(obj, n("lb_hp"), {0, 410 * y, 0}, {300, 30}, {}, {.fontSize = 20});
    for (size_t i = 0; i < 3; ++i) {
        // The three heroes stand at x = -220, 0 and 220. Each death sprite takes the same spot and
        // size as its hero, with depth 2 to lie over it.
        const float x = -220.0f + 220.0f * static_cast<float>(i);
        const std::string k = std::to_string(i + 1);
        *s.heroes[i] = b.Sprite(obj, "spr_hero" + k + s.suffix, {x, 300 * y, 0}, "asd", {140, 140});
        *s.deaths[i] = b.Sprite(obj,
                                std::string("spr_herodie_") +
                                    (i == 0   ? "first"
                                     : i == 1 ? "second"
                                              : "third") +
                                    s.suffix,
                                {x, 300 * y, 0}, "asd", {140, 140}, 2);
    }
    *s.hero = b.Sprite(obj, std::string("spr_") + s.colour + "hero", {-120, 140 * y, 0}, "asd", {160, 160});
    *s.skill = b.Sprite(obj, std::string("spr_") + s.colour + "skil", {120, 140 * y, 0}, "asd", {100, 100});
    *s.white = b.Sprite(obj, n("spr_white"), {-120, 140 * y, 0}, "asd", {160, 160}, 2);
    *s.speech = b.Label(obj, n("lb_speech_bubble_next"), {150, 215 * y, 0}, {260, 36}, {}, {.fontSize = 20});
    *s.attack = b.Group(obj, std::string("atk") + s.colour, {0, 60 * y, 0});
    *s.deathMark = b.Group(obj, s.death, {0, 60 * y, 0});
}

}  // namespace

P_CARTEL_BATTLE* P_CARTEL_BATTLE::Create(eng::GameObject* parent) {
    auto* self = CreateScreen<P_CARTEL_BATTLE>(parent, "P_CARTEL_BATTLE", "결투");
    eng::GameObject* obj = self->p_Pop->gameObject();
    const ui::WidgetBuilder b(self);
    b.Button(obj, "btn_Cancel", {300, 580, 0}, {80, 64}, "btn_01", "OnCancel", "X", {.fontSize = 26});
    // The Side is a temporary that lives until the call returns, which is enough: BuildSide uses
    // the addresses at once and keeps none.
    BuildSide(b, obj,
              {&self->lb_nickname_r,
               &self->lb_hp_r,
               &self->lb_atk_r,
               &self->lb_speech_bubble_next_r,
               {&self->spr_hero1_r, &self->spr_hero2_r, &self->spr_hero3_r},
               {&self->spr_herodie_first_r, &self->spr_herodie_second_r, &self->spr_herodie_third_r},
               &self->spr_hpbg_r,
               &self->spr_herorank_r,
               &self->spr_redhero,
               &self->spr_redskil,
               &self->spr_white_r,
               &self->atkred,
               &self->deathtred,
               "_r",
               "red",
               "deathtred",
               1});
    // Must stay the exact counterpart of the red list, with "_b" names and sign -1; a red address
    // left in it would overwrite a widget pointer the first call has set.
    BuildSide(b, obj,
              {&self->lb_nickname_b,
               &self->lb_hp_b,
               &self->lb_atk_b,
               &self->lb_speech_bubble_next_b,
               {&self->spr_hero1_b, &self->spr_hero2_b, &self->spr_hero3_b},
               {&self->spr_herodie_first_b, &self->spr_herodie_second_b, &self->spr_herodie_third_b},
               &self->spr_hpbg_b,
               &self->spr_herorank_b,
               &self->spr_bluehero,
               &self->spr_blueskil,
               &self->spr_white_b,
               &self->atkblue,
               &self->deathblue,
               "_b",
               "blue",
               "deathblue",
               -1});
    return self;
}

void P_CARTEL_BATTLE::Awake() {
    g_Instance = this;
}

void P_CARTEL_BATTLE::OnDestroy() {
    // Guards against an older screen clearing the pointer of one that woke after it.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CARTEL_BATTLE::OnCancel() {
    // A string_view does not turn into a std::string by itself, so the text is copied explicitly.
    reply::ShowMessage(std::string(kLeave), "OnCartelCancel");
}

const eng::MethodTable& P_CARTEL_BATTLE::Methods() const {
    static const auto table = eng::MethodTable::Of<P_CARTEL_BATTLE>(
        {{"OnCancel", &P_CARTEL_BATTLE::OnCancel}}, &Behaviour::Methods());
    return table;
}

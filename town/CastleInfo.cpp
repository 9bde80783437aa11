/*
 * Builds the castle bubble of a map and handles its two buttons. The bubble is shown and hidden by
 * position alone: it is created at kAwayY, and OnExit sends it back there. OnSelect asks the
 * server for the castle held in nCastleType, so that field must be set before the button is
 * pressed.
 */
#include "town/CastleInfo.h"

#include "core/LTEXTUI.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

namespace ui = eng::ui;

constexpr ui::TextStyle kRowCaption{.fontSize = 20, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kRowValue{.fontSize = 20, .alignment = ui::Label::Alignment::Right};

}  // namespace

CastleInfo* CastleInfo::Create(eng::GameObject* parent, int depth) {
    // The panel comes first because the component is added to its object; only then can a second
    // builder bind the buttons to that component.
    const ui::WidgetBuilder plain;
    ui::Panel* panel = plain.Panel(parent, "CastleInfo", {0, kAwayY, 0}, depth);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<CastleInfo>();
    self->panel = panel;
    const ui::WidgetBuilder b(self);
    // Opaque, and it takes the taps meant for the towns beneath it.
    b.Background(obj, {300, 250}, "box02");
    self->lb_Name = b.Label(obj, "lb_Name", {0, 95, 0}, {200, 36}, {}, {.fontSize = 26});
    b.Button(obj, "btn_Exit", {120, 95, 0}, {44, 44}, "btn_close", "OnExit", "X");

    self->obj_Pop = b.Group(obj, "obj_Pop");
    // Each row pairs a caption with the member that will hold its value label, so another figure
    // needs one more entry and a free height; the rows stand 35 units apart.
    struct Row {
        LTEXTUIIDX caption;
        ui::Label* CastleInfo::*value;
        float y;
    };
    const Row rows[] = {
        {LTEXTUIIDX::MAIN_TOWNINFO_HUMAN, &CastleInfo::lb_People_Value, 45},
        {LTEXTUIIDX::CASTLEINFO_LOVE, &CastleInfo::lb_Mind_Value, 10},
        {LTEXTUIIDX::CASTLEINFO_HERO, &CastleInfo::lb_Hero_Value, -25},
    };
    for (const Row& r : rows) {
        b.Label(self->obj_Pop, "lb_Caption", {-125, r.y, 0}, {120, 28}, LTEXTUI::get(r.caption), kRowCaption);
        // The scene's own figures; only the settled lords come from the server.
        self->*(r.value) = b.Label(self->obj_Pop, "lb_Value", {125, r.y, 0}, {120, 28}, "-", kRowValue);
    }
    self->btn_Select = b.Button(self->obj_Pop, "btn_Select", {0, -85, 0}, {220, 56}, "btn_01", "OnSelect",
                                LTEXTUI::get(LTEXTUIIDX::CASTLEINFO_BTN_SELECT));
    return self;
}

// The names the two buttons call; they must match the strings given in Create.
const eng::MethodTable& CastleInfo::Methods() const {
    static const auto table = eng::MethodTable::Of<CastleInfo>(
        {{"OnSelect", &CastleInfo::OnSelect}, {"OnExit", &CastleInfo::OnExit}}, &Behaviour::Methods());
    return table;
}

void CastleInfo::Awake() {
    g_Instance = this;
}

void CastleInfo::OnDestroy() {
    // Leaves the pointer alone if another bubble has taken it over.
    if (g_Instance == this) g_Instance = nullptr;
}

void CastleInfo::OnSelect() {
    // Without a socket process the press does nothing, and the bubble stays open either way.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_CastleSelect(nCastleType);
}

void CastleInfo::OnExit() {
    // The object stays active, so g_Instance and the labels can still be used while it is away.
    gameObject()->localPosition = {0, kAwayY, 0};
}

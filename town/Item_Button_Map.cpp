/*
 * Places one tappable button with a flag and a name for each town on a map, and decides what a tap
 * on it means. While the guild pop-up is open in the town scene, the tap only picks a town for
 * that pop-up and sends nothing. Otherwise it requests the town's details and moves the shared
 * CastleInfo bubble to the button. The town number in nMapValue drives it all: position, object
 * name, title text and request.
 */
#include "town/Item_Button_Map.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/LTEXTUI.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/CastleInfo.h"
#include "town/P_MAP.h"
#include "town/P_Top.h"

namespace {

namespace ui = eng::ui;

// Town n at kPlaces[n - 1]: China on the left, Korea in the middle, Japan on the right. No town
// sits across the screen's edge where the map rests, at either end of its drag (x from -360 to 360
// and from 773 to 1493): its name would show cut.
constexpr std::array<eng::Vec2, Item_Button_Map::kTownCount> kPlaces = {{
    {-280, -255}, {-260, -120}, {-300, -5},  {-170, 85},  {-80, -220},  {60, -110},  {0, -345},
    {130, -230},  {280, -320},  {300, -150}, {180, -30},  {300, -5},    {230, 75},   {440, 185},
    {-20, 220},   {130, 185},   {230, 275},  {440, 340},  {560, 400},   {840, 375},  {560, 220},
    {680, 290},   {850, 250},   {650, 130},  {720, 30},   {860, 75},    {690, -70},  {650, -165},
    {860, -95},   {880, -200},  {620, -265}, {640, -400}, {1080, -330}, {980, -240}, {1000, -110},
    {1130, -60},  {1150, 60},   {1270, -5},  {1400, 75},  {1250, 165},  {1400, 250}, {1420, 400},
}};

// Open is judged by position, not by active state: the panel's local x must be exactly 0. A guild
// screen that does not exist counts as closed.
bool GuildOpen() {
    const P_Top* guild = P_Top::g_Instance;
    return guild && guild->p_Pop && guild->p_Pop->gameObject()->localPosition.x == 0;
}

}  // namespace

std::string Item_Button_Map::TownName(int32_t nMapValue) {
    // Town numbers start at 1, so town 1 reads the text one past ALLMAP_TITLE and town 5 the one
    // five past it. The texts must stay in town order.
    return LTEXTUI::get(static_cast<int32_t>(LTEXTUIIDX::ALLMAP_TITLE) + nMapValue);
}

// Numbers run from 1 while kPlaces is indexed from 0: town 1 takes kPlaces[0], at (-280, -255).
// Reordering the table would move towns under other names.
void Item_Button_Map::CreateTowns(eng::GameObject* parent) {
    for (int32_t n = 1; n <= kTownCount; ++n) {
        const eng::Vec2 at = kPlaces[static_cast<size_t>(n - 1)];
        Create(parent, n, {at.x, at.y, 0});
    }
}

Item_Button_Map* Item_Button_Map::Create(eng::GameObject* parent, int32_t nMapValue, eng::Vec3 pos) {
    eng::GameObject* obj = eng::GameObject::Create("Town" + std::to_string(nMapValue), parent);
    obj->localPosition = pos;
    auto* self = obj->AddComponent<Item_Button_Map>();
    // Set right here because Start looks up the town's name with it; OnMap later sends the same
    // number.
    self->nMapValue = nMapValue;
    const ui::WidgetBuilder b(self);
    b.Button(obj, "BTN", {}, {64, 48}, "마을성", "OnMap");
    self->spr_flag = b.Sprite(obj, "spr_flag", {22, 22, 0}, "마을성깃발", {24, 24}, 4);
    self->lb_MapName = b.Label(obj, "lb_MapName", {0, -34, 0}, {100, 24}, {}, {.fontSize = 18});
    return self;
}

const eng::MethodTable& Item_Button_Map::Methods() const {
    static const auto table =
        eng::MethodTable::Of<Item_Button_Map>({{"OnMap", &Item_Button_Map::OnMap}}, &Behaviour::Methods());
    return table;
}

void Item_Button_Map::Start() {
    // The flag starts hidden and nothing in this class shows it; spr_flag is there for whoever
    // marks the town.
    if (spr_flag) spr_flag->gameObject()->SetActive(false);
    if (lb_MapName) lb_MapName->text = TownName(nMapValue);
}

void Item_Button_Map::OnMap() {
    const std::string& scene = eng::SceneManager::GetActiveSceneName();
    // This case must come first and return, or choosing a town for the guild would also send a
    // castle request and move the bubble.
    if (scene == "MainGame" && GuildOpen()) {
        if (P_MAP* map = P_MAP::g_Instance) map->EnablePOP(false);
        // GuildOpen has already found the instance, so it is used without another check.
        P_Top* guild = P_Top::g_Instance;
        guild->nCastleType = nMapValue;
        if (guild->lb_CastleName) guild->lb_CastleName->text = TownName(nMapValue);
        return;
    }
    // Sent before the bubble is looked up, so the request goes out even where there is no bubble
    // to fill.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_CastleInfo(nMapValue);
    CastleInfo* bubble = CastleInfo::g_Instance;
    if (!bubble) return;
    bubble->nCastleType = nMapValue;
    // The select button appears only on the world map and only while m_StartAllMap is not 0. It is
    // set on each tap, as one bubble serves all towns.
    if (bubble->btn_Select)
        bubble->btn_Select->gameObject()->SetActive(scene == "AllMap" && cGlobalInfos::m_StartAllMap != 0);
    if (bubble->lb_Name) bubble->lb_Name->text = TownName(nMapValue);
    // The town's local position is used for the bubble as it is, so both must share the same
    // coordinate space. Clamping keeps the bubble within its limits for towns near an edge, where
    // it then stands beside the town rather than on it.
    const eng::Vec3 at = gameObject()->localPosition;
    bubble->gameObject()->localPosition = {std::clamp(at.x, kBubbleMin.x, kBubbleMax.x),
                                           std::clamp(at.y, kBubbleMin.y, kBubbleMax.y), 0};
    // Closes what was opened for the town tapped before, so it does not stand under the new town's
    // name.
    if (bubble->obj_Pop) bubble->obj_Pop->SetActive(false);
}

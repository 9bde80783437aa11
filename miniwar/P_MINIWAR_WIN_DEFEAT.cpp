#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

#include <cstdlib>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_BATTLESTART.h"

using eng::GameObject;
namespace ui = eng::ui;

namespace {

constexpr const char* kNone = "asd";
constexpr const char* kWon = "님과의 세력전에서 승리하였습니다.";
constexpr const char* kLost = "님과의 세력전에서 패배하였습니다.";
constexpr const char* kPlundered = "약탈자원";
constexpr const char* kLosses = "손실자원";
constexpr const char* kTroops = "총 병력 수 ";
constexpr const char* kProfile = "프로필_";
constexpr eng::Color kWinColour{132 / 255.0f, 199 / 255.0f, 83 / 255.0f, 1};
constexpr eng::Color kLossColour{199 / 255.0f, 83 / 255.0f, 108 / 255.0f, 1};
constexpr eng::Color kNothingLost{0, 195 / 255.0f, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};

constexpr ui::Size kList{560, 150};
constexpr ui::Size kCell{60, 72};
constexpr int kListDepth = 1;
constexpr ui::TextStyle kText{.fontSize = 22, .wrap = false};
constexpr ui::TextStyle kSmall{.fontSize = 16, .wrap = false};

// The roster's first row: the lord.
const HeroItem* FirstRow() {
    const P_Hero* roster = P_Hero::g_Instance;
    if (!roster || roster->lItem.empty() || !roster->lItem.front()) return nullptr;
    return roster->lItem.front()->GetComponent<HeroItem>();
}

}  // namespace

P_MINIWAR_WIN_DEFEAT* P_MINIWAR_WIN_DEFEAT::Create(GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_WIN_DEFEAT", parent);
    GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_WIN_DEFEAT>();
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Background(obj, {640, 760});
    self->obj_Victory = b.Sprite(obj, "obj_Victory", {0, 310, 0}, "세력전승리", {360, 90})->gameObject();
    self->obj_Defeat = b.Sprite(obj, "obj_Defeat", {0, 310, 0}, "세력전패배", {360, 90}, 3)->gameObject();
    self->obj_Defeat->SetActive(false);

    self->lb_resultname = b.Label(obj, "lb_resultname", {-150, 240, 0}, {200, 30}, {}, kText);
    self->lb_result = b.Label(obj, "lb_result", {90, 240, 0}, {300, 30}, {}, {.fontSize = 18, .wrap = false});
    self->sprmy = b.Sprite(obj, "sprmy", {-190, 140, 0}, kNone, {110, 110});
    self->spryou = b.Sprite(obj, "spryou", {190, 140, 0}, kNone, {110, 110});
    b.Label(obj, "lb_vs", {0, 140, 0}, {80, 40}, "VS", {.fontSize = 32, .wrap = false});
    self->lb_myname = b.Label(obj, "lb_myname", {-190, 65, 0}, {220, 30}, {}, kText);
    self->lb_youname = b.Label(obj, "lb_youname", {190, 65, 0}, {220, 30}, {}, kText);
    self->lb_V_My_total_army = b.Label(obj, "lb_V_My_total_army", {-190, 30, 0}, {220, 28}, {}, kSmall);
    self->lb_V_User_total_army = b.Label(obj, "lb_V_User_total_army", {190, 30, 0}, {220, 28}, {}, kSmall);

    b.Label(obj, "lb_AtkUp_caption", {-200, -20, 0}, {120, 30}, "세력점수", kText);
    self->lb_AtkUp = b.Label(obj, "lb_AtkUp", {-60, -20, 0}, {140, 30}, {}, kText);
    self->lb_resouse = b.Label(obj, "lb_resouse", {110, -20, 0}, {120, 30}, {}, kText);
    b.Label(obj, "lb_V_gold_caption", {-200, -60, 0}, {120, 30}, "금", kText);
    self->lb_V_gold = b.Label(obj, "lb_V_gold", {-60, -60, 0}, {140, 30}, {}, kText);
    b.Label(obj, "lb_V_Rice_caption", {80, -60, 0}, {80, 30}, "식량", kText);
    self->lb_V_Rice = b.Label(obj, "lb_V_Rice", {200, -60, 0}, {140, 30}, {}, kText);

    b.Label(obj, "lb_losses", {0, -105, 0}, {300, 28}, "피해 부대", kSmall);
    self->SV = b.ScrollView(obj, "SV", {0, -195, 0}, kList, ui::ScrollView::Movement::Horizontal);
    self->SV->panel()->depth = kListDepth;
    self->grid = b.Grid(self->SV->gameObject(), "grid", {-kList.width / 2 + kCell.width / 2 + 4, 0, 0}, kCell,
                        0, ui::Grid::Arrangement::Horizontal);
    for (size_t i = 0; i < kRows; ++i)
        self->MakeRow();
    self->grid->Reposition();
    b.Button(obj, "btn_OK", {0, -320, 0}, {200, 70}, "btn_01", "OnVictory_Ok", "확인", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_MINIWAR_WIN_DEFEAT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_MINIWAR_WIN_DEFEAT>(
        {{"OnVictory_Ok", &P_MINIWAR_WIN_DEFEAT::OnVictory_Ok}}, &Behaviour::Methods());
    return table;
}

void P_MINIWAR_WIN_DEFEAT::MakeRow() {
    const ui::WidgetBuilder b(this);
    const std::string name = "row" + std::to_string(armysp.size());
    GameObject* row = b.Group(grid->gameObject(), name);
    ui::Sprite* s = b.Sprite(row, "armysp", {0, 10, 0}, kNone, {48, 48}, kListDepth + 1);
    ui::Label* l = b.Label(row, "armylb", {0, -26, 0}, {56, 20}, {}, {.fontSize = 16, .wrap = false});
    armysp.push_back(s);
    armylb.push_back(l);
}

void P_MINIWAR_WIN_DEFEAT::BlankRows() {
    for (ui::Sprite* s : armysp)
        s->spriteName = kNone;
    for (ui::Label* l : armylb)
        l->text.clear();
    if (SV) SV->ResetPosition();
}

void P_MINIWAR_WIN_DEFEAT::Awake() {
    g_Instance = this;
}

void P_MINIWAR_WIN_DEFEAT::Start() {
    BlankRows();
}

void P_MINIWAR_WIN_DEFEAT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_WIN_DEFEAT::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
    if (!OnOff) {
        fin = false;
        return;
    }
    if (P_MINIWAR_BATTLESTART* battle = P_MINIWAR_BATTLESTART::g_Instance) battle->AInext();
    // Whatever stood on the board is gone with the battle.
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) board->mapclear();
}

std::string P_MINIWAR_WIN_DEFEAT::Grouped(int32_t v) {
    if (v == 0) return {};
    std::string digits = std::to_string(std::abs(static_cast<int64_t>(v)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return v < 0 ? "-" + out : out;
}

void P_MINIWAR_WIN_DEFEAT::SetItem(bool windef, int32_t warpoint, const std::string& myspr,
                                   const std::string& youspr, const std::string& myname,
                                   const std::string& youname, int32_t myarmy, int32_t youarmy, int32_t gold,
                                   int32_t rice, int32_t mod) {
    if (obj_Defeat) obj_Defeat->SetActive(!windef);
    const std::string prefix = windef ? "+ " : "- ";
    const eng::Color colour = windef ? kWinColour : kLossColour;
    lb_result->text = windef ? kWon : kLost;
    lb_result->color = colour;
    lb_AtkUp->text = prefix + std::to_string(warpoint);
    lb_AtkUp->color = colour;
    lb_V_gold->text = prefix + Grouped(gold);
    lb_V_Rice->text = prefix + Grouped(rice);
    std::string mine = myname;
    std::string theirs = youname;
    const HeroItem* first = FirstRow();
    const std::string firstName = first && first->lb_Name ? first->lb_Name->text : std::string();
    if (mod != 0) {
        mine = firstName;
        sprmy->spriteName = first && first->spr_Profile ? first->spr_Profile->spriteName : kNone;
        spryou->spriteName = kProfile + youspr;
        lb_resouse->text = kPlundered;
    } else {
        lb_resouse->text = kLosses;
        sprmy->spriteName = kProfile + myspr;
        spryou->spriteName = youspr;
        theirs = firstName;
    }
    lb_myname->text = mine;
    lb_youname->text = theirs;
    lb_V_My_total_army->text = kTroops + std::to_string(myarmy);
    lb_V_User_total_army->text = kTroops + std::to_string(youarmy);
    lb_resultname->text = theirs;
    SetArmy();
}

void P_MINIWAR_WIN_DEFEAT::SetArmy() {
    if (fin) return;
    fin = true;
    while (armysp.size() < dmglist.size())
        MakeRow();
    for (size_t i = 0; i < dmglist.size(); ++i) {
        const std::string& line = dmglist[i];
        const size_t comma = line.find(',');
        const std::string sprite = line.substr(0, comma);
        const std::string count = comma == std::string::npos ? std::string() : line.substr(comma + 1);
        armysp[i]->spriteName = sprite;
        armylb[i]->text = count;
        armylb[i]->color = count == "0" ? kNothingLost : kRed;
    }
    if (grid) grid->Reposition();
}

void P_MINIWAR_WIN_DEFEAT::OnVictory_Ok() {
    EnablePOP(false);
    if (P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance) board->EndGame();
    dmglist.clear();
    BlankRows();
}

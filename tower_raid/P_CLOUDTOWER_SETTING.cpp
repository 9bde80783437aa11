#include "tower_raid/P_CLOUDTOWER_SETTING.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/PopupManager.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/cloddoor.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

// Hero weights: one row per weight, its hero types as the table lists them.
struct WeightRow {
    int32_t weight;
    std::initializer_list<int32_t> types;
};
const std::array<WeightRow, 4> kWeights = {{
    {2, {2, 4, 7, 8, 9, 10, 15, 35, 36, 37, 38, 40}},
    {6, {5, 11, 22, 23, 29, 39}},
    {12, {1, 3, 6, 12, 14, 17, 18, 19, 20, 25, 30, 31, 32, 33, 34}},
    {23, {13, 16, 21, 24, 26, 27, 28, 41}},
}};

// Upper ends of unit group levels 1 to 4; above the last, level 5.
constexpr std::array<int32_t, 4> kLevelTops = {180, 360, 480, 600};

// The tower unit kind of a troops' sprite; null for none the tower knows.
const P_CLOUDTOWER_MAINGAME::Kind* KindOf(std::string_view armytype) {
    for (const P_CLOUDTOWER_MAINGAME::Kind& k : P_CLOUDTOWER_MAINGAME::kKinds)
        if (k.kind != 0 && armytype == k.armySprite) return &k;
    return nullptr;
}

size_t Index(int32_t slot) {
    return static_cast<size_t>(std::clamp(slot, 1, 5) - 1);
}

}  // namespace

std::optional<int32_t> P_CLOUDTOWER_SETTING::HeroWeight(int32_t nHeroType) {
    for (const WeightRow& row : kWeights)
        if (std::find(row.types.begin(), row.types.end(), nHeroType) != row.types.end()) return row.weight;
    return std::nullopt;
}

int32_t P_CLOUDTOWER_SETTING::GradeBonus(int32_t Grade) {
    switch (Grade) {
        case 2:
            return 50;
        case 3:
            return 100;
        case 4:
            return 200;
        default:
            return 0;
    }
}

int32_t P_CLOUDTOWER_SETTING::GroupLevel(int32_t t) {
    int32_t level = 1;
    for (int32_t top : kLevelTops)
        if (t > top) ++level;
    return level;
}

int32_t P_CLOUDTOWER_SETTING::GetArmyCount(std::string_view Army) {
    if (Army.empty()) return 0;
    const std::optional<int32_t> n = eng::text::ParseInt(Army.substr(0, Army.find('/')));
    if (!n) eng::Log::Line("Tower troop text without a troop count, read as none: ", Army);
    return n.value_or(0);
}

// ---- The screen ----

P_CLOUDTOWER_SETTING* P_CLOUDTOWER_SETTING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_SETTING", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_CLOUDTOWER_SETTING>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->lb_title = b.Label(obj, "lb_title", {0, 540, 0}, {480, 56}, "충운탑 1층", {.fontSize = 36});
    b.Label(obj, "lb_ment", {0, 470, 0}, {640, 36}, "군주와 장수 네 명의 병력으로 출전합니다.",
            {.fontSize = 22});
    for (size_t i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        const float y = 350.0f - 150.0f * static_cast<float>(i);
        eng::GameObject* slot = b.Group(obj, "slot" + n, {0, y, 0});
        b.Sprite(slot, "BG", {}, "충운슬롯판", {660, 136});
        const std::string method = i == 0 ? std::string() : "Onbtn" + std::to_string(i);
        self->spr_command[i] =
            HeroItem::CreateHeroButton(b, slot, {-240, 0, 0}, 116, method, self->btnplus[i]);
        self->spr_unit[i] = b.Sprite(slot, "spr_unit" + n, {-90, 0, 0}, kNoUnit, {84, 84}, 2);
        self->lb_unit_type[i] =
            b.Label(slot, "lb_unit_type" + n, {50, 0, 0}, {150, 40}, "", {.fontSize = 26});
        self->lb_unit_number[i] =
            b.Label(slot, "lb_unit_number" + n, {220, 0, 0}, {170, 40}, kNoTroops, {.fontSize = 24});
    }
    self->spr_command[0]->isEnabled = false;  // the lord's own army: no pick
    constexpr float yb = -430;
    b.Button(obj, "btn_auto", {-220, yb, 0}, {190, 80}, eng::ui::WidgetBuilder::kButtonSprite,
             "OnAuto_setting", "자동편성", {.fontSize = 26});
    b.Button(obj, "btn_enter", {0, yb, 0}, {190, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnEnter",
             "입장", {.fontSize = 26});
    b.Button(obj, "btn_exit", {220, yb, 0}, {190, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnExit",
             "닫기", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_CLOUDTOWER_SETTING::Methods() const {
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_SETTING>(
        {
            {"OnHeroPicked", &P_CLOUDTOWER_SETTING::OnHeroPicked},
            {"Onbtn1", &P_CLOUDTOWER_SETTING::Onbtn1},
            {"Onbtn2", &P_CLOUDTOWER_SETTING::Onbtn2},
            {"Onbtn3", &P_CLOUDTOWER_SETTING::Onbtn3},
            {"Onbtn4", &P_CLOUDTOWER_SETTING::Onbtn4},
            {"OnAuto_setting", &P_CLOUDTOWER_SETTING::OnAuto_setting},
            {"OnEnter", &P_CLOUDTOWER_SETTING::OnEnter},
            {"OnExit", &P_CLOUDTOWER_SETTING::OnExit},
        },
        &Behaviour::Methods());
    return table;
}

void P_CLOUDTOWER_SETTING::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

std::string P_CLOUDTOWER_SETTING::FloorTitle() const {
    return "충운탑 " + std::to_string(stage) + "층";
}

// ---- Opening ----

void P_CLOUDTOWER_SETTING::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    nLoyalty = 0;
    if (stack) stack->EnablePOP(true, p_Pop);
    cloddoor* door = cloddoor::g_instance;
    if (door) door->bolboos = true;
    thisunit = {};
    commandstat = {};
    armytypes = {};
    nowarmy = {};
    userexp = 0;
    count = 0;
    setspr2(0, "", "", 0, 0, 0, 0);
    setspr3(0, "", "", 0, 0, 0, 0);
    setspr4(0, "", "", 0, 0, 0, 0);
    setspr5(0, "", "", 0, 0, 0, 0);
    unitexset = {};
    userexpset = {};
    nTraing = {};
    nArmyTraning = {};
    goarmytypes = {};
    nHeroUnique = {};
    lb_title->text = FloorTitle();
    FillLordSlot();
    if (door) {
        door->death = true;
        door->Gameclear();
    }
    if (P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance) director->clear();
}

void P_CLOUDTOWER_SETTING::FillLordSlot() {
    const MainGameUIManager* town = MainGameUIManager::g_Instance;
    const std::string portrait =
        town && town->spr_MyProfile ? town->spr_MyProfile->spriteName : std::string();
    const HeroItem* lord = nullptr;
    if (const P_Hero* roster = P_Hero::g_Instance)
        for (const auto& obj : roster->lItem) {
            const HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr;
            if (row && row->nUnique == HeroItem::kLordUnique) {
                lord = row;
                break;
            }
        }
    if (!lord) {
        eng::Log::Line("Tower setup without the lord's row in the roster: his slot stays empty");
        OnHero_setting(portrait, "", "", 0, 0);
        return;
    }
    OnHero_setting(portrait, P_Hero::ArmySprite(lord->stItem), P_Hero::ArmyText(lord->stItem), lord->nTraing,
                   0);
}

// ---- Slots ----

void P_CLOUDTOWER_SETTING::SetHeroSlot(int32_t slot, int32_t nHeroType, const std::string& armytype,
                                       const std::string& unit, int32_t Grade, int32_t Traning,
                                       int64_t nUnique, int32_t loyal) {
    const size_t hero = Index(slot) - 1;
    nLoyalty += loyal - 1;
    SetPortrait(slot, std::to_string(nHeroType), nHeroType == 0);
    if (const std::optional<int32_t> weight = HeroWeight(nHeroType)) unitexset[hero] = *weight;
    nHeroUnique[hero] = nUnique;
    SetArmy(slot, armytype, unit, Traning, Grade);
}

void P_CLOUDTOWER_SETTING::OnHero_setting(const std::string& name, const std::string& armytype,
                                          const std::string& unit, int32_t Traning, int32_t loyal) {
    nLoyalty += loyal - 1;
    SetPortrait(1, name, false);
    SetArmy(1, armytype, unit, Traning, std::nullopt);
}

void P_CLOUDTOWER_SETTING::SetPortrait(int32_t slot, const std::string& sprite, bool empty) {
    const size_t i = Index(slot);
    spr_command[i]->normalSprite = empty ? kNoHero : sprite;
    btnplus[i]->enabled = empty;
}

void P_CLOUDTOWER_SETTING::SetArmy(int32_t slot, const std::string& armytype, const std::string& unit,
                                   int32_t Traning, std::optional<int32_t> grade) {
    const size_t i = Index(slot);
    thisunit[i] = GetArmyCount(unit);
    nArmyTraning[i] = Traning;
    lb_unit_number[i]->text = unit;
    const P_CLOUDTOWER_MAINGAME::Kind* kind = KindOf(armytype);
    if (!kind) {
        thisunit[i] = 0;
        armytypes[i] = 0;
        spr_unit[i]->spriteName = kNoUnit;
        lb_unit_type[i]->text.clear();
        lb_unit_number[i]->text = kNoTroops;
        return;
    }
    spr_unit[i]->spriteName = armytype;
    lb_unit_type[i]->text = kind->word;
    if (grade) userexpset[static_cast<size_t>(kind->kind - 1)] += GradeBonus(*grade);
    armytypes[i] = kind->kind;
}

// ---- Picking ----

void P_CLOUDTOWER_SETTING::OnHeroSlot(int32_t btn) {
    nOnBtn = btn;
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, false);
    if (cSocketProcess* proto = cSocketProcess::GetInstance()) proto->req_HeroList();
}

void P_CLOUDTOWER_SETTING::OnHeroPicked(eng::Component& picked) {
    const HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row) return;
    const stHERO& h = row->stItem;
    if (row->IsLord()) return void(HeroItem::Refuse(HeroItem::kLordChosen));
    if (row->Hungry()) return void(HeroItem::Refuse(HeroItem::kStarving));
    if (h.nArmyCount == 0) return void(HeroItem::Refuse(HeroItem::kNoTroops));
    if (h.nArmyState == HeroItem::kInjuredArmy) return void(HeroItem::Refuse(HeroItem::kInjured));
    if (h.nArmyState == HeroItem::kRestingArmy) return void(HeroItem::Refuse(HeroItem::kResting));
    for (int64_t chosen : nHeroUnique)
        if (chosen == row->nUnique) return void(HeroItem::Refuse(HeroItem::kHeroChosen));
    // The troops as the row's record has them, in the row's own words.
    if (nOnBtn >= 1 && nOnBtn <= 4)
        SetHeroSlot(nOnBtn + 1, row->nHeroType, P_Hero::ArmySprite(h), P_Hero::ArmyText(h), row->nGrade,
                    row->nTraing, row->nUnique, row->nLoyalty);
    HeroItem::CloseRoster();
}

void P_CLOUDTOWER_SETTING::OnAuto_setting() {
    const P_Hero* roster = P_Hero::g_Instance;
    if (!roster) return;
    std::vector<HeroItem*> rows;
    for (const auto& obj : roster->lItem)
        if (HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr) rows.push_back(row);
    // Most troops first; rows with as many keep the roster's order.
    std::stable_sort(rows.begin(), rows.end(), [](const HeroItem* a, const HeroItem* b) {
        return a->stItem.nArmyCount > b->stItem.nArmyCount;
    });
    for (HeroItem* row : rows) {
        const bool record = row->obj_Info && row->obj_Info->activeSelf();
        const uint8_t state = row->stItem.nArmyState;
        if (!record || state == HeroItem::kInjuredArmy || state == HeroItem::kRestingArmy ||
            row->nUnique == HeroItem::kLordUnique ||
            std::find(nHeroUnique.begin(), nHeroUnique.end(), row->nUnique) != nHeroUnique.end())
            continue;
        const auto free = std::find(nHeroUnique.begin(), nHeroUnique.end(), 0);
        if (free == nHeroUnique.end()) return;
        nOnBtn = static_cast<int32_t>(free - nHeroUnique.begin()) + 1;
        // A tap's every check and message, as if the player had picked the row.
        row->OnHero();
    }
}

// ---- Entering ----

void P_CLOUDTOWER_SETTING::OnEnter() {
    if (cSocketProcess* proto = cSocketProcess::GetInstance())
        proto->req_TowerIn(nHeroUnique[0], nHeroUnique[1], nHeroUnique[2], nHeroUnique[3]);
}

void P_CLOUDTOWER_SETTING::MergeGroups() {
    for (size_t i = 0; i < armytypes.size(); ++i) {
        const int32_t kind = armytypes[i];
        if (kind < 1 || kind > static_cast<int32_t>(userexpset.size())) continue;
        auto group = std::find(goarmytypes.begin(), goarmytypes.end(), kind);
        if (group == goarmytypes.end()) {
            if (count < 0 || count >= static_cast<int32_t>(goarmytypes.size())) continue;
            group = goarmytypes.begin() + count;
            *group = kind;
            ++count;
        }
        const auto j = static_cast<size_t>(group - goarmytypes.begin());
        nowarmy[j] += thisunit[i];
        nTraing[j] += nArmyTraning[i];
        commandstat[j] += userexpset[static_cast<size_t>(kind - 1)];
    }
    for (size_t j = 0; j < unlevel.size(); ++j)
        unlevel[j] = GroupLevel(nowarmy[j] + nTraing[j] + commandstat[j]);
}

std::string P_CLOUDTOWER_SETTING::ArmyString() const {
    std::string s;
    for (size_t j = 0; j < goarmytypes.size(); ++j) {
        if (j) s += "|";
        s += std::to_string(goarmytypes[j]) + "|" + std::to_string(unlevel[j]) + "|" +
             eng::text::FormatGeneral(static_cast<double>(nowarmy[j]) * 0.1);
    }
    return s;
}

void P_CLOUDTOWER_SETTING::SetEnter() {
    cloddoor* door = cloddoor::g_instance;
    P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    if (door) door->bCheckGameOver = false;
    userexp = std::accumulate(unitexset.begin(), unitexset.end(), 0);
    MergeGroups();
    if (director) {
        // The lord's figures as the lord-info reply gave them, not as his window prints them.
        const LordState::Figures lord =
            LordState::g_Instance ? LordState::g_Instance->figures : LordState::Figures{};
        director->maxhp = static_cast<float>(lord.nMaxHp);
        director->userATK = static_cast<float>(lord.nAttack);
        director->userDefens = static_cast<float>(lord.nDefense);
        director->nmainLoyalty = nLoyalty;
        director->unitinfo = ArmyString();
        director->lbstage->text = FloorTitle();
        director->userexp = userexp;
        director->ResetBattle();
        director->EnablePOP(true);
    }
    if (door) door->StartFloor(stage);
    EnablePOP(false);
}

void P_CLOUDTOWER_SETTING::OnExit() {
    EnablePOP(false);
}

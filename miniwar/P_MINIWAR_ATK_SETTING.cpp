#include "miniwar/P_MINIWAR_ATK_SETTING.h"

#include <algorithm>
#include <numeric>

#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "miniwar/WARINFO.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

constexpr const char* kHeroTotal = "총 무장 수 : ";
constexpr const char* kUnitTotal = "총 병력 수 : ";
constexpr const char* kNoType = "-";
constexpr const char* kEmptyTroops = "0/0";

struct TroopRow {
    std::string_view sprite;
    const char* name;
};
constexpr std::array<TroopRow, 7> kTroops{{{"b_item_swords", "검병"},
                                           {"b_item_spears", "창병"},
                                           {"b_item_bows", "궁병"},
                                           {"b_item_horses", "기병"},
                                           {"b_item_gun", "포수"},
                                           {"b_item_cannon", "총통수"},
                                           {"b_item_shield", "방패병"}}};

constexpr std::array<const char*, P_MINIWAR_ATK_SETTING::kSlots> kSlotMethods{
    "OnBtn1", "OnBtn2", "OnBtn3", "OnBtn4", "OnBtn5", "OnBtn6", "OnBtn7", "OnBtn8", "OnBtn9"};

void Show(eng::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

template <class W>
void Show(W* widget, bool on) {
    if (widget) widget->gameObject()->SetActive(on);
}

}  // namespace

P_MINIWAR_ATK_SETTING* P_MINIWAR_ATK_SETTING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_ATK_SETTING", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_ATK_SETTING>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_title", {0, 560, 0}, {400, 50}, "공격 설정", {.fontSize = 32});
    b.Button(obj, "btn_Exit", {300, 560, 0}, {80, 64}, "btn_01", "OnExit", "X", {.fontSize = 26});
    for (size_t i = 0; i < kSlots; ++i) {
        const eng::Vec3 at{-220.0f + 220.0f * static_cast<float>(i % 3),
                           350.0f - 270.0f * static_cast<float>(i / 3), 0};
        const std::string n = std::to_string(i + 1);
        eng::ui::Sprite* frame = b.Sprite(obj, "strobj" + n, at, "box01", {200, 255});
        eng::GameObject* slot = frame->gameObject();
        self->strobj[i] = slot;
        self->sprHero[i] =
            b.Button(slot, "sprHero", {0, 40, 0}, {150, 150}, HeroItem::kNoHeroSprite, kSlotMethods[i]);
        self->sprHero[i]->normalSprite = HeroItem::kNoHeroSprite;
        self->sprunit[i] = b.Sprite(slot, "sprunit", {-65, -70, 0}, kNoTroopSprite, {44, 44});
        self->lbunit[i] = b.Label(slot, "lbunit", {20, -70, 0}, {110, 34}, kNoType, {.fontSize = 20});
        self->lbunitnum[i] =
            b.Label(slot, "lbunitnum", {0, -106, 0}, {180, 30}, kEmptyTroops, {.fontSize = 20});
    }
    self->lb_total_hero_number =
        b.Label(obj, "lb_total_hero_number", {-160, -420, 0}, {300, 40}, std::string(kHeroTotal) + "0");
    self->lb_total_unit_number =
        b.Label(obj, "lb_total_unit_number", {160, -420, 0}, {300, 40}, std::string(kUnitTotal) + "0");
    b.Button(obj, "btn_Auto_Setting", {-150, -530, 0}, {240, 80}, "btn_01", "OnAuto_Setting", "자동 설정",
             {.fontSize = 26});
    b.Button(obj, "btn_Atk", {150, -530, 0}, {240, 80}, "btn_01", "OnAtk", "공격", {.fontSize = 26});
    return self;
}

void P_MINIWAR_ATK_SETTING::Awake() {
    g_Instance = this;
}

void P_MINIWAR_ATK_SETTING::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

int32_t P_MINIWAR_ATK_SETTING::MaxHeroOf(int32_t level) {
    return P_MINIWAR_ARRANGEMENT::MaxHeroOf(level);
}

const char* P_MINIWAR_ATK_SETTING::TroopName(std::string_view sprite) {
    for (const TroopRow& r : kTroops)
        if (r.sprite == sprite) return r.name;
    return nullptr;
}

int32_t P_MINIWAR_ATK_SETTING::GetArmyCount(std::string_view Army) {
    return WARINFO::GetArmyCount(Army);
}

void P_MINIWAR_ATK_SETTING::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    if (stack) stack->EnablePOP(true, p_Pop);
    nOnBtn = 0;
    nHeroUnique.fill(0);
    nunitnum.fill(0);
    ShowTotals();
    ReadRoster();
    maxhero = MaxHeroOf(LordState::Level());
    for (size_t i = 0; i < kSlots; ++i) {
        const bool open = static_cast<int32_t>(i) < maxhero;
        Show(strobj[i], open);
        Show(sprHero[i], open);
        Show(sprunit[i], open);
        Show(lbunit[i], open);
        Show(lbunitnum[i], open);
        if (!open) continue;
        if (sprHero[i]) sprHero[i]->normalSprite = HeroItem::kNoHeroSprite;
        if (sprunit[i]) sprunit[i]->spriteName = kNoTroopSprite;
        if (lbunit[i]) lbunit[i]->text = kNoType;
        if (lbunitnum[i]) lbunitnum[i]->text = kEmptyTroops;
    }
}

// The lord and the empty rows never fight from here; hungry heroes enter the list and the pick
// refuses them.
void P_MINIWAR_ATK_SETTING::ReadRoster() {
    lHero.clear();
    const P_Hero* roster = P_Hero::g_Instance;
    if (!roster) return;
    for (const eng::Ref<eng::GameObject>& obj : roster->lItem) {
        const HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr;
        if (!row || row->nUnique == HeroItem::kLordUnique || row->nHeroType == 0) continue;
        const uint8_t state = row->stItem.nArmyState;
        if (state == HeroItem::kInjuredArmy || state == HeroItem::kRestingArmy) continue;
        lHero.push_back({row->nUnique, row->nHeroType, row->Hungry(), row->stItem});
    }
    std::stable_sort(lHero.begin(), lHero.end(), [](const HeroRow& a, const HeroRow& b) {
        return GetArmyCount(P_Hero::ArmyText(a.stItem)) > GetArmyCount(P_Hero::ArmyText(b.stItem));
    });
}

void P_MINIWAR_ATK_SETTING::ShowTotals() {
    nunit = std::accumulate(nunitnum.begin(), nunitnum.end(), 0);
    nhero = static_cast<int32_t>(std::count_if(sprHero.begin(), sprHero.end(), [](const eng::ui::Button* b) {
        return b && b->normalSprite != HeroItem::kNoHeroSprite;
    }));
    if (lb_total_hero_number) lb_total_hero_number->text = kHeroTotal + std::to_string(nhero);
    if (lb_total_unit_number) lb_total_unit_number->text = kUnitTotal + std::to_string(nunit);
}

void P_MINIWAR_ATK_SETTING::OnBtn(int32_t slot) {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(true, true);
    nOnBtn = slot;
}

void P_MINIWAR_ATK_SETTING::SetHero(int32_t nHeroType, const std::string& sprarmyname,
                                    const std::string& armynum, int32_t, int32_t, int32_t, int64_t nUnique) {
    if (nOnBtn < 0 || nOnBtn >= static_cast<int32_t>(kSlots)) return;
    const auto k = static_cast<size_t>(nOnBtn);
    std::string portrait;
    std::string troopSprite;
    std::string troops;
    int64_t id = nUnique;
    if (nUnique == HeroItem::kLordUnique) {
        // The lord's portrait; his troops and id are the roster's first row's.
        if (const MainGameUIManager* town = MainGameUIManager::g_Instance; town && town->spr_MyProfile)
            portrait = town->spr_MyProfile->spriteName;
        lord_ = {};
        if (const P_Hero* roster = P_Hero::g_Instance; roster && !roster->lItem.empty())
            if (const HeroItem* row =
                    roster->lItem.front() ? roster->lItem.front()->GetComponent<HeroItem>() : nullptr) {
                troopSprite = row->spr_Army ? row->spr_Army->spriteName : std::string();
                troops = row->lb_Army ? row->lb_Army->text : std::string();
                id = row->nUnique;
                lord_ = {row->nUnique, row->nHeroType, row->Hungry(), row->stItem};
            }
        nunitnum[k] = GetArmyCount(troops);
    } else {
        portrait = std::to_string(nHeroType);
        troops = armynum;
        const bool noTroops = armynum.empty() || armynum.front() == '/';
        nunitnum[k] = noTroops ? 0 : GetArmyCount(armynum);
        troopSprite = noTroops ? kNoArmySprite : sprarmyname;
    }
    nHeroUnique[k] = id;
    if (sprHero[k]) sprHero[k]->normalSprite = portrait;
    if (sprunit[k]) sprunit[k]->spriteName = troopSprite;
    const char* type = TroopName(sprarmyname);
    if (lbunit[k]) lbunit[k]->text = type ? type : kNoType;
    if (lbunitnum[k]) lbunitnum[k]->text = type ? troops : kNoType;
    ShowTotals();
}

void P_MINIWAR_ATK_SETTING::OnAuto_Setting() {
    if (lHero.empty()) {
        reply::ShowMessage(kNoneEligible, "OnExit");
        return;
    }
    bolauto = true;
    const P_Hero* roster = P_Hero::g_Instance;
    const size_t cap = static_cast<size_t>(std::clamp<int32_t>(maxhero, 0, kSlots));
    // lHero is read from copies: a pick that reopens the roster must not change what is walked.
    const std::vector<HeroRow> heroes = lHero;
    for (size_t i = 0; i < cap && i < heroes.size(); ++i) {
        const auto empty = std::find_if(
            sprHero.begin(), sprHero.begin() + static_cast<ptrdiff_t>(cap),
            [](const eng::ui::Button* b) { return b && b->normalSprite == HeroItem::kNoHeroSprite; });
        if (empty == sprHero.begin() + static_cast<ptrdiff_t>(cap)) continue;
        nOnBtn = static_cast<int32_t>(empty - sprHero.begin());
        // The roster's own click decides, as a tap on the row would; a row the roster no longer
        // holds uses up its turn.
        if (!roster) continue;
        for (const eng::Ref<eng::GameObject>& obj : roster->lItem)
            if (HeroItem* row = obj ? obj->GetComponent<HeroItem>() : nullptr;
                row && row->nUnique == heroes[i].nUnique) {
                row->OnHero();
                break;
            }
    }
    bolauto = false;
}

void P_MINIWAR_ATK_SETTING::OnAtk() {
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    if (board) {
        board->EnablePOP(true);
        board->Enavlebattle(true);
        const auto card = [board](int32_t k, const HeroRow& row) {
            const WARINFO w = P_MINIWAR_ARRANGEMENT::CardRecord(row);
            board->MakeATKHero(k, w.info_herotype, w.info_heroname, w.info_armyname, w.info_level,
                               w.info_armynum, w.info_nloyalty, w.info_nmoral, w.info_ntraing, w.info_nunique,
                               w.info_moo, w.info_tong, w.info_mae, w.info_ji);
        };
        const size_t cap = static_cast<size_t>(std::clamp<int32_t>(maxhero, 0, kSlots));
        for (size_t k = 0; k < cap; ++k) {
            const int64_t id = nHeroUnique[k];
            if (id == 0) continue;
            // The lord fights from the roster's first row: the board draws lord units.
            if (id == HeroItem::kLordUnique && lord_.nUnique == id) {
                card(static_cast<int32_t>(k), lord_);
                continue;
            }
            for (const HeroRow& row : lHero)
                if (row.nUnique == id) card(static_cast<int32_t>(k), row);
        }
        // The saved defence stands as the opponent before any card is placed: the restore the
        // board's opening started runs now rather than half a second into the placement.
        if (board->RestorePending()) {
            board->StopRoutine("autosett");
            board->setdefencess();
        }
    }
    EnablePOP(false);
}

const eng::MethodTable& P_MINIWAR_ATK_SETTING::Methods() const {
    using P = P_MINIWAR_ATK_SETTING;
    static const auto table = eng::MethodTable::Of<P>({{"OnHeroPicked", &P::OnHeroPicked},
                                                       {"OnExit", &P::OnExit},
                                                       {"OnBtn1", &P::OnBtn1},
                                                       {"OnBtn2", &P::OnBtn2},
                                                       {"OnBtn3", &P::OnBtn3},
                                                       {"OnBtn4", &P::OnBtn4},
                                                       {"OnBtn5", &P::OnBtn5},
                                                       {"OnBtn6", &P::OnBtn6},
                                                       {"OnBtn7", &P::OnBtn7},
                                                       {"OnBtn8", &P::OnBtn8},
                                                       {"OnBtn9", &P::OnBtn9},
                                                       {"OnAuto_Setting", &P::OnAuto_Setting},
                                                       {"OnAtk", &P::OnAtk}},
                                                      &Behaviour::Methods());
    return table;
}

void P_MINIWAR_ATK_SETTING::OnHeroPicked(eng::Component& picked) {
    HeroItem* row = eng::ComponentAs<HeroItem>(&picked);
    if (!row) return;
    const stHERO& h = row->stItem;
    const auto refuse = [this](const char* text) {
        if (!bolauto) HeroItem::Refuse(text);
    };
    if (row->Hungry()) return refuse(HeroItem::kStarving);
    if (h.nArmyState == HeroItem::kInjuredArmy) return refuse(HeroItem::kInjured);
    if (h.nArmyState == HeroItem::kRestingArmy) return refuse(HeroItem::kResting);
    const size_t slots = static_cast<size_t>(std::clamp<int32_t>(maxhero, 0, nHeroUnique.size()));
    for (size_t i = 0; i < slots; ++i)
        if (nHeroUnique[i] == row->nUnique)
            return refuse(nHeroUnique[i] == HeroItem::kLordUnique ? HeroItem::kLordChosen
                                                                  : HeroItem::kHeroChosen);
    // The loyalty in hundredths, as the record holds it.
    row->nMorale = h.nArmyFaith;
    SetHero(row->nHeroType, row->spr_Army ? row->spr_Army->spriteName : std::string(),
            row->lb_Army ? row->lb_Army->text : std::string(), row->nLoyalty, row->nMorale, row->nTraing,
            row->nUnique);
    HeroItem::CloseRoster();
}

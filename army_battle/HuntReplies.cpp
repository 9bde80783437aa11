// Replies of the field hunt: the lord's HP regeneration and a monster's appearance (both unasked),
// the fight start, the HP report, the kill, the escape, the potion count and potion use, and the
// start and end of the lord's resurrection in the drug store.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "army_battle/AutoHunt.h"
#include "army_battle/BattleManager.h"
#include "army_battle/BattleSpot.h"
#include "army_battle/Monster.h"
#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Inventory.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"
#include "town/P_LevelUP.h"
#include "town/TimerItem.h"

namespace {

using reply::HideOverlay;

using Refusal = reply::ResultText;

constexpr const char* kNoLord = "군주를 찾을 수 없습니다.";
constexpr const char* kExhausted = "군주가 탈진 상태입니다.";
constexpr const char* kBusy = "군주가 다른 임무를 수행하고 있습니다.";
constexpr const char* kNotExhausted = "군주가 탈진상태가 아닙니다.";

constexpr std::array<Refusal, 1> kNoLordRefusals = {{{1, kNoLord}}};
constexpr std::array<Refusal, 3> kHealRefusals = {{{1, kNotExhausted}, {2, kNoLord}, {3, kBusy}}};
constexpr std::array<Refusal, 3> kHealEndRefusals = {
    {{1, kNotExhausted}, {2, kNoLord}, {3, "군주가 치료 중 입니다."}}};
constexpr std::array<Refusal, 5> kStartRefusals = {{
    {1, kNoLord},
    {2, "몬스터를 찾을 수 없습니다."},
    {3, kExhausted},
    {4, kBusy},
    {5, "매우 피로한 상태입니다."},
}};
constexpr std::array<Refusal, 4> kKillRefusals = {{
    {1, kNoLord},
    {2, kExhausted},
    {3, "군주가 사냥 수행중이 아닙니다."},
    {4, "몬스터를 찾을 수 없습니다."},
}};
constexpr std::array<Refusal, 3> kPotionRefusals = {
    {{1, kNoLord}, {2, kExhausted}, {3, "장착한 환단이 없습니다."}}};

// Anything but a success: the refusal's text from the reply's table, or the database message for
// 250; a result without a row is ignored.
bool Refused(int32_t nCommend2, std::span<const Refusal> refusals) {
    if (nCommend2 == 0) return false;
    if (nCommend2 == reply::kDatabaseError) {
        reply::ShowMessage(reply::kDatabaseText, "OnExit");
        return true;
    }
    reply::ShowResult(refusals, nCommend2);
    return true;
}

void Dropped(const char* reply) {
    eng::Log::Warning(reply, " reply with missing or malformed fields, dropped");
}

// The unasked pushes are only for the town: the field they act on is the town's.
bool InTown() {
    return eng::SceneManager::GetActiveSceneName() == "MainGame";
}

BattleManager* Field() {
    return BattleManager::g_Instance;
}

Monster* LordFighter() {
    BattleManager* field = Field();
    return field ? field->Monster_User : nullptr;
}

void SetFill(eng::ui::Sprite* gauge, float fill) {
    if (gauge) gauge->fillAmount = fill;
}

// The lord's HP as the server says it: his bars, the trailing one too, and the town's figures.
void ShowLordHP(Monster& lord, int32_t hp) {
    lord.nNowHP = hp;
    lord.DrawHP();
    if (lord.spr_HPNowGage) SetFill(lord.spr_HPPastGage, lord.spr_HPNowGage->fillAmount);
    Monster::ShowTownHP(lord);
}

void Show(eng::ui::Widget* w, bool on) {
    if (w) w->gameObject()->SetActive(on);
}

}  // namespace

// ---- HP regeneration, potions ----

void cSocketProcess::_rec_AutoHealHP(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (!InTown() || Refused(nCommend2, {})) return;
    const std::optional<int32_t> hp = reply::ReadFields(_bytebuffer).Int(0);
    if (!hp) return Dropped("HP regeneration");
    // The lord window groups the HP only; its maximum is the lord info's, as it came.
    if (P_Inventory* window = P_Inventory::g_Instance; window && window->lb_Top_Value_HP)
        window->lb_Top_Value_HP->text = eng::text::FormatN0(*hp) + " / " + std::to_string(window->nMaxHp);
    if (Monster* lord = LordFighter()) ShowLordHP(*lord, *hp);
}

void cSocketProcess::_rec_EquiePotionCount(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (Refused(nCommend2, kNoLordRefusals)) return;
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    const std::optional<int32_t> count = f.Int(0);
    if (!count) return Dropped("Potion count");
    if (Monster* lord = LordFighter()) lord->nPotionCount = *count;
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    const std::string shown = f.String(0);
    if (town->lb_PotionCount) town->lb_PotionCount->text = shown;
    // Hidden here, shown again only by the equipment list.
    if (shown != "0") return;
    Show(town->lb_PotionCount, false);
    Show(town->spr_Potion, false);
}

void cSocketProcess::_rec_EatPotion(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    // A refused potion keeps bPotioning, so the automatic potion asks no more until one is taken.
    if (Refused(nCommend2, kPotionRefusals)) return;
    const std::optional<int32_t> hp = reply::ReadFields(_bytebuffer).Int(0);
    if (!hp) return Dropped("Potion");
    if (SOUND01* sound = SOUND01::Instance) sound->play(SOUNDIDX01::USER_POTION, 0, false);
    Monster* lord = LordFighter();
    if (lord) ShowLordHP(*lord, *hp);
    req_EquiePotionCount();
    if (lord) lord->bPotioning = false;
}

// ---- Resurrection ----

void cSocketProcess::_rec_DrugStoreHeal(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (Refused(nCommend2, kHealRefusals)) return;
    const std::optional<int32_t> seconds = reply::ReadFields(_bytebuffer).Int(0);
    if (!seconds) return Dropped("Resurrection start");
    Monster::StopResurrectionIcon();
    P_DrugStore* store = P_DrugStore::g_Instance;
    if (!store) return;
    if (store->spr_Heal_BG_ING) store->spr_Heal_BG_ING->spriteName = P_DrugStore::kOccupiedBed;
    if (store->obj_Heal_ING) store->obj_Heal_ING->SetActive(true);
    store->bResurrection = true;
    store->nResurrectionTime = *seconds;
    if (store->lb_Heal_Time) store->lb_Heal_Time->text = P_DrugStore::TimeText(*seconds);
}

void cSocketProcess::_rec_DrugStoreHealEnd(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (Refused(nCommend2, kHealEndRefusals)) return;
    req_HeroList();
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (town && town->TimerItem_HeroHeal) town->TimerItem_HeroHeal->SetKingHealEnd();
    Monster* lord = LordFighter();
    if (!lord) return;
    // Healed in full by the timer's end, the lord comes back with 1 HP.
    lord->SetAni(Enum_BattleAni::STAY);
    lord->bBattle = false;
    lord->nNowHP = 1;
    SetFill(lord->spr_HPNowGage, 0.01f);
    Monster::ShowTownHP(*lord);
}

// ---- The fight ----

void cSocketProcess::_rec_MonsterZen(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    if (!InTown() || Refused(nCommend2, {})) return;
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    const std::optional<std::array<int32_t, 3>> monster = f.Ints<3>();
    if (!monster) return Dropped("Monster");
    const auto [id, level, type] = *monster;
    // The developer meets only the monsters above his level, and every named one.
    if (cGlobalInfos::IsDeveloperAccount() && !bCheckHack && f.String(2) != "1" &&
        LordState::Level() >= level)
        return;
    if (BattleManager* field = Field()) field->Setitem(id, level, type);
}

void cSocketProcess::_rec_MonsterStart(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    // A refusal leaves the flag set.
    if (Refused(nCommend2, kStartRefusals) || !bCheckMonsterStart) return;
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    const std::optional<std::array<int32_t, 7>> figures = f.Ints<7>();
    if (!figures) return Dropped("Fight start");
    // The fatigue is shown as it came.
    [[maybe_unused]] const auto [hp, attack, defense, evasion, block, critical, fatigue] = *figures;

    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (town) town->OnBattle();
    bCheckMonsterStart = false;
    if (town && town->lb_Fatigue) town->lb_Fatigue->text = "피로도 " + f.String(6) + " / 200";
    BattleManager* field = Field();
    if (!field) return;
    Monster* lord = field->Monster_User;
    if (lord) lord->bBattle = true;
    field->Monster_Battle = field->tempMonster.get();

    // The monster asked for may be gone by now (its body removed); the rest of the start stands.
    if (Monster* battle = field->Monster_Battle.get()) {
        battle->nHP = hp;
        battle->nNowHP = hp;
        battle->DrawHP();
        if (battle->spr_HPNowGage) SetFill(battle->spr_HPPastGage, battle->spr_HPNowGage->fillAmount);
        battle->nAttack = attack;
        battle->nDefense = defense;
        battle->nEvasion = static_cast<float>(evasion);
        battle->nDefensePer = static_cast<float>(block);
        battle->nCritical = static_cast<float>(critical);
        if (battle->twPos) battle->twPos->enabled = false;
        battle->Face(true);
        battle->SetAni(Enum_BattleAni::STAY);
        if (lord) {
            const eng::Vec3 at = battle->gameObject()->localPosition;
            lord->gameObject()->localPosition = {
                at.x - static_cast<float>(BattleManager::DistanceFromLord(battle->strName)), at.y, 0};
        }
    }
    // A turn still pending from a fight the escape ended would start a second chain in this one.
    field->StopTurns();
    field->UserAttackTurn();
}

void cSocketProcess::_rec_BattleHPInfo(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    Refused(nCommend2, kNoLordRefusals);
}

void cSocketProcess::_rec_MonsterKill(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (Refused(nCommend2, kKillRefusals)) return;
    const ReplyFields f = reply::ReadFields(_bytebuffer);
    const std::optional<std::array<int32_t, 12>> kill = f.Ints<12>();
    if (!kill) return Dropped("Kill");

    if (f.String(0) == "1") {
        if (P_Inventory* window = P_Inventory::g_Instance) window->Checks();
        if (P_LevelUP* levelUp = P_LevelUP::g_Instance) levelUp->EnablePOP(true);
    }
    // The boxes are the dying monster's own, whatever has been fought since; with its body gone
    // there is nothing to put them on.
    BattleManager* field = Field();
    Monster* dead = field ? field->Monster_Kill.get() : nullptr;
    if (field) field->Monster_Kill = nullptr;
    if (dead) {
        dead->nDropBoxCount = (*kill)[1];
        for (size_t i = 2; i + 1 < kill->size(); i += 2)
            if ((*kill)[i] != 0) dead->AddBoxItem((*kill)[i], (*kill)[i + 1]);
        dead->DropBox();
    }
    req_KingInfo();
}

void cSocketProcess::_rec_MonsterEscape(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (Refused(nCommend2, {})) return;
    AutoHunt::SwitchOff();
    BattleManager* field = Field();
    if (!field) return;
    Monster* lord = field->Monster_User;
    if (lord) lord->bBattle = false;
    // Nothing to let go when the monster has gone already (a second escape); a dead one stays
    // the battle monster until its body is removed.
    if (Monster* battle = field->Monster_Battle.get(); battle && battle->ani_State != Enum_BattleAni::DIE) {
        const size_t spot = static_cast<size_t>(battle->nSpot);
        if (battle->nSpot >= 0 && battle->nSpot < BattleManager::kLordSpot) {
            if (spot < field->lBattleSpot.size() && field->lBattleSpot[spot])
                field->lBattleSpot[spot]->MoveMonster();
        } else {
            battle->SetAni(Enum_BattleAni::STAY);
        }
        field->Monster_Battle = nullptr;
    }
    if (lord) lord->gameObject()->localPosition = BattleManager::kLordParked;
}

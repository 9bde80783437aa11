// Replies that keep the lord's figures: the advert reward, money, the lord info, the auto-hunt
// switch and the fatigue recharge.
#include <array>
#include <optional>
#include <string>

#include "core/AnimationItem.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "town/LordState.h"
#include "town/MainGameUIManager.h"

namespace {

using reply::HideOverlay;
using reply::kDatabaseError;
using reply::kDatabaseText;
using reply::ReadFields;
using reply::ShowMessage;

constexpr const char* kNoLordText = "군주를 찾을 수 없습니다.";

struct SkillLock {
    int32_t level;
    eng::GameObject* MainGameUIManager::*lock;
};
// The fifth skill's button is named for level 80, but it opens at 70.
constexpr std::array<SkillLock, 5> kSkillLocks = {{
    {10, &MainGameUIManager::obj_Lock_Skill1},
    {20, &MainGameUIManager::obj_Lock_Skill2},
    {30, &MainGameUIManager::obj_Lock_Skill3},
    {50, &MainGameUIManager::obj_Lock_Skill4},
    {70, &MainGameUIManager::obj_Lock_Skill5},
}};

// The overlay goes whatever the result; 250 tells that the database failed and, for the replies
// that know it, 1 that the server has no such lord. True only for a success.
bool Accepted(int32_t nCommend2, bool knowsNoLord = false) {
    HideOverlay();
    if (nCommend2 == kDatabaseError) ShowMessage(kDatabaseText, "OnExit");
    if (knowsNoLord && nCommend2 == 1) ShowMessage(kNoLordText, "OnExit");
    return nCommend2 == 0;
}

void Write(eng::ui::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

void Fill(eng::ui::Sprite* gauge, float fill) {
    if (gauge) gauge->fillAmount = fill;
}

// Shows the gold just spent under the gold figure, fading.
void ShowSpentGold(int64_t gold, int64_t shown) {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town || !town->lb_MinusGold) return;
    int64_t spent = 0;
    if (__builtin_sub_overflow(gold, shown, &spent)) spent = INT64_MIN;
    town->lb_MinusGold->text = LordState::Grouped(spent);
    if (auto* fade = town->lb_MinusGold->gameObject()->GetComponent<eng::ui::TweenAlpha>()) {
        fade->Restart();
        fade->Sample(0);
    }
}

// The auto-hunt switch turned off; a lord who is not fighting leaves the field.
void StopHunting(bool moveFighter) {
    if (LordState* lord = LordState::g_Instance) lord->SetAutoHunt(false);
    if (moveFighter) eng::Group::SendMessage(LordState::kViews, "OnHuntStop");
}

void StartHunting() {
    if (LordState* lord = LordState::g_Instance) lord->SetAutoHunt(true);
    eng::Group::SendMessage(LordState::kViews, "OnHuntStart");
}

void ShowTown(const LordState& lord) {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    const LordState::Figures& f = lord.figures;
    Write(town->lb_HP, lord.HPText());
    // The field fighter, when there is one, has just taken the same HP.
    Fill(town->spr_HP, LordState::Fill(static_cast<float>(f.nNowHP), static_cast<float>(f.nMaxHp)));
    Write(town->lb_Fatigue, "피로도 " + std::to_string(f.nFatigue) + " / 200");
    // A lock once open stays open until the town is loaded again.
    for (const SkillLock& s : kSkillLocks)
        if (f.nLevel >= s.level)
            if (eng::GameObject* lock = town->*(s.lock)) lock->SetActive(false);
}

}  // namespace

void cSocketProcess::_rec_RewardAD(int32_t nCommend2, int32_t, ByteBuffer*) {
    if (Accepted(nCommend2)) ShowMessage("광고 시청 보상으로\n실버가 지급 되었습니다.", "OnExit");
}

void cSocketProcess::_rec_NewMoney(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    if (!Accepted(nCommend2)) return;
    const ReplyFields f = ReadFields(_bytebuffer);
    const std::optional<int64_t> gold = f.Long(0);
    const std::optional<int64_t> food = f.Long(1);
    const std::optional<int64_t> gems = f.Long(2);
    if (!gold || !food || !gems) {
        eng::Log::Warning("Money reply with missing or malformed fields, ignored");
        return;
    }
    LordState* lord = LordState::g_Instance;
    if (!lord) return;
    if (*gold < lord->nGold) ShowSpentGold(*gold, lord->nGold);
    lord->nGold = *gold;
    lord->nFood = *food;
    lord->nCash = *gems;
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) {
        Write(town->lb_Top_Gold, LordState::Grouped(*gold));
        Write(town->lb_Top_Food, LordState::Grouped(*food));
        Write(town->lb_Top_Cash, LordState::Grouped(*gems));
    }
    eng::Group::SendMessage(LordState::kViews, "OnLordMoney");
}

void cSocketProcess::_rec_KingInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    if (!Accepted(nCommend2)) return;
    const std::optional<LordState::Figures> read = LordState::Figures::Read(ReadFields(_bytebuffer));
    if (!read) {
        eng::Log::Warning("Lord info reply with missing or malformed fields, ignored");
        return;
    }
    LordState* lord = LordState::g_Instance;
    if (!lord) return;
    lord->figures = *read;
    if (MainGameUIManager* town = MainGameUIManager::g_Instance) Fill(town->spr_Exp, lord->ExpFill());
    ShowTown(*lord);
    // The lord window, the field fighter and his mana, the mini war's opening and the raid's and
    // the tower's lord figures.
    eng::Group::SendMessage(LordState::kViews, "OnLordInfo");
}

void cSocketProcess::_rec_KingState(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    if (!Accepted(nCommend2, true)) return;
    const std::string state = ReadFields(_bytebuffer).String(0);
    if (state.empty()) {
        eng::Log::Warning("Lord state reply without its state, ignored");
        return;
    }
    const bool free = state == "0";
    if (LordState::AutoHunt()) {
        StopHunting(true);
    } else if (free) {
        StartHunting();
    } else {
        ShowMessage("군주가 다른 임무를 수행하고 있습니다.", "OnExit");
    }
}

void cSocketProcess::_rec_FatigueInfo(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    if (!Accepted(nCommend2, true)) return;
    const std::optional<int32_t> left = ReadFields(_bytebuffer).Int(0);
    if (!left) {
        eng::Log::Warning("Fatigue reply without a count of recharges, ignored");
        return;
    }
    // The question is asked all the same; the server refuses a recharge beyond the day's.
    if (*left == 0) StopHunting(false);
    ShowMessage("곡옥 100개를 사용하여 피로도 100을\n회복 하시겠습니까?\n\n(남은 충전 횟수 : " +
                    std::to_string(*left) + " / 3)",
                "OnFatiguePlus");
}

void cSocketProcess::_rec_FatigueBuy(int32_t nCommend2, int32_t, ByteBuffer*) {
    if (!Accepted(nCommend2)) {
        if (nCommend2 == 1) ShowMessage("곡옥이 부족합니다.", "OnExit");
        if (nCommend2 == 2) ShowMessage("일일 구매 한도를 초과하였습니다.", "OnExit");
        return;
    }
    req_NewMoney();
    req_KingInfo();
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, "", "");
}

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "army_battle/Fight_User.h"
#include "army_battle/GiftBoxItem.h"
#include "army_battle/LZInventoryManager.h"
#include "army_battle/LZItemSlot.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/TownScene.h"
#include "town/PlusManager.h"

namespace dueltest {

using testsupport::Sent;
using testsupport::SentList;

inline constexpr int32_t kLord = 1001;
inline constexpr int32_t kOpponent = 3003;
inline constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
// Every round the same quiet pair: block against dodge costs nothing.
inline constexpr const char* kQuiet = "4&4&4&4&4&4&4&4&4&4&4&4&";

inline bool Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

// The town with its duel screens, the main link on a fake server and the sound recorded.
class DuelTest : public testsupport::TownScene {
  protected:
    void SetUp() override {
        TownScene::SetUp();
        if (HasFatalFailure()) return;
        OpenTown();
        if (HasFatalFailure()) return;
        // The town's start-up requests are never answered here: their busy overlay goes.
        reply::HideOverlay();
        if (!SOUND01::Instance) eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
        arena = P_Fight::g_Instance;
        select = P_Fight_Select::g_Instance;
        dialog = P_Fight_MSG::g_Instance;
        chests = P_GiftBox::g_Instance;
        slots = LZInventoryManager::g_Instance;
        ASSERT_TRUE(arena && select && dialog && chests && slots && PlusManager::g_Instance);
        red = arena->User_Red;
        blue = arena->User_Blue;
        sound.Clear();
    }

    // Game time in fixed frames until pred holds, at most `seconds`; the seconds it took, or -1.
    float SecondsUntil(const std::function<bool()>& pred, float seconds = 60) {
        float elapsed = 0;
        while (!pred()) {
            if (elapsed > seconds) return -1;
            app.RunFrames(1);
            elapsed += testsupport::TestClient::kStep;
        }
        return elapsed;
    }

    // A duel with these lists laid, its countdown over: against the computer the start reply is
    // in and the fighters run in; against a lord they run in at once.
    void StartDuel(bool computer, const std::string& redList, const std::string& blueList) {
        PlusManager::g_Instance->bAIFight = computer;
        arena->EnablePOP(true);
        select->EnablePOP(true);
        if (computer) {
            select->OnSkillOk();
        } else {
            select->StartGame(20, 0, 300, 20, 0, 300);
        }
        red->SetSkillList(redList);
        blue->SetSkillList(blueList);
        // Quick steps, so that a whole duel takes a few seconds of game time.
        red->fAniDelay = blue->fAniDelay = 0.05f;
        arena->nTime = 0;
        ASSERT_GT(SecondsUntil([&] { return !arena->bTime && !arena->IsInvoking("StartGame"); }, 5), 0);
        if (computer) DeliverHead("120200", 0);
        SentSinceLastCall();
    }

    // Runs until the duel has ended and shown its result.
    void PlayOut() {
        ASSERT_GT(SecondsUntil([&] { return !arena->bGame && !arena->IsInvoking("ResultAni"); }, 120), 0);
    }

    bool BoxShown() const { return Shown(cPopMsg::g_Instance->p_Pop); }
    std::string BoxText() const { return cPopMsg::g_Instance->lb_Msg->text; }
    void CloseBox() { cPopMsg::g_Instance->EnablePOP(false, "", ""); }

    // Whether the clip was heard since the last Clear.
    bool Heard(SOUNDIDX01 clip) const {
        const std::string name = SOUND01::ResourceOf(clip);
        const std::vector<eng::AudioEvent> heard = sound.Heard();
        return std::any_of(heard.begin(), heard.end(),
                           [&](const eng::AudioEvent& e) { return name.ends_with("/" + e.clipName); });
    }

    eng::NullAudioBackend& sound = eng::Audio::UseNullBackend();
    P_Fight* arena = nullptr;
    P_Fight_Select* select = nullptr;
    P_Fight_MSG* dialog = nullptr;
    P_GiftBox* chests = nullptr;
    LZInventoryManager* slots = nullptr;
    Fight_User* red = nullptr;
    Fight_User* blue = nullptr;
};

}  // namespace dueltest

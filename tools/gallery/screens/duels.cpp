// The duels and their reward chests, each in a state of a duel under way against the sandbox.

#include <string>

#include "army_battle/Fight_User.h"
#include "army_battle/GiftBoxItem.h"
#include "army_battle/LZInventoryManager.h"
#include "army_battle/LZItemSlot.h"
#include "army_battle/P_Fight.h"
#include "army_battle/P_Fight_MSG.h"
#include "army_battle/P_Fight_Select.h"
#include "army_battle/P_GiftBox.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tools/gallery/Gallery.h"
#include "town/ConnectUserItem.h"
#include "town/ConnectUserList.h"
#include "town/PlusManager.h"

namespace {

using gallery::Context;

// The '+' menu's duel: the sandbox allows it, and the arena opens under the card selection.
bool OpenSelection(Context& c) {
    PlusManager* plus = PlusManager::g_Instance;
    if (!plus) return c.Fail("no '+' menu in the town");
    plus->OnAIFight();
    if (!c.RunUntil([] { return P_Fight_Select::g_Instance && P_Fight_Select::g_Instance->Shown(); }))
        return c.Fail("the card selection did not open");
    return true;
}

// The cards laid, the countdown over and the duel under way; `red`, when given, is the player's
// list in place of the one laid.
bool StartDuel(Context& c, const std::string& red = {}) {
    if (!OpenSelection(c)) return false;
    P_Fight_Select::g_Instance->OnSkillOk();
    P_Fight* arena = P_Fight::g_Instance;
    if (!red.empty()) arena->User_Red->SetSkillList(red);
    arena->nTime = 0;
    if (!c.RunUntil([arena] { return arena->nRound > 0; }, 600)) return c.Fail("the duel did not start");
    return true;
}

// Round three, the blows landing.
const bool kFightRound = gallery::AddScreen({
    .name = "P_FIGHT",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!StartDuel(c, "1&2&3&1&2&3&4&4&4&5&5&6&")) return false;
            const P_Fight* arena = P_Fight::g_Instance;
            if (!c.RunUntil([arena] { return arena->nRound == 3 && arena->User_Red->nAniFrame == 3; }, 600))
                return c.Fail("the third round did not come");
            return true;
        },
});

// Won: every card a special strike against a general with almost nothing left.
const bool kFightWon = gallery::AddScreen({
    .name = "P_FIGHT_win",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!StartDuel(c, "6&6&6&6&6&6&6&6&6&6&6&6&")) return false;
            P_Fight* arena = P_Fight::g_Instance;
            arena->User_Blue->nHp = 1;
            if (!c.RunUntil([arena] { return !arena->bGame; }, 1200)) return c.Fail("the duel did not end");
            if (arena->nResult != P_Fight::Outcome::Win) return c.Fail("the duel was not won");
            // The banner as the result shows it, without the result's requests, whose answer
            // would open the chests over it.
            arena->CancelInvoke("ResultAni");
            arena->spr_Result->enabled = true;
            c.RunFrames(30);
            return true;
        },
});

// Six cards laid, a seventh held under the finger.
const bool kSelection = gallery::AddScreen({
    .name = "P_FIGHT_SELECT",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenSelection(c)) return false;
            LZInventoryManager* slots = LZInventoryManager::g_Instance;
            for (size_t i = 0; i < 6; ++i) {
                slots->equipSlots[i * 2]->OnPress(true);
                slots->SelectSlots[i]->OnDrop();
            }
            eng::Input::InjectPointer(eng::PointerPhase::Move, eng::ui::UIToScreen({40, 130}));
            c.RunFrames(1);
            slots->equipSlots[11]->OnPress(true);
            c.RunFrames(1);
            return true;
        },
});

// The town's lords listed; the first list after the login brings a challenge with it.
bool ListLords(Context& c) {
    ConnectUserList* list = ConnectUserList::g_Instance;
    if (!list) return c.Fail("no connected-lords list in the town");
    list->OnUserList();
    if (!c.RunUntil([] { return P_Fight_MSG::g_Instance->Shown(); }))
        return c.Fail("no challenge came with the list");
    return true;
}

// The challenger choosing the game type for a lord of the town's list.
const bool kChallenge = gallery::AddScreen({
    .name = "P_FIGHT_MSG_question",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!ListLords(c)) return false;
            // The town's challenge after the login is let go.
            P_Fight_MSG::g_Instance->EnablePOP(false, false, 0);
            const ConnectUserList* list = ConnectUserList::g_Instance;
            eng::GameObject* row = list->lItem.size() > 2 ? list->lItem[2].get() : nullptr;
            if (!row) return c.Fail("no lord to challenge");
            row->GetComponent<ConnectUserItem>()->OnFight();
            return true;
        },
});

// A lord of the town's challenge, as it comes with the first list after the login.
const bool kChallenged = gallery::AddScreen({
    .name = "P_FIGHT_MSG_answer",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!ListLords(c)) return false;
            c.Settle(70);
            return true;
        },
});

// The chests after a won duel: `opened` boxes opened, their prizes shown.
bool OpenChests(Context& c, int opened) {
    P_GiftBox* chests = P_GiftBox::g_Instance;
    if (!chests) return c.Fail("no reward chests in the town");
    chests->EnablePOP(true);
    if (opened == 0) {
        c.RunFrames(40);
        return true;
    }
    if (!c.RunUntil([chests] { return chests->nFrame >= P_GiftBox::kLastStep; }))
        return c.Fail("the keys did not come");
    for (int i = 0; i < opened; ++i) {
        GiftBoxItem* box = chests->lBox[static_cast<size_t>(i * 4)];
        box->OnBox();
        if (!c.RunUntil([box] { return box->bOpen && box->lb_Value->enabled && !box->bTurnItem; }))
            return c.Fail("a box did not open");
    }
    return true;
}

const bool kChestsOpening = gallery::AddScreen({
    .name = "P_GIFTBOX",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenChests(c, 0); },
});

const bool kChestsPrize = gallery::AddScreen({
    .name = "P_GIFTBOX_prize",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenChests(c, 1); },
});

const bool kChestsDone = gallery::AddScreen({
    .name = "P_GIFTBOX_nokeys",
    .scene = "MainGame",
    .open = [](Context& c) { return OpenChests(c, 3); },
});

}  // namespace

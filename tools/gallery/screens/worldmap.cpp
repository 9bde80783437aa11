// The world map with lord creation and the castle choice, the town's castle map, renaming and
// the options.

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>

#include "core/cLoginManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/InputField.h"
#include "support/FakeServer.h"
#include "tools/gallery/Gallery.h"
#include "tools/sandbox/SandboxReplies.h"
#include "town/AllMapUIManager.h"
#include "town/CastleInfo.h"
#include "town/DragMap.h"
#include "town/Item_Button_Map.h"
#include "town/NickNameChange.h"
#include "town/P_MAP.h"
#include "town/P_Option.h"
#include "town/Select_Character.h"

namespace {

using gallery::Context;

// Both the castle choice and the town's castle map tap this town, which TapTown finds as the child
// named "Town25".
constexpr int32_t kSampleTown = 25;

// A lord as far into creation as `shape` takes it, logged in: the login sends it to the world map.
bool EnterAsNewLord(Context& c, const std::function<void(sandbox::Lord&)>& shape) {
    sandbox::Account account;
    // The creation screens share this one fixed account, so each needs a world that will still
    // register it. Any answer other than kRegistered fails the screen.
    account.id = "newlord";
    account.password = "newlord1";
    {
        // The lock covers registration, lookup and shaping together. Its block ends before the
        // login, so it is not held while RunUntil waits for the answer.
        std::lock_guard lock(c.world().Lock());
        if (c.world().Register(account) != sandbox::kRegistered)
            return c.Fail("the sandbox took no new account");
        const sandbox::Account* made = c.world().FindAccount(account.id);
        // shape runs with the world locked and changes the stored lord in place. If the account or
        // its lord is not found, shaping is skipped and the login still goes ahead.
        if (sandbox::Lord* lord = made ? c.world().FindLord(made->lord.nUniqueID) : nullptr) shape(*lord);
    }
    cLoginManager* login = cLoginManager::g_Instance;
    if (!login || !login->input_Id || !login->input_Pwd) return c.Fail("no login fields");
    login->input_Id->Set(account.id);
    login->input_Pwd->Set(account.password);
    login->OnLogin();
    // Both conditions matter: callers go on to use AllMapUIManager::g_Instance without a null
    // check of their own.
    if (!c.RunUntil([] { return gallery::SceneShown("AllMap") && AllMapUIManager::g_Instance; }, 3000))
        return c.Fail("the new lord's login did not open the world map");
    c.Settle(30);
    return true;
}

// With a name and a profile already stored, the login passes over the naming step and creation
// opens at the stats.
void Named(sandbox::Lord& l) {
    l.strNickname = "새군주";
    l.nProfile = 2;
}

// Builds on Named, because the stats come after the name. A lord with both has finished creation,
// so the world map shows its guide instead.
void WithStats(sandbox::Lord& l) {
    Named(l);
    l.nSTR = 72;
    l.nLEAD = 70;
    l.nINT = 73;
    l.nATR = 75;
}

// A tap on one of the towns under `towns` with the sandbox's answer in, and the map dragged so that
// the town stands in the middle of the screen.
bool TapTown(Context& c, eng::GameObject* map, eng::GameObject* towns, int32_t town) {
    // A null parent, a missing child and a child without the button component all end as a null
    // button, so the one check below covers all three.
    eng::GameObject* obj = towns ? towns->FindChild("Town" + std::to_string(town)) : nullptr;
    Item_Button_Map* button = obj ? obj->GetComponent<Item_Button_Map>() : nullptr;
    if (!button) return c.Fail("no town " + std::to_string(town) + " on the map");
    button->OnMap();
    // Moving the map by the negated town position centres the town. A town at x 300 wants -300;
    // one at x -50 would want 50 and is held at 0, so the map is not pulled past its edge. The
    // lower bound is the drag limit converted from world to local units.
    map->localPosition.x =
        std::clamp(-obj->localPosition.x, DragMap::kMapMinX * DragMap::kUnitsPerWorld, 0.0f);
    // OnMap only starts the request, so the pop-up becomes active some frames later. The instance
    // is tested first because obj_Pop is read through it.
    if (!c.RunUntil([] { return CastleInfo::g_Instance && CastleInfo::g_Instance->obj_Pop->activeSelf(); }))
        return c.Fail("the castle's figures did not come");
    return true;
}

const bool kWorldMap = gallery::AddScreen({.name = "AllMap", .scene = "AllMap"});

// Starts at Login, not AllMap, because EnterAsNewLord fills in the login fields itself and the
// login leads to the map.
const bool kNameStage = gallery::AddScreen({
    .name = "AllMap_P_SELECT_CHARACTER",
    .scene = "Login",
    .open =
        [](Context& c) {
            // The empty shape leaves the lord as registration made it, which is what brings up the
            // first stage of creation.
            if (!EnterAsNewLord(c, [](sandbox::Lord&) {})) return false;
            Select_Character* creation = Select_Character::g_Instance;
            if (!creation || !creation->IsShown()) return c.Fail("lord creation did not open");
            creation->OnRight();
            creation->input_Name->Set("새군주");
            return true;
        },
});

const bool kStatStage = gallery::AddScreen({
    .name = "AllMap_P_SELECT_CHARACTER_Power",
    .scene = "Login",
    .open =
        [](Context& c) {
            if (!EnterAsNewLord(c, Named)) return false;
            Select_Character* creation = Select_Character::g_Instance;
            // The stage is checked before its buttons are pressed, so a lord that landed on
            // another stage fails here with a clear message.
            if (!creation || !creation->obj_Select_Power->activeSelf())
                return c.Fail("the stat stage did not open");
            creation->OnReaderShip();
            creation->OnPower_Plus();
            creation->OnPower_Plus();
            creation->OnSex_Plus();
            return true;
        },
});

const bool kGuide = gallery::AddScreen({
    .name = "AllMap_Guide",
    .scene = "Login",
    .open =
        [](Context& c) {
            if (!EnterAsNewLord(c, WithStats)) return false;
            AllMapUIManager* map = AllMapUIManager::g_Instance;
            if (!map->obj_Guide->activeSelf()) return c.Fail("the guide did not show");
            // The guide is advanced by a single press here, while the castle choice keeps pressing
            // until it has gone.
            map->OnGuideOK();
            return true;
        },
});

const bool kCastleChoice = gallery::AddScreen({
    .name = "AllMap_CastleInfo",
    .scene = "Login",
    .open =
        [](Context& c) {
            if (!EnterAsNewLord(c, WithStats)) return false;
            AllMapUIManager* map = AllMapUIManager::g_Instance;
            // The guide has to be dismissed before a town is tapped. No frames run inside this
            // loop, so it relies on OnGuideOK itself switching obj_Guide off at the last press.
            while (map->obj_Guide->activeSelf())
                map->OnGuideOK();
            // On the world map the towns hang under a "Towns" child of the map object; in P_MAP
            // they are direct children of it, so that screen passes the same object twice.
            return TapTown(c, map->obj_Map, map->obj_Map->FindChild("Towns"), kSampleTown);
        },
});

const bool kCastleMap = gallery::AddScreen({
    .name = "P_MAP",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_MAP::g_Instance) return c.Fail("no castle map in the town");
            P_MAP::g_Instance->EnablePOP(true);
            return TapTown(c, P_MAP::g_Instance->obj_Map, P_MAP::g_Instance->obj_Map, kSampleTown);
        },
});

// The new name is only typed into the field and not submitted, so the picture shows the filled
// form and the lord keeps its old name.
const bool kRename = gallery::AddScreen({
    .name = "P_NICKNAMECHANGE",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!NickNameChange::g_Instance) return c.Fail("no renaming in the town");
            NickNameChange::g_Instance->EnablePOP(true);
            NickNameChange::g_Instance->ip_Nickname->Set("모래성주2");
            return true;
        },
});

const bool kOptions = gallery::AddPopup<P_Option>("P_OPTION");

// The pop-up is opened first and then switched to its battle tab; P_OPTION above shows the tab it
// opens on.
const bool kOptionsBattle = gallery::AddScreen({
    .name = "P_OPTION_Battle",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!P_Option::g_Instance) return c.Fail("no options in the town");
            P_Option::g_Instance->EnablePOP(true);
            P_Option::g_Instance->OnTapBattle();
            return true;
        },
});

}  // namespace

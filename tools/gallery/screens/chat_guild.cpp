// The town's chat (pop-up on each tab, channel picker, preview) and the merchant guild.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tools/gallery/Gallery.h"
#include "town/Item_Button_Map.h"
#include "town/P_ChatBtnList.h"
#include "town/P_MAP.h"
#include "town/P_Top.h"
#include "town/cChat.h"
#include "town/cChatZone.h"

namespace {

using gallery::Context;

bool OpenChat(Context& c) {
    if (!cChatZone::g_Instance || !cChat::g_Instance) return c.Fail("no chat pop-up in the town");
    cChatZone::g_Instance->EnablePOP(true);
    return true;
}

// A tab whose history comes from the sandbox's chat server.
bool HistoryTab(Context& c, const char* tab, size_t rows) {
    if (!OpenChat(c)) return false;
    cChatZone::g_Instance->CallByName(tab);
    if (!c.RunUntil([rows] { return cChat::g_Instance->lChat.size() >= rows; }))
        return c.Fail(std::string("no history on ") + tab);
    c.Settle(10);
    return true;
}

// A tab of kept lines: the lines are sent on that tab and come back from the sandbox as live lines.
bool KeptTab(Context& c, const char* tab, const char* target, std::initializer_list<const char*> lines) {
    if (!OpenChat(c)) return false;
    cChatZone* zone = cChatZone::g_Instance;
    zone->CallByName(tab);
    size_t want = 0;
    for (const char* line : lines) {
        zone->bChat = true;  // no cooldown between the gallery's own sends
        zone->input_User->Set(target);
        zone->input_Chat->Set(line);
        zone->OnChatSubmit();
        ++want;
        if (!c.RunUntil([want] { return cChat::g_Instance->lChat.size() >= want; }))
            return c.Fail(std::string("no echo of the line sent on ") + tab);
    }
    zone->input_Chat->Set("다음 줄을 입력하세요");
    c.Settle(10);
    return true;
}

const bool kChatAll = gallery::AddScreen({
    .name = "P_CHATZONE",
    .scene = "MainGame",
    .open = [](Context& c) { return HistoryTab(c, "OnAllChatList", 2); },
});

// The sandbox's world line is longer than the list is wide: it goes on in a white row.
const bool kChatWorld = gallery::AddScreen({
    .name = "P_CHATZONE_World",
    .scene = "MainGame",
    .open = [](Context& c) { return HistoryTab(c, "OnTavrelChatList", 2); },
});

const bool kChatCastle = gallery::AddScreen({
    .name = "P_CHATZONE_Castle",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            return KeptTab(c, "OnCastleChatList", "",
                           {"성 안의 군주님들 반갑습니다.", "오늘 저녁에 사냥 가실 분?"});
        },
});

const bool kChatWhisper = gallery::AddScreen({
    .name = "P_CHATZONE_Whisper",
    .scene = "MainGame",
    .open = [](Context& c) { return KeptTab(c, "OnWhisperChatList", "강변성주", {"물자를 보내드릴게요."}); },
});

const bool kPicker = gallery::AddPopup<P_ChatBtnList>("P_CHATBTNLIST");

// The town after the world channel was picked for the preview, once a world line has come in.
const bool kPreviewWorld = gallery::AddScreen({
    .name = "MainGame_ChatPreviewWorld",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            cChatZone* zone = cChatZone::g_Instance;
            if (!P_ChatBtnList::g_Instance || !zone) return c.Fail("no chat preview in the town");
            zone->OnTavrelChatList();
            if (!c.RunUntil([zone] { return !zone->strTavrelChat.text.empty(); }))
                return c.Fail("no world line from the sandbox");
            P_ChatBtnList::g_Instance->OnTavrel();
            return true;
        },
});

bool OpenGuild(Context& c) {
    if (!P_Top::g_Instance) return c.Fail("no merchant guild in the town");
    P_Top::g_Instance->EnablePOP(true);
    return true;
}

// A transport filled in: an escort and a stack of herbs as the roster and the item details write
// them, the amounts typed and their fees.
const bool kGuild = gallery::AddScreen({
    .name = "P_TOP",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenGuild(c)) return false;
            P_Top* guild = P_Top::g_Instance;
            guild->btn_Hero->normalSprite = "13";
            guild->spr_Plus->enabled = false;
            guild->nHeroUnique = 55;
            guild->btn_Item->normalSprite = "82";
            guild->ip_Item->enabled = true;
            guild->ip_Item->Set("5");
            guild->nItemUnique = 66;
            guild->ip_Gold->Set("1234");
            guild->ip_Food->Set("95");
            guild->ip_ID->Set("강변성주");
            return true;
        },
});

const bool kGuildMoveHome = gallery::AddScreen({
    .name = "P_TOP_MoveHome",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenGuild(c)) return false;
            P_Top::g_Instance->OnTapMoveHome();
            return true;
        },
});

// The relocation tab once town 30 was picked on the castle map.
const bool kGuildMoveHomePicked = gallery::AddScreen({
    .name = "P_TOP_MoveHomePicked",
    .scene = "MainGame",
    .open =
        [](Context& c) {
            if (!OpenGuild(c)) return false;
            P_Top* guild = P_Top::g_Instance;
            guild->OnTapMoveHome();
            guild->OnMoveHomeMap();
            P_MAP* map = P_MAP::g_Instance;
            eng::GameObject* town = map && map->obj_Map ? map->obj_Map->FindChild("Town30") : nullptr;
            Item_Button_Map* button = town ? town->GetComponent<Item_Button_Map>() : nullptr;
            if (!button) return c.Fail("no town 30 on the castle map");
            button->OnMap();
            return true;
        },
});

}  // namespace

// Replies of the raid: the entries left today, the entry (a daily one or one paid in gems), a
// potion, the bonus draw and the final report.
#include <array>
#include <optional>
#include <span>

#include "core/AdMobManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "heroes_items/P_Inventory.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/P_HAOMOON_MSG.h"
#include "town/P_LevelUP.h"

namespace {

using reply::HideOverlay;
using Refusal = reply::ResultText;

constexpr const char* kNoEntry = "오늘은 더 이상 입장할 수 없습니다.";
constexpr const char* kNoLord = "군주를 찾을 수 없습니다.";

// Each table pairs result codes with texts for one kind of reply, and the same code can differ
// between them: 1 means no entry left here, but no lord found for a potion.
constexpr std::array<Refusal, 2> kStartRefusals = {
    {{1, kNoEntry}, {reply::kDatabaseError, reply::kDatabaseText}}};
constexpr std::array<Refusal, 3> kKivRefusals = {
    {{1, kNoEntry}, {2, "곡옥이 부족합니다."}, {reply::kDatabaseError, reply::kDatabaseText}}};
constexpr std::array<Refusal, 4> kPotionRefusals = {{
    {1, kNoLord},
    {2, "군주가 탈진 상태입니다."},
    {3, "환단을 찾을 수 없습니다."},
    {reply::kDatabaseError, reply::kDatabaseText},
}};
constexpr std::array<Refusal, 1> kDatabaseOnly = {{{reply::kDatabaseError, reply::kDatabaseText}}};
constexpr std::array<Refusal, 2> kResultRefusals = {
    {{1, kNoLord}, {reply::kDatabaseError, reply::kDatabaseText}}};

P_HAOMOON* Raid() {
    return P_HAOMOON::g_Instance;
}

// Returns void, so a handler can log and leave in one statement with return Dropped(...); NoRaid
// is used the same way.
void Dropped(const char* reply) {
    eng::Log::Warning(reply, " reply with missing or malformed fields, dropped");
}

void NoRaid(const char* reply) {
    eng::Log::Warning(reply, " reply with no raid in this scene, dropped");
}

}  // namespace

void cSocketProcess::_rec_HaomoonCount(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    // Comes before any check, so that a refusal or a dropped reply does not leave the overlay up.
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    const std::optional<int32_t> count = reply::ReadFields(_bytebuffer).Int(0);
    if (!count) return Dropped("Raid count");
    P_HAOMOON* raid = Raid();
    if (!raid) return NoRaid("Raid count");
    // Stored before OnEnter is called, so that the new count is already in place when it runs.
    raid->count = *count;
    raid->OnEnter();
}

void cSocketProcess::_rec_HaomoonStart(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kStartRefusals, nCommend2);
        return;
    }
    P_HAOMOON* raid = Raid();
    if (!raid) return NoRaid("Raid entry");
    // A raid that runs already goes on as it is, its box (the quit question, say) left alone.
    if (raid->IsOpen()) {
        eng::Log::Warning("Raid entry while the raid is open, ignored");
        return;
    }
    // Reached only with a zero code and a raid that is present and not yet open; a missing raid
    // returns earlier and leaves the box as it is.
    raid->EnablePOP(true);
    if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(false, {}, {});
}

void cSocketProcess::_rec_HaomoonKivEnter(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        // An unlisted code ends here, with no text and the offer still open. A listed one closes
        // the offer first and then shows its text.
        if (!reply::FindResult(kKivRefusals, nCommend2)) return;
        if (P_HAOMOON_MSG* offer = P_HAOMOON_MSG::g_Instance) offer->EnablePOP(false);
        reply::ShowResult(kKivRefusals, nCommend2);
        return;
    }
    // The gems are spent whatever the raid does with the entry.
    if (P_HAOMOON* raid = Raid()) raid->EnablePOP(true);
    // The offer closes and the new balance is requested even when the scene has no raid to open.
    if (P_HAOMOON_MSG* offer = P_HAOMOON_MSG::g_Instance) offer->EnablePOP(false);
    req_NewMoney();
}

void cSocketProcess::_rec_HaomoonEatPotion(int32_t nCommend2, int32_t, ByteBuffer*) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kPotionRefusals, nCommend2);
        return;
    }
    // Requested before the lord is checked, so the potion count is asked for even when the potion
    // has no effect in the raid.
    req_EquiePotionCount();
    // A potion that comes after the lord's fall is neither drunk nor counted.
    const HaomoonBattle* lord = HaomoonBattle::g_Instance;
    if (!lord || lord->nmaxHP <= 0 || lord->Fallen()) return;
    if (P_HAOMOON* raid = Raid()) raid->OnPotionEat();
}

void cSocketProcess::_rec_HaomoonBonus(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kDatabaseOnly, nCommend2);
        return;
    }
    // Both numbers must be readable, otherwise neither is used; they go to TakeBonus in the order
    // they arrive.
    const std::optional<std::array<int32_t, 2>> bonus = reply::ReadFields(_bytebuffer).Ints<2>();
    if (!bonus) return Dropped("Raid bonus");
    P_HAOMOON* raid = Raid();
    if (!raid) return NoRaid("Raid bonus");
    raid->TakeBonus((*bonus)[0], (*bonus)[1]);
}

void cSocketProcess::_rec_HaomoonResult(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    HideOverlay();
    if (nCommend2 != 0) {
        reply::ShowResult(kResultRefusals, nCommend2);
        return;
    }
    // A first field of "1" triggers the inventory check and opens the level-up window. The two
    // requests below go out for every report with a zero code, whatever this field holds.
    if (reply::ReadFields(_bytebuffer).String(0) == "1") {
        if (P_Inventory* window = P_Inventory::g_Instance) window->Checks();
        if (P_LevelUP* levelUp = P_LevelUP::g_Instance) levelUp->EnablePOP(true);
    }
    req_KingInfo();
    req_NewMoney();
    // The ad comes last, after both requests have been made, and on Android alone; other platforms
    // end the handler here.
    if (eng::platform::Device::Current().IsAndroid())
        if (AdMobManager* ads = AdMobManager::Instance) ads->ShowInterstitialAd();
}

// Requests of the duels, recruitment and armies, expeditions, healing, field hunt, raid and tower.
#include <algorithm>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "core/cSocketProcess.h"
#include "core/requests/RequestRule.h"
#include "engine/text/NumberFormat.h"
#include "tower_raid/P_CLOUDTOWER_RANKING.h"

using requests::Lord;
using requests::Send;

// With the overlay off, Send skips reply::ShowLoading; the lord's id is the whole body, so a lord
// with id 7 sends "7|".
bool cSocketProcess::req_CarrotCount() {
    return Send("1200001", Lord(), {.overlay = false});
}

bool cSocketProcess::req_AIFightCan() {
    return Send("1201001", Lord());
}

bool cSocketProcess::req_AIFightStart() {
    return Send("1202001", Lord(), {.overlay = false});
}

bool cSocketProcess::req_AIFightResult(int32_t nResult) {
    // Lord puts the session's id in front and closes each number with '|', so id 7 and result 1 go
    // out as "7|1|".
    return Send("1203001", Lord(nResult));
}

bool cSocketProcess::req_AIFightBoxKeyBuy() {
    // Only the lord's id is sent; the request carries neither a price nor a number of keys.
    return Send("1204001", Lord());
}

bool cSocketProcess::req_AIFightBoxOpen(int32_t nBoxUnique) {
    return Send("1210001", Lord(nBoxUnique), {.overlay = false});
}

bool cSocketProcess::req_UserFightApply(int32_t nUserUnique, int32_t nType) {
    return Send("1220001", Lord(nUserUnique, nType));
}

bool cSocketProcess::req_UserFightOKType(int32_t nUserUnique, int32_t nGameType, int32_t nType) {
    // nGameType comes before nType here, so nType is the fourth field, while req_UserFightApply
    // sends it as the third. All three are int32_t, so swapped arguments would still compile.
    return Send("1222001", Lord(nUserUnique, nGameType, nType));
}

bool cSocketProcess::req_UserFightSkillSet(int32_t nUserUnique, const std::string& SkillTree) {
    // SkillTree is a single text field. If it held '|' or the frame terminator, Send would return
    // false before doing anything, so the caller's format needs another separator inside the text.
    return Send("1223001", Lord(nUserUnique, SkillTree), {.overlay = false});
}

bool cSocketProcess::req_UserFightInfo(int32_t nUserUnique) {
    return Send("1224001", Lord(nUserUnique), {.overlay = false});
}

bool cSocketProcess::req_UserFightResult(int32_t nUserUnique, int32_t nGameType) {
    return Send("1225001", Lord(nUserUnique, nGameType), {.overlay = false});
}

bool cSocketProcess::req_ArmyCreate(int64_t nHeroUnique, int32_t nArmyType, int32_t nArmyCount, int64_t nGold,
                                    int64_t nFood, int32_t nTime) {
    // The order of the fields is the contract: lord, hero, army type, count, gold, food, time. The
    // 64-bit and 32-bit numbers are both written as plain decimals, so the body does not show
    // their width.
    return Send("1260101", Lord(nHeroUnique, nArmyType, nArmyCount, nGold, nFood, nTime));
}

// The hero alone names the recruitment; type, count and cost are not repeated here or in
// req_ArmyCreateResult.
bool cSocketProcess::req_ArmyCreateCancel(int64_t nHeroUnique) {
    return Send("1260201", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyCreateResult(int64_t nHeroUnique) {
    return Send("1260301", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyList(bool bFree) {
    // bFree only tells the pop-up whether to remember its selected row; it is not sent.
    return Send("1260501", Lord(), {.before = [bFree] {
                    // The step runs inside Send, after the body has passed its check and before
                    // the link gets the message. The pop-up may not exist, and the list is
                    // requested all the same.
                    if (P_BARRACKS_MANAGEMENT::g_Instance)
                        P_BARRACKS_MANAGEMENT::g_Instance->ClearItem(bFree);
                }});
}

bool cSocketProcess::req_ArmyFree(int64_t nHeroUnique) {
    return Send("1261001", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyReward(int64_t nHeroUnique) {
    return Send("1261301", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyFood(int64_t nHeroUnique) {
    return Send("1261401", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyTraning(int64_t nHeroUnique) {
    return Send("1261501", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyHeal(int64_t nHeroUnique) {
    return Send("1261601", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyRest(int64_t nHeroUnique) {
    return Send("1261701", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyRestEnd(int64_t nHeroUnique) {
    return Send("1261801", Lord(nHeroUnique));
}

bool cSocketProcess::req_ArmyRestCancel(int64_t nHeroUnique) {
    return Send("1261901", Lord(nHeroUnique));
}

bool cSocketProcess::req_CommandPost(int64_t nHeroUnique, int32_t Type, int32_t Stage) {
    return Send("1270101", Lord(nHeroUnique, Type, Stage));
}

// The one command request here without a hero: posting, cancelling and collecting an expedition
// each name theirs.
bool cSocketProcess::req_CommandState() {
    return Send("1270501", Lord());
}

bool cSocketProcess::req_CommandCancel(int64_t nHeroUnique) {
    return Send("1270701", Lord(nHeroUnique));
}

bool cSocketProcess::req_CommandResult(int64_t nHeroUnique) {
    return Send("1271001", Lord(nHeroUnique));
}

bool cSocketProcess::req_DrugStoreHeal() {
    return Send("1301001", Lord());
}

bool cSocketProcess::req_DrugStoreHealEnd() {
    return Send("1301501", Lord());
}

bool cSocketProcess::req_MonsterStart(int32_t nMonsterUnique) {
    // The body holds only numbers, so Send cannot refuse it and the after-step is sure to run.
    // That step is called before Send returns, so capturing this needs no lifetime care.
    return Send("1311001", Lord(nMonsterUnique),
                {.overlay = false, .after = [this] { bCheckMonsterStart = true; }});
}

bool cSocketProcess::req_BattleHPInfo(int32_t nUserHP, int32_t nMonsterHP) {
    // Hit points below zero are raised to 0 before they are sent: -35 for the lord and 120 for the
    // monster go out as 0 and 120. There is no upper limit here.
    return Send("1315001", Lord(std::max(nUserHP, 0), std::max(nMonsterHP, 0)), {.overlay = false});
}

// UseAuto is an int32_t because Body deletes Add for other types; passing a bool as a field would
// not compile.
bool cSocketProcess::req_MonsterKill(int32_t nMonsterUnique, int32_t UseAuto) {
    return Send("1317001", Lord(nMonsterUnique, UseAuto), {.overlay = false});
}

bool cSocketProcess::req_MonsterEscape() {
    return Send("1318001", Lord(), {.overlay = false});
}

bool cSocketProcess::req_EquiePotionCount() {
    return Send("1330001", Lord(), {.overlay = false});
}

bool cSocketProcess::req_EatPotion() {
    return Send("1331001", Lord(), {.overlay = false});
}

bool cSocketProcess::req_HaomooonPotionEat() {
    return Send("1332001", Lord());
}

bool cSocketProcess::req_HaomooonCount() {
    return Send("1340001", Lord());
}

bool cSocketProcess::req_HaomooonStart() {
    return Send("1340101", Lord());
}

bool cSocketProcess::req_HaomooonResult(int32_t nMonsterCount, int32_t nExp) {
    // Both numbers go out as given, without the lower limit that req_BattleHPInfo applies.
    return Send("1340201", Lord(nMonsterCount, nExp));
}

bool cSocketProcess::req_HaomooonBonus() {
    return Send("1340301", Lord());
}

bool cSocketProcess::req_HaomoonKivEnter() {
    return Send("1340401", Lord());
}

bool cSocketProcess::req_TowerInfo() {
    return Send("1350001", Lord());
}

bool cSocketProcess::req_TowerIn(int64_t nHero1, int64_t nHero2, int64_t nHero3, int64_t nHero4) {
    // The four heroes have fixed positions after the lord's id, so the body has five fields
    // whatever the caller passes, and the order of the arguments is the order on the wire.
    return Send("1351001", Lord(nHero1, nHero2, nHero3, nHero4));
}

bool cSocketProcess::req_TowerRanking() {
    // The ranking reply appends from the first place, so the old rows go first.
    return Send("1352001", Lord(), {.before = [] {
                    // The ranking pop-up is looked up when the step runs; without one there are no
                    // rows to clear and the request still goes out.
                    if (P_CLOUDTOWER_RANKING::g_Instance) P_CLOUDTOWER_RANKING::g_Instance->ClearItem();
                }});
}

bool cSocketProcess::req_TowerResult(int32_t Suc, int32_t nStage, float fTime) {
    // Body has no Add for float, so the time is turned into text first. It then takes the text
    // path and is checked like any other string field.
    return Send("1355001", Lord(Suc, nStage, eng::text::FormatGeneralSingle(fTime)));
}

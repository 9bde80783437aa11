/*
 * Runs the scene's shared message box. EnablePOP fills in the text and binds OK to a handler by
 * name, and the method table turns that name into one of the functions here. Many handlers send a
 * single request through cSocketProcess, using ids that the opening screen wrote into the box or
 * that are read from another open screen; the rest change scene, quit or close windows. Showing
 * and hiding go through PopupManager, which owns the pop-up order.
 */
#include "core/cPopMsg.h"

#include <optional>
#include <string_view>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "core/LTEXTUI.h"
#include "core/LoadingSceneManager.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINI_WAR_TAP.h"
#include "tower_raid/P_HAOMOON.h"
#include "town/CastleInfo.h"

namespace {

// The second button's caption; the text tables have none for it.
constexpr char kCancelCaption[] = "취소";

// Looked up again at each press instead of being kept. When it is null the handler sends nothing
// and the warning is the only trace.
cSocketProcess* Process() {
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (!process) eng::Log::Warning("Message box: no protocol object to send with");
    return process;
}

// The army handlers take the hero id from this screen at the moment OK is pressed, not from a copy
// made when the box was opened. Without the screen there is no id, so they send nothing.
P_BARRACKS_MANAGEMENT* ArmyManagement() {
    P_BARRACKS_MANAGEMENT* screen = P_BARRACKS_MANAGEMENT::g_Instance;
    if (!screen) eng::Log::Warning("Message box: no army management in this scene");
    return screen;
}

P_EXCHANGE_ITEMINFO* MarketItem() {
    P_EXCHANGE_ITEMINFO* screen = P_EXCHANGE_ITEMINFO::g_Instance;
    if (!screen) eng::Log::Warning("Message box: no market item details in this scene");
    return screen;
}

// The target name is stored before the change starts, so it is already in place when the "Loading"
// scene comes up.
void LoadThroughLoading(const std::string& scene) {
    LoadingSceneManager::nextScene = scene;
    cSceneManager::LoadLevel("Loading", 0.3f);
}

}  // namespace

// The component is added to the panel's own object, so moving that object moves the whole box. The
// title, the message and OK's caption are built empty: Start fills in the two captions through
// SetLabel, and EnablePOP supplies the message.
cPopMsg* cPopMsg::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_POPMSG", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<cPopMsg>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj, {640, 400});
    self->lb_Title = b.Label(obj, "lb_Title", {0, 158, 0}, {560, 40}, {}, {.fontSize = 26});
    self->lb_Msg = b.Label(obj, "lb_Msg", {0, 35, 0}, {560, 170}, {}, {.fontSize = 24});
    constexpr eng::ui::Size kButton{180, 70};
    constexpr eng::ui::TextStyle kCaption{.fontSize = 22};
    // OK runs the callback given at opening; it has none of its own until then.
    self->btn_OK = b.Button(obj, "btn_OK", {-110, -125, 0}, kButton, "btn_01", {}, {}, kCaption);
    self->lb_BTNOK = eng::ui::WidgetBuilder::Caption(self->btn_OK);
    // Cancel closes the box without running OK's callback, whatever that is.
    self->btn_Exit =
        b.Button(obj, "btn_Exit", {110, -125, 0}, kButton, "btn_01", "OnExit", kCancelCaption, kCaption);
    return self;
}

// A handler can be bound to OK only under a name listed here, so a new callback needs an entry as
// well as a declaration. The names are plain strings at the places that open the box: renaming one
// here means renaming it there too.
const eng::MethodTable& cPopMsg::Methods() const {
    static const auto table = eng::MethodTable::Of<cPopMsg>(
        {
            {"OnExit", &cPopMsg::OnExit},
            {"OnGoLogin", &cPopMsg::OnGoLogin},
            {"OnDownload", &cPopMsg::OnDownload},
            {"OnQuit", &cPopMsg::OnQuit},
            {"OnSelectFirstCastle", &cPopMsg::OnSelectFirstCastle},
            {"OnFindHeroCancel", &cPopMsg::OnFindHeroCancel},
            {"OnSelectHeroCancel", &cPopMsg::OnSelectHeroCancel},
            {"OnOutHero", &cPopMsg::OnOutHero},
            {"OnFatiguePlus", &cPopMsg::OnFatiguePlus},
            {"OnItemSell", &cPopMsg::OnItemSell},
            {"OnMaterialItemSell", &cPopMsg::OnMaterialItemSell},
            {"OnMoveHomeCancel", &cPopMsg::OnMoveHomeCancel},
            {"OnHao", &cPopMsg::OnHao},
            {"OnHaoFin", &cPopMsg::OnHaoFin},
            {"OnItemSlotUpgrade", &cPopMsg::OnItemSlotUpgrade},
            {"OnMarketDelete", &cPopMsg::OnMarketDelete},
            {"OnMarketBuy", &cPopMsg::OnMarketBuy},
            {"OnArmyCreateCancel", &cPopMsg::OnArmyCreateCancel},
            {"OnArmyFree", &cPopMsg::OnArmyFree},
            {"OnArmyReward", &cPopMsg::OnArmyReward},
            {"OnArmyFood", &cPopMsg::OnArmyFood},
            {"OnArmyTraning", &cPopMsg::OnArmyTraning},
            {"OnArmyHeal", &cPopMsg::OnArmyHeal},
            {"OnArmyRest", &cPopMsg::OnArmyRest},
            {"OnCommandCancel", &cPopMsg::OnCommandCancel},
            {"OnArmyRestCancel", &cPopMsg::OnArmyRestCancel},
            {"OnCashMerchant", &cPopMsg::OnCashMerchant},
            {"OnMiniwarMsg", &cPopMsg::OnMiniwarMsg},
            {"cancelwar", &cPopMsg::cancelwar},
            {"firstwar", &cPopMsg::firstwar},
            {"OnMiniwarExit", &cPopMsg::OnMiniwarExit},
            {"AfterAnimation", &cPopMsg::AfterAnimation},
        },
        &Behaviour::Methods());
    return table;
}

void cPopMsg::Awake() {
    g_Instance = this;
}

// Captions are set here, and the panel starts at the parked depth until the pop-up stack raises
// it.
void cPopMsg::Start() {
    SetLabel();
    if (p_Pop) p_Pop->depth = PopupManager::kParkedDepth;
}

void cPopMsg::OnDestroy() {
    // Cleared only while it still points at this box: if another box has registered itself in the
    // meantime, destroying this one must not unregister it.
    if (g_Instance == this) g_Instance = nullptr;
}

// When closing, Msg and strBtnEvnet are ignored, which is why OnExit can pass empty strings
// without wiping the box.
void cPopMsg::EnablePOP(bool OnOff, const std::string& Msg, const std::string& strBtnEvnet) {
    if (OnOff) {
        if (lb_Msg) lb_Msg->text = Msg;
        // Rewrites the existing click action, and adds one only if there is none. A first opening
        // with "OnQuit" adds an action; reopening with "OnExit" just changes its method name, so
        // OK runs the new callback and not both.
        if (btn_OK && !btn_OK->ReplaceFirstMethod(strBtnEvnet)) btn_OK->SetOnClick(this, strBtnEvnet);
    }
    // Without a pop-up stack the text and callback are still replaced, but the box does not
    // appear.
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void cPopMsg::SetLabel() {
    // The text table is reset first, because the two lookups below read from whatever language it
    // currently holds.
    LTEXTUI::ResetFromConfig();
    if (lb_BTNOK) lb_BTNOK->text = LTEXTUI::get(LTEXTUIIDX::MSG_BTNOK);
    if (lb_Title) lb_Title->text = LTEXTUI::get(LTEXTUIIDX::MSG_TITLE);
}

// Reads the name back from the button itself, so there is no second copy to keep in step with
// EnablePOP.
std::string cPopMsg::Callback() const {
    return btn_OK && !btn_OK->onClick.empty() ? btn_OK->onClick.front().method : std::string();
}

// Serves the cancel button and is also the usual callback for plain notices, where OK has nothing
// to do but close.
void cPopMsg::OnExit() {
    EnablePOP(false, "", "");
}

void cPopMsg::OnGoLogin() {
    // OK stays on screen through the fade, and a second load would leave the player in "Loading".
    if (bLeaving_) return;
    // Not set back anywhere in this class: once a scene change has been asked for, both
    // scene-changing handlers ignore further presses for the life of this box.
    bLeaving_ = true;
    // Both log-out flags go up before the links are closed, so code reacting to the disconnect
    // already sees a wanted log-out.
    cGlobalInfos::nMyLogOut = true;
    // Closing the main link ourselves is no lost link: without this the town's watch would put its
    // message up again while the screen fades out.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->bLogout = true;
    if (IPWORKSSOCKET* main = IPWORKSSOCKET::g_Instance) main->ServerDisConnect();
    if (IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance) chat->ServerDisConnect();
    LoadThroughLoading("Login");
}

// The application quits whether or not a store page could be opened; a missing setting only adds a
// warning.
void cPopMsg::OnDownload() {
    const std::string& page = eng::Settings::Current().store_page;
    if (page.empty())
        eng::Log::Warning("No store page in the settings to open");
    else
        eng::platform::Device::Current().OpenURL(page);
    eng::Application::Quit();
}

void cPopMsg::OnQuit() {
    cGlobalInfos::ApplicationQuit();
}

// The chosen town's name is copied out of the bubble's label before the load starts. With no
// bubble or label, m_Town keeps its earlier value and the scene change still goes ahead.
void cPopMsg::OnSelectFirstCastle() {
    if (bLeaving_) return;
    bLeaving_ = true;
    if (CastleInfo* bubble = CastleInfo::g_Instance; bubble && bubble->lb_Name)
        cGlobalInfos::m_Town = bubble->lb_Name->text;
    LoadThroughLoading("MainGame");
}

void cPopMsg::OnFindHeroCancel() {
    if (cSocketProcess* process = Process()) process->req_FindHeroCancel(nFindHeroUnique, nKing);
}

void cPopMsg::OnSelectHeroCancel() {
    if (cSocketProcess* process = Process()) process->req_SelectHeroCancel(nSelectHeroUnique, nKing);
}

void cPopMsg::OnOutHero() {
    if (cSocketProcess* process = Process()) process->req_OutHero(nOutHeroUnique);
}

void cPopMsg::OnFatiguePlus() {
    if (cSocketProcess* process = Process()) process->req_FatigueBuy();
}

// Sells exactly one piece and does not look at ItemCount; OnMaterialItemSell is the variant that
// takes a typed quantity.
void cPopMsg::OnItemSell() {
    if (cSocketProcess* process = Process()) process->req_ItemSell(ItemUnique, 1);
}

void cPopMsg::OnMaterialItemSell() {
    // With no quantity typed, OK does nothing and the box stays as it is.
    if (ItemCount.empty()) return;
    // Blanks around it and one sign allowed, nothing else; no value outside 32 bits.
    const std::optional<int32_t> count = eng::text::ParseInt(ItemCount);
    // " 5 " is sent as 5; "-5" parses but fails the range test, and "5a" yields no number at all.
    // Both bad cases reuse this box for the error text, and OK then becomes OnExit, so the next
    // press closes it instead of trying the sale again.
    if (!count || *count <= 0) {
        EnablePOP(true, kBadCount, "OnExit");
        return;
    }
    if (cSocketProcess* process = Process()) process->req_ItemSell(ItemUnique, *count);
}

void cPopMsg::OnMoveHomeCancel() {
    if (cSocketProcess* process = Process()) process->req_MoveHomeCancel();
}

void cPopMsg::OnHao() {
    // The raid screen is needed only for its entry count; the request itself carries no argument.
    P_HAOMOON* raid = P_HAOMOON::g_Instance;
    if (!raid) {
        eng::Log::Warning("Message box: no raid in this scene");
        return;
    }
    // The refusal is shown in this same box with OK rebound to OnExit, and no request goes out.
    if (raid->count == 0) {
        EnablePOP(true, kNoRaidEntry, "OnExit");
        return;
    }
    if (cSocketProcess* process = Process()) process->req_HaomooonStart();
}

void cPopMsg::OnHaoFin() {
    if (cSocketProcess* process = Process()) process->req_HaomooonBonus();
    // Closes at once without waiting for a reply, even if there was no protocol object to send
    // with. OnItemSlotUpgrade does the same.
    OnExit();
}

void cPopMsg::OnItemSlotUpgrade() {
    if (cSocketProcess* process = Process()) process->req_ItemSlotUpgrade();
    OnExit();
}

void cPopMsg::OnMarketDelete() {
    // The item screen is checked first, so when it is missing only that warning is logged and the
    // protocol object is not looked up.
    if (P_EXCHANGE_ITEMINFO* item = MarketItem())
        if (cSocketProcess* process = Process()) process->req_MarketDelete(item->nUnique);
}

void cPopMsg::OnMarketBuy() {
    // The quantity is fixed at 1, and the item is the one shown in the details screen when OK is
    // pressed.
    if (P_EXCHANGE_ITEMINFO* item = MarketItem())
        if (cSocketProcess* process = Process()) process->req_MarketBuy(item->nUnique, 1);
}

// nArmyCreateUnique is shared with OnCommandCancel and OnArmyRestCancel. An opener of any of the
// three must write it before showing the box, or the id left by an earlier opening is sent.
void cPopMsg::OnArmyCreateCancel() {
    if (cSocketProcess* process = Process()) process->req_ArmyCreateCancel(nArmyCreateUnique);
}

void cPopMsg::OnArmyFree() {
    if (P_BARRACKS_MANAGEMENT* army = ArmyManagement())
        if (cSocketProcess* process = Process()) process->req_ArmyFree(army->nHeroUnique);
}

void cPopMsg::OnArmyReward() {
    if (P_BARRACKS_MANAGEMENT* army = ArmyManagement())
        if (cSocketProcess* process = Process()) process->req_ArmyReward(army->nHeroUnique);
}

void cPopMsg::OnArmyFood() {
    if (P_BARRACKS_MANAGEMENT* army = ArmyManagement())
        if (cSocketProcess* process = Process()) process->req_ArmyFood(army->nHeroUnique);
}

void cPopMsg::OnArmyTraning() {
    if (P_BARRACKS_MANAGEMENT* army = ArmyManagement())
        if (cSocketProcess* process = Process()) process->req_ArmyTraning(army->nHeroUnique);
}

void cPopMsg::OnArmyHeal() {
    if (P_BARRACKS_MANAGEMENT* army = ArmyManagement())
        if (cSocketProcess* process = Process()) process->req_ArmyHeal(army->nHeroUnique);
}

void cPopMsg::OnArmyRest() {
    if (P_BARRACKS_MANAGEMENT* army = ArmyManagement())
        if (cSocketProcess* process = Process()) process->req_ArmyRest(army->nHeroUnique);
}

void cPopMsg::OnCommandCancel() {
    if (cSocketProcess* process = Process()) process->req_CommandCancel(nArmyCreateUnique);
}

void cPopMsg::OnArmyRestCancel() {
    if (cSocketProcess* process = Process()) process->req_ArmyRestCancel(nArmyCreateUnique);
}

void cPopMsg::OnCashMerchant() {
    // 0: the refresh paid in gems (1 is the one paid by an advert).
    if (cSocketProcess* process = Process()) process->req_TradeReset(0);
}

// Like cancelwar and firstwar below, only closes the box; no request is sent.
void cPopMsg::OnMiniwarMsg() {
    OnExit();
}

void cPopMsg::cancelwar() {
    OnExit();
}

void cPopMsg::firstwar() {
    OnExit();
}

void cPopMsg::OnMiniwarExit() {
    // The attack data is cleared while the board is still open; the attack, ranking and list
    // windows close next, then the board, the tab window and finally this box. Each instance is
    // tested separately, so a window missing from the scene does not keep the others open.
    P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    if (board) board->CLEARATK();
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(false);
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(false);
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
    if (board) board->EnablePOP(false);
    if (P_MINI_WAR_TAP* window = P_MINI_WAR_TAP::g_Instance) {
        window->EnablePOP(false);
        window->EnablePOPmain(false);
    }
    OnExit();
}

void cPopMsg::AfterAnimation() {
    // Writes depth and position directly without telling the pop-up stack, so it is no substitute
    // for EnablePOP(false).
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

/*
 * Offers the ways out of a running game: back to the login scene, quitting, or closing the dialog.
 * Create builds the panel parked and its buttons name their handlers as strings, which Methods
 * resolves to member functions. EnablePOP leaves showing and hiding to the PopupManager stack, and
 * AfterAnimation puts the panel back at its parked place. Awake and OnDestroy maintain g_Instance.
 */
#include "core/LogOut.h"

#include "core/LoadingSceneManager.h"
#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"

namespace {

constexpr int kParkedDepth = PopupManager::kParkedDepth;
constexpr float kParkedX = PopupManager::kParkedX;

constexpr char kQuestion[] = "로그아웃하거나 게임을 종료하시겠습니까?";

}  // namespace

LogOut* LogOut::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_LOGOUT", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<LogOut>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Background(obj, {640, 360});
    b.Label(obj, "lb_Msg", {0, 60, 0}, {580, 80}, kQuestion, {.fontSize = 24});
    constexpr eng::ui::Size kButton{180, 70};
    constexpr eng::ui::TextStyle kCaption{.fontSize = 22};
    b.Button(obj, "BTN_LOGOUT", {-200, -90, 0}, kButton, "btn_01", "OnGoLogin", "로그아웃", kCaption);
    b.Button(obj, "BTN_QUIT", {0, -90, 0}, kButton, "btn_01", "OnQuit", "게임종료", kCaption);
    b.Button(obj, "BTN_EXIT", {200, -90, 0}, kButton, "btn_01", "OnExit", "취소", kCaption);
    return self;
}

// The names must match the strings given to the buttons in Create letter for letter. The table of
// Behaviour is passed along as the base.
const eng::MethodTable& LogOut::Methods() const {
    static const auto table = eng::MethodTable::Of<LogOut>({{"OnGoLogin", &LogOut::OnGoLogin},
                                                            {"OnQuit", &LogOut::OnQuit},
                                                            {"OnExit", &LogOut::OnExit},
                                                            {"AfterAnimation", &LogOut::AfterAnimation}},
                                                           &Behaviour::Methods());
    return table;
}

void LogOut::Awake() {
    g_Instance = this;
}

void LogOut::Start() {
    if (p_Pop) p_Pop->depth = kParkedDepth;
}

void LogOut::OnDestroy() {
    // The test matters when a newer dialog has already awoken: destroying the older one must not
    // clear the newer one's pointer.
    if (g_Instance == this) g_Instance = nullptr;
}

void LogOut::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void LogOut::OnGoLogin() {
    // A second press while the scene change is under way does nothing. The flag isn't reset here;
    // a newly built dialog starts with false.
    if (bLogOut) return;
    bLogOut = true;
    // Both log-out flags are set before either link closes, so code that runs because of the
    // disconnect already finds them set.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->bLogout = true;
    cGlobalInfos::nMyLogOut = true;
    if (IPWORKSSOCKET* main = IPWORKSSOCKET::g_Instance) main->ServerDisConnect();
    if (IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance) chat->ServerDisConnect();
    // Set before the change to "Loading", whose controller reads nextScene when its routine starts
    // the load.
    LoadingSceneManager::nextScene = "Login";
    cSceneManager::LoadLevel("Loading", 0.3f);
}

// Unlike OnGoLogin, this sets just the process flag and closes no link itself before asking the
// application to quit.
void LogOut::OnQuit() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->bLogout = true;
    cGlobalInfos::ApplicationQuit();
}

void LogOut::OnExit() {
    EnablePOP(false);
}

void LogOut::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = kParkedDepth;
    p_Pop->gameObject()->localPosition.x = kParkedX;
}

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

namespace {

constexpr int kParkedDepth = PopupManager::kParkedDepth;
constexpr float kParkedX = PopupManager::kParkedX;

void AddButton(eng::GameObject* parent, const char* name, const char* caption, float x, LogOut* target,
               const char* method) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = {x, -80, 0};
    auto* sprite = obj->AddComponent<eng::ui::Sprite>();
    sprite->spriteName = "btn_01";
    sprite->SetDimensions(180, 70);
    auto* button = obj->AddComponent<eng::ui::Button>();
    button->SetOnClick(target, method);
    eng::GameObject* text = eng::GameObject::Create("Label", obj);
    auto* label = text->AddComponent<eng::ui::Label>();
    label->text = caption;
    label->alignment = eng::ui::Label::Alignment::Center;
    label->depth = 1;
}

}  // namespace

LogOut* LogOut::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPanel("P_LOGOUT", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* back = eng::GameObject::Create("BG", obj)->AddComponent<eng::ui::Sprite>();
    back->spriteName = "popup_bg";
    back->SetDimensions(640, 360);

    auto* self = obj->AddComponent<LogOut>();
    self->p_Pop = panel;
    AddButton(obj, "BTN_LOGOUT", "로그아웃", -200, self, "OnGoLogin");
    AddButton(obj, "BTN_QUIT", "게임종료", 0, self, "OnQuit");
    AddButton(obj, "BTN_EXIT", "취소", 200, self, "OnExit");
    return self;
}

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
    if (g_Instance == this) g_Instance = nullptr;
}

void LogOut::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void LogOut::OnGoLogin() {
    if (bLogOut) return;
    bLogOut = true;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->bLogout = true;
    cGlobalInfos::nMyLogOut = true;
    if (IPWORKSSOCKET* main = IPWORKSSOCKET::g_Instance) main->ServerDisConnect();
    if (IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance) chat->ServerDisConnect();
    LoadingSceneManager::nextScene = "Login";
    cSceneManager::LoadLevel("Loading", 0.3f);
}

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

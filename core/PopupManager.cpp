#include "core/PopupManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "army_battle/P_BARRACKS.h"
#include "army_battle/P_GiftBox.h"
#include "core/LogOut.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_Smithy.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "town/P_Top.h"

namespace {

// Screens that must be left through their own buttons: the duel, its chests, the raid and the
// tower's battle (parked by the key, its floor would fight on unseen and report over the town).
constexpr std::array<std::string_view, 6> kBackKeyIgnored = {
    "P_FIGHT_SELECT", "P_FIGHT", "P_GIFTBOX", "P_HAOMOON", "P_HAOMOON_RESULT", "P_CLOUDTOWER_MAINGAME"};

template <class Screen>
void CloseScreen() {
    if (Screen* screen = Screen::g_Instance) screen->EnablePOP(false);
}

// The building screens whose sound loops on channel 2 until their own close stops it. The back key
// closes them through that close, as their close button does, so the sound ends with the screen.
struct OwnClose {
    std::string_view panel;
    void (*close)();
};
constexpr std::array<OwnClose, 5> kOwnClose = {{
    {"P_TOP", CloseScreen<P_Top>},  // the merchant guild
    {"P_SMITHY", CloseScreen<P_Smithy>},
    {"P_DRUGSTORE", CloseScreen<P_DrugStore>},
    {"P_EXCHANGE", CloseScreen<P_EXCHANGE>},  // the market
    {"P_BARRACKS", CloseScreen<P_BARRACKS>},
}};

const OwnClose* FindOwnClose(std::string_view name) {
    for (const OwnClose& row : kOwnClose)
        if (row.panel == name) return &row;
    return nullptr;
}

// The board war's battle counts as on screen up to this x.
constexpr float kBattleShownMaxX = 1000;

void MoveTo(eng::ui::Panel* p, float x) {
    eng::Vec3& pos = p->gameObject()->localPosition;
    pos = {x, pos.y, 0};
}

bool IsBackKeyIgnored(std::string_view name) {
    return std::find(kBackKeyIgnored.begin(), kBackKeyIgnored.end(), name) != kBackKeyIgnored.end();
}

bool IsBoardWarBattleShown() {
    const P_MINIWAR_ARRANGEMENT* board = P_MINIWAR_ARRANGEMENT::g_Instance;
    return board && board->p_Pop3 && board->p_Pop3->gameObject()->localPosition.x <= kBattleShownMaxX;
}

}  // namespace

eng::ui::Panel* PopupManager::CreateParkedPanel(const std::string& name, eng::GameObject* parent) {
    return eng::ui::WidgetBuilder().Panel(parent, name, {kParkedX, 0, 0}, kParkedDepth);
}

eng::ui::Panel* PopupManager::CreateParkedPopup(const std::string& name, eng::GameObject* parent) {
    eng::ui::Panel* panel = CreateParkedPanel(name, parent);
    eng::ui::WidgetBuilder().Background(panel->gameObject());
    return panel;
}

void PopupManager::Awake() {
    g_Instance = this;
    lPanel.clear();
}

void PopupManager::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void PopupManager::EnablePOP(bool OnOff, eng::ui::Panel* p_Pop) {
    if (!p_Pop || !p_Pop->IsAlive()) return;
    // A pop-up destroyed with its screen is no longer open.
    std::erase_if(lPanel, [&](const eng::Ref<eng::ui::Panel>& r) { return !r || r.get() == p_Pop; });
    if (!OnOff) {
        if (IsPinned(p_Pop)) {
            lPanel.emplace_back(p_Pop);
            eng::Log::Line("Pop-up ", p_Pop->gameObject()->name, " is pinned on top; not closed");
            return;
        }
        MoveTo(p_Pop, kClosedX);
        return;
    }
    lPanel.emplace_back(p_Pop);
    // Whatever opens later opens beneath the pinned one.
    if (eng::ui::Panel* pinned = pinned_.get(); pinned && pinned != p_Pop) {
        std::erase_if(lPanel, [&](const eng::Ref<eng::ui::Panel>& r) { return r.get() == pinned; });
        lPanel.emplace_back(pinned);
    }
    Renumber();
    p_Pop->gameObject()->localScale = {1, 1, 1};
    MoveTo(p_Pop, kShownX);
}

void PopupManager::PinTop(eng::ui::Panel* p_Pop) {
    if (!p_Pop || !p_Pop->IsAlive()) return;
    pinned_ = eng::Ref<eng::ui::Panel>(p_Pop);
    EnablePOP(true, p_Pop);
}

bool PopupManager::IsPinned(const eng::ui::Panel* p_Pop) const {
    return p_Pop && pinned_.get() == p_Pop;
}

void PopupManager::Renumber() {
    for (size_t i = 0; i < lPanel.size(); ++i) {
        eng::ui::Panel* p = lPanel[i].get();
        if (!p) continue;
        const int depth = IsPinned(p) ? kPinnedDepth : kFirstDepth + kDepthStep * static_cast<int>(i);
        p->depth = depth;
        if (p->gameObject()->name == "P_GIFTBOX") {
            if (P_GiftBox* box = P_GiftBox::g_Instance) {
                if (box->scrollview)
                    if (eng::ui::Panel* lines = box->scrollview->panel()) lines->depth = depth - 1;
                if (box->p_Pop_BG) box->p_Pop_BG->depth = depth - 2;
            }
        }
        if (auto* scroll = p->gameObject()->GetComponentInChildren<eng::ui::ScrollView>())
            if (eng::ui::Panel* inner = scroll->panel()) inner->depth = depth + 1;
    }
}

void PopupManager::Update() {
    if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) OnBackKey();
}

void PopupManager::OnBackKey() {
    std::erase_if(lPanel, [](const eng::Ref<eng::ui::Panel>& r) { return !r; });
    if (lPanel.empty()) {
        const std::string& scene = eng::SceneManager::GetActiveSceneName();
        if (scene == "Login") {
            eng::Application::Quit();
        } else if (scene == "MainGame" || scene == "AllMap") {
            if (LogOut* dialog = LogOut::g_Instance) dialog->EnablePOP(true);
        }
        return;
    }
    eng::ui::Panel* top = lPanel.back().get();
    const std::string& name = top->gameObject()->name;
    if (IsBackKeyIgnored(name) || IsPinned(top)) return;
    if (name == "P_POST") {
        if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_PostNew();
        EnablePOP(false, top);
        return;
    }
    if (IsBoardWarBattleShown()) {
        if (cPopMsg* box = cPopMsg::g_Instance)
            box->EnablePOP(true, "지금 게임을 종료하면 패배합니다.\n그래도 종료하시겠습니까?",
                           "OnMiniwarExit");
        return;
    }
    CloseTop(top);
}

void PopupManager::CloseTop(eng::ui::Panel* top) {
    if (const OwnClose* own = FindOwnClose(top->gameObject()->name)) {
        own->close();
        // The looping sound is the building's alone; it ends with its screen whatever the close did.
        if (SOUND01* sound = SOUND01::Instance) sound->stop(2);
    }
    EnablePOP(false, top);  // already done by a screen's own close; parking twice changes nothing
}

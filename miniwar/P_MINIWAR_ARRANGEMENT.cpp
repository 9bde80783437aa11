#include "miniwar/P_MINIWAR_ARRANGEMENT.h"

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/P_MINIWAR_ATK.h"
#include "miniwar/P_MINIWAR_LIST.h"
#include "miniwar/P_MINIWAR_RANKING.h"
#include "miniwar/P_MINIWAR_WIN_DEFEAT.h"

namespace {

constexpr float kSideY = 30;  // the hero-setting side sits a little lower than the others

eng::ui::Panel* AddSide(const eng::ui::WidgetBuilder& b, eng::GameObject* parent, const char* name, float y) {
    return b.Panel(parent, name, {PopupManager::kClosedX, y, 0});
}

void MoveX(eng::ui::Panel* panel, float x) {
    if (panel) panel->gameObject()->localPosition.x = x;
}

void DestroyAll(std::vector<eng::Ref<eng::GameObject>>& cards) {
    for (const auto& card : cards)
        if (card) eng::GameObject::Destroy(card.get());
    cards.clear();
}

}  // namespace

P_MINIWAR_ARRANGEMENT* P_MINIWAR_ARRANGEMENT::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_MINIWAR_ARRANGEMENT", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_MINIWAR_ARRANGEMENT>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    self->p_Pop1 = AddSide(b, obj, "P_MINIWAR_HERO_SETTING", kSideY);
    self->p_Pop2 = AddSide(b, obj, "P_MINIWAR_ATTACK", 0);
    self->p_Pop3 = AddSide(b, obj, "P_MINIWAR_BATTLE", 0);
    self->box1 = b.Sprite(obj, "box1", {-270, 560, 0}, "box01", {160, 70});
    return self;
}

void P_MINIWAR_ARRANGEMENT::Awake() {
    g_Instance = this;
}

void P_MINIWAR_ARRANGEMENT::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

void P_MINIWAR_ARRANGEMENT::EnablePOP(bool OnOff) {
    if (!OnOff) {
        Enavlebattle(false);
        if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kClosedX, 0, 0};
        if (box1) box1->spriteName = "box01";
        movemode = false;
        return;
    }
    if (p_Pop) p_Pop->gameObject()->localPosition = {PopupManager::kShownX, 0, 0};
    if (box1) box1->spriteName = "btn_03";
    whatnow = 1;
    Enavlebattle(false);
    Enavlebattleset(true);
    if (P_MINIWAR_RANKING* ranking = P_MINIWAR_RANKING::g_Instance) ranking->EnablePOP(false);
    if (P_MINIWAR_WIN_DEFEAT* result = P_MINIWAR_WIN_DEFEAT::g_Instance) result->EnablePOP(false);
    if (P_MINIWAR_LIST* list = P_MINIWAR_LIST::g_Instance) list->EnablePOP(false);
    if (P_MINIWAR_ATK* atk = P_MINIWAR_ATK::g_Instance) atk->EnablePOP(false);
}

void P_MINIWAR_ARRANGEMENT::Enavlebattleset(bool OnOff) {
    if (!OnOff) {
        MoveX(p_Pop1, PopupManager::kClosedX);
        clearSethero();
        return;
    }
    Enavlebattle(false);
    MoveX(p_Pop1, PopupManager::kShownX);
    whatnow = 1;
}

void P_MINIWAR_ARRANGEMENT::Enavlebattle(bool OnOff) {
    if (!OnOff) {
        MoveX(p_Pop2, PopupManager::kClosedX);
        CLEARATK();
        return;
    }
    Enavlebattleset(false);
    whatnow = 2;
    MoveX(p_Pop2, PopupManager::kShownX);
}

void P_MINIWAR_ARRANGEMENT::Enavlestartbattle(bool OnOff) {
    if (p_Pop3)
        p_Pop3->gameObject()->localPosition = {OnOff ? PopupManager::kShownX : PopupManager::kClosedX, 0, 0};
    if (OnOff) return;
    myarm = 0;
    youarm = 0;
}

void P_MINIWAR_ARRANGEMENT::clearSethero() {
    DestroyAll(useHero);
}

void P_MINIWAR_ARRANGEMENT::CLEARATK() {
    DestroyAll(ATKHero);
}

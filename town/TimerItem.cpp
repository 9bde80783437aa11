#include "town/TimerItem.h"

#include "army_battle/BattleManager.h"
#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_DrugStore.h"

namespace {

// The collected value rises over the icon and fades.
constexpr eng::Vec3 kValueFrom{0, 30, 0};
constexpr eng::Vec3 kValueTo{0, 70, 0};
constexpr float kValueSeconds = 1.2f;

}  // namespace

TimerItem* TimerItem::Create(eng::GameObject* parent, const char* name, eng::Vec3 pos) {
    eng::GameObject* obj = eng::GameObject::Create(name, parent);
    obj->localPosition = pos;
    auto* self = obj->AddComponent<TimerItem>();
    const eng::ui::WidgetBuilder b(self);
    // No icon until the collect timers show one.
    self->spr_Icon = b.Sprite(obj, "spr_Icon", {}, {}, {70, 70});
    self->lb_GetItemValue = b.Label(obj, "lb_GetItemValue", kValueFrom, {160, 30}, {}, {.fontSize = 22});
    self->lb_GetItemValue->alpha = 0;
    eng::GameObject* value = self->lb_GetItemValue->gameObject();
    auto* rise = value->AddComponent<eng::ui::TweenPosition>();
    rise->from = kValueFrom;
    rise->to = kValueTo;
    rise->duration = kValueSeconds;
    rise->enabled = false;
    auto* fade = value->AddComponent<eng::ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = kValueSeconds;
    fade->enabled = false;
    return self;
}

void TimerItem::SetKingHealEnd() {
    if (lb_GetItemValue) {
        lb_GetItemValue->text = kHealEnd;
        eng::GameObject* value = lb_GetItemValue->gameObject();
        for (eng::ui::Tweener* t :
             {static_cast<eng::ui::Tweener*>(value->GetComponent<eng::ui::TweenPosition>()),
              static_cast<eng::ui::Tweener*>(value->GetComponent<eng::ui::TweenAlpha>())})
            if (t) {
                t->Restart();
                t->Sample(0);
            }
    }
    if (const BattleManager* field = BattleManager::g_Instance; field && field->Monster_User) {
        Monster& lord = *field->Monster_User;
        lord.SetAni(Enum_BattleAni::STAY);
        lord.bBattle = false;
        lord.nNowHP = lord.nHP;
        lord.DrawHP();
    }
    P_DrugStore* store = P_DrugStore::g_Instance;
    if (!store) return;
    store->bResurrection = false;
    if (store->spr_Heal_BG_ING) store->spr_Heal_BG_ING->spriteName = P_DrugStore::kEmptyBed;
    if (store->obj_Heal_ING) store->obj_Heal_ING->SetActive(false);
}

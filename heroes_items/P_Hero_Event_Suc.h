#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The reward pop-up: an item or a hero that the lord received. For now the picture and the item's
// name; the hero's name and grade come with the hero search and recruitment screens.
class P_Hero_Event_Suc : public eng::Behaviour {
  public:
    static inline P_Hero_Event_Suc* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HERO_EVENT_SUC"
    eng::ui::Sprite* spr_Item = nullptr;
    eng::ui::Label* lb_ItemName = nullptr;
    eng::GameObject* obj_Hero = nullptr;  // the hero part

    // Builds the pop-up under parent, parked.
    static P_Hero_Event_Suc* Create(eng::GameObject* parent);

    // true: shows item number nUnique named ItemName (bSetItem) or hero type nUnique, on top of
    // the pop-up stack; false: off it.
    void EnablePOP(bool OnOff, bool bSetItem, int nUnique, const std::string& ItemName);
    void SetItem(bool bItem, int nUnique, const std::string& ItemName);

    void Awake() override;
    void OnDestroy() override;
};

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

// The reward pop-up: what a mission, a summon card, a sealed 키브 box or a harvest's bonus
// brought: an item with its name, or a hero with his name and grade.
class P_Hero_Event_Suc : public eng::Behaviour {
  public:
    static inline P_Hero_Event_Suc* g_Instance = nullptr;

    static constexpr const char* kItemAtlas = "Atlas/Item";
    static constexpr const char* kHeroAtlas = "Atlas/Characters";

    eng::ui::Panel* p_Pop = nullptr;  // object "P_HERO_EVENT_SUC"
    eng::ui::Sprite* spr_Item = nullptr;
    eng::ui::Label* lb_ItemName = nullptr;
    eng::GameObject* obj_Hero = nullptr;  // the hero part: his name and grade
    eng::ui::Label* lb_HeroName = nullptr;
    eng::ui::Sprite* spr_Grade = nullptr;
    eng::ui::Label* lb_Count = nullptr;  // always hidden

    // Builds the pop-up under parent, parked.
    static P_Hero_Event_Suc* Create(eng::GameObject* parent);

    // true: shows item number nUnique named ItemName (bSetItem) or hero type nUnique, on top of
    // the pop-up stack; false: off it.
    void EnablePOP(bool OnOff, bool bSetItem, int nUnique, const std::string& ItemName);
    static constexpr int kFarmBonusItem = 82;  // 약초
    static constexpr int kMineBonusItem = 86;  // 강화석

    // The farm's and the mine's bonus item with a harvest (MainGameUIManager::kScreens).
    void OpenFarmBonus();
    void OpenMineBonus();
    // The three 키브 boxes, 72 to 74, carry their own names whatever name came with them.
    void SetItem(bool bItem, int nUnique, const std::string& ItemName);
    void OnExit();
    // Parks the pop-up: depth -200, local x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The hero details pop-up: one hero of the roster with his figures and his item. The roster row
// that opens it writes what it shows already (level, grade, name, type, stats) and asks for the
// rest, whose reply fills it and opens it. From here the hero's item is changed or taken off, the
// hero dismissed, or the upgrade pop-up filled and opened.
class HeroInfo : public eng::Behaviour {
  public:
    static inline HeroInfo* g_Instance = nullptr;

    static constexpr int32_t kTopLevel = 30;  // no upgrade past it
    static constexpr const char* kNoItemSprite = "item대장간기본_플러스";

    eng::ui::Panel* p_Pop = nullptr;  // object "HEROINFO"
    eng::ui::Sprite* spr_Profile = nullptr;
    eng::ui::Sprite* spr_Grade = nullptr;
    eng::ui::Sprite* spr_Country = nullptr;
    eng::ui::Label* lb_Name = nullptr;
    eng::ui::Label* lb_Level = nullptr;  // "LV." and the level, as the roster row shows it
    eng::ui::Label* lb_STR = nullptr;
    eng::ui::Label* lb_LEAD = nullptr;
    eng::ui::Label* lb_INT = nullptr;
    eng::ui::Label* lb_ATR = nullptr;
    eng::ui::Label* lb_FAITH = nullptr;
    eng::ui::Label* lb_ATK = nullptr;
    eng::ui::Label* lb_ARMOR = nullptr;
    eng::ui::Label* lb_HP = nullptr;
    eng::ui::Label* lb_CRITICAL_PER = nullptr;
    eng::ui::Label* lb_BLOCK_PER = nullptr;
    eng::ui::Label* lb_AVO_PER = nullptr;
    eng::ui::Button* btn_Item = nullptr;  // the item's icon, kNoItemSprite without one
    eng::ui::Label* lb_Item_Name = nullptr;
    eng::ui::Label* lb_Item_Grade = nullptr;
    eng::ui::Label* lb_Item_Option = nullptr;
    int32_t nItemType = 0;  // 0: no item
    int64_t nItemUnique = 0;
    std::string strItemName;  // as the server sent it
    eng::ui::Button* btn_Reinforce = nullptr;

    // What the level and grade labels show, for the upgrade: the level, and the grade whose
    // sprite spr_Grade shows (0 before any).
    int32_t nLevel = 0;
    int32_t nGrade = 0;

    // Builds the pop-up under parent, parked.
    static HeroInfo* Create(eng::GameObject* parent);

    // true: the upgrade button off at the top level, on top of the pop-up stack; false: off it.
    void EnablePOP(bool OnOff);
    void OnExit();
    // The level the roster row shows.
    void SetLevel(int32_t level);
    // Grade 1 to 4 sets the grade sprite (another leaves it); portrait, name, the four stats.
    void SetInfo(int32_t Grade, const std::string& Name, int32_t nHeroType, int32_t STR, int32_t LEAD,
                 int32_t INT, int32_t ATR);
    // The item button: the picker of hero items without an item, the item's details with one.
    void OnItem();
    // Asks whether to dismiss the hero.
    void OnOutHero();
    // Fills the upgrade pop-up for the next level and opens it.
    void OnReeinforce();
    // Parks the pop-up: depth -200, local x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

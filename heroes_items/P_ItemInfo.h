#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "heroes_items/stItemInfo.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The item details pop-up. For now its instance, its panel, the item it is about and the hero
// whose item it shows, with the item table the hero details read; the details, options and
// actions come with the screen.
class P_ItemInfo : public eng::Behaviour {
  public:
    static inline P_ItemInfo* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEMINFO"
    int64_t nUnique = 0;              // the item id
    int32_t nItemType = 0;            // the item number
    int64_t nHeroUnique = 0;          // the hero whose item is shown; -1 for the lord

    // Builds the pop-up under parent, parked.
    static P_ItemInfo* Create(eng::GameObject* parent);

    // The item table: grade and slot kind of an item number, the name of an option type; empty
    // outside the tables.
    static stItemInfo SetItemName(int32_t nItemType);
    static std::string SetItemType(int32_t nOptionType);
    // Colours a name or grade label by its grade text; any other text leaves the colour.
    static void ColorByGrade(eng::ui::Label* label, std::string_view strGrade);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    void Awake() override;
    void OnDestroy() override;
};

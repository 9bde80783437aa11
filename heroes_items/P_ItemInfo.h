#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/stItemInfo.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class InputField;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The item details pop-up: one item with its grade, slot kind, options, price and actions. An
// opener (a bag cell, an equipment slot, the hero details, an item-picker row) writes the item,
// the captions and the action each button takes, then asks for the item's details; their reply
// adds the options and the price and opens the pop-up. The buttons act on the action the opener
// chose, not on the caption's text, so the details work whatever language the captions are in.
class P_ItemInfo : public eng::Behaviour {
  public:
    static inline P_ItemInfo* g_Instance = nullptr;

    // What the use button does.
    enum class UseAction : uint8_t {
        None,       // "장착불가"
        Use,        // the item's use by its number, then the details close
        Equip,      // onto the hero of the picker, or onto the lord
        Swap,       // "교체": the hero's items in the picker
        Release,    // "해제": back into the bag
        Transport,  // "수송": to the merchant guild's transport
        Register,   // "등록": to the market's sale registration
        Reinforce,  // "강화": into the smithy's slot
    };
    // What the sell button does.
    enum class SellAction : uint8_t {
        None,     // "팔기불가"
        Sell,     // "팔기": one, or the quantity typed
        Release,  // "해제": the hero's item back into the bag
    };

    static constexpr const char* kLightSprite = "아이템정보불빛1";
    // The quantity box takes digits only, this many at most: every count is a 32-bit number.
    static constexpr int kQuantityDigits = 9;
    static constexpr int32_t kTopReinforce = 15;

    int64_t nUnique = 0;      // the item id
    int32_t nItemType = 0;    // the item number
    int64_t nHeroUnique = 0;  // the hero the item belongs to or is meant for; -1 for the lord

    eng::ui::Panel* p_Pop = nullptr;  // object "P_ITEMINFO"
    eng::ui::Sprite* spr_Item = nullptr;
    eng::ui::Sprite* spr_Light = nullptr;
    eng::ui::Label* lb_Name = nullptr;
    eng::ui::Label* lb_Grade = nullptr;
    eng::ui::Label* lb_EquieSlot = nullptr;
    eng::ui::Label* lb_Info = nullptr;  // the option lines, or the item's description
    eng::ui::Label* lb_Gold = nullptr;  // the sale price
    eng::ui::Label* lb_ReinforceValue = nullptr;
    eng::ui::Label* lb_LevelLock = nullptr;
    eng::ui::Button* btn_Use = nullptr;
    eng::ui::Label* lb_Btn_Use = nullptr;
    eng::ui::Button* btn_Sell = nullptr;
    eng::ui::Label* lb_Btn_Sell = nullptr;
    eng::ui::Button* btn_Reinforce = nullptr;
    eng::ui::Label* lb_Btn_Reinforce = nullptr;
    eng::GameObject* obj_Material = nullptr;  // the quantity box
    eng::ui::InputField* ip_MaterialValue = nullptr;
    bool bEquit = false;

    // What lb_ReinforceValue shows, which the hand-overs act on.
    items::ItemAmount amount;
    UseAction useAction = UseAction::None;
    SellAction sellAction = SellAction::Sell;

    // Builds the pop-up under parent, parked.
    static P_ItemInfo* Create(eng::GameObject* parent);

    // The item table: grade and slot kind of an item number, the name of an option type.
    static stItemInfo SetItemName(int32_t nItemType);
    static std::string SetItemType(int32_t nOptionType);
    // Colours a name or grade label by its grade text; any other text leaves the colour.
    static void ColorByGrade(eng::ui::Label* label, std::string_view strGrade);

    // The use caption and action of equipping (false) or releasing (true), from the text table.
    void SetInfo(bool Equit);
    // true: the item's picture, on top of the pop-up stack; the reinforce button hidden at the top
    // reinforcement, and the description of items 208 to 216 in place of the options.
    void EnablePOP(bool OnOff);
    void OnExit();
    void OnUse();
    void OnSell();
    // Closes the details and puts the item into the smithy's slot.
    void OnReinforce();
    void AfterAnimation();

    // For the openers: the item's ids, name, grade and slot kind, name and grade in its colour.
    void ShowItem(int64_t unique, int32_t itemType, std::string_view itemName);
    void SetUse(UseAction action, std::string_view caption);
    void SetSell(SellAction action, std::string_view caption);
    void SetReinforceValue(items::ItemAmount value);
    // The quantity box, shown with a count or hidden.
    void ShowQuantity(bool on, std::string_view count = {});
    // "LV.n 이상" in red or white; hidden for no lock (0).
    void SetLevelLock(int32_t level, bool red);
    // At local x 0.
    bool Shown() const;

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void UseItem();
    void Equip();
    void Swap();
    void HandToGuild();
    void HandToSale();
    // The smithy's slot takes the item and its next level; the smithy is asked for the step.
    void FillSmithy();
};

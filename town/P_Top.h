#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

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
class AnimationItem;

// The merchant guild of the town, two tabs. Transport sends gold, food and at most one item of
// the bag to another lord named by nickname, escorted by a hero, and shows its fee; relocation
// moves the lord's home to a town picked on the castle map. The hero roster and the item picker,
// opened from here, write their pick into the fields below; so does the castle map.
class P_Top : public eng::Behaviour {
  public:
    static inline P_Top* g_Instance = nullptr;

    // What the hero and item buttons show while nothing is chosen.
    static constexpr const char* kNoHeroSprite = "장수선택창";
    static constexpr const char* kNoItemSprite = "item대장간기본_플러스";
    // The amount inputs take digits only, at most this many: every such text is a 32-bit number.
    static constexpr int kAmountDigits = 9;
    // The receiving lord's nickname, in UTF-16 units, as lord names are.
    static constexpr size_t kNicknameUnits = 16;
    // The fee of an attached item, in gold.
    static constexpr int32_t kItemFee = 500;

    eng::ui::Panel* p_Pop = nullptr;          // object "P_TOP"; open while it sits at local x 0
    eng::ui::Label* lb_CastleName = nullptr;  // destination picked on the castle map; empty: none
    int32_t nCastleType = 0;                  // its castle number
    eng::GameObject* obj_Gift = nullptr;      // the transport tab's contents
    eng::GameObject* obj_MoveHome = nullptr;  // the relocation tab's contents
    eng::ui::Sprite* spr_Gift = nullptr;      // inactive mark of the transport tab button
    eng::ui::Sprite* spr_MoveHome = nullptr;  // inactive mark of the relocation tab button
    AnimationItem* Ani_Icon = nullptr;        // the guild's icon
    eng::ui::Label* lb_Gift_Gold = nullptr;   // the fee in gold; "-" before any input
    eng::ui::Label* lb_Gift_Food = nullptr;   // the fee in food
    // The escort: its normal sprite is kNoHeroSprite until the roster's row writes its portrait.
    eng::ui::Button* btn_Hero = nullptr;
    eng::ui::Sprite* spr_Plus = nullptr;  // the "+" on the hero button, disabled once a hero is chosen
    int64_t nHeroUnique = 0;
    int32_t nKing = 0;  // 1 when the escort is the lord; not sent
    // The item: its normal sprite is kNoItemSprite until the item details write the item's icon.
    eng::ui::Button* btn_Item = nullptr;
    int64_t nItemUnique = 0;                 // 0: no item attached
    eng::ui::InputField* ip_Item = nullptr;  // item count; locked (disabled) unless the item stacks
    eng::ui::Label* lb_Reinforce = nullptr;  // reinforcement of an attached single item
    eng::ui::InputField* ip_Gold = nullptr;  // gold to send
    eng::ui::InputField* ip_Food = nullptr;  // food to send
    eng::ui::InputField* ip_ID = nullptr;    // the receiving lord's nickname

    // Builds the guild under parent: its icon running, parked.
    static P_Top* Create(eng::GameObject* parent);

    // true: the guild's sound looping, no destination, the transport tab with an empty form, on top
    // of the pop-up stack; false: off the stack, every sound stopped.
    void EnablePOP(bool OnOff);
    void OnExit();
    void OnTapGift();
    void OnTapMoveHome();
    // Open the hero roster and the item picker as pickers, and ask for their lists.
    void OnGiftHero();
    void OnGiftItem();
    // The fees, from the amounts typed; a text that is no number leaves its fee as it was.
    void ChangeGold();
    void ChangeFood();
    // Checks the form and sends the transport.
    void OnGift();
    // Opens the castle map, where a tap picks the destination.
    void OnMoveHomeMap();
    // Starts the relocation to the destination picked; nothing without one.
    void OnMoveHomeOK();
    // Parks the pop-up: depth -200, local x -1000, y and z kept.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void ResetForm();
    void ShowTab(bool gift);
};

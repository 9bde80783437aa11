#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// The board war's attack setting: up to nine slots (the lord's level opens five to nine), each
// taking a hero from the hero roster as picker, or all filled at once from the heroes fit to fight.
// Its attack button switches the board to the attack placement with one card per chosen hero.
// Nothing is sent.
class P_MINIWAR_ATK_SETTING : public eng::Behaviour {
  public:
    static inline P_MINIWAR_ATK_SETTING* g_Instance = nullptr;

    static constexpr size_t kSlots = 9;
    static constexpr const char* kNoTroopSprite = "asw";  // an empty slot's troop: names no sprite
    static constexpr const char* kNoArmySprite = "asd";   // a hero without troops: names no sprite
    static constexpr const char* kNoneEligible = "출전 가능한 부대가 없습니다.";

    // A roster row as the setting took it when it opened: the roster rebuilds its rows on every
    // hero list, so the attack reads these copies.
    using HeroRow = P_MINIWAR_ARRANGEMENT::HeroRow;

    eng::ui::Panel* p_Pop = nullptr;                 // object "P_MINIWAR_ATK_SETTING"; open at local x 0
    eng::ui::Label* lb_total_hero_number = nullptr;  // "총 무장 수 : " nhero
    eng::ui::Label* lb_total_unit_number = nullptr;  // "총 병력 수 : " nunit
    int32_t nOnBtn = 0;                              // 0 to 8: the slot being filled
    int32_t nhero = 0;
    int32_t nunit = 0;
    int32_t maxhero = 0;  // the slots the lord may fill
    std::array<eng::GameObject*, kSlots> strobj{};
    std::array<eng::ui::Button*, kSlots> sprHero{};  // portrait; HeroItem::kNoHeroSprite when empty
    std::array<eng::ui::Sprite*, kSlots> sprunit{};
    std::array<eng::ui::Label*, kSlots> lbunit{};
    std::array<eng::ui::Label*, kSlots> lbunitnum{};
    std::array<int64_t, kSlots> nHeroUnique{};  // the slots' heroes, -1 the lord, 0 empty
    std::array<int32_t, kSlots> nunitnum{};
    bool bolauto = false;        // the auto-fill is under way: the pick refuses quietly
    std::vector<HeroRow> lHero;  // the heroes fit to fight, most troops first

    // Builds the screen under parent, parked.
    static P_MINIWAR_ATK_SETTING* Create(eng::GameObject* parent);

    // true: stacked and reset, the slots by the lord's level; false: taken off the stack.
    void EnablePOP(bool OnOff);
    void OnExit() { EnablePOP(false); }
    // The slot buttons: the roster opens as the picker for that slot.
    void OnBtn(int32_t slot);
    void OnBtn1() { OnBtn(0); }
    void OnBtn2() { OnBtn(1); }
    void OnBtn3() { OnBtn(2); }
    void OnBtn4() { OnBtn(3); }
    void OnBtn5() { OnBtn(4); }
    void OnBtn6() { OnBtn(5); }
    void OnBtn7() { OnBtn(6); }
    void OnBtn8() { OnBtn(7); }
    void OnBtn9() { OnBtn(8); }
    // Every open slot from the fit heroes, each tried once through the roster's pick.
    void OnAuto_Setting();
    // The board in attack placement with one card per filled slot, in slot order.
    void OnAtk();
    // The hero roster's pick while this screen is shown (HeroItem::kPickers), handed the row; during
    // the setting's own auto-fill a refused hero is passed over quietly.
    void OnHeroPicked(eng::Component& row);
    // The picked hero into slot nOnBtn; the three army figures are not used.
    void SetHero(int32_t nHeroType, const std::string& sprarmyname, const std::string& armynum,
                 int32_t nLoyalty, int32_t nMorale, int32_t nTraing, int64_t nUnique);
    static int32_t GetArmyCount(std::string_view Army);
    void SetATKlist(int32_t) {}

    // The slot cap by the lord's level: 5 below 50, one more at 50, 65, 80 and 95.
    static int32_t MaxHeroOf(int32_t level);
    // The troop type's name by its sprite; null for any other sprite.
    static const char* TroopName(std::string_view sprite);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void ReadRoster();
    void ShowTotals();
    // The lord's row of the roster as the slot took him.
    HeroRow lord_;
};

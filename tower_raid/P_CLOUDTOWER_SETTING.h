#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The tower's army setup for one floor: slot 1 is always the lord's own army, slots 2 to 5 take up
// to four heroes from the hero roster, each bringing the troops it commands. The enter button asks
// the server to admit them; on the admission (SetEnter) the five slots merge into at most five unit
// groups by tower unit kind, each with a level, and the battle starts with their army string.
class P_CLOUDTOWER_SETTING : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_SETTING* g_Instance = nullptr;

    static constexpr const char* kNoHero = "장수선택창";  // an empty hero slot's portrait
    static constexpr const char* kNoUnit = "asdw";        // an empty slot's unit sprite
    static constexpr const char* kNoTroops = "-";         // an empty slot's troop label

    // Hero weight by hero type 1 to 41 (the army weight is their sum); nullopt for any other type.
    static std::optional<int32_t> HeroWeight(int32_t nHeroType);
    // What a hero's grade adds to its kind's bonus: 2 → 50, 3 → 100, 4 → 200; else 0.
    static int32_t GradeBonus(int32_t Grade);
    // A unit group's level 1 to 5 from its troops + training + bonus sum.
    static int32_t GroupLevel(int32_t t);

    eng::ui::Panel* p_Pop = nullptr;        // object "P_CLOUDTOWER_SETTING"; open at local x 0
    int32_t stage = 0;                      // the floor 1 to 10, set by the lobby before opening
    int32_t nOnBtn = 0;                     // 1 to 4: the hero slot being filled (slot 2 to 5)
    std::array<int64_t, 4> nHeroUnique{};   // the heroes of slots 2 to 5; 0 empty
    std::array<int32_t, 5> armytypes{};     // tower unit kind of each slot; 0 none
    std::array<int32_t, 5> thisunit{};      // troops of each slot
    std::array<int32_t, 5> nArmyTraning{};  // training of each slot, percent
    std::array<int32_t, 4> unitexset{};     // hero weight of slots 2 to 5
    std::array<int32_t, 7> userexpset{};    // grade bonus gathered per kind (entry kind - 1)
    int32_t nLoyalty = 0;                   // loyalty sum: every fill adds its morale - 1
    int32_t userexp = 0;                    // army weight
    int32_t count = 0;                      // unit groups made so far by the merge
    std::array<int32_t, 5> goarmytypes{};   // kind of each unit group; 0 none
    std::array<int32_t, 5> nowarmy{};       // troops of each unit group
    std::array<int32_t, 5> nTraing{};       // training sum of each unit group
    std::array<int32_t, 5> commandstat{};   // grade bonus sum of each unit group
    std::array<int32_t, 5> unlevel{};       // level 1 to 5 of each unit group

    eng::ui::Label* lb_title = nullptr;
    std::array<eng::ui::Label*, 5> lb_unit_number{};  // lb_unit_number1 to 5: troops
    std::array<eng::ui::Label*, 5> lb_unit_type{};    // lb_unit_type1 to 5: the unit word
    std::array<eng::ui::Sprite*, 5> spr_unit{};       // spr_unit1 to 5: the troops' sprite
    std::array<eng::ui::Button*, 5> spr_command{};    // the portraits, as their normal sprites
    std::array<eng::ui::Sprite*, 5> btnplus{};        // the plus marks of empty slots

    // Builds the screen under parent, parked.
    static P_CLOUDTOWER_SETTING* Create(eng::GameObject* parent);

    // true: every slot cleared, slot 1 refilled from the lord's row of the roster, the gate's boss
    // due again and the battle emptied, then on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // The hero roster's pick while this screen is shown (HeroItem::kPickers), handed the row.
    void OnHeroPicked(eng::Component& row);
    // Slots 2 to 5 take a hero: its type (0 clears the slot), its troops' sprite, its troop text
    // "count/maximum", its grade, training and morale in percent, and its id.
    void setspr2(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal) {
        SetHeroSlot(2, nHeroType, armytype, unit, Grade, Traning, nUnique, loyal);
    }
    void setspr3(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal) {
        SetHeroSlot(3, nHeroType, armytype, unit, Grade, Traning, nUnique, loyal);
    }
    void setspr4(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal) {
        SetHeroSlot(4, nHeroType, armytype, unit, Grade, Traning, nUnique, loyal);
    }
    void setspr5(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal) {
        SetHeroSlot(5, nHeroType, armytype, unit, Grade, Traning, nUnique, loyal);
    }
    // Slot 1 takes the lord's army under his portrait `name`.
    void OnHero_setting(const std::string& name, const std::string& armytype, const std::string& unit,
                        int32_t Traning, int32_t loyal);
    // The troops of a troop text: the whole number before its first "/"; 0 for an empty text or one
    // that starts with no number.
    static int32_t GetArmyCount(std::string_view Army);

    // The hero slot buttons: the roster opens as the picker of slot 2 to 5, its list asked afresh.
    void Onbtn1() { OnHeroSlot(1); }
    void Onbtn2() { OnHeroSlot(2); }
    void Onbtn3() { OnHeroSlot(3); }
    void Onbtn4() { OnHeroSlot(4); }
    // The roster's rows, most troops first, each into the first empty hero slot as if tapped.
    void OnAuto_setting();
    // Asks the server to admit the four heroes (0 for an empty slot).
    void OnEnter();
    // The admission: the slots merge into unit groups, the battle gets its inputs, starts and shows
    // the floor's script, and the setup closes.
    void SetEnter();
    void OnExit();

    // The army string of the unit groups: kind|level|troops × 0.1 for each of the five.
    std::string ArmyString() const;
    // "충운탑 N층".
    std::string FloorTitle() const;

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetHeroSlot(int32_t slot, int32_t nHeroType, const std::string& armytype, const std::string& unit,
                     int32_t Grade, int32_t Traning, int64_t nUnique, int32_t loyal);
    // Troops, training, troop label and kind of slot 1 to 5; nullopt grade: the lord's, no bonus.
    void SetArmy(int32_t slot, const std::string& armytype, const std::string& unit, int32_t Traning,
                 std::optional<int32_t> grade);
    void SetPortrait(int32_t slot, const std::string& sprite, bool empty);
    void OnHeroSlot(int32_t btn);
    // Slot 1 from the lord's row of the roster, found by his id; an empty slot while the roster has
    // none (its list is being asked again).
    void FillLordSlot();
    void MergeGroups();
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Grid;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The board war's result pop-up: victory or defeat, war points, plundered or lost gold and food,
// both sides' troop totals, portraits and names, and one row for every loss line recorded in the
// battle (in a scrolled list: a battle may record more lines than the nine rows in view).
class P_MINIWAR_WIN_DEFEAT : public eng::Behaviour {
  public:
    static inline P_MINIWAR_WIN_DEFEAT* g_Instance = nullptr;

    static constexpr size_t kRows = 9;  // rows made with the pop-up; more are made for more lines

    eng::ui::Panel* p_Pop = nullptr;
    eng::GameObject* obj_Victory = nullptr;
    eng::GameObject* obj_Defeat = nullptr;
    eng::ui::Label* lb_myname = nullptr;
    eng::ui::Label* lb_youname = nullptr;
    eng::ui::Label* lb_AtkUp = nullptr;
    eng::ui::Label* lb_V_gold = nullptr;
    eng::ui::Label* lb_V_Rice = nullptr;
    eng::ui::Label* lb_V_My_total_army = nullptr;
    eng::ui::Label* lb_V_User_total_army = nullptr;
    eng::ui::Label* lb_resultname = nullptr;
    eng::ui::Label* lb_result = nullptr;
    eng::ui::Label* lb_resouse = nullptr;
    eng::ui::Sprite* sprmy = nullptr;
    eng::ui::Sprite* spryou = nullptr;
    std::vector<eng::ui::Sprite*> armysp;  // loss rows: portrait
    std::vector<eng::ui::Label*> armylb;   // and count
    eng::ui::ScrollView* SV = nullptr;
    eng::ui::Grid* grid = nullptr;
    bool fin = false;                  // the rows have been filled for this opening
    std::vector<std::string> dmglist;  // loss lines: portrait sprite "," count

    // Builds the pop-up under parent, parked.
    static P_MINIWAR_WIN_DEFEAT* Create(eng::GameObject* parent);

    // true: on top of the stack, the survivors' lines recorded, the board emptied; false: off it.
    void EnablePOP(bool OnOff);
    // mod not 0: the player's own war (his name and portrait from the roster); 0: a past war.
    void SetItem(bool windef, int32_t warpoint, const std::string& myspr, const std::string& youspr,
                 const std::string& myname, const std::string& youname, int32_t myarmy, int32_t youarmy,
                 int32_t gold, int32_t rice, int32_t mod);
    void SetArmy();
    void OnVictory_Ok();

    // "###,###": thousands grouped by ","; 0 gives no digits.
    static std::string Grouped(int32_t v);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const eng::MethodTable& Methods() const override;

  private:
    void MakeRow();
    void BlankRows();
};

#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "miniwar/WARINFO.h"

class P_MINIWAR_ARRANGEMENT;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// A hero card of the board's side lists: one hero to place on the board, with his record. A click
// picks it for the next free tile, or, while a unit waits to be replaced, puts it in that unit's
// place.
class PF_MINIWAR_SETHERO : public eng::Cloneable<PF_MINIWAR_SETHERO, eng::Behaviour> {
  public:
    static constexpr int kWidth = 104;
    static constexpr int kHeight = 150;

    eng::ui::Label* lb_name = nullptr;
    eng::ui::Label* lb_Armycount = nullptr;  // troops "/" maximum, as given
    eng::ui::Label* lb_level = nullptr;      // "LV." and the level, as given
    eng::ui::Sprite* spr_hero = nullptr;
    eng::ui::Sprite* spr_army = nullptr;
    eng::GameObject* speselect = nullptr;  // the selection mark
    WARINFO warin;
    int32_t del = 0;  // its place in its list
    P_MINIWAR_ARRANGEMENT* board = nullptr;

    // The card template, inactive, under parent.
    static PF_MINIWAR_SETHERO* CreateTemplate(eng::GameObject* parent, P_MINIWAR_ARRANGEMENT* board);

    void SetHero(int32_t nHeroType, const std::string& heroname, const std::string& sprarmyname,
                 const std::string& nlevel, const std::string& armynum, float nLoyalty, float nMorale,
                 float nTraing, int64_t nUnique, const std::string& moo, const std::string& tong,
                 const std::string& mae, const std::string& ji);
    void Onclick();
    // The card's object name: more troops sort first by name.
    static std::string CardName(const std::string& armynum);

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};

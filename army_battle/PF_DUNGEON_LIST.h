#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui

// One expedition target of the command post: its leader picked through the hero roster with a
// preview of his army, a difficulty of one to three stars, a confirmation before the departure,
// and the mark of an expedition under way, during which the stars and the departure are frozen.
class PF_DUNGEON_LIST : public eng::Behaviour {
  public:
    static constexpr int32_t kMostStars = 3;

    eng::ui::Sprite* spr_star = nullptr;
    eng::ui::Sprite* spr_star1 = nullptr;
    eng::ui::Sprite* spr_star2 = nullptr;
    eng::ui::Sprite* spr_item4 = nullptr;          // the extra reward of two stars and more
    eng::ui::Sprite* spr_ani_change_bg = nullptr;  // shown while a leader is set
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Label* lb_hp = nullptr;
    eng::ui::Label* lb_def = nullptr;
    eng::ui::Label* lb_unittype1 = nullptr;  // the troop name
    eng::GameObject* obj_btn = nullptr;      // the confirmation
    eng::GameObject* objsing = nullptr;      // the expedition under way
    int32_t ncount = 1;                      // stars, sent as the stage
    eng::ui::Button* btn_Hero = nullptr;
    eng::ui::Sprite* spr_Plus = nullptr;
    int64_t nHeroUnique = 0;    // -1 the lord, 0 after sending
    int32_t nDungeonIndex = 0;  // 1 to 6, the row's place in the command post
    int32_t nDungeonType = 0;   // the target the server is told
    bool bHero = false;         // a leader was picked since the last departure
    // The layout's own pictures and captions.
    eng::ui::Sprite* spr_item = nullptr;
    eng::ui::Sprite* spr_item1 = nullptr;
    eng::ui::Sprite* spr_item2 = nullptr;
    eng::ui::Sprite* spr_item3 = nullptr;
    eng::ui::Sprite* spr_change_bg = nullptr;
    eng::ui::Label* lb_dungeon_title = nullptr;
    eng::ui::Label* lb_unittype = nullptr;
    eng::ui::Label* lb_unit_outgoing = nullptr;

    // Row nDungeonIndex under parent at height y: the target of that type with its title.
    static PF_DUNGEON_LIST* Create(eng::GameObject* parent, int32_t nDungeonIndex, int32_t nDungeonType,
                                   const char* title, float y);

    // One star, no leader figures, nothing asked and nothing under way.
    void firstSet();
    // The stars of ncount.
    void setting();
    void OnUP();
    void OnDown();
    // The leader button: the roster opens as the picker for this row.
    void OnHero();
    void Unit_Setting();
    void OnCancel();
    void OnSetcomplete();
    void Unit_Outgoing();

    bool UnderWay() const;

    const eng::MethodTable& Methods() const override;
};

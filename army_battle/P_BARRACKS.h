#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class InputField;
class Label;
class Panel;
class PopupList;
class Sprite;
}  // namespace eng::ui

// The barracks: soldiers of one troop type recruited under a hero (or the lord) picked through the
// hero roster. The card shows what one soldier of the chosen type is worth and costs, the totals
// what the typed count costs; the server runs the recruitment as the hero's task.
class P_BARRACKS : public eng::Behaviour {
  public:
    static inline P_BARRACKS* g_Instance = nullptr;
    static constexpr int kCountDigits = 5;  // keeps every total within 32 bits

    eng::ui::Panel* p_Pop = nullptr;  // object "P_BARRACKS"
    eng::ui::Sprite* spr_typeicon = nullptr;
    eng::ui::Label* lb_unittype = nullptr;
    eng::ui::Label* lb_atk = nullptr;
    eng::ui::Label* lb_def = nullptr;
    eng::ui::Label* lb_hp = nullptr;
    eng::ui::Label* lb_move = nullptr;
    eng::ui::Label* lb_unittypecontent = nullptr;
    eng::ui::Label* lb_good = nullptr;          // total gold
    eng::ui::Label* lb_rice = nullptr;          // total food
    eng::ui::Label* lb_time = nullptr;          // total time
    eng::ui::Label* lb_maintaingood = nullptr;  // one soldier's gold
    eng::ui::Label* lb_maintainrice = nullptr;  // one soldier's food
    eng::ui::PopupList* pl_unittype = nullptr;  // the seven troop names; locked to a hero's own type
    eng::ui::InputField* ipcount = nullptr;
    eng::ui::Button* btn_Hero = nullptr;
    eng::ui::Sprite* spr_Plus = nullptr;
    int64_t nHeroUnique = 0;  // -1 the lord
    eng::ui::Label* lb_Title_Ment = nullptr;
    int32_t nMaxArmy = 0;  // the hero's leadership
    int32_t nNowArmy = 0;  // his troops
    int32_t nTime = 0;     // total seconds, as buycount last worked them out
    // What the totals show, as numbers: the costs a recruitment sends.
    int32_t nGold = 0;
    int32_t nFood = 0;
    bool bHero = false;  // a hero was picked since the last reset

    // Builds the screen under parent, parked.
    static P_BARRACKS* Create(eng::GameObject* parent);

    // true: the form reset, the barracks' sound looping, on top of the pop-up stack; false: off
    // the stack and every sound stopped.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenBarracks();
    void Cancel();
    // The form as on opening: no hero, the list unlocked, a count of 1.
    void ClearUI();
    // The totals of the typed count of the chosen type.
    void buycount();
    // The card of the type the list shows, and its totals.
    void OnChang();
    void Setinfo(const std::string& spname, const std::string& type, const std::string& atk,
                 const std::string& def, const std::string& hp, const std::string& move,
                 const std::string& lbtex, const std::string& gold, const std::string& food);
    // The hero button: the roster opens as the picker.
    void OnHerochoice();
    // The roster's pick while this screen is shown (HeroItem::kPickers), handed the row: the hero
    // with his troops, and the troop list locked to the type he leads.
    void OnHeroPicked(eng::Component& picked);
    void OnRecruitment();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

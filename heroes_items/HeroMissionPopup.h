#pragma once

#include <cstdint>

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

// What the two timed hero missions of the town share, the fortune search (P_Event_FindHero) and
// the recruitment (P_Event_SelectHero): a hero picked through the roster, 6, 12 or 24 hours at
// their gold cost, the chance of success from the hero's charm and the time, and the start. The
// server keeps the mission; the hero's roster row counts it down and collects it.
class HeroMissionPopup : public eng::Behaviour {
  public:
    enum class Mission { FindHero, SelectHero };

    static constexpr int32_t kFirstTime = 1;
    static constexpr int32_t kLastTime = 3;

    eng::ui::Panel* p_Pop = nullptr;
    int32_t nType_Time = kFirstTime;  // 1, 2, 3: 6, 12, 24 hours
    eng::ui::Label* lb_Time = nullptr;
    eng::ui::Label* lb_Money = nullptr;
    eng::ui::Button* btn_Hero = nullptr;  // the picked hero's portrait, "장수선택창" while none
    eng::ui::Sprite* spr_Plus = nullptr;  // the plus mark of the empty slot
    int64_t nHeroUnique = 0;
    int32_t nKing = 0;     // 1 when the lord was picked
    int32_t nHeroATR = 0;  // the picked hero's charm, 0 before a pick
    eng::ui::Label* lb_SucPercent = nullptr;

    // The chance of success in percent, 100 at most, for a charm over the time option.
    static int32_t SucPercent(Mission mission, int32_t nATR, int32_t nType_Time);

    // true: the pop-up as new (6 hours, no hero, no chance shown) on top of the pop-up stack;
    // false: off it.
    void EnablePOP(bool OnOff);
    void OnExit();
    // The hero slot: the roster opens as the picker, with the list asked for.
    void OnHero();
    // The time arrows; at either end nothing.
    void OnUp();
    void OnDown();
    // Keeps the charm and shows the chance it gives over the chosen time.
    void SetSucPercent(int32_t nATR);
    // Sends the mission with the picked hero; without one, asks for a hero.
    void OnStart();
    // Parks the pop-up: depth -200, local x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Start() override;

  protected:
    explicit HeroMissionPopup(Mission mission) : mission_(mission) {}
    // The pop-up's widgets on its panel.
    void Build(eng::ui::Panel* panel);

  private:
    void ShowTime();

    Mission mission_;
};

#pragma once

#include <cstdint>
#include <string_view>

#include "miniwar/CartelScreen.h"

namespace eng::ui {
class Grid;
class Label;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The three-hero arena's main screen: the lord's deck of three heroes, his rank and score, the
// opponents and the ways to the ranking, the attack list and the tactical setting.
class P_CARTEL_MAIN : public CartelScreen {
  public:
    static inline P_CARTEL_MAIN* g_Instance = nullptr;

    static constexpr std::string_view kRefresh =
        "갱신 횟수를 모두 소진하였습니다.\n광고를 시청하여 갱신하시겠습니까?";
    static constexpr int kOpponentRows = 3;  // the rows the screen is built with

    eng::ui::Sprite* spr_hero1 = nullptr;
    eng::ui::Sprite* spr_hero2 = nullptr;
    eng::ui::Sprite* spr_hero3 = nullptr;
    eng::ui::Sprite* spr_skill1 = nullptr;
    eng::ui::Sprite* spr_skill2 = nullptr;
    eng::ui::Sprite* spr_skill3 = nullptr;
    eng::ui::ScrollView* SV = nullptr;
    eng::ui::Grid* Grid = nullptr;  // the opponents
    eng::ui::Label* lb_time = nullptr;
    eng::ui::Label* lb_challenge_count = nullptr;
    eng::ui::Label* lb_ranking = nullptr;
    eng::ui::Label* lb_nowscore = nullptr;
    eng::ui::Label* lb_atk1 = nullptr;
    eng::ui::Label* lb_atk2 = nullptr;
    eng::ui::Label* lb_atk3 = nullptr;
    eng::ui::Label* lb_hp1 = nullptr;
    eng::ui::Label* lb_hp2 = nullptr;
    eng::ui::Label* lb_hp3 = nullptr;
    eng::ui::Label* lb_list_refresh = nullptr;
    int32_t count = 3;

    // Builds the screen under parent, parked.
    static P_CARTEL_MAIN* Create(eng::GameObject* parent);

    // On also puts the opponents' view one depth above the screen.
    void EnablePOP(bool OnOff) override;
    void OnCancel() { EnablePOP(false); }
    void OnRanking();
    void OnAtkList();
    void OnTactical_Setting();
    void OnFirst() { OpenRoster(); }
    void OnSecond() { OpenRoster(); }
    void OnThird() { OpenRoster(); }
    void OnList_refresh();
    void setmydeck() {}
    // The town's arena building ("OpenArena", MainGameUIManager::kScreens).
    void OpenArena() { EnablePOP(true); }

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

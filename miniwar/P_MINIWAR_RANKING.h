#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class PF_MINIWAR_RANKING_LIST;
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

// The board war's ranking tab: fifty lords and the lord's own rank and score, built in the client
// from fixed samples when the tab starts. Nothing is sent.
class P_MINIWAR_RANKING : public eng::Behaviour {
  public:
    static inline P_MINIWAR_RANKING* g_Instance = nullptr;

    static constexpr int kRows = 50;
    static constexpr int32_t kLastRanked = 50;

    eng::ui::Panel* p_Pop = nullptr;    // shown at (0, 0), hidden at (1500, 0); moved, never stacked
    eng::ui::Sprite* box1 = nullptr;    // its tab: "btn_03" while shown, "box01" while hidden
    eng::ui::ScrollView* SV = nullptr;  // the rows' scroll view, drawn above the tab's panel
    eng::ui::Grid* Grid = nullptr;
    PF_MINIWAR_RANKING_LIST* objlist = nullptr;  // the row template
    std::vector<eng::Ref<eng::GameObject>> ranklist;
    eng::ui::Label* lb_Ranking = nullptr;        // the lord's own rank
    eng::ui::Label* lb_miniwar_score = nullptr;  // the lord's own score

    // Builds the tab under parent, hidden.
    static P_MINIWAR_RANKING* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    // A row ranked by its place in the list.
    void MakeItem(const std::string& names, int32_t atkpoints);
    // The lord's own rank ("순위 밖" above 50) and score.
    void Setlabel(int32_t rank, int32_t points);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class Grid;
class Label;
class Panel;
class ScrollView;
}  // namespace eng::ui

// The tower ranking, opened from the lobby: a header with the lord's own record from the best times
// the lobby holds (floors cleared, the sum of their times) and a list of the lords the server ranks,
// one row each, appended as its replies come in.
class P_CLOUDTOWER_RANKING : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_RANKING* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_CLOUDTOWER_RANKING"
    eng::ui::ScrollView* SV = nullptr;
    eng::ui::Grid* grid = nullptr;
    eng::ui::Label* lb_best_layer = nullptr;
    eng::ui::Label* lb_sum_record_time = nullptr;
    eng::GameObject* objpr = nullptr;                    // the row template (a rankingpr), inactive
    std::vector<eng::Ref<eng::GameObject>> Rankinglist;  // row objects, first place first

    // Builds the pop-up under parent, parked.
    static P_CLOUDTOWER_RANKING* Create(eng::GameObject* parent);

    // true: on top of the pop-up stack, its list one depth above, the header from the lobby's best
    // times; false: taken off it.
    void EnablePOP(bool OnOff);
    void OnExit();
    // Destroys every row object and empties Rankinglist.
    void ClearItem();
    // One more row, ranked after the rows already there.
    void makeItme(const std::string& name, int32_t floor, float times);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

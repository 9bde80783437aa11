#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// One row of the level ranking, a copy of the ranking page's row template. The first three ranks
// wear badges and colours; the rest show their number in white.
class RankingItme : public eng::Cloneable<RankingItme, eng::Behaviour> {
  public:
    eng::ui::Sprite* spr_lanking = nullptr;  // the badge of ranks 1 to 3
    eng::ui::Label* lb_lanking = nullptr;    // the rank number, hidden in the template
    eng::ui::Label* lb_nickname = nullptr;
    eng::ui::Label* lb_level = nullptr;

    // The row template: inactive, under parent, in the colours of rank 1.
    static RankingItme* CreateTemplate(eng::GameObject* parent);

    void setrnak(int32_t lanks, const std::string& name, int32_t level);

    void OnCloned(const eng::CloneMap& map) override;
};

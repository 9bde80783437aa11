#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
}

// One row of the tower ranking, a copy of the ranking's row template: a lord's name, rank, floor and
// time.
class rankingpr : public eng::Cloneable<rankingpr, eng::Behaviour> {
  public:
    int32_t ranking = 0;
    std::array<eng::ui::Label*, 4> lbpr{};  // 0 name, 1 rank, 2 floor, 3 time

    // The row template: inactive, under parent.
    static rankingpr* CreateTemplate(eng::GameObject* parent);

    void Setpr(const std::string& username, float atktime, int32_t myfloor, int32_t rankings);

    void OnCloned(const eng::CloneMap& map) override;
};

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
}

// One lord of the board war's ranking: rank, name and points.
class PF_MINIWAR_RANKING_LIST : public eng::Cloneable<PF_MINIWAR_RANKING_LIST, eng::Behaviour> {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 64;

    eng::ui::Label* lb_Ranking = nullptr;
    eng::ui::Label* lb_ninkname = nullptr;
    eng::ui::Label* lb_atk = nullptr;

    // The row template: inactive, under parent.
    static PF_MINIWAR_RANKING_LIST* CreateTemplate(eng::GameObject* parent);

    void SetItem(int32_t count, const std::string& name, int32_t atk);

    void OnCloned(const eng::CloneMap& map) override;
};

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

// A lord found by the id search in the attack-target tab: level, name and strength, and a
// declaration button that only asks.
class PF_MINIWAR_ID_SEARCH_LIST : public eng::Cloneable<PF_MINIWAR_ID_SEARCH_LIST, eng::Behaviour> {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 60;
    static constexpr const char* kDeclare = "이 군주에게 선전포고를 하시겠습니까?";

    eng::ui::Sprite* bg = nullptr;
    eng::ui::Label* lb_level = nullptr;
    eng::ui::Label* lb_nickname = nullptr;
    eng::ui::Label* lb_atk = nullptr;

    // The row template: inactive, under parent.
    static PF_MINIWAR_ID_SEARCH_LIST* CreateTemplate(eng::GameObject* parent);

    void SetItem(bool OnOff, int32_t level, const std::string& names, int32_t war);
    void OnidSearch();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Panel;
}

// The tower's army setup. For now its panel, the chosen floor and the heroes the hero roster's pick
// puts into slots 2 to 5 (slot 1 is always the lord's own army); the slots' pictures and troops, the
// auto-fill and the entry come with the screen.
class P_CLOUDTOWER_SETTING : public eng::Behaviour {
  public:
    static inline P_CLOUDTOWER_SETTING* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;       // object "P_CLOUDTOWER_SETTING"; open at local x 0
    int32_t stage = 0;                     // the floor 1 to 10, set by the lobby before opening
    std::array<int64_t, 4> nHeroUnique{};  // the heroes of slots 2 to 5
    int32_t nOnBtn = 0;                    // 1 to 4: the slot being filled (slot 2 to 5)

    // Builds the screen under parent, parked.
    static P_CLOUDTOWER_SETTING* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // The hero roster's pick while this screen is shown (HeroItem::kPickers), handed the row.
    void OnHeroPicked(eng::Component& row);
    // Slots 2 to 5 take the picked hero.
    void setspr2(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal);
    void setspr3(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal);
    void setspr4(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal);
    void setspr5(int32_t nHeroType, const std::string& armytype, const std::string& unit, int32_t Grade,
                 int32_t Traning, int64_t nUnique, int32_t loyal);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

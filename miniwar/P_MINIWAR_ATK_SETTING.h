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

// The board war's attack setting. For now its panel and the heroes the hero roster's pick puts
// into its nine slots; the slots' pictures and totals, the auto-fill and the attack come with the
// screen.
class P_MINIWAR_ATK_SETTING : public eng::Behaviour {
  public:
    static inline P_MINIWAR_ATK_SETTING* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;       // object "P_MINIWAR_ATK_SETTING"; open at local x 0
    bool bolauto = false;                  // the auto-fill is under way: the pick refuses quietly
    int32_t maxhero = 0;                   // the slots the lord may fill
    std::array<int64_t, 9> nHeroUnique{};  // the slots' heroes, -1 the lord, 0 empty
    int32_t nOnBtn = 0;                    // 0 to 8: the slot being filled

    // Builds the screen under parent, parked.
    static P_MINIWAR_ATK_SETTING* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // The hero roster's pick while this screen is shown (HeroItem::kPickers), handed the row; during
    // the setting's own auto-fill a refused hero is passed over quietly.
    void OnHeroPicked(eng::Component& row);
    // The picked hero into slot nOnBtn.
    void SetHero(int32_t nHeroType, const std::string& sprarmyname, const std::string& armynum,
                 int32_t nLoyalty, int32_t nMorale, int32_t nTraing, int64_t nUnique);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

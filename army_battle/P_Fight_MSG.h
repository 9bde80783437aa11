#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui

// The duel challenge pop-up. For now its instance, panel and the two fields a challenge from the
// connected-lords list writes: the header and the opponent. The game types, the stake and the
// challenge itself come with the duel screens.
class P_Fight_MSG : public eng::Behaviour {
  public:
    static inline P_Fight_MSG* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;    // object "P_FIGHT_MSG"
    eng::ui::Label* lb_User = nullptr;  // the header
    int32_t nUserUnique = 0;            // the lord challenged

    // Builds the pop-up under parent, parked.
    static P_Fight_MSG* Create(eng::GameObject* parent);

    // OnOff true: brought on top of the pop-up stack; false: taken off it. bQuestion (challenger)
    // and nType (1 plunder, 0 friendly) set the dialog up once the duel screens exist.
    void EnablePOP(bool OnOff, bool bQuestion, int32_t nType);
    // A challenge from the connected lords' list (MainGameUIManager::kScreens), handed the lord's row.
    void ChallengeLord(eng::Component& row);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

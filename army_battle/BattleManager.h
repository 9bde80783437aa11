#pragma once

#include <cstdint>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
class Monster;

// The field hunt around the town. For now its instance, the lord's fighter and the mana figures
// that the town and the lord skills read; monsters, fights and results come with the field battle.
class BattleManager : public eng::Behaviour {
  public:
    static inline BattleManager* g_Instance = nullptr;

    Monster* Monster_User = nullptr;  // the lord's fighter, object "군주"
    float nMaxMp = 0;
    float nNowMp = 0;
    float nUpMP = 0;
    int32_t nPowerUpCri = 0;
    int32_t nSkill4DefensUp = 0;

    // Builds the field under parent with the lord's fighter on it.
    static BattleManager* Create(eng::GameObject* parent);

    // Adds nMp to the lord's mana (negative to spend), no more than the maximum and with no floor,
    // and shows it in the town's mana label and on the lord's mana bar.
    void SetMp(float nMp);

    void Awake() override;
    void OnDestroy() override;
};

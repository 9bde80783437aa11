#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}

// The rewarded video, through the platform's advert service. For now the loading that the town
// starts; the advert buttons and their reward come with them.
class Test : public eng::Behaviour {
  public:
    static inline Test* Instance = nullptr;

    // From the deployment settings' advert_ids.
    std::string appId;
    std::string unitId;
    bool isTest = false;  // "rewarded_test_mode" set to "1"
    std::string deviceId;

    // Builds the component under parent, its ids from the settings.
    static Test* Create(eng::GameObject* parent);

    // Loads a rewarded video with unitId; in test mode without a test device, with the test unit id.
    void LoadAd();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

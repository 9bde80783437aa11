#pragma once

#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}

// The rewarded video, through the platform's advert service, and the reward it grants: the duel
// chests' extra key or a refresh of the piece merchant, whichever is on screen. The service's
// events are hooked once per run, by the first Test that starts; they reach the Test of the
// scene at hand through Instance.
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

    // Initialises the advert service with appId (every login screen).
    void ResetAd();
    // Loads a rewarded video with unitId; in test mode on the simulator and deviceId, or without a
    // test device with the test unit id.
    void LoadAd();
    // The advert buttons: shows a loaded video, whose rewarded event grants the reward; with none
    // loaded grants it at once (the server is not told) and loads one.
    void OnBtnViewAdClicked();

    // The reward for the pop-up on screen: the duel chests' extra key, else the piece merchant's
    // refresh paid by an advert, else nothing.
    static void GrantReward();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

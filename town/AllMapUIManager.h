#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
}  // namespace eng::ui

// The world map ("AllMap"): the 42 towns on a map that drags sideways under drifting clouds. A lord
// who still lacks a name, stats or a castle is created here and chooses the first castle after a
// short guide; an established lord looks at castles and goes back to the town.
class AllMapUIManager : public eng::Behaviour {
  public:
    static inline AllMapUIManager* g_Instance = nullptr;

    static constexpr size_t kMaxClouds = 8;
    static constexpr float kOpenADDelay = 3;
    static constexpr float kCloudEntryX = 1650;
    static constexpr float kCloudExitX = -450;
    // What each press of the guide's OK shows, by the pages read before it; the next press hides it.
    static constexpr std::array<const char*, 4> kGuidePages = {
        "민심은 성에 살고 있는 백성들의 민심입니다. 민심이 낮으면 백성들의 폭동이 일어나 자원과 병력에 "
        "피해를 입을 수 있습니다.",
        "무장 수는 현재 성에 정착하고 있는 다른 유저의 수를 의미합니다. 무장의 수가 많으면 인구수나 민심에 "
        "변동이 많아질 수 있습니다.",
        "성을 한 번 선택하고 나서 다른 성으로 이동 할 수는 있지만 많은 시간을 필요로 하니 신중히 선택하시기 "
        "바랍니다.",
        "이제 마음에 드는 성을 선택하십시오.",
    };

    eng::ui::Label* lb_Title = nullptr;
    eng::GameObject* obj_Cloud = nullptr;  // the cloud template, inactive
    eng::GameObject* obj_Cloud_Parent = nullptr;
    std::vector<eng::Ref<eng::GameObject>> lCloud;
    int32_t nID = 0;
    bool bStart = true;
    int32_t nStartCloud = 0;
    eng::ui::Label* lb_StartMent = nullptr;
    eng::GameObject* obj_Start = nullptr;
    eng::ui::Button* btn_BackMap = nullptr;
    eng::GameObject* obj_Guide = nullptr;
    eng::ui::Label* lb_Msg_Guide = nullptr;
    int32_t nGuide = 0;
    eng::GameObject* obj_Map = nullptr;  // the dragged map with the towns, clouds and bubble

    // Builds the world map under the scene's UI root.
    static AllMapUIManager* Create(eng::GameObject* root);

    void OnGuideOK();
    void OnBackMap();
    void OpenAD();
    void ClearCloud();
    // A cloud that left the map takes itself off the list.
    void RemoveCloud(int32_t id);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void MakeCloud();
};

// One cloud drifting left across the world map.
class AllMapCloud : public eng::Cloneable<AllMapCloud, eng::Behaviour> {
  public:
    int32_t nID = 0;
    eng::ui::Sprite* spr_Cloud = nullptr;
    float fSpeed = 1;  // local x units per frame

    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;
};

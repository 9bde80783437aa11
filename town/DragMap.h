#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Behaviour.h"
#include "engine/object/Vec.h"

namespace eng {
class GameObject;
}

// Drags a map with the pointer: the world map, the map inside the town's castle map pop-up
// ("P_SELECT_MAP") and the town view, which two fingers also zoom. Positions are taken in world
// units, 640 UI units each. Nothing moves while the scene has something in front of the map.
class DragMap : public eng::Behaviour {
  public:
    // The last one made; in the town, the town view.
    static inline DragMap* g_Instance = nullptr;

    static constexpr float kUnitsPerWorld = 640;
    static constexpr float kBottomBar = 310;  // screen pixels from the bottom where the town does not drag
    static constexpr float kMapMinX = -1.77f;
    // How far the town view moves from its centre at zoom 1, world units: sideways either way,
    // down (the view's content moves down, showing more of its top) and up.
    static constexpr float kTownReachX = 0.84f;
    static constexpr float kTownReachDown = 0.68f;
    static constexpr float kTownReachUp = 0.58f;
    static constexpr float kScaleStep = 0.1f;
    static constexpr float kMinScale = 1;
    static constexpr float kMaxScale = 2;
    static constexpr const char* kSelectMapName = "P_SELECT_MAP";
    // The pop-ups in front of the town view, whatever feature they belong to: each joins with its
    // panel where its screens are built, and the town view does not drag while any is shown.
    static constexpr std::string_view kBlockers = "DragMap.Blockers";

    float dist = 0;           // the object's own world z when it starts
    eng::Vec3 MouseStart{};   // where the pointer was last frame, world units
    float initTouchDist = 0;  // distance of two fingers at the last pinch frame, pixels
    float fDragTime = 0;      // seconds since MouseStart was taken

    // Gives obj its drag.
    static DragMap* Attach(eng::GameObject* obj);

    // The pointer's world point: its UI position over 640.
    static eng::Vec3 PointerWorld();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetAnchor(const eng::Vec3& p);
    // Sideways: the world map's limits, no vertical move; else the town view's limits.
    void Drag(bool sideways);
    // One zoom step of the town view; false when it is at its limit and the frame ends here.
    bool Pinch();
    bool IsTownView() const;

    int64_t anchorFrame_ = -1;  // the frame MouseStart was taken in; -1: none since the release
    int64_t pinchFrame_ = -1;   // the last frame initTouchDist was taken in
};

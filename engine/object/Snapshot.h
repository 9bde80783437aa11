#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Vec.h"
#include "engine/time/Scheduler.h"

namespace eng {

class GameObject;

// The live world taken as it stands, to be put back as often as needed: for many short trials on
// one set-up that is dear to build (a fuzz target's inputs on a whole scene). Taken: every object
// with its place in the tree, its fields and its active flag; every component, copied whole through
// its class's own copy (GameObject::AddComponent knows it) with its enabled flag; the timed calls and
// routines; the groups; the frame clock. Put back: objects and components made since are destroyed,
// each one of then gets its copy assigned and its place, fields and flags back, and the timed calls
// and routines begun since are dropped. What is destroyed is freed before Restore returns.
//
// What is not in it is the caller's: state outside the world (a class's static fields, the random
// source, files) and the components whose class cannot be copied (Uncopied).
class WorldSnapshot {
  public:
    WorldSnapshot();
    ~WorldSnapshot();
    WorldSnapshot(const WorldSnapshot&) = delete;
    WorldSnapshot& operator=(const WorldSnapshot&) = delete;

    // False, with the reason, when the world cannot be put back as it was: an object or component of
    // then has been destroyed, or a routine of then has ended or run. The world is then partly put
    // back and only good for building afresh.
    bool Restore(std::string* why = nullptr);

    // The components of then whose class has no copy, "object/path: index" each.
    const std::vector<std::string>& Uncopied() const { return uncopied_; }
    size_t objectCount() const { return objects_.size(); }

  private:
    struct ComponentState {
        Component* live;
        std::shared_ptr<detail::LifeToken> life;
        const detail::ComponentOps* ops;
        std::unique_ptr<Component> copy;
        bool behaviour;
        bool enabled;
    };
    struct ObjectState {
        GameObject* live;
        std::shared_ptr<detail::LifeToken> life;
        GameObject* parent;
        std::vector<GameObject*> children;
        std::string name;
        std::string tag;
        Vec3 localPosition;
        Vec3 localEulerAngles;
        Vec3 localScale;
        bool activeSelf;
        bool persistent;
        std::vector<ComponentState> components;
    };
    struct GroupState {
        std::string name;
        std::vector<Ref<GameObject>> members;
    };
    struct TimeState {
        float deltaTime, unscaledDeltaTime, smoothDeltaTime, time, unscaledTime, realtimeSinceStartup,
            timeScale;
        double timeAsDouble, unscaledTimeAsDouble;
        int64_t frameCount;
    };

    void Take(GameObject* obj, GameObject* parent);
    bool Fail(std::string* why, std::string reason) const;

    std::vector<ObjectState> objects_;  // parents before their children
    std::unordered_set<const GameObject*> knownObjects_;
    std::vector<GameObject*> roots_;
    std::vector<GroupState> groups_;
    Scheduler::Saved scheduler_;
    TimeState time_{};
    std::vector<std::string> uncopied_;
};

}  // namespace eng

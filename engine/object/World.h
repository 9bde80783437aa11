#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Scheduler.h"

namespace eng {

// The live scene graph and the per-frame registries behind GameObject and Behaviour. Internal to
// the engine: game code goes through GameObject, Behaviour and Application.
class World {
  public:
    static World& Get();

    void OnAttached(GameObject* owner, Component* c);
    void AddRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Detach(GameObject* obj);  // from its parent or the roots

    void Kill(GameObject* obj);  // dead at once, freed at frame end
    void Kill(Component* c);
    // Kill once `seconds` of game time have passed; an earlier due time already asked stays.
    void KillLater(GameObject* obj, float seconds);
    void RunTimedKills();
    void DeliverActivation(GameObject* obj, bool active);
    void DeliverEnable(Behaviour* b, bool on);

    void RunStarts();
    void RunUpdates();
    void RunGUI();
    void FreeDead();
    void DestroyNonPersistent();
    void Clear();  // every object, persistent ones too, freed now

    template <class F>
    void ForEachLiveBehaviour(F&& f) {
        for (size_t i = 0; i < behaviours_.size(); ++i)
            if (Behaviour* b = behaviours_[i].b; b && b->IsAlive()) f(*b);
    }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    Scheduler& scheduler() { return scheduler_; }

    // Behind eng::Group: members in joining order, destroyed ones read as null until the next join
    // of that group drops them.
    struct GroupSlot {
        std::string name;
        std::vector<Ref<GameObject>> members;
    };
    std::vector<GroupSlot>& groups() { return groups_; }

  private:
    void Unregister(Behaviour* b);
    void KillTree(GameObject* obj);

    std::vector<std::unique_ptr<GameObject>> roots_;
    struct Slot {
        uint64_t order;
        Behaviour* b;  // null once it died
    };
    std::vector<Slot> behaviours_;  // creation order
    std::vector<Behaviour*> pendingStart_;
    std::vector<GameObject*> deadObjects_;
    struct TimedKill {
        double due;
        Ref<GameObject> obj;
    };
    std::vector<TimedKill> timedKills_;
    std::vector<Component*> deadComponents_;
    size_t deadBehaviours_ = 0;
    uint64_t nextOrder_ = 1;
    Scheduler scheduler_;
    std::vector<GroupSlot> groups_;
};

}  // namespace eng

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/MethodTable.h"
#include "engine/time/Routine.h"

namespace eng {

class Collider;

// A component with the engine's lifecycle and work bound by name. Subclasses list their callable
// methods once in Methods():
//
//   const eng::MethodTable& cPopMsg::Methods() const {
//       static const auto table = eng::MethodTable::Of<cPopMsg>({{"OnExit", &cPopMsg::OnExit}},
//                                                               &Behaviour::Methods());
//       return table;
//   }
class Behaviour : public Component {
  public:
    using KindSelf = Behaviour;
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    // Fields of the subclass only: where a behaviour is in its life stays as it is.
    Behaviour& operator=(const Behaviour& o) {
        Component::operator=(o);
        return *this;
    }
    ~Behaviour() override;

    virtual const MethodTable& Methods() const;
    bool IsKindOf(const void* key) const override {
        return key == &KindKey<Behaviour>::key || Component::IsKindOf(key);
    }

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // By-name work. Unknown names do nothing and return false.
    bool CallByName(std::string_view name);
    bool CallByName(std::string_view name, const std::string& arg);
    // Only a method that takes a component is called with one.
    bool CallByName(std::string_view name, Component& arg);
    bool HasMethod(std::string_view name) const { return Methods().Find(name) != nullptr; }
    bool Invoke(std::string_view name, float delay);
    bool InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Routines: started by value (runs at once to its first wait) or by name from the table.
    // Returns an id for StopRoutine, 0 when nothing was started.
    uint64_t StartRoutine(Routine routine, std::string_view name = {});
    uint64_t StartRoutine(std::string_view name);
    void StopRoutine(std::string_view name);
    void StopRoutine(uint64_t id);
    void StopAllRoutines();
    bool IsRunning(std::string_view name) const;

  private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable still owed
    uint64_t order_ = 0;          // creation order, for Update
    size_t pendingSlot_ = 0;      // its place in the world's list of those still to start
};

}  // namespace eng

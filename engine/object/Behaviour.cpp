/*
 * Gives behaviours their enabled switch and their work by name. A name is looked up in the table
 * from Methods(); direct calls run from the entry found, while delayed calls and routines are
 * handed to the world's scheduler with this behaviour as their owner. Starting work requires a
 * live component, and routines also need an object active in the hierarchy.
 */
#include "engine/object/Behaviour.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace eng {

Behaviour::~Behaviour() = default;

const MethodTable& Behaviour::Methods() const {
    static const MethodTable empty;
    return empty;
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before delivery, so a handler that reads enabled() sees the new value. A dead
    // component only has its flag changed.
    enabled_ = on;
    if (IsAlive()) World::Get().DeliverEnable(this, on);
}

bool Behaviour::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

// The first form present wins: plain, then text with an empty string, then routine. A routine that
// cannot start, for instance on an inactive object, gives false, as does an entry that only takes
// a component.
bool Behaviour::CallByName(std::string_view name) {
    if (!IsAlive()) return false;
    const MethodTable::Entry* e = Methods().Find(name);
    if (!e) return false;
    if (e->plain) {
        e->plain(*this);
        return true;
    }
    if (e->withText) {
        e->withText(*this, std::string());
        return true;
    }
    if (e->routine) return StartRoutine(name) != 0;
    return false;
}

bool Behaviour::CallByName(std::string_view name, const std::string& arg) {
    if (!IsAlive()) return false;
    const MethodTable::Entry* e = Methods().Find(name);
    if (!e) return false;
    if (e->withText) {
        e->withText(*this, arg);
        return true;
    }
    // The method takes no text, so the argument is dropped and the call goes on as one without it.
    return CallByName(name);
}

bool Behaviour::CallByName(std::string_view name, Component& arg) {
    if (!IsAlive()) return false;
    const MethodTable::Entry* e = Methods().Find(name);
    if (!e || !e->withObject) return false;
    e->withObject(*this, arg);
    return true;
}

// Accepts plain methods only, so a name that CallByName can run as a text method or routine may
// still be refused here.
bool Behaviour::Invoke(std::string_view name, float delay) {
    const MethodTable::Entry* e = Methods().Find(name);
    if (!e || !e->plain || !IsAlive()) return false;
    World::Get().scheduler().AddInvoke(this, e, delay, -1.0f);
    return true;
}

bool Behaviour::InvokeRepeating(std::string_view name, float delay, float rate) {
    const MethodTable::Entry* e = Methods().Find(name);
    if (!e || !e->plain || !IsAlive()) return false;
    // A negative rate such as -0.5 is passed as 0, because Invoke uses a negative value for a call
    // that does not repeat.
    World::Get().scheduler().AddInvoke(this, e, delay, rate < 0 ? 0 : rate);
    return true;
}

void Behaviour::CancelInvoke() {
    World::Get().scheduler().CancelInvokes(this, {});
}

void Behaviour::CancelInvoke(std::string_view name) {
    // An empty name is what the overload without arguments passes to mean every invoke, so it is
    // ignored here rather than cancelling them all.
    if (!name.empty()) World::Get().scheduler().CancelInvokes(this, name);
}

bool Behaviour::IsInvoking() const {
    return World::Get().scheduler().HasInvoke(this, {});
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return !name.empty() && World::Get().scheduler().HasInvoke(this, name);
}

uint64_t Behaviour::StartRoutine(Routine routine, std::string_view name) {
    // A routine can only run on an active object.
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) return 0;
    return World::Get().scheduler().Start(this, std::move(routine), name);
}

uint64_t Behaviour::StartRoutine(std::string_view name) {
    const MethodTable::Entry* e = Methods().Find(name);
    if (!e || !e->routine) return 0;
    // Tested before the entry's function is called, so no routine is created for an object that
    // cannot run it.
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) return 0;
    return World::Get().scheduler().Start(this, e->routine(*this), e->name);
}

void Behaviour::StopRoutine(std::string_view name) {
    // As with CancelInvoke, an empty name would reach the scheduler as the request StopAllRoutines
    // makes.
    if (!name.empty()) World::Get().scheduler().Stop(this, name);
}

void Behaviour::StopRoutine(uint64_t id) {
    World::Get().scheduler().Stop(id);
}

void Behaviour::StopAllRoutines() {
    World::Get().scheduler().Stop(this, {});
}

bool Behaviour::IsRunning(std::string_view name) const {
    return World::Get().scheduler().IsRunning(this, name);
}

}  // namespace eng

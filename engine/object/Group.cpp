/*
 * Keeps the named member lists, which live in the World as slots searched by name. Slots are
 * addressed by index and fetched anew on each call, so a walk in ForEach stays valid when a called
 * method creates another group and the slot vector moves. Dead members read as null through their
 * Ref and are swept out when an object joins or leaves that group.
 */
#include "engine/object/Group.h"

#include <algorithm>

#include "engine/object/World.h"

namespace eng {

namespace {

std::vector<World::GroupSlot>& Slots() {
    return World::Get().groups();
}

}  // namespace

size_t Group::Find(std::string_view group) {
    const auto& slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == group) return i;
    return kNone;
}

size_t Group::Count(size_t slot) {
    return Slots()[slot].members.size();
}

GameObject* Group::Member(size_t slot, size_t i) {
    const auto& members = Slots()[slot].members;
    // A walk fixes its count at the start, so a member leaving meanwhile can put i past the end;
    // null makes the walk skip it.
    return i < members.size() ? members[i].get() : nullptr;
}

void Group::Add(GameObject* obj, std::string_view group) {
    if (!obj || !obj->alive()) return;
    size_t slot = Find(group);
    if (slot == kNone) {
        Slots().push_back(World::GroupSlot{std::string(group), {}});
        slot = Slots().size() - 1;
    }
    // Bound only after the push_back above, which may relocate the slots.
    auto& members = Slots()[slot].members;
    std::erase_if(members, [](const Ref<GameObject>& m) { return !m; });
    if (std::any_of(members.begin(), members.end(),
                    [obj](const Ref<GameObject>& m) { return m.get() == obj; }))
        return;
    members.emplace_back(obj);
}

void Group::Remove(GameObject* obj, std::string_view group) {
    const size_t slot = Find(group);
    if (slot == kNone || !obj) return;
    std::erase_if(Slots()[slot].members, [obj](const Ref<GameObject>& m) { return !m || m.get() == obj; });
}

// Goes through First, so a destroyed object no longer counts as a member.
bool Group::Contains(const GameObject* obj, std::string_view group) {
    return obj && First(group, [obj](const GameObject& m) { return &m == obj; }) != nullptr;
}

bool Group::SendMessage(std::string_view group, std::string_view method) {
    bool any = false;
    // The call comes before || so that later members are still reached after one has answered.
    ForEach(group, [&](GameObject& obj) { any = obj.SendMessage(method) || any; });
    return any;
}

bool Group::SendMessage(std::string_view group, std::string_view method, const std::string& arg) {
    bool any = false;
    ForEach(group, [&](GameObject& obj) { any = obj.SendMessage(method, arg) || any; });
    return any;
}

bool Group::SendMessage(std::string_view group, std::string_view method, Component& arg) {
    bool any = false;
    ForEach(group, [&](GameObject& obj) { any = obj.SendMessage(method, arg) || any; });
    return any;
}

}  // namespace eng

#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Routine.h"

namespace eng {

class Behaviour;
class Component;

// The methods a class offers to be called by name: button clicks, message-box callbacks, timed
// calls, tween ends, routines started by name and platform callbacks all look names up here.
// A table lists its class's own methods and chains to its base class's table.
class MethodTable {
  public:
    struct Entry {
        std::string_view name;
        std::function<void(Behaviour&)> plain;
        std::function<void(Behaviour&, const std::string&)> withText;
        std::function<Routine(Behaviour&)> routine;
        // Handed another component: what an earlier screen passes to the later one it reaches
        // through a group (the roster hands the picked row).
        std::function<void(Behaviour&, Component&)> withObject;
    };

    template <class T>
    struct Row {
        Entry entry;
        Row(std::string_view name, void (T::*m)()) {
            entry.name = name;
            entry.plain = [m](Behaviour& b) { (static_cast<T&>(b).*m)(); };
        }
        Row(std::string_view name, void (T::*m)(const std::string&)) {
            entry.name = name;
            entry.withText = [m](Behaviour& b, const std::string& s) { (static_cast<T&>(b).*m)(s); };
        }
        Row(std::string_view name, void (T::*m)(Component&)) {
            entry.name = name;
            entry.withObject = [m](Behaviour& b, Component& c) { (static_cast<T&>(b).*m)(c); };
        }
        Row(std::string_view name, Routine (T::*m)()) {
            entry.name = name;
            entry.routine = [m](Behaviour& b) { return (static_cast<T&>(b).*m)(); };
        }
    };

    MethodTable() = default;

    template <class T>
    static MethodTable Of(std::initializer_list<Row<T>> rows, const MethodTable* base = nullptr) {
        MethodTable t;
        t.base_ = base;
        t.entries_.reserve(rows.size());
        for (const auto& r : rows)
            t.entries_.push_back(r.entry);
        return t;
    }

    const Entry* Find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->base_)
            for (const Entry& e : t->entries_)
                if (e.name == name) return &e;
        return nullptr;
    }

  private:
    std::vector<Entry> entries_;
    const MethodTable* base_ = nullptr;
};

}  // namespace eng

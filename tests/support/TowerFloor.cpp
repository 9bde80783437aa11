#include "support/TowerFloor.h"

#include <sstream>

#include "core/SOUND01.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"
#include "town/LordState.h"

namespace testsupport {

// ---- The stand-in unit ----

void LaneUnit::SetMonster(int32_t lvl) {
    level = lvl;
    HP = 1000.0f * static_cast<float>(lvl);
}

void LaneUnit::fight(float colatk) {
    ++hits;
    taken += colatk;
    NowHP -= colatk;
}

void LaneUnit::outskill() {
    ++outskills;
    NowHP -= HP * 0.5f;
}

void LaneUnit::OnTriggerEnter(eng::Collider* other) {
    if (other->gameObject()->tag == "monster") engaged = true;
}

// ---- The floor ----

void TowerFloor::SetUp() {
    TownScene::SetUp();
    if (HasFatalFailure()) return;
    OpenTown();
    if (HasFatalFailure()) return;
    director = P_CLOUDTOWER_MAINGAME::g_Instance;
    door = cloddoor::g_instance;
    reward = P_CLOUDTOWER_REWARD::g_Instance;
    setup = P_CLOUDTOWER_SETTING::g_Instance;
    ASSERT_TRUE(director && door && reward && setup && LordState::g_Instance);
    if (!SOUND01::Instance) eng::GameObject::Create("SOUND01")->AddComponent<SOUND01>();
}

void TowerFloor::Enter(const Entry& e) {
    ASSERT_TRUE(StartTowerFloor(e));
}

void TowerFloor::Frames(int n) {
    for (int i = 0; i < n; ++i)
        eng::Application::RunFrame(step);
}

void TowerFloor::RunFor(float seconds) {
    const double until = eng::Time::timeAsDouble + seconds - step * 0.5;
    while (eng::Time::timeAsDouble < until)
        eng::Application::RunFrame(step);
}

bool TowerFloor::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    const double until = eng::Time::timeAsDouble + maxSeconds;
    while (!pred()) {
        if (eng::Time::timeAsDouble >= until) return false;
        eng::Application::RunFrame(step);
    }
    return true;
}

void TowerFloor::UseLaneUnit(int32_t kind) {
    const eng::ui::WidgetBuilder b;
    eng::ui::Sprite* figure =
        b.Sprite(director->templates, "laneunit" + std::to_string(kind), {},
                 std::string(P_CLOUDTOWER_MAINGAME::kKinds[kind].word) + "_걷기1", {120, 160});
    eng::GameObject* obj = figure->gameObject();
    TowerLane::AddBox(*obj, "unit", {110, 160}, TowerLane::kUnit, TowerLane::kUnitMeets);
    obj->AddComponent<LaneUnit>();
    director->unit[static_cast<size_t>(kind)] = obj;
}

eng::GameObject* TowerFloor::PlaceFigure(float fieldX, int32_t kind, int32_t level, float skill) {
    if (kind < 1 || kind > 7) return nullptr;
    if (!director->unit[static_cast<size_t>(kind)]) UseLaneUnit(kind);
    const size_t before = director->Unitlist.size();
    director->AddUnit(kind, level, skill);
    if (director->Unitlist.size() == before) return nullptr;
    eng::GameObject* obj = director->Unitlist.back().get();
    obj->localPosition.x = fieldX - director->father->localPosition.x;
    return obj;
}

LaneUnit* TowerFloor::PlaceUnit(float fieldX, int32_t kind) {
    eng::GameObject* obj = PlaceFigure(fieldX, kind);
    return obj ? obj->GetComponent<LaneUnit>() : nullptr;
}

clodmonster* TowerFloor::PlaceMonster(int32_t level, float fieldX) {
    const size_t before = door->Monsterlist.size();
    door->AddUnit(level);
    if (door->Monsterlist.size() == before) return nullptr;
    eng::GameObject* obj = door->Monsterlist.back().get();
    obj->localPosition.x = fieldX - door->father->localPosition.x;
    return obj->GetComponent<clodmonster>();
}

void TowerFloor::PlaceLord(float fieldX) {
    director->objuser->gameObject()->localPosition.x = fieldX + director->grid->localPosition.x;
}

std::vector<std::vector<std::string>> TowerFloor::Results() {
    std::vector<std::vector<std::string>> results;
    for (const Sent& s : SentSinceLastCall()) {
        if (s.code != "1355001") continue;
        std::vector<std::string> fields;
        std::stringstream in(s.body);
        for (std::string f; std::getline(in, f, '|');)
            fields.push_back(f);
        results.push_back(fields);
    }
    return results;
}

}  // namespace testsupport

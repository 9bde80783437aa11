/*
 * Gives tests a tower floor they can start, populate and step through. SetUp opens the town and
 * fetches the tower's objects, Enter starts a floor, and the Place methods put units, monsters and
 * the lord at field positions. Time then moves only through Frames, RunFor and RunUntil, and
 * Results reads back what the client reported.
 */
#include "support/TowerFloor.h"

#include <sstream>

#include "core/SOUND01.h"
#include "engine/app/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/P_CLOUDTOWER_REWARD.h"
#include "tower_raid/P_CLOUDTOWER_SETTING.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"
#include "town/LordState.h"

namespace testsupport {

// ---- The floor ----

void TowerFloor::SetUp() {
    TownScene::SetUp();
    // An ASSERT that fails inside a called function leaves only that function, so SetUp has to ask
    // before it goes on.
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

// The limit is game time, not frames or wall time as in TestClient::RunUntil. pred is tested
// before the first frame and once more after the last.
bool TowerFloor::RunUntil(const std::function<bool()>& pred, float maxSeconds) {
    const double until = eng::Time::timeAsDouble + maxSeconds;
    while (!pred()) {
        if (eng::Time::timeAsDouble >= until) return false;
        eng::Application::RunFrame(step);
    }
    return true;
}

eng::GameObject* TowerFloor::PlaceFigure(float fieldX, int32_t kind, int32_t level, float skill) {
    if (kind < 1 || kind > 7) return nullptr;
    const size_t before = director->Unitlist.size();
    director->AddUnit(kind, level, skill);
    // AddUnit's success is read from the list's growth; without this check, back() could be a unit
    // placed earlier.
    if (director->Unitlist.size() == before) return nullptr;
    eng::GameObject* obj = director->Unitlist.back().get();
    // The position is relative to father: field x 100 with father at 30 becomes 70.
    obj->localPosition.x = fieldX - director->father->localPosition.x;
    return obj;
}

clodmonster* TowerFloor::PlaceMonster(int32_t level, float fieldX) {
    const size_t before = door->Monsterlist.size();
    door->AddUnit(level);
    if (door->Monsterlist.size() == before) return nullptr;
    eng::GameObject* obj = door->Monsterlist.back().get();
    // Monsters hang under the gate's own father, so that offset is used and not the director's.
    obj->localPosition.x = fieldX - door->father->localPosition.x;
    return obj->GetComponent<clodmonster>();
}

void TowerFloor::PlaceLord(float fieldX) {
    // Here the offset is added: field x 100 with the grid at -40 puts the lord at 60.
    director->objuser->gameObject()->localPosition.x = fieldX + director->grid->localPosition.x;
}

std::vector<std::vector<std::string>> TowerFloor::Results() {
    std::vector<std::vector<std::string>> results;
    for (const Sent& s : SentSinceLastCall()) {
        if (s.code != "1355001") continue;
        std::vector<std::string> fields;
        std::stringstream in(s.body);
        // A bar at the end adds no empty field: "1001|1|3|20|" gives four.
        for (std::string f; std::getline(in, f, '|');)
            fields.push_back(f);
        results.push_back(fields);
    }
    return results;
}

}  // namespace testsupport

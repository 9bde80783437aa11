/*
 * Holds what the unit kinds share outside their templates: the level figures and frame names, the
 * building of a figure, and the access to the gate, its monsters and the battle director. The
 * frame and contact steps in TowerUnitSteps call these helpers, which read the gate's monster list
 * and HP and the director's unit list afresh on each call. Where the gate or the director does not
 * exist, they fall back to a neutral answer or do nothing.
 */
#include "tower_raid/TowerUnit.h"

#include <algorithm>

#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/time/Random.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/TowerWitness.h"
#include "tower_raid/cloddoor.h"
#include "tower_raid/clodmonster.h"

//                                     HP by level                       ATK by level          Dfens by level
const std::array<TowerUnit::Stats, 7> TowerUnit::kStats = {{
    {kSword, {630, 908, 844, 1064, 1636}, {30, 45, 68, 102, 204}, {0, 0, 0, 0, 0}, 1.5f, 1, 0.1f, true, 0},
    {kSpear, {630, 908, 844, 1064, 1536}, {38, 56, 84, 126, 252}, {0, 60, 0, 0, 0}, 1.5f, 1, 0.1f, false, 0},
    {kArcher, {300, 354, 436, 562, 798}, {41, 62, 92, 137, 273}, {0, 0, 0, 0, 0}, 1.7f, 8, 0.01f, false, 10},
    {kHorse, {750, 840, 1002, 1270, 1744}, {38, 42, 50, 65, 96}, {0, 0, 0, 0, 0}, 1.7f, 2, 0.1f, false, 0},
    {kGun, {300, 354, 436, 562, 798}, {45, 68, 102, 152, 303}, {0, 0, 0, 0, 0}, 2.1f, 8, 0.01f, false, 20},
    {kCannon, {250, 302, 380, 498, 716}, {35, 39, 46, 60, 90}, {0, 0, 0, 0, 0}, 3.5f, 2, 0.01f, false, 0},
    {kShield, {1495, 1655, 1971, 2515, 3676}, {10, 11, 12, 13, 15}, {0, 0, 0, 0, 0}, 2.0f, 1, 0.1f, false, 0},
}};

const TowerUnit::Stats& TowerUnit::StatsOf(int32_t kind) {
    // The row is found by position, kind minus one, so kStats must stay in kind order. A kind out
    // of range takes the nearest row: 0 reads the sword's, 9 the shield's.
    return kStats[static_cast<size_t>(std::clamp(kind, kSword, kShield) - kSword)];
}

const TowerUnit::Frames& TowerUnit::FramesOf(int32_t kind) {
    // Built on the first call and kept, so the returned references stay valid. Slot 0 is never
    // filled: kind 0 or below gets empty names, unlike StatsOf, which gives the sword.
    static const std::array<Frames, 8> frames = [] {
        std::array<Frames, 8> all;
        for (size_t k = 1; k < all.size(); ++k) {
            const std::string word = P_CLOUDTOWER_MAINGAME::kKinds[k].word;
            all[k] = {word + "_걷기1", word + "_걷기2", word + "_공격1",  word + "_공격2",
                      word + "_필살1", word + "_필살2", word + "_쓰러짐", word + "_대기1"};
        }
        return all;
    }();
    return frames[static_cast<size_t>(std::clamp(kind, 0, 7))];
}

TowerUnit::Figure TowerUnit::BuildFigure(eng::GameObject* parent, int32_t kind) {
    const eng::ui::WidgetBuilder b;
    Figure f{};
    f.body = b.Sprite(parent, "unit" + std::to_string(kind), {}, FramesOf(kind).walk1, {150, 150}, 50);
    f.root = f.body->gameObject();
    // Background and gauge share place and size; the gauge's higher depth keeps it in front.
    f.background = b.Sprite(f.root, "hpbg", {0, 92, 0}, kGaugeUnhurt, {100, 12}, 2);
    f.gauge = b.Gauge(f.root, "spr_hpgage", {0, 92, 0}, kGaugeUnhurt, {100, 12}, 3);
    f.state = b.Label(f.root, "lb_State", {0, 112, 0}, {120, 24}, "", {.fontSize = 16});
    // The flashes stand at x -20, 0 and 20 and use pictures 1 to 3. They start hidden; Flash shows
    // one of them at random and hides all three after half a second.
    for (size_t i = 0; i < f.effects.size(); ++i) {
        f.effects[i] =
            b.Sprite(f.root, "effectobj" + std::to_string(i), {-20.0f + 20.0f * static_cast<float>(i), 10, 0},
                     "타격" + std::to_string(i + 1), {100, 100}, 60)
                ->gameObject();
        f.effects[i]->SetActive(false);
    }
    return f;
}

// Null covers no gate, an index past the list, a dead object and one without the component. A
// listed monster can therefore still read as null, and loops up to MonsterCount must test each
// result.
clodmonster* TowerUnit::Monster(size_t i) {
    const cloddoor* door = cloddoor::g_instance;
    if (!door || i >= door->Monsterlist.size()) return nullptr;
    const eng::GameObject* m = door->Monsterlist[i].get();
    return m && m->alive() ? m->GetComponent<clodmonster>() : nullptr;
}

size_t TowerUnit::MonsterCount() {
    const cloddoor* door = cloddoor::g_instance;
    return door ? door->Monsterlist.size() : 0;
}

float TowerUnit::GateHP() {
    const cloddoor* door = cloddoor::g_instance;
    // Fallen and Settle take 0 or less as a fallen gate, so a missing one must answer above 0 or
    // units would keep dropping their hold on it.
    return door ? door->HP : 1;
}

bool TowerUnit::BattleClosed() {
    const P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    // An exact comparison: the panel counts as closed only when it stands precisely at kClosedX.
    // Without a director the battle counts as open, so units are not destroyed.
    return director && director->p_Pop->gameObject()->localPosition.x == PopupManager::kClosedX;
}

void TowerUnit::Play(SOUNDIDX01 idx) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(0, idx, 0, false, 0);
}

void TowerUnit::PlayStrike() {
    static constexpr SOUNDIDX01 kStrikes[] = {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2,
                                              SOUNDIDX01::USER_ATTACK3};
    Play(kStrikes[eng::Random::Range(0, 3)]);
}

float TowerUnit::RecoverAmount() {
    const P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    return director ? static_cast<float>(director->recoverint) : 0;
}

void TowerUnit::Break(eng::GameObject& thrown) {
    // Whatever is not tagged "dropice" breaks as a stone; Catch keeps knives away from here.
    const bool ice = thrown.tag == "dropice";
    if (auto* fall = thrown.GetComponent<eng::Body>()) fall->Stop();
    if (auto* picture = thrown.GetComponent<eng::ui::Sprite>())
        picture->spriteName = ice ? "빙부서짐1" : "돌부서짐1";
    // The prefix changes along with the picture, so that the animation goes on with the breaking
    // frames instead of returning to the falling ones.
    if (auto* frames = thrown.GetComponent<eng::ui::SpriteAnimation>())
        frames->namePrefix = ice ? "빙부서짐" : "돌부서짐";
}

void TowerUnit::ClearDead() {
    if (P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance) director->clearun();
}

bool TowerUnit::Strike(bool atGate, float amount) {
    // Reported before a target is looked for, so a blow that finds nothing still counts as an act.
    Acted();
    if (atGate) {
        cloddoor* door = cloddoor::g_instance;
        // The gate's HP is lowered directly and may pass below 0, which is why its readers test
        // for 0 or less. Monsters are hit through their own fight instead.
        if (door) door->HP -= amount;
        return door != nullptr;
    }
    // Only the front entry is tried: if it cannot be read, the blow is lost and does not pass to
    // the next monster.
    clodmonster* m = Monster();
    if (m) m->fight(amount);
    return m != nullptr;
}

void TowerUnit::Shoot(const eng::GameObject* shot, eng::GameObject* muzzle) const {
    if (!shot || !muzzle) return;
    Acted();
    eng::GameObject* copy = eng::GameObject::Instantiate(shot, muzzle);
    if (!copy) return;
    copy->localScale = {1, 1, 1};
    // The copy is the muzzle's child and also takes the muzzle's local position, so the offset
    // counts twice: with an unscaled, unturned muzzle at x 50, the shot starts at 100 in the
    // muzzle's parent's frame.
    copy->localPosition = muzzle->localPosition;
    // Switched on last, when scale and position are already set.
    copy->SetActive(true);
}

void TowerUnit::LeaveList() {
    P_CLOUDTOWER_MAINGAME* director = P_CLOUDTOWER_MAINGAME::g_Instance;
    if (!director) return;
    const eng::GameObject* self = gameObject();
    // Matches by object, so a unit no longer listed changes nothing. The list shrinks in place,
    // and a hit can lead here through Dies: a loop over Unitlist that deals hits must allow for
    // entries vanishing under it.
    std::erase_if(director->Unitlist, [self](const eng::Ref<eng::GameObject>& u) { return u.get() == self; });
}

void TowerUnit::Acted() const {
    TowerWitness::Act(*gameObject(), NowHP);
}

/*
 * Runs an enemy figure from template to fall. CreateTemplate builds one hidden figure, OnCloned
 * points a copy's members at its own parts, and SetMonster must load a level's numbers before the
 * first Update, which takes NowHP of 0 for fallen. From then on Update drives a pose machine on
 * anistate: the trigger callbacks record contact with the lord or a unit and pick an attack state,
 * AttackPose times the blow, and Attack hands the damage to the director, the front unit or a
 * thrown copy. Damage comes back through fight and hitspear. Gate and director are shared state,
 * reached through their global instances and tested for null before use.
 */
#include "tower_raid/clodmonster.h"

#include <cmath>

#include "core/SOUND01.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/P_CLOUDTOWER_MAINGAME.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/TowerUnit.h"
#include "tower_raid/TowerWitness.h"
#include "tower_raid/UserSenser.h"
#include "tower_raid/cloddoor.h"
#include "town/LordState.h"

namespace {

constexpr const char* kBarUnhurt = "띠붕";
constexpr const char* kBarHurt = "몬스터_체력게이지";
constexpr float kDeathDelay = 1.5f;
// Lives in seconds of a thrown copy, counted from the throw whether or not it has hit anything.
constexpr float kStoneLife = 2;
constexpr float kKnifeLife = 2.5f;
// Start height of falling stones and ice, measured from the thrower, because the copies are made
// as its children.
constexpr float kThrowY = 531;
constexpr float kUseratkMp = 10;

// Attack indexes this with Range(0, 3), so the number of entries and that bound must change
// together.
const SOUNDIDX01 kHitSounds[] = {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2, SOUNDIDX01::USER_ATTACK3};

P_CLOUDTOWER_MAINGAME* Director() {
    return P_CLOUDTOWER_MAINGAME::g_Instance;
}

cloddoor* Door() {
    return cloddoor::g_instance;
}

// The director's front unit (the one nearest the gate), or null.
eng::GameObject* FrontUnit(const P_CLOUDTOWER_MAINGAME& director) {
    // Null has two meanings here: no units at all, or a front entry that holds no object. Callers
    // that must tell them apart test Unitlist.empty() first.
    return director.Unitlist.empty() ? nullptr : director.Unitlist.front().get();
}

}  // namespace

// Rows are found by level, not by index, since levels 13 to 19 do not exist. Levels 12 and 22
// share one strmain, so a test with Is() matches both. The ATK of level 1 is replaced in
// SetMonster, and the negative Speed of level 21 belongs with the half turn given to it there.
const std::array<clodmonster::Kind, 22> clodmonster::kKinds = {{
    {1, "산적", "Atlas/Battle", 130, 1, 1.7f, 600, 0, false},
    {2, "무도가", "Atlas/Battle2", 140, 2, 1.0f, 420, 0, false},
    {3, "차력사", "Atlas/Battle2", 110, 1, 4.0f, 500, 0, false},
    {4, "패잔병", "Atlas/Battle2", 120, 1, 2.5f, 900, 0, false},
    {5, "탈영병", "Atlas/Battle2", 130, 2, 2.0f, 550, 0, false},
    {6, "사무라이", "Atlas/Battle", 130, 2, 1.0f, 440, 30, false},
    {7, "사무라이창", "Atlas/Battle", 400, 1, 3.0f, 400, 0, false},
    {8, "도적", "Atlas/Battle", 120, 2, 0.7f, 300, 0, false},
    {9, "좀비병", "Atlas/Battle3", 130, 2, 1.5f, 600, 0, false},
    {10, "돌도술사", "Atlas/MainGame", 110, 1, 2.5f, 300, 0, false},
    {11, "백호", "Atlas/Battle", 100, 1, 1.5f, 200, 0, false},
    {12, "손오공", "Atlas/Battle3", 170, 1, 1.0f, 2100, 10, true},
    {20, "무투거인", "Atlas/MainGame", 750, 1, 2.0f, 5800, 20, true},
    {21, "군주", "Atlas/Battle", 300, -1, 2.0f, 4000, 20, true},
    {22, "손오공", "Atlas/Battle3", 350, 1, 2.0f, 4200, 20, true},
    {23, "산적두목", "Atlas/MainGame", 400, 1, 2.0f, 4400, 20, true},
    {24, "술꾼", "Atlas/Battle3", 450, 1, 2.0f, 4600, 20, true},
    {25, "백호왕", "Atlas/MainGame", 200, 1, 2.0f, 4800, 20, true},
    {26, "여도적", "Atlas/Battle3", 300, 1, 1.5f, 3000, 20, true},
    {27, "탈영장군", "Atlas/Battle2", 600, 1, 2.0f, 5200, 20, true},
    {28, "사무라이보스", "Atlas/MainGame", 650, 1, 2.0f, 5400, 20, true},
    {29, "빙도술사", "Atlas/MainGame", 700, 1, 2.0f, 5600, 20, true},
}};

const clodmonster::Kind* clodmonster::KindOf(int32_t level) {
    for (const Kind& k : kKinds)
        if (k.level == level) return &k;
    // A level without a row, such as 15, gives null; SetMonster then leaves the stats as they
    // were.
    return nullptr;
}

clodmonster* clodmonster::CreateTemplate(eng::GameObject* parent) {
    const eng::ui::WidgetBuilder b;
    eng::ui::Sprite* figure = b.Sprite(parent, "objmonster", {}, "산적_걷기1", {160, 160}, 100);
    eng::GameObject* obj = figure->gameObject();
    TowerLane::AddBox(*obj, "monster", {110, 160}, TowerLane::kMonster, TowerLane::kMonsterMeets);
    auto* self = obj->AddComponent<clodmonster>();
    // The members set from here on point at the template's own children; one that is added here
    // needs a line in OnCloned too.
    self->mainspr = figure;
    // Every hit counts while this is set; only the samurai boss takes it away, in turns.
    self->bolmiss = true;
    self->objShadow = b.Sprite(obj, "objShadow", {0, -70, 0}, "그림자", {120, 30}, 1)->gameObject();
    self->hpbg = b.Sprite(obj, "hpbg", {0, 96, 0}, kBarUnhurt, {110, 14}, 2);
    self->spr_hpgage = b.Gauge(obj, "spr_hpgage", {0, 96, 0}, kBarUnhurt, {110, 14}, 3);
    self->ston = b.Sprite(obj, "ston", {0, 70, 0}, "기절", {80, 40}, 4)->gameObject();
    self->ston->SetActive(false);
    self->objskill = b.Sprite(obj, "objskill", {}, "사무라이스킬", {220, 220}, 5)->gameObject();
    self->objskill->SetActive(false);
    // Places the three hit flashes at x -20, 0 and 20, with pictures numbered from 1: index 0 gets
    // 타격1 at -20, index 2 gets 타격3 at 20.
    for (size_t i = 0; i < self->effectobj.size(); ++i) {
        self->effectobj[i] =
            b.Sprite(obj, "effectobj" + std::to_string(i), {-20.0f + 20.0f * static_cast<float>(i), 10, 0},
                     "타격" + std::to_string(i + 1), {100, 100}, 6)
                ->gameObject();
        self->effectobj[i]->SetActive(false);
    }
    // The stone falls from above onto the units and breaks where it lands.
    eng::ui::Sprite* stone = b.Sprite(obj, "dropdown", {}, "돌떨어짐", {80, 80}, 7);
    self->dropdown = stone->gameObject();
    TowerLane::AddBox(*self->dropdown, "dropston", {80, 80}, TowerLane::kThrown, TowerLane::kThrownMeets);
    // This body keeps its default settings, so gravity brings the stone down; the knife's body
    // below has gravity switched off.
    self->dropdown->AddComponent<eng::Body>();
    auto* stoneFrames = self->dropdown->AddComponent<eng::ui::SpriteAnimation>();
    stoneFrames->namePrefix = "돌떨어짐";
    self->dropdown->SetActive(false);
    // The knife flies left from the bandit's hand.
    eng::ui::Sprite* knife = b.Sprite(obj, "knifeobj", {}, "던지는칼", {60, 24}, 7);
    self->knifeobj = knife->gameObject();
    TowerLane::AddBox(*self->knifeobj, "emyknife", {60, 24}, TowerLane::kThrown, TowerLane::kThrownMeets);
    auto* knifeFlight = self->knifeobj->AddComponent<eng::Body>();
    // The flight is set once, on the template. Throw gives a copy no speed, so knives depend on
    // taking this velocity over from the original.
    knifeFlight->velocity = {-1.2f * TowerLane::kLocalPerSceneUnit, 0, 0};
    knifeFlight->gravityScale = 0;
    self->knifeobj->SetActive(false);
    return self;
}

const eng::MethodTable& clodmonster::Methods() const {
    // StartRoutine looks routines up by these strings, so a name here must match the one used in
    // SetMonster or fight. The base class's table is chained in behind it.
    static const auto table = eng::MethodTable::Of<clodmonster>(
        {
            {"offef", &clodmonster::offef},
            {"bossheal", &clodmonster::bossheal},
            {"tigeradd", &clodmonster::tigeradd},
            {"samuraiskill", &clodmonster::samuraiskill},
            {"GIantskill", &clodmonster::GIantskill},
        },
        &Behaviour::Methods());
    return table;
}

void clodmonster::OnCloned(const eng::CloneMap& map) {
    // After cloning, the pointers still lead to the template's parts. Without this mapping a copy
    // would move the template's bars, flashes and figure instead of its own.
    mainspr = eng::ui::MapComponent(map, mainspr);
    spr_hpgage = eng::ui::MapComponent(map, spr_hpgage);
    hpbg = eng::ui::MapComponent(map, hpbg);
    ston = map.Map(ston);
    dropdown = map.Map(dropdown);
    knifeobj = map.Map(knifeobj);
    objShadow = map.Map(objShadow);
    objskill = map.Map(objskill);
    for (eng::GameObject*& e : effectobj)
        e = map.Map(e);
}

// ---- Set-up ----

void clodmonster::SetMonster(int32_t level) {
    if (const Kind* kind = KindOf(level)) {
        if (mainspr) mainspr->atlas = kind->atlas;
        strmain = kind->strmain;
        ATK = kind->ATK;
        Speed = kind->Speed;
        ATKsp = kind->ATKsp;
        HP = kind->HP;
        Cri = kind->Cri;
        if (kind->boss) bolboss = true;
    }
    cloddoor* door = Door();
    P_CLOUDTOWER_MAINGAME* director = Director();
    switch (level) {
        case 1:
            // upboss is read only at set-up: level 1 monsters made while the level 23 boss stands
            // get 180, and those already in the lane keep 130.
            ATK = door && door->upboss ? 180 : 130;
            break;
        case 20:
            StartRoutine("GIantskill");
            break;
        case 21:
            // The lord's own figure turned into a black shadow, facing the other way; it walks left as
            // every monster does, its speed turned with it.
            if (mainspr) {
                mainspr->color = {0, 0, 0, 1};
                mainspr->flip = eng::ui::Sprite::Flip::Horizontally;
            }
            gameObject()->localEulerAngles.y = 180;
            break;
        case 23:
            // Lowered again in Update once this boss has no HP left.
            if (door) door->upboss = true;
            break;
        case 24:
            StartRoutine("bossheal");
            break;
        case 25:
            if (objShadow) {
                objShadow->localPosition = {7, -52.9f, objShadow->localPosition.z};
                objShadow->localScale = {1.4f, 1.4f, 1.4f};
            }
            StartRoutine("tigeradd");
            break;
        case 27:
            if (director) director->outcaptimskill();
            break;
        case 28:
            StartRoutine("samuraiskill");
            break;
        case 29:
            // Matched by icemagic(false) in Update when this boss's HP runs out.
            if (director) director->icemagic(true);
            break;
        default:
            break;
    }
    // Comes after the table lookup so that the figure starts with full HP. The routines started
    // above do not read NowHP before their first wait has passed.
    NowHP = HP;
}

void clodmonster::Start() {
    // Figures standing lower get a larger depth and so cover those behind them: y 100 gives 100, y
    // -50 gives 250. It is worked out once, from the position held when Start runs.
    if (mainspr) mainspr->depth = 200 - static_cast<int>(gameObject()->localPosition.y);
    SetBars(kBarUnhurt);
}

// ---- The frame ----

void clodmonster::Update() {
    P_CLOUDTOWER_MAINGAME* director = Director();
    cloddoor* door = Door();
    eng::GameObject& self = *gameObject();
    // bossheal can lift NowHP above HP; the surplus is cut here on the next frame.
    if (NowHP > HP) NowHP = HP;
    // Set again each frame on purpose: the bandit throws from a distance with nothing touching
    // her, so AttackPose keeps sending her back to walking, and this restores the attack before
    // the switch below.
    if (Is("여도적") && Alive() && self.localPosition.x <= kBanditStopX) {
        Speed = 0;
        anistate = 2;
    }
    // A boss past the line stays and reports the lord's defeat on each frame it is there. Other
    // monsters are removed, and the return keeps the rest of the frame from running on them.
    if (self.localPosition.x <= kOutX) {
        if (bolboss) {
            if (director) director->userdeath();
        } else {
            eng::GameObject::Destroy(&self);
            return;
        }
    }
    // A killed monkey splits no more.
    if (bolskil && Alive() && Is("손오공") && NowHP < HP / 100 * 70) {
        // Splits once, below 70 percent: with HP 4200 the limit is 2940. The clones come out 50
        // and 100 to the right, on the gate's side. bolskil is cleared even when there is no gate,
        // so the chance is used up either way.
        if (door) {
            TowerWitness::Act(self, NowHP);
            door->ADDfakeBoss(12, self.localPosition.x + 50);
            door->ADDfakeBoss(12, self.localPosition.x + 100);
        }
        bolskil = false;
    }
    // This line and the next repeat on every frame between the kill and the removal of the body,
    // so both effects must bear being applied many times.
    if (Is("빙도술사") && NowHP <= 0 && director) director->icemagic(false);
    if (Is("산적두목") && NowHP <= 0 && door) door->upboss = false;
    if (director) {
        // Contact with units is dropped here and not in OnTriggerExit, which ignores everything
        // but the lord. It ends when the list is empty or the front unit is out of combat. A front
        // entry without an object is left to the director to clear.
        if (director->Unitlist.empty()) {
            bolunit = false;
        } else if (eng::GameObject* front = FrontUnit(*director)) {
            if (const TowerUnit* u = P_CLOUDTOWER_MAINGAME::UnitOf(front); u && !u->InCombat())
                bolunit = false;
        } else {
            director->clearuns();
        }
    }
    // Once the gate has fallen its monsters go at once, without the delay of a normal death. The
    // return also skips the bossdie check at the end, so a boss removed this way does not count as
    // killed there.
    if (door && door->death) {
        Pose("_쓰러짐");
        eng::GameObject::Destroy(&self);
        return;
    }
    // One clock serves all poses. The trigger callbacks change anistate without resetting it, so
    // an attack may begin partway through its cycle.
    anittime += eng::Time::deltaTime;
    switch (anistate) {
        case 0:
            if (ston) ston->SetActive(false);
            // Left is negative x, hence the minus: Speed 2 passes -0.2 times the frame time, while
            // the turned level 21 with Speed -1 passes +0.1.
            TowerLane::Walk(self, -static_cast<float>(Speed) * 0.1f * eng::Time::deltaTime);
            // Frees OnTriggerStay to choose an attack again, so a walker that is still touching
            // something goes back to striking.
            bolani = false;
            if (anittime < 0.5f) {
                Pose("_걷기1");
            } else if (anittime < 1) {
                Pose("_걷기2");
            } else {
                anittime = 0;
            }
            break;
        case 1:
            AttackPose("_공격1", "_공격2");
            break;
        case 2:
            // These two have their second attack turned into the first; the pose itself starts on
            // the next frame.
            if (Is("돌도술사") || Is("빙도술사"))
                anistate = 1;
            else
                AttackPose("_2공격1", "_2공격2");
            break;
        case 3:
            Pose("_쓰러짐");
            break;
        case 4:
            if (anittime < 0.5f) {
                if (ston) ston->SetActive(true);
                Pose("_맞기");
            } else if (anittime < 1) {
                Pose("_맞기");
            } else {
                // The stun ends in the attack state; if neither the lord nor a unit is in contact,
                // AttackPose turns that into walking.
                anittime = 0;
                anistate = 1;
                if (ston) ston->SetActive(false);
            }
            break;
        default:
            break;
    }
    // Placed after the switch so that no state chosen by a pose or a contact can outlast the loss
    // of all HP. The fallen pose shows from the next frame.
    if (NowHP <= 0) {
        anistate = 3;
        if (bolboss && door) door->bossdie = true;
    }
}

void clodmonster::AttackPose(std::string_view windUp, std::string_view blow) {
    if (!boluser && !bolunit) anistate = 0;  // the rest of the pose still runs this frame
    // One cycle lasts ATKsp seconds. The first 0.5 s wind up and re-arm fightOK; after that Attack
    // is called on every frame, but the flag lets only the first call strike. Level 8, with ATKsp
    // 0.7, shows its blow for 0.2 s. ATKsp must stay above 0.5, or the blow would never come.
    const float t = anittime;
    if (Is("사무라이보스")) {
        if (t < 0.5f) {
            if (ston) ston->SetActive(false);
            fightOK = true;
            Pose(windUp);
        } else if (t < 0.7f) {
            Pose(blow);
            Attack();
        } else if (t < ATKsp) {
            // The samurai boss holds the blow for just 0.2 s and stands idle for the rest of his
            // cycle, from 0.7 to 2 s.
            Pose("_대기1");
        } else {
            anittime = 0;
            bolani = false;
        }
        return;
    }
    if (t < 0.5f) {
        if (ston) ston->SetActive(false);
        fightOK = true;
        Pose(Is("백호") ? std::string_view("_대기1") : windUp);
    } else if (t < ATKsp) {
        Pose(blow);
        Attack();
    } else {
        anittime = 0;
        // The cycle is over, so the next OnTriggerStay may draw a new attack.
        bolani = false;
    }
}

void clodmonster::Pose(std::string_view suffix) {
    // Names are kind plus suffix: 산적 with _걷기1 gives 산적_걷기1. The atlas set in SetMonster has to
    // hold the pictures for that kind.
    if (!mainspr) return;
    // Assigned in place, so a frame reuses the name's storage.
    mainspr->spriteName.assign(strmain).append(suffix);
}

// ---- Attacks ----

void clodmonster::Attack() {
    const int32_t r = eng::Random::Range(0, 100);
    if (!fightOK) return;
    // Cleared before any branch, so throwers too are held to one throw per cycle.
    fightOK = false;
    eng::GameObject& self = *gameObject();
    TowerWitness::Act(self, NowHP);
    if (Is("돌도술사")) {
        // Throwers deal no damage here. The copy carries its own box and tag, and the harm is left
        // to whatever it meets. It starts 50 to 300 to the left of the thrower, on the side it
        // walks towards.
        Throw(dropdown, &self, {static_cast<float>(eng::Random::Range(-300, -50)), kThrowY, 0}, 1,
              kStoneLife);
        return;
    }
    if (Is("여도적")) {
        Throw(knifeobj, &self, {0.1f, 0.04f, 0}, 1.3f, kKnifeLife);
        return;
    }
    if (Is("빙도술사")) {
        if (eng::GameObject* ice =
                Throw(dropdown, &self, {static_cast<float>(eng::Random::Range(-300, -50)), kThrowY, 0}, 1,
                      kStoneLife)) {
            // Only the copy is turned into ice; the template stays a stone. The separate tag lets
            // a receiver tell the two apart.
            ice->tag = "dropice";
            if (auto* picture = ice->GetComponent<eng::ui::Sprite>()) picture->spriteName = "빙무더기";
            if (auto* frames = ice->GetComponent<eng::ui::SpriteAnimation>()) frames->namePrefix = "빙무더기";
        }
        return;
    }
    if (SOUND01* sound = SOUND01::Instance) sound->play(kHitSounds[eng::Random::Range(0, 3)], 0, false);
    // A draw at or below Cri doubles the blow. A draw of 0 passes even with Cri 0, so a level 1
    // monster with ATK 130 can deal 260.
    const float damage = static_cast<float>(r <= Cri ? 2 * ATK : ATK);
    P_CLOUDTOWER_MAINGAME* director = Director();
    if (!director) return;
    // The lord comes first: while he is in contact, a unit touching the same monster takes nothing
    // from this blow.
    if (boluser) {
        director->fight(damage);
        return;
    }
    if (!bolunit || director->Unitlist.empty()) return;
    // The blow lands on the director's front unit, whichever unit was touched. If that entry
    // yields no unit, the director is told to clear it instead.
    if (TowerUnit* u = P_CLOUDTOWER_MAINGAME::UnitOf(FrontUnit(*director)))
        u->fight(damage);
    else
        director->clearun();
}

eng::GameObject* clodmonster::Throw(eng::GameObject* original, eng::GameObject* parent, eng::Vec3 pos,
                                    float scale, float life) {
    if (!original) return nullptr;
    eng::GameObject* copy = eng::GameObject::Instantiate(original, parent);
    if (!copy) return nullptr;
    // Size and place are set before the copy is switched on, so it does not appear or collide at
    // the template's position. The caller may get null when there is nothing to copy.
    copy->localScale = {scale, scale, scale};
    copy->localPosition = pos;
    copy->SetActive(true);
    eng::GameObject::Destroy(copy, life);
    return copy;
}

// ---- Hits ----

void clodmonster::SetBars(const char* sprite) {
    // Start sets the unhurt pictures and the first counted fight swaps them; nothing in this class
    // swaps them back.
    if (spr_hpgage) spr_hpgage->spriteName = sprite;
    if (hpbg) hpbg->spriteName = sprite;
}

void clodmonster::FillBar() {
    // The clamp is needed at both ends: a last hit can push NowHP below 0, and a heal can lift it
    // above HP until the next Update.
    if (spr_hpgage) spr_hpgage->fillAmount = std::clamp(LordState::Fill(NowHP, HP), 0.0f, 1.0f);
}

void clodmonster::Killed() {
    // With the new tag, code that looks for "monster" no longer matches the body, which stays for
    // the delay to show its fall. A further hit on the body leads here again.
    gameObject()->tag = "dead";
    anistate = 3;
    eng::GameObject::Destroy(gameObject(), kDeathDelay);
}

void clodmonster::fight(float colatk) {
    // Started before the bolmiss test, so a hit that does not count still flashes.
    StartRoutine("offef");
    if (!bolmiss) return;
    SetBars(kBarHurt);
    if (NowHP > 0) {
        NowHP -= colatk;
        FillBar();
    }
    if (NowHP <= 0) Killed();
}

void clodmonster::hitspear(int32_t atk) {
    // Spears hurt only a monster that is attacking or stunned; one that walks or has fallen is
    // passed over. Unlike fight, this path shows no flash, keeps the bar pictures and does not
    // look at bolmiss.
    if (anistate != 1 && anistate != 2 && anistate != 4) return;
    if (NowHP > 0) {
        NowHP -= static_cast<float>(atk);
        FillBar();
    }
    if (NowHP <= 0) Killed();
}

// ---- Contacts ----

void clodmonster::OnTriggerEnter(eng::Collider* other) {
    eng::GameObject* touching = other->gameObject();
    const std::string_view tag = touching->tag;
    // A stunned monster takes no new contact or attack state from an entry, yet the damage further
    // down still reaches it.
    if (anistate != 4) {
        const int32_t r = eng::Random::Range(0, 2);
        if (tag == "user" && Alive()) {
            boluser = true;
            anistate = r == 1 ? 2 : 1;
        } else if (tag == "unit") {
            bolunit = true;
            if (Alive()) anistate = r == 1 ? 2 : 1;
        }
    }
    P_CLOUDTOWER_MAINGAME* director = Director();
    if (!director) return;
    // The tag names the source of the hit and the director holds its current strength, so upgrades
    // there take effect on the next contact.
    if (tag == "boom") fight(director->canonoATK);
    if (tag == "sword") fight(director->sworddmg);
    if (tag == "useratk") {
        // The lord's strike is used up; the MP comes with every strike, counted or not.
        touching->SetActive(false);
        fight(director->userATK);
        if (director->nowmp < director->maxmp) {
            // Capped at the maximum: 95 of 100 becomes 100, not 105.
            director->nowmp = std::min(director->nowmp + kUseratkMp, director->maxmp);
            director->ShowMP();
        }
    }
}

void clodmonster::OnTriggerStay(eng::Collider* other) {
    const int32_t r = eng::Random::Range(0, 2);
    const std::string_view tag = other->gameObject()->tag;
    if (tag == "user") boluser = true;
    if (tag == "unit") bolunit = true;
    // bolani limits this to one draw per attack cycle. Without it the state would be drawn afresh
    // on each call and flicker between the two attacks.
    if (Alive() && !bolani) {
        bolani = true;
        anistate = r == 1 ? 2 : 1;
    }
}

void clodmonster::OnTriggerExit(eng::Collider* other) {
    if (std::string_view(other->gameObject()->tag) != "user") return;
    if (UserSenser* senser = UserSenser::g_Instance) senser->contecem = false;
    boluser = false;
    const P_CLOUDTOWER_MAINGAME* director = Director();
    // Walking resumes at once only if no unit is in contact and none is listed. Otherwise the next
    // AttackPose sends the monster walking when it finds both contact flags clear.
    if (!bolunit && (!director || director->Unitlist.empty())) anistate = 0;
}

// ---- Routines ----

eng::Routine clodmonster::offef() {
    effectobj[static_cast<size_t>(eng::Random::Range(0, 3))]->SetActive(true);
    co_await eng::Seconds(0.5f);
    // All three are hidden because the routine does not remember which one it lit.
    for (eng::GameObject* e : effectobj)
        e->SetActive(false);
}

eng::Routine clodmonster::bossheal() {
    co_await eng::Seconds(30);
    // A drunkard felled before his thirtieth second does not rise again.
    if (!Alive()) co_return;
    // A fifth of the full HP: 920 for the drunkard's 4600.
    NowHP += HP / 100 * 20;
    FillBar();
}

eng::Routine clodmonster::tigeradd() {
    for (;;) {
        co_await eng::Seconds(7);
        // Only a living tiger king calls his tigers.
        if (Alive())
            if (cloddoor* door = Door()) {
                TowerWitness::Act(*gameObject(), NowHP);
                door->AddUnit(11);
            }
    }
}

eng::Routine clodmonster::samuraiskill() {
    for (;;) {
        // Hits count through this first wait and the 2 s of the effect. After that each round
        // ignores fight for 7 s and lets it count again for the 2 s in which the effect shows.
        co_await eng::Seconds(7);
        if (objskill) objskill->SetActive(true);
        bolmiss = true;
        co_await eng::Seconds(2);
        if (objskill) objskill->SetActive(false);
        bolmiss = false;
    }
}

eng::Routine clodmonster::GIantskill() {
    if (P_CLOUDTOWER_MAINGAME* director = Director()) director->bolunit = false;
    co_await eng::Seconds(20);
    // The director is fetched again because it may have gone during the 20 s wait. Its bolunit is
    // a separate flag from the monster's own member of that name.
    if (P_CLOUDTOWER_MAINGAME* director = Director()) director->bolunit = true;
}

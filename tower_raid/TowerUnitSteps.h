#pragma once

// The one pattern the seven unit kinds of the tower follow, written over each kind's own fields: the
// set-up by level, the first active frame, the frame step, the contacts, the hits taken and dealt
// and the flash. TowerMelee and TowerRanged make a kind of it; each kind adds what it does
// differently.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Random.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/TowerLane.h"
#include "tower_raid/TowerUnit.h"
#include "tower_raid/clodmonster.h"
#include "tower_raid/rangersenser.h"
#include "town/LordState.h"

template <class U>
class TowerUnitSteps {
  public:
    static constexpr int32_t kKind = U::kKind;
    static constexpr bool kRanged =
        kKind == TowerUnit::kArcher || kKind == TowerUnit::kGun || kKind == TowerUnit::kCannon;
    // Left of these a unit walks on whatever it meets: the melee kinds leave the start at -297, the
    // ranged ones at -317, with their own box off until then. The shield has no such start.
    static constexpr float kMeleeStart = -297;
    static constexpr float kRangedStart = -317;

    static const TowerUnit::Frames& Frames() { return TowerUnit::FramesOf(kKind); }

    // ---- Set-up ----

    static void SetMonster(U& u, int32_t level) {
        u.ulevel = level;
        ApplyLevel(u, level);
    }

    // A level's figures (levels 1 to 5; any other leaves the template's), the current HP aside.
    static void ApplyLevel(U& u, int32_t level) {
        if (level < 1 || level > 5) return;
        const TowerUnit::Stats& s = TowerUnit::StatsOf(kKind);
        const auto i = static_cast<size_t>(level - 1);
        u.HP = s.HP[i];
        u.ATK = s.ATK[i];
        u.Dfens = s.Dfens[i];
        u.ATKsp = s.ATKsp;
        u.Speed = s.Speed;
        u.Cri = s.Cri;
    }

    static void speeddown(U& u) {
        u.Speed -= u.Speed / 100 * 30;
        u.ATKsp -= u.ATKsp / 100 * 30;
    }

    static void returnspeed(U& u) { ApplyLevel(u, u.ulevel); }

    // The figure's first active frame: full HP, the gauge hidden, lower figures drawn in front.
    static void FirstActive(U& u) {
        u.NowHP = u.HP;
        SetBars(u, TowerUnit::kGaugeUnhurt);
        if (u.mainspr) u.mainspr->depth = 50 - static_cast<int>(u.gameObject()->localPosition.y);
    }

    // ---- The gauge and the frames ----

    static eng::ui::Sprite*& Background(U& u) {
        if constexpr (requires { u.spbg; })
            return u.spbg;
        else
            return u.sprbg;
    }

    // The figure's common parts, for a template, and for its copy its own.
    static void TakeFigure(U& u, const TowerUnit::Figure& f) {
        u.mainspr = f.body;
        u.spr_hpgage = f.gauge;
        Background(u) = f.background;
        u.lb_State = f.state;
        u.effectobj = f.effects;
    }
    static void MapFigure(U& u, const eng::CloneMap& map) {
        u.mainspr = eng::ui::MapComponent(map, u.mainspr);
        u.spr_hpgage = eng::ui::MapComponent(map, u.spr_hpgage);
        Background(u) = eng::ui::MapComponent(map, Background(u));
        u.lb_State = eng::ui::MapComponent(map, u.lb_State);
        for (eng::GameObject*& e : u.effectobj)
            e = map.Map(e);
    }

    static void SetBars(U& u, const char* sprite) {
        if (u.spr_hpgage) u.spr_hpgage->spriteName = sprite;
        if (eng::ui::Sprite* bg = Background(u)) bg->spriteName = sprite;
    }

    static void Fill(U& u) {
        if (u.spr_hpgage) u.spr_hpgage->fillAmount = std::clamp(LordState::Fill(u.NowHP, u.HP), 0.0f, 1.0f);
    }

    static void Show(U& u, const std::string& frame) {
        if (u.mainspr && u.mainspr->spriteName != frame) u.mainspr->spriteName = frame;
    }

    // HP lost at once, past the defence, the shield's guard and the flash: a stone, ice, a ranged
    // unit's knife, the deserter general's blow on a ranged unit.
    static void LoseHP(U& u, float amount) {
        u.NowHP -= amount;
        SetBars(u, TowerUnit::kGaugeHurt);
        Fill(u);
    }

    // The lord's recovery area heals a standing unit only: one fallen stays fallen.
    static void Recover(U& u) {
        if (!(u.NowHP > 0)) return;
        u.NowHP = std::min(u.NowHP + TowerUnit::RecoverAmount(), u.HP);
        Fill(u);
    }

    static eng::Routine Flash(std::array<eng::GameObject*, 3> effects) {
        if (eng::GameObject* e = effects[static_cast<size_t>(eng::Random::Range(0, 3))]) e->SetActive(true);
        co_await eng::Seconds(0.5f);
        for (eng::GameObject* e : effects)
            if (e) e->SetActive(false);
    }

    // ---- The frame ----

    static void MeleeFrame(U& u) {
        if (Fallen(u)) return;
        if constexpr (kKind != TowerUnit::kShield)
            if (u.gameObject()->localPosition.x < kMeleeStart) u.anistate = 0;
        u.anittime += eng::Time::deltaTime;
        switch (u.anistate) {
            case 0:
                Walking(u);
                break;
            case 1:
                // The spear's blow comes from 0.5 s to the end of its cycle, and at least until 0.6 s.
                Cycle(u, Frames().attack1, Frames().attack2,
                      kKind == TowerUnit::kSpear ? std::max(u.ATKsp, 0.6f) : u.ATKsp, [&u] { u.Attack(); });
                break;
            case 2:
                if constexpr (kKind == TowerUnit::kShield)
                    Guard(u);
                else
                    Cycle(u, Frames().skill1, Frames().skill2, u.ATKsp, [&u] { u.Ativskil(); });
                break;
            default:
                break;
        }
        Settle(u);
    }

    static void RangedFrame(U& u) {
        if (Fallen(u)) return;
        // Until it has left the start the unit walks on, its own area off.
        const bool started = u.gameObject()->localPosition.x >= kRangedStart;
        if (!started) u.anistate = 0;
        if (eng::Collider* own = u.OwnBox()) own->SetEnabled(started);
        if constexpr (kKind == TowerUnit::kCannon) u.Aim();
        u.anittime += eng::Time::deltaTime;
        switch (u.anistate) {
            case 0:
                Walking(u);
                if constexpr (kKind == TowerUnit::kCannon) u.ShowBlast("ㅁㄴㅇ");
                break;
            case 1:
                u.Cycle();
                break;
            default:
                break;
        }
        Settle(u);
        if constexpr (kKind == TowerUnit::kCannon) u.ArmBlast(u.Armed());
    }

    // The frame step's first steps: a fallen gate, a closed battle and a fallen unit. True when the
    // step ends there: a unit at 0 HP or below is dead in every step, acts no more and goes 0.5 s
    // later (the director's list upkeep takes it at once while it is listed).
    static bool Fallen(U& u) {
        if (TowerUnit::GateHP() <= 0) {
            u.boldoor = false;
            u.bolmonster = true;
        }
        eng::GameObject* self = u.gameObject();
        if (TowerUnit::BattleClosed()) {
            eng::GameObject::Destroy(self);
            return true;
        }
        if (u.NowHP > 0) return false;
        u.anistate = 3;
        if (u.spr_hpgage) u.spr_hpgage->fillAmount = 0;
        eng::GameObject::Destroy(self, TowerUnit::kFallenSeconds);
        u.StopAllRoutines();
        Show(u, Frames().fallen);
        Disarm(u);
        return true;
    }

    static void Walking(U& u) {
        const TowerUnit::Stats& s = TowerUnit::StatsOf(kKind);
        TowerLane::Walk(*u.gameObject(), (s.walkFixed ? s.walk : s.walk * u.Speed) * eng::Time::deltaTime);
        if (u.anittime < 0.5f)
            Show(u, Frames().walk1);
        else if (u.anittime < 1)
            Show(u, Frames().walk2);
        else
            u.anittime = 0;
    }

    // An attack or skill cycle: the wind-up to 0.5 s, the blow until `end`, then the clock restarts.
    template <class Blow>
    static void Cycle(U& u, const std::string& windUp, const std::string& blowFrame, float end, Blow blow) {
        if (u.anittime < 0.5f) {
            u.fightOK = true;
            Show(u, windUp);
        } else if (u.anittime < end) {
            Show(u, blowFrame);
            blow();
        } else {
            u.anittime = 0;
        }
    }

    // The shield on guard: its skill frames, and no blow.
    static void Guard(U& u) {
        if (u.anittime < 0.5f)
            Show(u, Frames().skill1);
        else if (u.anittime < u.ATKsp)
            Show(u, Frames().skill2);
        else
            u.anittime = 0;
    }

    // The frame step's last steps: back to walking when nothing holds the unit, or when its fight
    // is over (no monster left, or the front one walking on; the gun looks only at the list).
    static void Settle(U& u) {
        if (!u.bolmonster && !u.boldoor) u.anistate = 0;
        if (TowerUnit::MonsterCount() == 0) {
            u.bolmonster = false;
            if (!u.boldoor) u.anistate = 0;
        } else if constexpr (kKind != TowerUnit::kGun) {
            if (const clodmonster* m = TowerUnit::Monster())
                if (m->anistate == 0) u.bolmonster = false;
        }
        if (TowerUnit::GateHP() <= 0) u.boldoor = false;
    }

    // ---- Contacts ----

    static void MeleeEnter(U& u, eng::Collider& other) {
        eng::GameObject& touching = *other.gameObject();
        const std::string_view tag = touching.tag;
        if (tag == "monster") {
            if constexpr (kKind == TowerUnit::kShield) {
                u.bolmonster = true;
                u.anistate = 1;
            } else {
                // A group of skill value s opens a fight with its skill (s + 1) times in 100.
                const int32_t r = eng::Random::Range(0, 100);
                u.bolmonster = true;
                if (!u.boldoor) u.anistate = u.skil >= static_cast<float>(r) ? 2 : 1;
            }
        } else if (tag == "Door") {
            u.boldoor = true;
            u.anistate = 1;
        } else if (tag == "recover") {
            Recover(u);
        } else if (tag == "dropston" || tag == "dropice") {
            Catch(u, touching, TowerUnit::kStoneHit);
        } else if (tag == "emyknife") {
            u.fight(kKind == TowerUnit::kSword ? TowerUnit::kKnifeHitSword : TowerUnit::kKnifeHit);
        }
    }

    static void MeleeStay(U& u, const eng::Collider& other) {
        const std::string_view tag = other.gameObject()->tag;
        if (tag == "monster")
            u.bolmonster = true;
        else if (tag == "Door")
            u.boldoor = true;
    }

    static void RangedEnter(U& u, const eng::Collider& other) {
        const std::string_view tag = other.gameObject()->tag;
        if (tag == "monster") {
            u.anistate = 1;
            u.bolmonster = true;
        } else if (tag == "Door") {
            u.anistate = 1;
            u.boldoor = true;
        } else if (tag == "recover") {
            Recover(u);
        }
    }

    static void RangedStay(U& u, const eng::Collider& other) {
        const std::string_view tag = other.gameObject()->tag;
        if constexpr (kKind == TowerUnit::kCannon) {
            // A cannon at the gate keeps shooting at the gate.
            if (tag == "monster" && !u.boldoor) {
                u.bolmonster = true;
                u.anistate = 1;
            } else if (tag == "Door") {
                u.bolmonster = false;
                u.boldoor = true;
                u.anistate = 1;
            }
        } else if (tag == "monster") {
            u.bolmonster = true;
            u.anistate = 1;
        } else if (tag == "Door") {
            u.boldoor = true;
            u.anistate = 1;
        }
    }

    // A stone, ice or knife caught: the HP lost at once, a stone or ice broken where it is, and the
    // director's list rid of the dead.
    static void Catch(U& u, eng::GameObject& thrown, float amount) {
        LoseHP(u, amount);
        if (thrown.tag != "emyknife") TowerUnit::Break(thrown);
        if (!(u.NowHP > 0)) Disarm(u);
        TowerUnit::ClearDead();
    }

    // ---- Hits taken ----

    static void MeleeFight(U& u, float colatk) {
        u.StartRoutine("offef");
        SetBars(u, TowerUnit::kGaugeHurt);
        if constexpr (kKind == TowerUnit::kShield)
            if (u.bolnomal) return;
        if (u.NowHP > 0) {
            u.NowHP -= colatk - u.Dfens;
            Fill(u);
        }
        if (u.NowHP <= 0) Dies(u);
    }

    // A ranged unit takes hits only once it is engaged; it flashes in any case.
    static void RangedFight(U& u, float colatk) {
        u.StartRoutine("offef");
        SetBars(u, TowerUnit::kGaugeHurt);
        if (!u.InCombat()) return;
        if (u.NowHP > 0) {
            u.NowHP -= colatk - u.Dfens;
            Fill(u);
        }
        if (u.NowHP <= 0) Dies(u);
    }

    static void RangedOutskill(U& u) {
        LoseHP(u, u.HP * 0.5f);
        if (!(u.NowHP > 0)) Disarm(u);
    }

    // Killed by a hit: monsters no longer take it for a unit, it leaves the director's list (itself,
    // wherever it stands in it) and its figure goes 0.5 s later.
    static void Dies(U& u) {
        eng::GameObject& self = *u.gameObject();
        self.tag = "Unitdead";
        if constexpr (kRanged) {
            if (u.Contact()) u.Contact()->tag = "otherunit";
        } else {
            self.tag = "otherunit";
        }
        u.anistate = 3;
        u.LeaveList();
        eng::GameObject::Destroy(&self, TowerUnit::kFallenSeconds);
        if constexpr (kKind == TowerUnit::kArcher) Show(u, Frames().fallen);
        Disarm(u);
    }

    // A fallen archer or cannon takes its own area away; a fallen cannon its blast's too.
    static void Disarm(U& u) {
        if constexpr (kKind == TowerUnit::kArcher || kKind == TowerUnit::kCannon)
            if (eng::Collider* own = u.OwnBox()) own->SetEnabled(false);
        if constexpr (kKind == TowerUnit::kCannon) u.ArmBlast(false);
    }

    // ---- Hits dealt ----

    // The melee blow of a cycle, once: double on a draw at or under Cri.
    static void MeleeAttack(U& u) {
        if (!u.fightOK) return;
        u.fightOK = false;
        TowerUnit::PlayStrike();
        u.Strike(u.boldoor, Blow(u, eng::Random::Range(0, 100)));
    }

    static float Blow(const U& u, int32_t draw) {
        return static_cast<float>(draw <= u.Cri ? 2 * u.ATK : u.ATK);
    }
};

// A melee kind of the tower (sword, spear, horse, shield): the pattern's steps over the kind's own
// fields. The kind derives from it with its fields, its template and its Attack and Ativskil.
template <class U>
class TowerMelee : public eng::Cloneable<U, TowerUnit> {
  public:
    using Steps = TowerUnitSteps<U>;

    // The kind's template under parent (hidden by its parent): its figure with its box, tagged
    // "unit", and the figures of level 1.
    static U* CreateTemplate(eng::GameObject* parent) {
        const TowerUnit::Figure f = TowerUnit::BuildFigure(parent, U::kKind);
        TowerLane::AddBox(*f.root, "unit", {110, 160}, TowerLane::kUnit, TowerLane::kUnitMeets);
        U* u = f.root->template AddComponent<U>();
        Steps::TakeFigure(*u, f);
        u->SetMonster(1);
        return u;
    }

    void SetMonster(int32_t level) override { Steps::SetMonster(Self(), level); }
    void fight(float colatk) override { Steps::MeleeFight(Self(), colatk); }
    // Half the maximum HP, through fight: the flash, the defence, the shield's guard and the death.
    void outskill() override { fight(this->HP * 0.5f); }
    bool InCombat() const override { return static_cast<const U&>(*this).bolmonster; }
    void Attack() { Steps::MeleeAttack(Self()); }
    void speeddown() { Steps::speeddown(Self()); }
    void returnspeed() { Steps::returnspeed(Self()); }
    eng::Routine offef() { return Steps::Flash(Self().effectobj); }

    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<U>({{"offef", &U::offef}}, &eng::Behaviour::Methods());
        return table;
    }
    void Start() override { Steps::FirstActive(Self()); }
    void Update() override { Steps::MeleeFrame(Self()); }
    void OnCloned(const eng::CloneMap& map) override { Steps::MapFigure(Self(), map); }
    void OnTriggerEnter(eng::Collider* other) override { Steps::MeleeEnter(Self(), *other); }
    void OnTriggerStay(eng::Collider* other) override { Steps::MeleeStay(Self(), *other); }

  private:
    U& Self() { return static_cast<U&>(*this); }
};

// A ranged kind of the tower (archer, gun, cannon): the pattern's steps over the kind's own fields,
// with their differences. The kind derives from it with its fields, its template and its attack
// cycle (Cycle); its sensor (rangersenser) takes stones and knives for it and engages it.
template <class U>
class TowerRanged : public eng::Cloneable<U, TowerUnit> {
  public:
    using Steps = TowerUnitSteps<U>;

    // The kind's template under parent (hidden by its parent): its figure with its own area, which
    // reaches `reach` ahead; the contact object, tagged "unit"; the sensor, wider than the contact
    // object, so that a monster engages the unit before it reaches it; the figures of level 1.
    static U* CreateTemplate(eng::GameObject* parent, float reach) {
        constexpr float kBack = 55;  // the own area's reach behind the figure's middle
        constexpr eng::Vec2 kContact{110, 160};
        constexpr eng::Vec2 kSensor{240, 260};
        const TowerUnit::Figure f = TowerUnit::BuildFigure(parent, U::kKind);
        TowerLane::AddBox(*f.root, "", {reach + kBack, kContact.y}, TowerLane::kUnit,
                          TowerLane::kMonster | TowerLane::kGate | TowerLane::kRecover,
                          {(reach - kBack) / 2, 0});
        U* u = f.root->template AddComponent<U>();
        Steps::TakeFigure(*u, f);
        const eng::ui::WidgetBuilder b;
        eng::GameObject* contact = b.Group(f.root, "unitcol");
        TowerLane::AddBox(*contact, "unit", kContact, TowerLane::kUnit, TowerLane::kMonster);
        u->ContactRef() = contact;
        eng::GameObject* sensor = b.Group(f.root, "senser");
        TowerLane::AddBox(*sensor, "", kSensor, TowerLane::kUnit, TowerLane::kMonster | TowerLane::kThrown);
        auto* senser = sensor->template AddComponent<rangersenser>();
        senser->spr = f.root;
        senser->type = U::kKind == TowerUnit::kGun ? 0 : U::kKind == TowerUnit::kCannon ? 1 : 2;
        u->SetMonster(1);
        return u;
    }

    void SetMonster(int32_t level) override { Steps::SetMonster(Self(), level); }
    void fight(float colatk) override { Steps::RangedFight(Self(), colatk); }
    // Half the maximum HP at once: no flash, no defence, engaged or not.
    void outskill() override { Steps::RangedOutskill(Self()); }
    bool InCombat() const override {
        const U& u = static_cast<const U&>(*this);
        if constexpr (requires { u.bofighr; })
            return u.bofighr;
        else
            return u.bolfight;
    }
    void speeddown() { Steps::speeddown(Self()); }
    void returnspeed() { Steps::returnspeed(Self()); }
    eng::Routine offef() { return Steps::Flash(Self().effectobj); }

    // The figure's own area, untagged: how far ahead it reaches is where the unit stops to shoot.
    eng::Collider* OwnBox() const { return this->gameObject()->template GetComponent<eng::Collider>(); }
    // The contact object, tagged "unit": what monsters take for the unit.
    eng::GameObject* Contact() const { return const_cast<TowerRanged&>(*this).ContactRef(); }
    eng::GameObject*& ContactRef() {
        U& u = Self();
        if constexpr (requires { u.unitcol; })
            return u.unitcol;
        else
            return u.uncol;
    }
    // A stone, ice or knife the sensor caught.
    void Caught(eng::GameObject& thrown, float amount) { Steps::Catch(Self(), thrown, amount); }
    void Engage() {
        U& u = Self();
        if constexpr (requires { u.bofighr; })
            u.bofighr = true;
        else
            u.bolfight = true;
    }

    const eng::MethodTable& Methods() const override {
        static const auto table = eng::MethodTable::Of<U>({{"offef", &U::offef}}, &eng::Behaviour::Methods());
        return table;
    }
    void Start() override { Steps::FirstActive(Self()); }
    void Update() override { Steps::RangedFrame(Self()); }
    void OnCloned(const eng::CloneMap& map) override {
        Steps::MapFigure(Self(), map);
        ContactRef() = map.Map(ContactRef());
    }
    void OnTriggerEnter(eng::Collider* other) override { Steps::RangedEnter(Self(), *other); }
    void OnTriggerStay(eng::Collider* other) override { Steps::RangedStay(Self(), *other); }

  private:
    U& Self() { return static_cast<U&>(*this); }
};

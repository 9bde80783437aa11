#include "tower_raid/HaomoonBattle.h"

#include <algorithm>
#include <array>

#include "core/SOUND01.h"
#include "core/cGlobalInfos.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/Haomoonmonster.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/RaidHit.h"
#include "town/LordState.h"

namespace ui = eng::ui;

namespace {

constexpr eng::Vec3 kFigurePlace{-250, -5, 0};
constexpr eng::Vec3 kEvadePlace{-5.6f, -2, 0};
constexpr eng::Vec3 kBlockPlace{15, -2, 0};
constexpr eng::Vec3 kHPPlace{20, 400, 0};
constexpr int kFigureDepth = 105;
constexpr eng::Vec3 kStatePlace{0, 125, 0};  // above the figure
// The flash's frames.
constexpr int kFlashFps = 12;
constexpr const char* kEvadeFrames = "회피표시";
constexpr const char* kEvadeFirst = "회피표시1";
constexpr const char* kBlockFrames = "막기표시";
constexpr const char* kBlockFirst = "막기표시1";

// The windows of a state's cycle by the animation clock: the first includes its end, the others
// exclude both of theirs.
bool InFirst(float t) {
    return t <= 0.3f;
}
bool Within(float t, float from, float to) {
    return t > from && t < to;
}

void SetFill(ui::Sprite* s, float fill) {
    if (s) s->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void Show(eng::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

void Show(ui::Widget* w, bool on) {
    if (w) Show(w->gameObject(), on);
}

void Play(SOUNDIDX01 idx) {
    if (SOUND01* sound = SOUND01::Instance) sound->play(idx, 0, false);
}

P_HAOMOON* Raid() {
    return P_HAOMOON::g_Instance;
}

// The first monster of the raid's list, or null.
Haomoonmonster* FirstMonster() {
    P_HAOMOON* raid = Raid();
    if (!raid || raid->monster.empty()) return nullptr;
    return raid->monster.front().get();
}

int32_t Ready() {
    const P_HAOMOON* raid = Raid();
    return raid ? raid->ready : 0;
}

// The skills' critical roll: 0 to 99 against the critical chance.
bool SkillCritical(float critical) {
    return critical > static_cast<float>(eng::Random::Range(0, 100));
}

ui::SpriteAnimation* Frames(eng::GameObject* obj, const char* prefix) {
    auto* frames = obj->AddComponent<ui::SpriteAnimation>();
    frames->namePrefix = prefix;
    frames->framesPerSecond = kFlashFps;
    frames->SetEnabled(false);
    return frames;
}

}  // namespace

HaomoonBattle* HaomoonBattle::Create(eng::GameObject* parent) {
    const ui::WidgetBuilder b;
    eng::GameObject* obj = b.Group(parent, "HaomoonBattle");
    auto* self = obj->AddComponent<HaomoonBattle>();
    HaomoonBattle& h = *self;
    h.charter = b.Sprite(obj, "charter", kFigurePlace, "군주_대기1", {160, 200}, kFigureDepth);
    h.charter->atlas = "Atlas/Battle";
    eng::GameObject* figure = h.charter->gameObject();
    h.fire = b.Sprite(figure, "fire", {0, 10, 0}, "각성", {200, 230}, kFigureDepth - 1)->gameObject();
    h.effect = b.Sprite(figure, "effect", kEvadePlace, kNoFlash, {120, 120}, kFigureDepth + 1);
    h.evadeFrames = Frames(h.effect->gameObject(), kEvadeFrames);
    h.blockFrames = Frames(h.effect->gameObject(), kBlockFrames);
    h.lb_State = RaidHit::CreateText(obj, kFigurePlace + kStatePlace, 220);

    // The HP bar across the top of the field, with the level beside it.
    eng::GameObject* bar = b.Group(obj, "HPBar", kHPPlace);
    b.Sprite(bar, "spr_LevelBG", {-310, 0, 0}, "레벨배경", {64, 40});
    h.lblevel = b.Label(bar, "lblevel", {-310, 0, 0}, {60, 34}, {}, {.fontSize = 22});
    b.Sprite(bar, "spr_HPBG", {}, "에너지바_배경", {530, 30});
    h.backHp = b.Gauge(bar, "backHp", {}, "에너지바_지난", {520, 24});
    h.hp = b.Gauge(bar, "hp", {}, "에너지바_현재", {520, 24}, ui::WidgetBuilder::kGaugeDepth + 1);
    h.lb_HP = b.Label(bar, "lb_HP", {}, {520, 30}, {}, {.fontSize = 20});

    // As the figure is made: no flash, the level and the maximum as they stand.
    h.effect->spriteName = kNoFlash;
    h.lblevel->text = eng::text::FormatGeneralSingle(h.level);
    h.nmaxhpbar = h.nmaxHP;
    Show(h.fire, false);
    return self;
}

void HaomoonBattle::Awake() {
    g_Instance = this;
}

void HaomoonBattle::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& HaomoonBattle::Methods() const {
    static const auto table = eng::MethodTable::Of<HaomoonBattle>(
        {
            {"OnLordInfo", &HaomoonBattle::OnLordInfo},
            {"reset", &HaomoonBattle::reset},
            {"sts", &HaomoonBattle::sts},
            {"falseff", &HaomoonBattle::falseff},
            {"dead", &HaomoonBattle::dead},
            {"sounds", &HaomoonBattle::sounds},
        },
        &Behaviour::Methods());
    return table;
}

void HaomoonBattle::OnLordInfo() {
    LordState::RaiseFigureAtlas(charter, LordState::Level());
}

// ---- Set-up, heals, awakening ----

void HaomoonBattle::Setuser(float attack, float maxHP, float cri, float DefensPer, float DefensValue,
                            float missPer, float nlevel) {
    nattack = attack;
    nmaxHP = nmaxhpbar = maxHP;
    ncri = cri;
    Defens = DefensPer;
    nDefens = DefensValue;
    miss = missPer;
    level = nlevel;
    // The level shown is the one the raid opens with; the figure was made before any was known.
    if (lblevel) lblevel->text = eng::text::FormatGeneralSingle(level);
    SetFill(hp, 1);
    SetFill(backHp, 1);
    Show(effect, false);
    Show(fire, false);
    DrawHP();
}

void HaomoonBattle::DrawHP() {
    const float fill = nmaxhpbar > 0 ? nmaxHP / nmaxhpbar : 0;
    SetFill(hp, fill);
    // Written over the old text, whose storage then serves every later blow.
    if (lb_HP)
        lb_HP->text.assign(eng::text::FormatN0(nmaxHP)).append(" / ").append(eng::text::FormatN0(nmaxhpbar));
}

void HaomoonBattle::heal(int32_t kind) {
    if (cGlobalInfos::IsDeveloperAccount()) {
        nmaxHP = nmaxhpbar;
    } else if (kind == 0) {
        nmaxHP += 0.2f * nmaxhpbar;
    } else if (kind == 1) {
        nmaxHP += 0.4f * nmaxhpbar;
    } else if (kind == 2) {
        nmaxHP = nmaxhpbar;
    } else {
        return;
    }
    // The trailing bar follows at once: a heal has nothing to trail.
    DrawHP();
    if (hp) SetFill(backHp, hp->fillAmount);
}

void HaomoonBattle::awakeing() {
    lageon = true;
    ncri *= 2;
    Show(fire, true);
}

void HaomoonBattle::OffAwakeing() {
    lage = 0;
    lageon = false;
    Show(fire, false);
}

bool HaomoonBattle::Fallen() const {
    return aniset == kDie || aniset == kResult;
}

// ---- Blows ----

void HaomoonBattle::fight(float natk) {
    // HP at 0 is a fallen lord, who takes no more blows.
    if (nmaxHP <= 0 || Fallen()) return;
    const Haomoonmonster* first = FirstMonster();
    const RaidHit hit = RaidHit::Draw(natk - nDefens, miss, Defens, first ? first->ncri : 0);
    SetLabelState(hit.style, hit.Text());
    if (hit.style == RaidHit::kEvaded || hit.style == RaidHit::kBlocked) {
        Flash(hit.style == RaidHit::kEvaded);
        StartRoutine("falseff");
    }
    if (hit.style == RaidHit::kEvaded) return;
    nmaxHP -= hit.damage;
    DrawHP();
    if (nmaxHP <= 0 && bolfight) Fall();
}

void HaomoonBattle::Flash(bool evaded) {
    if (!effect) return;
    effect->spriteName = evaded ? kEvadeFirst : kBlockFirst;
    effect->gameObject()->localPosition = evaded ? kEvadePlace : kBlockPlace;
    ui::SpriteAnimation* on = evaded ? evadeFrames : blockFrames;
    ui::SpriteAnimation* off = evaded ? blockFrames : evadeFrames;
    if (off) off->SetEnabled(false);
    if (on) {
        on->ResetToBeginning();
        on->SetEnabled(true);
    }
    Show(effect, true);
}

void HaomoonBattle::StopFlash() {
    for (ui::SpriteAnimation* frames : {evadeFrames, blockFrames})
        if (frames) frames->SetEnabled(false);
    if (effect) effect->spriteName = kNoFlash;
}

// The fall: the fight stops, the bonus is asked for (its reply opens the result) and the stage
// clock stands; from the next frame he lies fallen and the monsters go.
void HaomoonBattle::Fall() {
    bolfight = false;
    StopAllRoutines();
    if (P_HAOMOON* raid = Raid()) {
        raid->AskBonus();
        raid->bolfin = false;
        raid->CancelSpawns();
    }
    aniset = kDie;
    StartRoutine("dead");
}

void HaomoonBattle::SetLabelState(int32_t StateType, std::string_view strState) {
    RaidHit::ShowText(lb_State, StateType, strState);
}

// ---- The cycle ----

void HaomoonBattle::reset() {
    if (Ready() > 0) {
        StartRoutine("sounds");
        aniset = eng::Random::Range(0, 2) == 0 ? kAttack2 : kAttack1;
    } else {
        aniset = kStay;
    }
    StopFlash();
}

void HaomoonBattle::sts() {
    if (aniset == kStay || aniset == kAttack1 || aniset == kAttack2) reset();
}

void HaomoonBattle::Pose(const char* sprite) {
    if (charter && charter->spriteName != sprite) charter->spriteName = sprite;
}

void HaomoonBattle::Update() {
    anitime += eng::Time::deltaTime;
    if (backHp && hp && backHp->fillAmount > hp->fillAmount)
        backHp->fillAmount = std::max(hp->fillAmount, backHp->fillAmount - kTrailStep);
    if (lageon) {
        lage += eng::Time::deltaTime;
        if (lage >= kAwakeningSeconds) {
            lage = 0;
            lageon = false;
            ncri *= 0.5f;
            Show(fire, false);
        }
    }
    Cycle();
}

void HaomoonBattle::Cycle() {
    const float t = anitime;
    const int32_t ready = Ready();
    Haomoonmonster* first = FirstMonster();
    if (aniset == kStay) {
        if (InFirst(t)) {
            Pose("군주_대기1");
        } else if (Within(t, 0.5f, 1)) {
            Pose("군주_대기2");
        } else if (t > 1) {
            anitime = 0;
        }
        return;
    }
    if (aniset == kAttack1 || aniset == kAttack2) {
        const bool one = aniset == kAttack1;
        if (one) bolcol = true;
        if (InFirst(t)) {
            Pose(one ? "군주_공격1" : "군주_2공격1");
            if (ready > 0 && first) first->ShowEffect1(false);
        } else if (Within(t, one ? 0.5f : 0.4f, 1)) {
            Pose(one ? "군주_공격2" : "군주_2공격2");
            if (ready > 0 && first) first->ShowEffect1(true);
        } else if (t > 1) {
            anitime = 0;
            if (ready > 0 && first) first->fight(nattack);
            reset();
        }
        return;
    }
    if (aniset == kUltimate) {
        if (InFirst(t)) {
            Pose("군주_필살1");
        } else if (Within(t, 0.4f, 0.9f)) {
            Pose("군주_필살2");
            if (ready > 0 && bolcol) {
                const float value = SkillCritical(ncri) ? 2 * nattack : nattack;
                StartRoutine(cool(value), "cool");
                bolcol = false;
            }
        } else if (Within(t, 0.9f, 1)) {
            Pose("군주_필살3");
        } else if (t > 1.5f) {
            reset();
        }
        return;
    }
    if (aniset == kSplash || aniset == kSmite) {
        const bool splash = aniset == kSplash;
        if (InFirst(t)) {
            Pose(splash ? "군주_발검1" : "군주_강타1");
        } else if (Within(t, 0.4f, 1)) {
            Pose(splash ? "군주_발검2" : "군주_강타2");
        } else if (t > 1) {
            anitime = 0;
            if (ready > 0) {
                const bool critical = SkillCritical(ncri);
                if (splash) {
                    if (P_HAOMOON* raid = Raid()) raid->OnSPlash((critical ? 3 : 1.5f) * nattack);
                } else {
                    StartRoutine(ston((critical ? 4 : 2) * nattack), "ston");
                }
            }
            reset();
        }
        return;
    }
    // Fallen, or after the result: he lies so and the monsters go.
    Pose("군주_쓰러짐");
    anitime = 0;
    if (P_HAOMOON* raid = Raid()) raid->failed();
}

// ---- Routines ----

eng::Routine HaomoonBattle::cool(float nak) {
    if (!FirstMonster()) {
        reset();
        anitime = 0;
        co_return;
    }
    FirstMonster()->ShowEffects(true);
    for (int blow = 0; blow < 3; ++blow) {
        if (blow > 0) co_await eng::Seconds(0.5f);
        if (Haomoonmonster* first = FirstMonster()) first->fight(nak);
    }
    co_await eng::Seconds(0.5f);
    if (Haomoonmonster* first = FirstMonster()) first->ShowEffects(false);
    reset();
    anitime = 0;
}

eng::Routine HaomoonBattle::ston(float nak) {
    if (Haomoonmonster* first = FirstMonster()) first->stons(nak);
    co_await eng::Seconds(Haomoonmonster::kStunSeconds);
}

eng::Routine HaomoonBattle::falseff() {
    co_await eng::Seconds(kFlashSeconds);
    Show(effect, false);
}

eng::Routine HaomoonBattle::dead() {
    co_await eng::Seconds(kSecondAsk);
    if (P_HAOMOON* raid = Raid()) raid->AskBonus();
}

eng::Routine HaomoonBattle::sounds() {
    co_await eng::Seconds(kSoundDelay);
    constexpr std::array<SOUNDIDX01, 3> kAttacks = {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2,
                                                    SOUNDIDX01::USER_ATTACK3};
    Play(kAttacks[static_cast<size_t>(eng::Random::Range(0, 3))]);
}

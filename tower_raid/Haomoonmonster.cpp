#include "tower_raid/Haomoonmonster.h"

#include <algorithm>
#include <array>

#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "engine/object/GameObject.h"
#include "engine/text/Concat.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/HaomoonBattle.h"
#include "tower_raid/P_HAOMOON.h"
#include "tower_raid/RaidHit.h"

namespace ui = eng::ui;

namespace {

// Everything of a figure but its body draws above every body, so that no monster hides another's
// bars or texts.
constexpr int kEffectDepth = 250;
constexpr int kBarDepth = 260;
constexpr int kFramesPerSecond = 8;

void SetFill(ui::Sprite* s, float fill) {
    if (s) s->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void Show(eng::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

P_HAOMOON* Raid() {
    return P_HAOMOON::g_Instance;
}

HaomoonBattle* Lord() {
    return HaomoonBattle::g_Instance;
}

void PlayRandomAttack() {
    constexpr std::array<SOUNDIDX01, 3> kAttacks = {SOUNDIDX01::USER_ATTACK, SOUNDIDX01::USER_ATTACK2,
                                                    SOUNDIDX01::USER_ATTACK3};
    if (SOUND01* sound = SOUND01::Instance)
        sound->play(kAttacks[static_cast<size_t>(eng::Random::Range(0, 3))], 0, false);
}

// The raid's kinds, their sprite names made once.
const Haomoonmonster::Poses* KindPoses(std::string_view kind) {
    static const auto poses = [] {
        std::array<Haomoonmonster::Poses, std::tuple_size_v<std::decay_t<decltype(P_HAOMOON::Kinds())>>> all;
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = Haomoonmonster::Poses::Of(P_HAOMOON::Kinds()[i].name);
        return all;
    }();
    for (size_t i = 0; i < poses.size(); ++i)
        if (kind == P_HAOMOON::Kinds()[i].name) return &poses[i];
    return nullptr;
}

}  // namespace

Haomoonmonster::Poses Haomoonmonster::Poses::Of(std::string_view kind) {
    const auto with = [kind](std::string_view suffix) { return eng::text::Concat({kind, suffix}); };
    return {with("_걷기1"), with("_걷기"), with("_공격2"), with("_2공격2"),
            with("_대기1"), with("_대기"), with("_맞기"),  with("_쓰러짐")};
}

Haomoonmonster* Haomoonmonster::CreateTemplate(eng::GameObject* parent) {
    const ui::WidgetBuilder b;
    eng::GameObject* obj = b.Group(parent, "sprmonster");
    auto* self = obj->AddComponent<Haomoonmonster>();
    Haomoonmonster& m = *self;
    m.charter = b.Sprite(obj, "charter", {}, "백호_걷기1", {150, 170}, 100);
    m.charter->atlas = "Atlas/Battle";
    m.ani = m.charter->gameObject()->AddComponent<ui::SpriteAnimation>();
    m.ani->framesPerSecond = kFramesPerSecond;
    m.effect1 =
        b.Sprite(obj, "effect1", {-20.6f, -20.23237f, 0}, "타격1", {90, 90}, kEffectDepth)->gameObject();
    m.effect2 =
        b.Sprite(obj, "effect2", {-17.6f, -2.804487f, 0}, "타격2", {90, 90}, kEffectDepth)->gameObject();
    m.effect3 =
        b.Sprite(obj, "effect3", {-34.2f, -21.25161f, 0}, "타격3", {90, 90}, kEffectDepth)->gameObject();
    m.ShowEffects(false);

    eng::GameObject* bars = b.Group(obj, "HPBar", {0, 100, 0});
    b.Sprite(bars, "spr_HPBG", {}, "에너지바_몬스터", {104, 14}, kBarDepth);
    m.backHp = b.Gauge(bars, "backHp", {}, "에너지바_지난", {100, 10}, kBarDepth + 1);
    m.hpbar = b.Gauge(bars, "hpbar", {}, "에너지바_현재", {100, 10}, kBarDepth + 2);
    m.lblevel = b.Label(bars, "lblevel", {-72, 0, 0}, {44, 24}, {}, {.fontSize = 16});
    m.lblevel->depth = kBarDepth + 3;
    m.ston = b.Sprite(obj, "ston", {0, 125, 0}, "기절", {70, 30}, kBarDepth + 4);
    Show(m.ston->gameObject(), false);

    m.lb_State = RaidHit::CreateText(obj, {0, 135, 0}, 200);

    m.walk = ui::TweenPosition::Begin(obj, P_HAOMOON::kWalkSeconds, {P_HAOMOON::kArrivedX, 0, 0});
    m.walk->enabled = false;
    ui::AddCall(m.walk->onFinished, self, "ends");
    obj->SetActive(false);
    return self;
}

void Haomoonmonster::OnCloned(const eng::CloneMap& map) {
    for (ui::Sprite** s : {&charter, &hpbar, &backHp, &ston})
        *s = ui::MapComponent(map, *s);
    for (ui::Label** l : {&lb_State, &lblevel})
        *l = ui::MapComponent(map, *l);
    for (eng::GameObject** o : {&effect1, &effect2, &effect3})
        *o = map.Map(*o);
    ani = ui::MapComponent(map, ani);
    walk = ui::MapComponent(map, walk);
    poses = nullptr;
}

void Haomoonmonster::Awake() {
    g_Instance = this;
}

void Haomoonmonster::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

const eng::MethodTable& Haomoonmonster::Methods() const {
    static const auto table = eng::MethodTable::Of<Haomoonmonster>(
        {
            {"ends", &Haomoonmonster::ends},
            {"restarts", &Haomoonmonster::restarts},
            {"stonend", &Haomoonmonster::stonend},
            {"reset", &Haomoonmonster::reset},
            {"dead", &Haomoonmonster::dead},
        },
        &Behaviour::Methods());
    return table;
}

// ---- Set-up ----

void Haomoonmonster::SetPoses(std::string_view kind) {
    poses = KindPoses(kind);
    if (poses) return;
    ownPoses_ = Poses::Of(kind);
    poses = &ownPoses_;
}

void Haomoonmonster::SetMonster(float level, float natk, float cri, float defen, float mis, float nmax) {
    nattack = natk;
    nmaxHP = nmaxhpbar = nmax;
    ncri = cri;
    Defens = defen;
    miss = mis;
    if (lblevel) lblevel->text = eng::text::FormatGeneralSingle(level);
}

void Haomoonmonster::Pose(const std::string& sprite) {
    if (charter && charter->spriteName != sprite) charter->spriteName = sprite;
}

void Haomoonmonster::ShowEffects(bool on) {
    for (eng::GameObject* e : {effect1, effect2, effect3})
        Show(e, on);
}

void Haomoonmonster::ShowEffect1(bool on) {
    Show(effect1, on);
}

void Haomoonmonster::SetLabelState(int32_t StateType, std::string_view strState) {
    RaidHit::ShowText(lb_State, StateType, strState);
}

// ---- Blows ----

void Haomoonmonster::fight(float natk) {
    // A fallen monster takes no more blows, so it falls once.
    if (nmaxHP <= 0 || !bolariv) return;
    const HaomoonBattle* lord = Lord();
    const RaidHit hit = RaidHit::Draw(natk, miss, Defens, lord ? lord->ncri : 0);
    SetLabelState(hit.style, hit.Text());
    nmaxHP -= hit.damage;
    SetFill(hpbar, nmaxhpbar > 0 ? nmaxHP / nmaxhpbar : 0);
    if (nmaxHP <= 0) Fall();
    ShowEffects(false);
}

void Haomoonmonster::Fall() {
    if (bFallen_) return;
    bFallen_ = true;
    if (ani) ani->SetEnabled(false);
    StopAllRoutines();
    if (poses) Pose(poses->fallen);
    StartRoutine("dead");
    const P_HAOMOON* raid = Raid();
    if (HaomoonBattle* lord = Lord(); lord && raid && raid->ready == 0) lord->bolfight = false;
    bolfight = false;
}

void Haomoonmonster::stons(float nak) {
    if (gameObject()->localPosition.x > P_HAOMOON::kArrivedX) return;
    fight(nak);
    if (ston) Show(ston->gameObject(), true);
    if (ani) ani->SetEnabled(false);
    if (poses) Pose(poses->hit);
    bolfight = false;
    Invoke("stonend", kStunSeconds);
}

void Haomoonmonster::stonend() {
    if (ston) Show(ston->gameObject(), false);
    bolfight = true;
    if (nmaxHP <= 0)
        Fall();
    else
        StartLoop();
}

// ---- Arrival and the attack loop ----

void Haomoonmonster::ends() {
    bolariv = true;
    if (P_HAOMOON* raid = Raid()) ++raid->ready;
    HaomoonBattle* lord = Lord();
    if (lord) lord->bolfight = true;
    bolfight = true;
    StartLoop();
    if (lord) lord->sts();
}

void Haomoonmonster::restarts() {
    StartLoop();
}

// One loop a monster: a new one takes the place of one still running.
void Haomoonmonster::StartLoop() {
    StopRoutine("reset");
    StartRoutine("reset");
}

eng::Routine Haomoonmonster::reset() {
    for (;;) {
        if (!bolfight || nmaxHP <= 1) {
            if (nmaxHP <= 0) Fall();
            co_return;
        }
        if (poses) Pose(eng::Random::Range(0, 100) <= 50 ? poses->attack : poses->attack2);
        if (ani) ani->SetEnabled(false);
        PlayRandomAttack();
        if (HaomoonBattle* lord = Lord()) lord->fight(nattack);
        if (nmaxHP <= 0) {
            Fall();
            co_return;
        }
        co_await eng::Seconds(kAttackSeconds);
        if (poses) Pose(poses->wait1);
        if (ani && poses) {
            ani->namePrefix = poses->wait;
            ani->SetEnabled(true);
        }
        co_await eng::Seconds(kWaitSeconds);
    }
}

eng::Routine Haomoonmonster::dead() {
    P_HAOMOON* raid = Raid();
    if (const P_HAOMOON::Kind* kind = P_HAOMOON::FindKind(name); kind && raid) raid->EXP += kind->exp;
    if (name == kLastKind) {
        co_await eng::Seconds(kClearWait);
        raid = Raid();
        const HaomoonBattle* lord = Lord();
        // A second "차력사" fallen as close finds the result open already and clears nothing more.
        if (raid && raid->kill >= P_HAOMOON::kMonsters && !(lord && lord->Fallen())) {
            raid->AddReward();
            raid->endsall();
        }
    }
    co_await eng::Seconds(kBodySeconds);
    Remove();
}

void Haomoonmonster::Remove() {
    eng::GameObject::Destroy(gameObject());
}

// ---- Every frame ----

void Haomoonmonster::Update() {
    if (backHp && hpbar && backHp->fillAmount > hpbar->fillAmount)
        backHp->fillAmount = std::max(hpbar->fillAmount, backHp->fillAmount - kTrailStep);
    const P_HAOMOON* raid = Raid();
    if (raid && raid->p_Pop && raid->p_Pop->gameObject()->localPosition.x == PopupManager::kClosedX) {
        Remove();
        return;
    }
    if (!bolariv) ShowEffects(false);
    if (nmaxHP <= 0 && poses) Pose(poses->fallen);
}

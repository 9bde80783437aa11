/*
 * Keeps one army's numbers and state and shows them as a row of widgets. Create builds the row
 * empty and without a tap, Setarmy fills it and ClearItem empties it again. A tap copies the
 * fields into the detail pane of the pop-up and marks the row as selected. Update flips the
 * figures while the pop-up is in place and counts the rest down regardless of it. The text in
 * state ties this together: while it is kRest the countdown runs and the icon's tap sends a
 * request.
 */
#include "army_battle/armyset.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "army_battle/P_BARRACKS_MANAGEMENT.h"
#include "army_battle/TroopTable.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Hero.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr const char* kEnemy = "_적";  // the figures of a hundred soldiers and more
constexpr int32_t kFullSquad = 100;
constexpr float kHalfStep = 0.5f;
constexpr float kStep = 1.0f;

constexpr ui::Size kRow{620, 104};
// The ten figures stand at x = -110 + 38 * i, so the last one is at 232.
constexpr float kFirstFigureX = -110;
constexpr float kFigureStep = 38;
constexpr int kOverRow = ui::WidgetBuilder::kButtonDepth + 1;  // above the row's own tap

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Show(eng::Component* c, bool on) {
    if (c) Show(c->gameObject(), on);
}

bool Shown(const eng::Component* c) {
    return c && c->gameObject()->activeSelf();
}

// Written only when it differs, so that a steady frame leaves the texts as they are.
void Assign(std::string& to, std::string_view text) {
    if (to != text) to.assign(text);
}

// to = base followed by suffix, without a temporary.
void Assign(std::string& to, std::string_view base, char suffix) {
    // The size test comes first: it proves that to has at least one character, which back() needs.
    if (to.size() == base.size() + 1 && to.back() == suffix && std::string_view(to).starts_with(base)) return;
    to.assign(base);
    to.push_back(suffix);
}

// to = from without its '1's, in place of what it held.
void WithoutOnes(std::string& to, std::string_view from) {
    // from must not be a view of to, since this would empty it before the loop reads it.
    to.clear();
    for (char c : from)
        if (c != '1') to.push_back(c);
}

}  // namespace

armyset* armyset::Create(GameObject* parent, size_t index, float y) {
    GameObject* obj = GameObject::Create("armyset" + std::to_string(index), parent);
    obj->localPosition = {0, y, 0};
    auto* self = obj->AddComponent<armyset>();
    const ui::WidgetBuilder b(self);
    // The handler names given to the two buttons have to match the keys in Methods.
    self->btn_Row = b.Button(obj, "BG", {}, kRow, "병력바", "Onsclick");
    self->curser = b.Sprite(obj, "curser", {}, "병력바선택", kRow, kOverRow);
    self->sprclass = b.Sprite(obj, "sprclass", {-270, 20, 0}, kEmptyClass, {44, 44}, kOverRow);
    self->sprherobg =
        b.Sprite(obj, "sprherobg", {-200, 0, 0}, P_BARRACKS_MANAGEMENT::kHeroFrame, {92, 92}, kOverRow + 1);
    self->sprhero = b.Sprite(obj, "sprhero", {-200, 0, 0}, {}, {80, 80}, kOverRow);
    for (size_t i = 0; i < kFigures; ++i)
        self->man[i] = b.Sprite(obj, "man" + std::to_string(i),
                                {kFirstFigureX + kFigureStep * static_cast<float>(i), -4, 0}, kBlankFigure,
                                {36, 60}, kOverRow);
    self->sprstate = b.Button(obj, "sprstate", {270, 0, 0}, {64, 64}, "btn_01", "OnEndRest");
    if (auto* icon = self->sprstate->gameObject()->GetComponent<ui::Sprite>()) icon->depth = kOverRow;
    self->rest_ani =
        b.Sprite(obj, "rest_ani", {270, 40, 0}, "휴식완료", {48, 30}, kOverRow + 1)->gameObject();
    // ClearItem leaves the selection mark, rest_ani and the row's tap alone, so they are switched
    // off separately below.
    self->ClearItem();
    Show(self->curser, false);
    Show(self->rest_ani, false);
    self->SetTappable(false);
    return self;
}

const eng::MethodTable& armyset::Methods() const {
    // Built on the first call and shared by all rows; the base class's table is chained behind it.
    static const auto table = eng::MethodTable::Of<armyset>(
        {{"Onsclick", &armyset::Onsclick}, {"OnEndRest", &armyset::OnEndRest}}, &Behaviour::Methods());
    return table;
}

bool armyset::Tappable() const {
    return btn_Row && btn_Row->enabled;
}

void armyset::SetTappable(bool on) {
    if (btn_Row) btn_Row->enabled = on;
}

bool armyset::CurserShown() const {
    return Shown(curser);
}

void armyset::ShowCurser(bool on) {
    Show(curser, on);
}

void armyset::ClearItem() {
    nUnique = 0;
    count = 0;
    nowcount = 0;
    atk = 0;
    def = 0;
    hp = 0;
    move = 0;
    up = 0;
    middle = 0;
    down = 0;
    timer = 0;
    // Without kRest here CountDown and OnEndRest return at once, so an emptied row neither counts
    // nor sends.
    state.clear();
    armyclass.clear();
    hero.clear();
    bKing = false;
    Show(sprstate, false);
    if (sprclass) Assign(sprclass->spriteName, kEmptyClass);
    Show(sprhero, false);
    Show(sprherobg, false);
    for (ui::Sprite* figure : man)
        Show(figure, false);
}

// The text is stored even when there is no icon, so a rest still counts down. It doubles as the
// icon's sprite name.
void armyset::Setstate(const std::string& states) {
    state = states;
    if (!sprstate) return;
    Show(sprstate, true);
    sprstate->normalSprite = states;
}

void armyset::Setarmy(int32_t HeroState, float nTimer, int32_t State, int64_t Unique,
                      const std::string& heros, const std::string& aclass, int32_t counts, int32_t nowcounts,
                      int32_t atks, int32_t defs, int32_t hps, int32_t moves, int32_t ups, int32_t middles,
                      int32_t downs) {
    Show(rest_ani, false);
    // Any State other than 1 or 2 leaves the state text, its icon and timer as they were; a row
    // that is reused for such an army has to go through ClearItem first.
    if (State == 2) {
        Setstate(kRest);
        timer = nTimer;
    } else if (State == 1) {
        Setstate(kRecovery);
    }
    nHeroState = HeroState;
    nState = State;
    nUnique = Unique;
    hero = heros;
    armyclass = aclass;
    count = counts;
    nowcount = nowcounts;
    atk = atks;
    def = defs;
    hp = hps;
    move = moves;
    up = ups;
    middle = middles;
    down = downs;
    if (sprclass) sprclass->spriteName = "b_item_" + aclass;

    const TroopRow* troop = troops::OfClass(aclass);
    sprname = troop ? troop->name : "";
    for (ui::Sprite* figure : man)
        if (figure) figure->spriteName = sprname;
    // One figure for every ten soldiers up to ninety-nine; from a hundred on the squad is full and
    // every further ten turns one figure into a veteran.
    const int32_t t = nowcounts;
    // 0 to 9 soldiers give one figure, 37 give 37 / 10 + 1 = 4, and 90 to 99 give all ten. The
    // clamp keeps a negative count from going below none.
    const int32_t shown = t < kFullSquad ? std::clamp(t / 10 + 1, 0, static_cast<int32_t>(kFigures))
                                         : static_cast<int32_t>(kFigures);
    // 100 soldiers give one veteran, 135 give 35 / 10 + 1 = 4, and from 190 on all ten are
    // veterans.
    const int32_t veterans =
        t < kFullSquad ? 0 : std::min(static_cast<int32_t>(kFigures), (t - kFullSquad) / 10 + 1);
    for (size_t i = 0; i < kFigures; ++i) {
        if (!man[i]) continue;
        Show(man[i], static_cast<int32_t>(i) < shown);
        // Appending works because the loop above has just reset each name; otherwise suffixes
        // would pile up with repeated calls.
        if (static_cast<int32_t>(i) < veterans) man[i]->spriteName += kEnemy;
    }
}

void armyset::Onsclick() {
    P_BARRACKS_MANAGEMENT* pop = P_BARRACKS_MANAGEMENT::g_Instance;
    if (!pop) return;
    pop->ONfalse();
    pop->nHeroUnique = nUnique;
    pop->nNowArmy = nowcount;
    pop->nArmyState = nState;
    pop->Setmanager(hero, up, middle, down, nowcount, count, atk, def, hp, move, 0);
    // With an unknown class word the pop-up keeps the troop type it had.
    if (const TroopRow* troop = troops::OfClass(armyclass)) pop->nArmyType = troop->code;
    if (pop->lb_heroname)
        pop->lb_heroname->text =
            bKing ? cGlobalInfos::strNickname : P_Hero::SetHeroName(eng::text::ToInt(hero));
    pop->SetType(nHeroState);
    // All marks go off before this row's own goes on, as this row may be in the list too.
    for (armyset* row : pop->armylist)
        if (row) row->ShowCurser(false);
    oncur = true;
    // No clamped countdown value equals -1, so a resting row writes the label on its next frame
    // even if the second has not changed.
    shownSeconds_ = -1;
    ShowCurser(true);
}

// Changes nothing in the row itself; it just sends the request for nUnique.
void armyset::OnEndRest() {
    if (state != kRest || !Shown(sprstate)) return;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ArmyRestEnd(nUnique);
}

// ---- Every frame ----

void armyset::Update() {
    const P_BARRACKS_MANAGEMENT* pop = P_BARRACKS_MANAGEMENT::g_Instance;
    // The pop-up counts as shown when its local x is exactly 0.
    if (pop && pop->p_Pop && pop->p_Pop->gameObject()->localPosition.x == 0) Flip();
    CountDown();
}

// Each figure shows its base for half a second and the base with "1" for the next; all of them
// take the second figure's look.
void armyset::Flip() {
    ntimer += eng::Time::deltaTime;
    const ui::Sprite* reference = man[1];
    if (!reference) return;
    const std::string& ref = reference->spriteName;
    const bool second = ntimer > kHalfStep;
    // Taking the '1' off first keeps it from piling up: "검병1" becomes "검병", and the second half
    // step adds a single '1' again. The base is copied to armstr because the loop below rewrites
    // the very name that ref refers to.
    if (!second || ref != kBlankFigure) WithoutOnes(armstr, ref);
    for (ui::Sprite* figure : man) {
        if (!figure || figure->spriteName == kBlankFigure) continue;
        if (second)
            Assign(figure->spriteName, armstr, '1');
        else
            Assign(figure->spriteName, armstr);
    }
    // Reset after drawing, so the frame that passes one second still shows the '1' look.
    if (ntimer > kStep) ntimer = 0;
}

void armyset::CountDown() {
    if (state != kRest) return;
    // Runs for a resting row whether or not it is selected, so the time is right when it is tapped
    // later.
    timer -= eng::Time::deltaTime;
    if (oncur) {
        P_BARRACKS_MANAGEMENT* pop = P_BARRACKS_MANAGEMENT::g_Instance;
        // The last step can take timer below 0, hence the max. Halves go to the even second: 2.5
        // gives 2, 3.5 gives 4.
        const int32_t seconds = eng::text::RoundHalfEvenToInt(std::max(timer, 0.0f));
        if (pop && pop->lbTimer && seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            pop->lbTimer->text = P_DrugStore::TimeText(seconds);
        }
    }
    // state stays kRest, so this repeats each frame and the icon can still be tapped; rest_ani
    // stays on until Setarmy hides it.
    if (timer <= 0) {
        timer = 0;
        Show(rest_ani, true);
    }
}

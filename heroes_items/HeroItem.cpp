/*
 * Builds the roster row template, shows a hero's task with its countdown, and acts on taps.
 * SetType turns a task code into task_ and event_ through kTasks; Update then counts nTime down,
 * and at 0 EndCountdown marks the task finished and asks for the hero list. OnEvent picks its
 * action from event_, then looks the task up by caption in one of three tables, so the caption
 * strings are keys as well as display text. OnHero hands the row to the first open screen that
 * takes a hero, and otherwise requests the hero's details.
 */
#include "heroes_items/HeroItem.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/AnimationItem.h"
#include "core/Attach.h"
#include "core/PopupManager.h"
#include "core/ReplyCommon.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/HeroInfo.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_DrugStore.h"
#include "heroes_items/P_Event_FindHero.h"
#include "heroes_items/P_Event_SelectHero.h"
#include "heroes_items/P_Hero.h"
#include "heroes_items/P_Hero_ITEM.h"
#include "heroes_items/P_Hero_Upgrade.h"
#include "heroes_items/P_ITEM_SALE.h"
#include "heroes_items/P_ItemInfo.h"
#include "town/LordState.h"
#include "town/P_Top.h"

using eng::GameObject;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// Shared by kTasks and the tests that keep hunts and trades apart, so table and tests cannot
// differ. The hunt row of kCancels spells its caption out and has to be changed along with this
// one.
constexpr const char* kHunt = "사냥";
constexpr const char* kTrade = "거래";
constexpr int32_t kHuntCode = 9;
constexpr int32_t kTradeCode = 12;

// The captions are lookup keys: caption is searched in kCancels and kResults, done in
// kCompletions, so a changed string must change there too. The six "출정" rows differ in codes and
// icon alone and therefore share one cancel row and one collect row.
constexpr std::array<HeroItem::TaskRow, 15> kTasks{{
    {1, 2, "기연", "기연찾기아이콘", nullptr},
    {3, 4, "등용", "등용아이콘", nullptr},
    {5, 6, "치료", "치료아이콘", "치료 완료"},
    {7, 8, "제조", "건물약방아이콘", "환단제조 완료"},
    {kHuntCode, -1, kHunt, "사냥아이콘", nullptr},
    {10, 11, "이주", "건물상단아이콘", "이주 완료"},
    {kTradeCode, -1, kTrade, "거래소아이콘", nullptr},
    {13, 14, "모집", "병영아이콘", "모집 완료"},
    {15, 16, "휴식", "휴식아이콘", "휴식 완료"},
    {20, 21, "출정", "건물광산아이콘", "출정 완료"},
    {22, 23, "출정", "건물농사아이콘", "출정 완료"},
    {24, 25, "출정", "태산마을아이콘", "출정 완료"},
    {26, 27, "출정", "산적토벌아이콘", "출정 완료"},
    {28, 29, "출정", "황실경비아이콘", "출정 완료"},
    {30, 31, "출정", "무법자소굴아이콘", "출정 완료"},
}};

constexpr const char* kCancelCaption = "취소";
constexpr const char* kResultCaption = "결과";
// Replaces the cancel sprite on the event button both when a row is built with a finished code and
// when its countdown runs out.
constexpr const char* kFinishedButton = "load_ch_결과";
constexpr float kIconFrameTime = 0.4f;
constexpr int32_t kIconFrames = 4;

// The event button under a task under way, by task caption: the box that asks first (or refuses),
// and the message box field its OK reads.
struct CancelRow {
    const char* caption;
    // A pointer to member, so that one line in OnEvent can store the row's nUnique in a different
    // field for each task.
    int64_t cPopMsg::*field;  // null: none
    const char* text;
    // The method name handed to the box. Rows that merely refuse pass "OnExit"; rows that ask pass
    // the cancel method of their task.
    const char* callback;
};
// Recruiting, sorties and rest store their id in the same field, so the callback alone tells them
// apart. Trade has no row because its event kind returns before any lookup.
constexpr std::array<CancelRow, 9> kCancels{{
    {"기연", &cPopMsg::nFindHeroUnique,
     "기연찾기를 정말 취소하시겠습니까?\n아무런 보상도 획득 할 수 없으며 사용한 금의 절반만 돌려받습니다.",
     "OnFindHeroCancel"},
    {"등용", &cPopMsg::nSelectHeroUnique,
     "등용을 정말 취소하시겠습니까?\n아무런 보상도 획득 할 수 없으며 사용한 금의 절반만 돌려받습니다.",
     "OnSelectHeroCancel"},
    {"치료", nullptr, "치료 중에는 취소 할 수 없습니다.", "OnExit"},
    {"제조", nullptr, "환단제조 중에는 취소 할 수 없습니다.", "OnExit"},
    {"사냥", nullptr, "사냥 중에는 취소 할 수 없습니다.", "OnExit"},
    {"이주", nullptr, "이주를 정말 취소하시겠습니까?\n사용한 금의 절반만 돌려받습니다.", "OnMoveHomeCancel"},
    {"모집", &cPopMsg::nArmyCreateUnique, "모집을 정말 취소하시겠습니까?", "OnArmyCreateCancel"},
    {"출정", &cPopMsg::nArmyCreateUnique, "출정을 정말 취소하시겠습니까?", "OnCommandCancel"},
    {"휴식", &cPopMsg::nArmyCreateUnique, "휴식을 정말 취소하시겠습니까?", "OnArmyRestCancel"},
}};

// Collecting a finished task: "결과" by task caption, the completion captions by themselves.
struct CollectRow {
    const char* caption;
    // One signature for all requests; each entry ignores the arguments its request does not take.
    // The lambdas must stay without captures to convert to this plain function pointer.
    bool (*send)(cSocketProcess&, int64_t nUnique, int32_t nKing);
};
// Holds the tasks whose done is null in kTasks, except hunt and trade, for which nothing is
// collected from the row.
constexpr std::array<CollectRow, 2> kResults{{
    {"기연", [](cSocketProcess& p, int64_t id, int32_t king) { return p.req_FindHeroResult(id, king); }},
    {"등용", [](cSocketProcess& p, int64_t id, int32_t king) { return p.req_SelectHeroResult(id, king); }},
}};
// Keyed by TaskRow::done, space included. A done string without an entry here would leave its
// button doing nothing when pressed.
constexpr std::array<CollectRow, 6> kCompletions{{
    {"치료 완료", [](cSocketProcess& p, int64_t, int32_t) { return p.req_DrugStoreHealEnd(); }},
    {"환단제조 완료", [](cSocketProcess& p, int64_t, int32_t) { return p.req_MakePotionEnd(); }},
    {"이주 완료", [](cSocketProcess& p, int64_t, int32_t) { return p.req_MoveHomeResult(); }},
    {"모집 완료", [](cSocketProcess& p, int64_t id, int32_t) { return p.req_ArmyCreateResult(id); }},
    {"출정 완료", [](cSocketProcess& p, int64_t id, int32_t) { return p.req_CommandResult(id); }},
    {"휴식 완료", [](cSocketProcess& p, int64_t id, int32_t) { return p.req_ArmyRestEnd(id); }},
}};

// Compares the characters, not the pointers, so equal literals from different tables match. The
// empty caption used for a row without a task matches no entry and gives null. The result points
// into a constant table and stays valid.
template <class Row, size_t N>
const Row* FindByCaption(const std::array<Row, N>& table, std::string_view caption) {
    for (const Row& r : table)
        if (caption == r.caption) return &r;
    return nullptr;
}

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Switches the button's whole object, so a button turned off disappears instead of staying visible
// but dead.
void Enable(ui::Button* button, bool on) {
    if (button) Show(button->gameObject(), on);
}

void NewMarkOn() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->SetNewMark(true);
}

}  // namespace

// Both codes of a task lead to the same row: 5 and 6 each return "치료". A caller that needs to know
// which one it had compares the code with finished, as SetType does.
const HeroItem::TaskRow* HeroItem::FindTask(int32_t code) {
    for (const TaskRow& t : kTasks)
        if (t.underWay == code || t.finished == code) return &t;
    return nullptr;
}

namespace {

// ---- The template ----

constexpr ui::TextStyle kName{.fontSize = 22, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kSmall{.fontSize = 18, .alignment = ui::Label::Alignment::Left, .wrap = false};
constexpr ui::TextStyle kCaption{.fontSize = 20, .wrap = false};
constexpr ui::Size kRow{660, 170};
// Shared by both glows, the portrait and the grade frame, which keeps them concentric when the
// portrait is moved.
constexpr Vec3 kPortrait{-262, 18, 0};
// Depths rise from here: glows at 4, portrait and grade frame at 5, hunger and lord marks at 6,
// lock cover at 7, lock text at 8. A new piece of the row has to stay below 7 to be hidden by the
// cover.
constexpr int kOverRow = 4;  // above the row's own button
constexpr int kOverPortrait = 6;
constexpr int kCover = 7;  // the lock cover hides the whole row
constexpr int kOverCover = 8;

// A stat: its fixed caption and its value beside it.
ui::Label* Stat(const ui::WidgetBuilder& b, GameObject* parent, const char* name, const char* caption,
                Vec3 pos, ui::Label*& title) {
    // The caption label goes out through title and the value label is returned. The value sits 45
    // to the right: "무력" at x -195 has its value at -150, under the name "lb_MuValue".
    title = b.Label(parent, name, pos, {40, 26}, caption, kSmall);
    return b.Label(parent, std::string(name) + "Value", {pos.x + 45, pos.y, 0}, {75, 26}, {}, kSmall);
}

}  // namespace

// Widgets that change later are kept in members. A member added here also needs an entry in
// OnCloned, or a copied row would not get its own widget for it.
HeroItem* HeroItem::CreateTemplate(GameObject* parent) {
    GameObject* obj = GameObject::Create("pf_Item", parent);
    auto* self = obj->AddComponent<HeroItem>();
    const ui::WidgetBuilder b(self);
    // The whole row is the tap; the task's buttons lie above it.
    b.Button(obj, "BG", {}, kRow, "장수바", "OnHero");

    GameObject* info = self->obj_Info = b.Group(obj, "obj_Info");
    // The effects glow behind the portrait; the grade frame lies over its edge.
    self->obj_HeroKingEffect =
        b.Sprite(info, "obj_HeroKingEffect", kPortrait, "군주효과", {118, 118}, kOverRow)->gameObject();
    self->obj_HeroKingEffect->SetActive(false);
    self->obj_HeroGoldEffect =
        b.Sprite(info, "obj_HeroGoldEffect", kPortrait, "명장효과", {118, 118}, kOverRow)->gameObject();
    self->obj_HeroGoldEffect->SetActive(false);
    self->spr_Profile = b.Sprite(info, "spr_Profile", kPortrait, "장수초상기본", {104, 104}, kOverRow + 1);
    // Set apart from the sprite name because GiveHeroTo later passes on the name alone; a screen
    // showing this portrait needs the same atlas.
    self->spr_Profile->atlas = P_Hero::kHeroAtlas;
    self->spr_BG_Line = b.Sprite(info, "spr_BG_Line", kPortrait, "등급테_용사", {118, 118}, kOverRow + 1);
    self->spr_Use = b.Sprite(info, "spr_Use", {-300, 58, 0}, "굶주림", {40, 40}, kOverPortrait);
    // Hidden through enabled, unlike the lord mark and the effects, which are switched by
    // SetActive. Whoever shows it must use the same switch.
    self->spr_Use->enabled = false;
    self->obj_King = b.Group(info, "obj_King");
    b.Sprite(self->obj_King, "spr_King", {-262, -62, 0}, "군주표시", {90, 26}, kOverPortrait);
    // This switch is also what IsLord reads, so a fresh copy counts as an ordinary hero until the
    // mark is shown.
    self->obj_King->SetActive(false);

    // Five lines, the last clear of the row's lower edge.
    self->lb_Name = b.Label(info, "lb_Name", {-195, 62, 0}, {200, 30}, {}, kName);
    self->lb_Characters_level = b.Label(info, "lb_Characters_level", {20, 62, 0}, {110, 30}, {}, kSmall);
    self->lb_MuValue = Stat(b, info, "lb_Mu", "무력", {-195, 30, 0}, self->lb_Mu);
    self->lb_TongSolValue = Stat(b, info, "lb_TongSol", "통솔", {-65, 30, 0}, self->lb_TongSol);
    self->lb_JiValue = Stat(b, info, "lb_Ji", "지력", {-195, 1, 0}, self->lb_Ji);
    self->lb_MaeValue = Stat(b, info, "lb_Mae", "매력", {-65, 1, 0}, self->lb_Mae);
    self->spr_Equie_Item =
        b.Sprite(info, "spr_Equie_Item", {105, 10, 0}, "item대장간기본_플러스", {64, 64}, kOverRow);
    self->spr_Equie_Item->atlas = items::kItemAtlas;

    self->spr_Army = b.Sprite(info, "spr_Army", {-180, -29, 0}, "병력없음", {28, 28}, kOverRow);
    self->lb_Army = b.Label(info, "lb_Army", {-160, -29, 0}, {160, 26}, {}, kSmall);
    // The captions for loyalty, training and morale never change, so only their value labels are
    // kept in members.
    b.Label(info, "lb_Faith", {-195, -59, 0}, {40, 26}, "충성", kSmall);
    self->lb_ArmyFaith = b.Label(info, "lb_ArmyFaith", {-152, -59, 0}, {62, 26}, {}, kSmall);
    b.Label(info, "lb_Traing", {-85, -59, 0}, {40, 26}, "훈련", kSmall);
    self->lb_ArmyTraing = b.Label(info, "lb_ArmyTraing", {-42, -59, 0}, {62, 26}, {}, kSmall);
    b.Label(info, "lb_Morale", {25, -59, 0}, {40, 26}, "사기", kSmall);
    self->lb_ArmyMorale = b.Label(info, "lb_ArmyMorale", {68, -59, 0}, {62, 26}, {}, kSmall);

    GameObject* task = self->obj_Type = b.Group(obj, "obj_Type");
    auto* icon = b.Sprite(task, "ani_StateIcon", {190, 58, 0}, "", {40, 40}, kOverRow);
    // The animation sits on the icon's own object and is given that sprite; SetType checks
    // spr_Item before it sets a first frame.
    self->ani_StateIcon = icon->gameObject()->AddComponent<AnimationItem>();
    self->ani_StateIcon->spr_Item = icon;
    self->lb_Type = b.Label(task, "lb_Type", {272, 58, 0}, {100, 30}, {}, kCaption);
    self->spr_BG_Time = b.Sprite(task, "spr_BG_Time", {245, 22, 0}, "시간바", {160, 32}, kOverRow);
    self->lb_Time = b.Label(task, "lb_Time", {245, 22, 0}, {150, 28}, {}, {.fontSize = 18, .wrap = false});
    self->btn_Cancel = b.Button(task, "btn_Cancel", {245, -24, 0}, {150, 46}, "load_ch_취소", "OnEvent",
                                kCancelCaption, kCaption);
    self->btn_Cancel->normalSprite = "load_ch_취소";
    // The label inside the button, kept so that SetEvent can rewrite the caption with each change
    // of event.
    self->lb_Btn_Event = ui::WidgetBuilder::Caption(self->btn_Cancel);
    self->btn_Use = b.Button(task, "btn_Use", {245, -70, 0}, {150, 38}, "btn_01", "OnFast", "가속",
                             {.fontSize = 18, .wrap = false});
    // Hidden means no task: TaskShown reads this switch, and SetType turns it on.
    task->SetActive(false);

    GameObject* lock = self->obj_Lock = b.Group(obj, "obj_Lock");
    b.Sprite(lock, "spr_Lock", {}, "장수슬롯잠금", kRow, kCover);
    self->lb_Lock = b.Label(lock, "lb_Lock", {}, {400, 36}, {}, {.fontSize = 24});
    // Raised by hand so that the text lies over the cover at 7.
    self->lb_Lock->depth = kOverCover;
    lock->SetActive(false);

    obj->SetActive(false);
    return self;
}

// The button starts with kNoHeroSprite, which GiveHeroTo later replaces through normalSprite. The
// plus takes three eighths of the button: size 96 gives 36. Multiplying before dividing matters,
// since 3 / 8 alone is 0 in integers.
ui::Button* HeroItem::CreateHeroButton(const ui::WidgetBuilder& b, GameObject* parent, Vec3 pos, int size,
                                       std::string_view method, ui::Sprite*& spr_Plus) {
    ui::Button* button = b.Button(parent, "btn_Hero", pos, {size, size}, kNoHeroSprite, method);
    button->normalSprite = kNoHeroSprite;
    spr_Plus = b.Sprite(button->gameObject(), "spr_Plus", {}, "plus", {size * 3 / 8, size * 3 / 8},
                        ui::WidgetBuilder::kLabelDepth - 1);
    return button;
}

const eng::MethodTable& HeroItem::Methods() const {
    // Built once, on first use, and chained to the Behaviour methods. The names must equal the
    // strings CreateTemplate gives its buttons, because a tap finds its method by name.
    static const auto table = eng::MethodTable::Of<HeroItem>(
        {{"OnHero", &HeroItem::OnHero}, {"OnEvent", &HeroItem::OnEvent}, {"OnFast", &HeroItem::OnFast}},
        &Behaviour::Methods());
    return table;
}

// Replaces each stored widget pointer with its counterpart in the copy. One left out would still
// point at the template's widget, and the row would write there. task_ needs no mapping, as it
// points into a constant table.
void HeroItem::OnCloned(const eng::CloneMap& map) {
    for (ui::Label** l : {&lb_Name, &lb_TongSol, &lb_Mu, &lb_Ji, &lb_Mae, &lb_TongSolValue, &lb_MuValue,
                          &lb_JiValue, &lb_MaeValue, &lb_Characters_level, &lb_Type, &lb_Time, &lb_Btn_Event,
                          &lb_Lock, &lb_Army, &lb_ArmyFaith, &lb_ArmyTraing, &lb_ArmyMorale})
        *l = ui::MapComponent(map, *l);
    for (ui::Sprite** s : {&spr_Profile, &spr_BG_Line, &spr_Equie_Item, &spr_Use, &spr_BG_Time, &spr_Army})
        *s = ui::MapComponent(map, *s);
    for (GameObject** o :
         {&obj_Info, &obj_King, &obj_Type, &obj_Lock, &obj_HeroKingEffect, &obj_HeroGoldEffect})
        *o = map.Map(*o);
    btn_Use = ui::MapComponent(map, btn_Use);
    btn_Cancel = ui::MapComponent(map, btn_Cancel);
    ani_StateIcon = ui::MapComponent(map, ani_StateIcon);
}

// ---- State ----

bool HeroItem::IsLord() const {
    return obj_King && obj_King->activeSelf();
}

// Also serves as the test for a busy hero: MayServe turns down a row whose task display is on.
bool HeroItem::TaskShown() const {
    return obj_Type && obj_Type->activeSelf();
}

bool HeroItem::WaitsForResult() const {
    // SetType gives a hunt with no time left the Result event too, so the event alone is not
    // enough; the caption takes hunts out.
    const bool finished = event_ == EventKind::Result || event_ == EventKind::Done;
    return finished && TaskShown() && !(task_ && std::string_view(task_->caption) == kHunt);
}

void HeroItem::SetEvent(EventKind kind) {
    // Stored before the label is checked, so taps act on the right event even without a label.
    // Done reads its caption from task_, which therefore has to be set first.
    event_ = kind;
    if (!lb_Btn_Event) return;
    switch (kind) {
        case EventKind::Cancel:
            lb_Btn_Event->text = kCancelCaption;
            break;
        case EventKind::Result:
            lb_Btn_Event->text = kResultCaption;
            break;
        case EventKind::Done:
            lb_Btn_Event->text = task_ && task_->done ? task_->done : kResultCaption;
            break;
        case EventKind::Trade:
            lb_Btn_Event->text = kTrade;
            break;
    }
}

void HeroItem::ShowTime() {
    if (lb_Time) lb_Time->text = P_DrugStore::TimeText(nTime);
}

// ---- The task display ----

void HeroItem::SetType(int32_t nType, int32_t Time) {
    // Only the display is switched off; task_, event_ and nTime keep their values. That is why
    // WaitsForResult asks TaskShown as well as the event.
    if (nType == 0) {
        Show(obj_Type, false);
        return;
    }
    // A first choice that the table lookup below may refine. Code 6 with time 0 becomes Result
    // here and then Done, with "치료 완료"; code 2 has no completion caption and stays Result.
    if (Time == 0) {
        SetEvent(EventKind::Result);
        if (nType != kHuntCode) NewMarkOn();
    }
    // A code outside the table leaves task_, caption and icon as they were, yet the time is still
    // set and the display still shown.
    if (const TaskRow* t = FindTask(nType)) {
        task_ = t;
        if (lb_Type) lb_Type->text = t->caption;
        // Gives the icon a picture before the animation starts: the base name "치료아이콘" becomes
        // "치료아이콘4".
        if (ani_StateIcon && ani_StateIcon->spr_Item)
            ani_StateIcon->spr_Item->spriteName = std::string(t->icon) + "4";
        // task_ is already set at this point, which SetEvent needs to find the completion caption.
        if (nType == t->finished) {
            if (t->done) SetEvent(EventKind::Done);
            if (btn_Cancel) btn_Cancel->normalSprite = kFinishedButton;
        }
        // A hunt shows neither time nor buttons. A trade loses its buttons but keeps the time.
        if (nType == kHuntCode) {
            Show(lb_Time ? lb_Time->gameObject() : nullptr, false);
            Show(spr_BG_Time ? spr_BG_Time->gameObject() : nullptr, false);
            Enable(btn_Use, false);
            Enable(btn_Cancel, false);
        } else if (nType == kTradeCode) {
            // Comes after the check for time 0 so that it overrides a Result set there; OnEvent
            // does nothing for Trade.
            SetEvent(EventKind::Trade);
            Enable(btn_Use, false);
            Enable(btn_Cancel, false);
        }
        if (ani_StateIcon) ani_StateIcon->FrameAni(t->icon, kIconFrameTime, kIconFrames, true);
    }
    // A finished task comes with 0, which Update skips. Only a count that falls from 1 to 0 asks
    // for the list, so a rebuilt finished row does not ask again and again.
    nTime = Time;
    ShowTime();
    Show(obj_Type, true);
}

// ---- The countdown ----

void HeroItem::Update() {
    // At most one second goes per frame: a frame of 3 s turns 10 into 9, not 7. The shown time can
    // thus run behind the server's until the list is fetched again.
    if (nTime < 1) return;
    fTime += eng::Time::deltaTime;
    if (fTime < 1.0f) return;
    // The rest of the frame beyond the second is dropped, not carried over.
    --nTime;
    fTime = 0;
    ShowTime();
    // Has to stay the last statement, because the list request inside may discard this row.
    if (nTime == 0) EndCountdown();
}

void HeroItem::EndCountdown() {
    // Gives the row its finished look without waiting for a reply. A treatment begun under code 5
    // ends as Done, while a search under code 1 has no completion caption and ends as Result.
    SetEvent(task_ && task_->done ? EventKind::Done : EventKind::Result);
    const std::string_view caption = task_ ? task_->caption : "";
    if (caption != kHunt && caption != kTrade) NewMarkOn();
    if (btn_Cancel) btn_Cancel->normalSprite = kFinishedButton;
    // The request discards every row of the roster, this one included: nothing of the row may be
    // touched after it.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
}

// ---- The two buttons ----

void HeroItem::OnEvent() {
    cPopMsg* box = cPopMsg::g_Instance;
    const int32_t nKing = IsLord() ? 1 : 0;
    // Written for every kind of event, before any box opens, so that a cancel confirmed there
    // finds the lord flag of this row.
    if (box) box->nKing = nKing;
    const std::string_view caption = task_ ? task_->caption : "";
    cSocketProcess* process = cSocketProcess::GetInstance();
    switch (event_) {
        case EventKind::Cancel: {
            // Nothing is sent from here; the box's callback carries the cancel on. Without a known
            // task the caption is empty, no row is found and the tap has no effect.
            const CancelRow* row = FindByCaption(kCancels, caption);
            if (!row || !box) return;
            // The id has to be in place before the box opens. Moving home has no field, so its
            // callback gets no id from this row.
            if (row->field) box->*(row->field) = nUnique;
            box->EnablePOP(true, row->text, row->callback);
            return;
        }
        case EventKind::Result:
            // Found by the task caption. Hunts can reach Result as well, but have no entry and
            // send nothing.
            if (const CollectRow* row = FindByCaption(kResults, caption); row && process)
                row->send(*process, nUnique, nKing);
            return;
        case EventKind::Done:
            if (!task_ || !task_->done) return;
            // Found by the completion caption instead, so the three tables never need the task
            // code.
            if (const CollectRow* row = FindByCaption(kCompletions, task_->done); row && process)
                row->send(*process, nUnique, nKing);
            return;
        case EventKind::Trade:
            return;
    }
}

void HeroItem::OnFast() {
    // A finished task cannot be sped up.
    if (event_ == EventKind::Result || event_ == EventKind::Done) return;
    P_Hero_ITEM* picker = P_Hero_ITEM::g_Instance;
    if (picker) picker->EnablePOP(true, true);
    // The row's id is left with the item details rather than with the picker, so the item chosen
    // next is tied to this hero.
    if (P_ItemInfo* details = P_ItemInfo::g_Instance) details->nHeroUnique = nUnique;
    // The picker's type and the request below carry the same number and must be changed together.
    if (picker) picker->nType = 200;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_ItemList(200);
}

// ---- The row's tap: the hero picker ----

namespace {

constexpr const char* kAutoHunting = "군주가 자동사냥중입니다.";

template <class Screen>
Screen* OpenScreen() {
    // Screens are judged by position, not by an active flag: a panel counts as open only at
    // exactly kShownX. One parked or still on its way there is passed over.
    Screen* s = Screen::g_Instance;
    return s && s->p_Pop && s->p_Pop->gameObject()->localPosition.x == PopupManager::kShownX ? s : nullptr;
}

int32_t KingFlag(const HeroItem& row) {
    return row.IsLord() ? 1 : 0;
}

// A template because both event screens offer the same members. On a refusal the function returns
// before CloseRoster, so the roster stays up for another choice.
template <class Event>
void PickForEvent(Event& event, const HeroItem& row) {
    if (!row.MayServe()) return;
    row.GiveHeroTo(event);
    event.nKing = KingFlag(row);
    event.SetSucPercent(row.stItem.nATR);
    HeroItem::CloseRoster();
}

void PickForGuild(P_Top& guild, const HeroItem& row) {
    if (!row.MayServe()) return;
    row.GiveHeroTo(guild);
    guild.nKing = KingFlag(row);
    HeroItem::CloseRoster();
}

// Here the lord is told by kLordUnique in the hero id, where the other picks set an nKing flag.
// The fee is first worked out from the hero's nINT, and ChangeCashFee runs last, once hero and fee
// are set.
void PickForSale(P_ITEM_SALE& sale, const HeroItem& row) {
    if (!row.MayServe()) return;
    row.GiveHeroTo(sale);
    sale.ItemFee(row.stItem.nINT);
    if (row.IsLord()) sale.nHeroUnique = HeroItem::kLordUnique;
    HeroItem::CloseRoster();
    sale.ChangeCashFee();
}

// No picker open: a hero's row (never the lord's) opens his details; their reply shows them.
void OpenDetails(const HeroItem& row) {
    if (row.IsLord()) return;
    const stHERO& h = row.stItem;
    if (HeroInfo* info = HeroInfo::g_Instance) {
        info->SetLevel(h.nLevel);
        info->SetInfo(row.nGrade, P_Hero::SetHeroName(row.nHeroType), row.nHeroType, h.nSTR, h.nLEAD, h.nINT,
                      h.nATR);
    }
    // The id is left with the dismissal box, the item details and the upgrade pop-up before the
    // request goes out, so whatever is opened from the details already refers to this hero.
    if (cPopMsg* box = cPopMsg::g_Instance) box->nOutHeroUnique = row.nUnique;
    if (P_ItemInfo* details = P_ItemInfo::g_Instance) details->nHeroUnique = row.nUnique;
    if (P_Hero_Upgrade* up = P_Hero_Upgrade::g_Instance) up->nHeroUnique = row.nUnique;
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroInfo(row.nUnique);
}

}  // namespace

void HeroItem::OnHero() {
    // The row's button covers the whole row even when it holds no record, so taps on an empty row
    // arrive here and are dropped.
    if (!obj_Info || !obj_Info->activeSelf()) return;
    // The first open screen of these takes the click, whatever it decides.
    if (auto* s = OpenScreen<P_Event_FindHero>()) return PickForEvent(*s, *this);
    if (auto* s = OpenScreen<P_Event_SelectHero>()) return PickForEvent(*s, *this);
    if (auto* s = OpenScreen<P_Top>()) return PickForGuild(*s, *this);
    if (auto* s = OpenScreen<P_ITEM_SALE>()) return PickForSale(*s, *this);
    // Asked only after the four screens above. The row is not checked with MayServe first; the
    // picker receives it as it is and decides on refusals itself.
    if (GameObject* picker = attach::FirstShown(kPickers)) {
        picker->SendMessage("OnHeroPicked", *this);
        return;
    }
    OpenDetails(*this);
}

// Returns false so that a check can show its message and fail in one statement, as MayServe does.
bool HeroItem::Refuse(const char* text) {
    reply::ShowMessage(text, "OnExit");
    return false;
}

void HeroItem::CloseRoster() {
    if (P_Hero* roster = P_Hero::g_Instance) roster->EnablePOP(false, true);
}

// The order decides which message appears: a starving hero who is also on a task gets the hunger
// message, while a fed one on a task is refused silently.
bool HeroItem::MayServe() const {
    if (LordState::AutoHunt() && IsLord()) return Refuse(kAutoHunting);
    if (Hungry()) return Refuse(kStarving);
    return !TaskShown();
}

// Either widget may be null and is then skipped, but the id is written in every case. The portrait
// is passed on by sprite name, so the row's own portrait must already be set.
void HeroItem::GiveHeroTo(ui::Sprite* spr_Plus, ui::Button* btn_Hero, int64_t& nHeroUnique) const {
    if (spr_Plus) spr_Plus->enabled = false;
    if (btn_Hero && spr_Profile) btn_Hero->normalSprite = spr_Profile->spriteName;
    nHeroUnique = nUnique;
}

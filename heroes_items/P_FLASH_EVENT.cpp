/*
 * Keeps two timed city events and the town's buff icons up to date and shows the events in a
 * pop-up. SetFlashEvent stores an hour, a town and a kind in slot 1 or 2; Update then compares
 * both slots with the device clock every frame, adds or removes their icons and opens the guide.
 * SetEvent and DeleteEvent change lEvent and pass the result to the town's sprites through
 * ShowBuffs. The slots and the elixir timers are reached through tables of member pointers, so one
 * loop serves both of each.
 */
#include "heroes_items/P_FLASH_EVENT.h"

#include <algorithm>
#include <array>

#include "core/PopupManager.h"
#include "core/cGlobalInfos.h"
#include "core/cSocketProcess.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf16.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_FLASH_EVENT_GUIDE.h"
#include "town/MainGameUIManager.h"

namespace ui = eng::ui;

namespace {

// Starts with a line break, so the hour's number stands above its unit.
constexpr const char* kHourSuffix = "\n시";

// Per kind: the icons of events 1 and 2 (the same picture once every "2" is dropped) and the guide's
// text before and after the quoted town.
struct EventKind {
    const char* icon1;
    const char* icon2;
    const char* before;
    const char* after;
};
// In order of kind number: kind 1 is the first entry. The colour tag opened at the end of before
// is closed at the start of after, so the two texts have to be edited together.
constexpr std::array<EventKind, P_FLASH_EVENT::kKinds> kKinds{{
    {"이벤트아이콘_신화", "이벤트아이콘_신화2", "군주님, 요즘 시장에서 [62DFFF]'",
     "'[-]에 진귀한 장비가 많다는 소문이 돌고 있습니다. 한 번 가보시는게 어떠하겠습니까?"},
    {"이벤트아이콘_약초", "이벤트아이콘_약초2", "약초가 부족하십니까? [62DFFF]'",
     "'[-]에 있는 산에 가면 품질 좋은 약초들이 즐비하다고 합니다."},
    {"이벤트아이콘_대장간", "이벤트아이콘_대장간2", "[62DFFF]'",
     "'[-]에 솜씨 좋은 대장장이가 나타났다고 합니다. 곳곳을 떠도는 자라고 하니 장비강화를 맡기고 싶으시다면 "
     "빨리 가보셔야 할 것 같습니다."},
    {"이벤트아이콘_등용", "이벤트아이콘_등용2", "[62DFFF]'",
     "'[-]에서는 뛰어난 인재들을 등용할 수 있다고 합니다."},
    {"이벤트아이콘_상자", "이벤트아이콘_상자2", "[62DFFF]'",
     "'[-]에 유명한 무장들이 모여들고 있습니다. 무슨 일인지 궁금하시지 않으십니까?"},
}};

// Turns a kind from 1 to 5 into index 0 to 4. Kind 0 (no event) and unknown numbers give null,
// which callers must check.
const EventKind* KindOf(int32_t nKind) {
    if (nKind < 1 || nKind > P_FLASH_EVENT::kKinds) return nullptr;
    return &kKinds[static_cast<size_t>(nKind - 1)];
}

// The fields of one event slot, so that both slots run through the same steps.
struct EventSlot {
    // Member pointers hold no object; they are applied to an instance with this->*, which lets the
    // table be constexpr.
    ui::Label* P_FLASH_EVENT::*lb_time;
    ui::Label* P_FLASH_EVENT::*lb_city;
    int32_t P_FLASH_EVENT::*nEvent;
    int32_t P_FLASH_EVENT::*nHour;
    std::string P_FLASH_EVENT::*strCity;
    std::string P_FLASH_EVENT::*strEvent;
    bool P_FLASH_EVENT::*bCheckEvent;
    const char* EventKind::*icon;
};
// Slot 1 comes first: SetFlashEvent indexes this with nSlot - 1, and Create numbers the widgets
// with i + 1.
constexpr std::array<EventSlot, 2> kSlots{{
    {&P_FLASH_EVENT::lb_time1, &P_FLASH_EVENT::lb_city1, &P_FLASH_EVENT::nEvent1, &P_FLASH_EVENT::nEventHour1,
     &P_FLASH_EVENT::strEventCity1, &P_FLASH_EVENT::strEvent1, &P_FLASH_EVENT::bCheckEvent1,
     &EventKind::icon1},
    {&P_FLASH_EVENT::lb_time2, &P_FLASH_EVENT::lb_city2, &P_FLASH_EVENT::nEvent2, &P_FLASH_EVENT::nEventHour2,
     &P_FLASH_EVENT::strEventCity2, &P_FLASH_EVENT::strEvent2, &P_FLASH_EVENT::bCheckEvent2,
     &EventKind::icon2},
}};

// The two elixir buffs' countdowns.
struct ElixirCount {
    int32_t P_FLASH_EVENT::*seconds;
    float P_FLASH_EVENT::*part;
};
constexpr std::array<ElixirCount, 2> kElixirs{{
    {&P_FLASH_EVENT::nReinforcePotion_Time1, &P_FLASH_EVENT::fReinforcePotion_Time1},
    {&P_FLASH_EVENT::nReinforcePotion_Time2, &P_FLASH_EVENT::fReinforcePotion_Time2},
}};

// In display order: the first sprite shows lEvent[0], and so on.
constexpr std::array<ui::Sprite * MainGameUIManager::*, P_FLASH_EVENT::kShownBuffs> kBuffSprites = {
    &MainGameUIManager::spr_buff1, &MainGameUIManager::spr_buff2, &MainGameUIManager::spr_buff3};

// A town's name written downwards: every character on a line of its own.
std::string OneCharacterPerLine(const std::string& name) {
    std::string text;
    // The loop has no step of its own because DecodeUtf8 moves at past the character it read.
    // Going by characters and not bytes keeps multi-byte Korean letters whole.
    for (size_t at = 0; at < name.size();) {
        eng::text::AppendUtf8(eng::text::DecodeUtf8(name, at), text);
        text += '\n';
    }
    return text;
}

}  // namespace

P_FLASH_EVENT* P_FLASH_EVENT::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_FLASH_EVENT", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_FLASH_EVENT>();
    // EnablePOP hands this panel to the pop-up stack, so it has to be set before the screen can
    // open.
    self->p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {0, 30, 0}, "box01", {600, 800});
    b.Label(obj, "lb_Title", {0, 370, 0}, {400, 46}, "도시 이벤트", {.fontSize = 32});
    b.Label(obj, "lb_Info", {0, 300, 0}, {540, 64}, "정해진 시간에 해당 도시에서 이벤트가 열립니다.",
            {.fontSize = 22});
    // Event 1 goes to the left column and event 2 to the right. The hour and town labels are
    // stored in their slot's fields and stay empty until SetFlashEvent fills them.
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const float x = i == 0 ? -140.0f : 140.0f;
        const std::string n = std::to_string(i + 1);
        b.Sprite(obj, "spr_EventBG" + n, {x, 20, 0}, "box02", {220, 460});
        b.Label(obj, "lb_EventTitle" + n, {x, 200, 0}, {200, 36}, "이벤트 " + n, {.fontSize = 24});
        self->*kSlots[i].lb_time = b.Label(obj, "lb_time" + n, {x, 120, 0}, {160, 84}, {}, {.fontSize = 28});
        self->*kSlots[i].lb_city = b.Label(obj, "lb_city" + n, {x, -90, 0}, {80, 200}, {}, {.fontSize = 28});
    }
    // The handler is given by name, so "OnOK" must match an entry in Methods().
    b.Button(obj, "BTN_OK", {0, -300, 0}, {240, 80}, ui::WidgetBuilder::kButtonSprite, "OnOK", "확인",
             {.fontSize = 28});
    return self;
}

const eng::MethodTable& P_FLASH_EVENT::Methods() const {
    static const auto table = eng::MethodTable::Of<P_FLASH_EVENT>(
        {{"OpenCityEvents", &P_FLASH_EVENT::OpenCityEvents}, {"OnOK", &P_FLASH_EVENT::OnOK}},
        &Behaviour::Methods());
    return table;
}

void P_FLASH_EVENT::Awake() {
    g_Instance = this;
}

void P_FLASH_EVENT::OnDestroy() {
    // A newer instance may have registered itself by now; its pointer must survive.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_FLASH_EVENT::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
}

void P_FLASH_EVENT::OnOK() {
    EnablePOP(false);
}

void P_FLASH_EVENT::SetFlashEvent(int32_t nSlot, int32_t nHour, int32_t nCastleType, int32_t nKind) {
    // Slots count from 1; any other number is dropped before it can index the table.
    if (nSlot < 1 || nSlot > static_cast<int32_t>(kSlots.size())) return;
    const EventSlot& slot = kSlots[static_cast<size_t>(nSlot - 1)];
    this->*slot.nHour = nHour;
    // The plain name is kept because CheckEvent compares it with HomeTown, which also comes from
    // SetCastle. Only the label gets the version with line breaks.
    this->*slot.strCity = MainGameUIManager::SetCastle(nCastleType);
    this->*slot.nEvent = nKind;
    if (ui::Label* time = this->*slot.lb_time) time->text = eng::text::Pad2(nHour) + kHourSuffix;
    if (ui::Label* city = this->*slot.lb_city) city->text = OneCharacterPerLine(this->*slot.strCity);
}

// ---- The buff icons ----

void P_FLASH_EVENT::SetEvent(const std::string& Event) {
    // A repeated icon returns before the redraw, so CheckEvent can call this on every frame of an
    // event's hour without filling the list with copies.
    if (std::find(lEvent.begin(), lEvent.end(), Event) != lEvent.end()) return;
    lEvent.push_back(Event);
    ShowBuffs();
}

void P_FLASH_EVENT::DeleteEvent(const std::string& Event) {
    const auto it = std::find(lEvent.begin(), lEvent.end(), Event);
    // Later icons move up one place, so a fourth icon that was waiting gets a sprite when one of
    // the first three goes.
    if (it != lEvent.end()) lEvent.erase(it);
    ShowBuffs();
}

// The first three icons on the town's buff sprites, each without its "2"s: event 2 shows the
// picture of event 1 of its kind.
void P_FLASH_EVENT::ShowBuffs() {
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    for (size_t i = 0; i < kBuffSprites.size(); ++i) {
        ui::Sprite* sprite = town->*kBuffSprites[i];
        if (!sprite) continue;
        // With two icons in the list the first two sprites are on and the third is off.
        sprite->enabled = i < lEvent.size();
        if (!sprite->enabled) continue;
        // In place, so that a redraw every frame costs no allocation.
        sprite->spriteName.assign(lEvent[i]);
        // The "2" keeps the two slots' icons apart in lEvent, so removing one event's icon leaves
        // the other's even when both are of the same kind. It is dropped only here, for the
        // picture's name. Erasing the single byte is harmless to the Korean text, since UTF-8 uses
        // no ASCII bytes inside longer characters.
        std::erase(sprite->spriteName, '2');
    }
}

// ---- Every frame ----

void P_FLASH_EVENT::Update() {
    CountDownElixirs();
    CheckEvent();
    OpenGuides(eng::Clock::Now().hour);
}

void P_FLASH_EVENT::CountDownElixirs() {
    for (const ElixirCount& elixir : kElixirs) {
        int32_t& seconds = this->*elixir.seconds;
        // A finished or unset countdown is skipped, so the request below goes out once, in the
        // frame that reaches 0.
        if (seconds <= 0) continue;
        float& part = this->*elixir.part;
        // Frame times add up until they make a second; one frame takes off at most one second.
        part += eng::Time::deltaTime;
        if (part < 1) continue;
        part = 0;
        --seconds;
        // Asked again once the buff is over; the reply removes its icon.
        if (seconds == 0)
            if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_BurfSetting();
    }
}

void P_FLASH_EVENT::CheckEvent() {
    const int32_t hour = eng::Clock::Now().hour;
    // Adding 23 instead of subtracting 1 keeps the value from going negative: at hour 0 this gives
    // 23, at hour 10 it gives 9.
    const int32_t hourBefore = (hour + 23) % 24;
    const std::string& home = HomeTown();
    for (const EventSlot& slot : kSlots) {
        std::string& icon = this->*slot.strEvent;
        const int32_t eventHour = this->*slot.nHour;
        if (eventHour == hour) {
            const EventKind* kind = KindOf(this->*slot.nEvent);
            // Tested every frame of the hour, so a lord who moves away loses the icon at once and
            // one who moves in gets it.
            if (home != this->*slot.strCity) {
                DeleteEvent(icon);
            } else if (kind) {
                icon = kind->*slot.icon;
                SetEvent(icon);
            }
        }
        // Through the hour after the event the icon is taken off: an event at 23 is cleared while
        // the clock shows 0. Further calls find nothing to erase.
        if (eventHour == hourBefore) DeleteEvent(icon);
    }
}

// Each slot's guide opens once, at the event's hour, wherever the lord lives.
void P_FLASH_EVENT::OpenGuides(int32_t hour) {
    for (const EventSlot& slot : kSlots) {
        bool& checked = this->*slot.bCheckEvent;
        if (checked || this->*slot.nEvent == 0 || this->*slot.nHour != hour) continue;
        // Set before the kind and the guide are looked up, so the slot is tried once even if one
        // of them is missing.
        checked = true;
        const EventKind* kind = KindOf(this->*slot.nEvent);
        P_FLASH_EVENT_GUIDE* guide = P_FLASH_EVENT_GUIDE::g_Instance;
        if (!kind || !guide) continue;
        // The text has to be in place before the guide opens. The town's name goes between the two
        // halves, inside the quotes and the colour tag.
        if (guide->lb_CityNickname)
            guide->lb_CityNickname->text = std::string(kind->before) + this->*slot.strCity + kind->after;
        guide->EnablePOP(true);
    }
}

// The lord's home town is his castle's, as the town screen's label shows it; its name is only
// looked up again when he has moved.
const std::string& P_FLASH_EVENT::HomeTown() {
    // homeCastle_ starts at -1, so the first real castle number triggers the lookup. Returning a
    // reference to the stored name spares CheckEvent a new string every frame.
    if (homeCastle_ != cGlobalInfos::nCastleType) {
        homeCastle_ = cGlobalInfos::nCastleType;
        homeTown_ = MainGameUIManager::SetCastle(homeCastle_);
    }
    return homeTown_;
}

void P_FLASH_EVENT::OpenCityEvents() {
    EnablePOP(true);
}

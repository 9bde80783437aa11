#pragma once

#include <cstdint>

#include <string_view>

#include "core/records/stHERO.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/Vec.h"

class AnimationItem;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Label;
class Sprite;
class WidgetBuilder;
}  // namespace eng::ui

// One row of the hero roster, a copy of its row template: the hero (or the lord) of one record,
// its army, its hunger mark and its task with the time left, which counts down on frame time and,
// at 0, asks the server for the list again. The server decides every task; a row is never changed
// by a reply, only rebuilt. Other screens read these fields as the lord's heroes.
class HeroItem : public eng::Cloneable<HeroItem, eng::Behaviour> {
  public:
    // What the event button offers; its caption is written from this.
    enum class EventKind : uint8_t {
        Cancel,  // "취소", the template's: a task under way
        Result,  // "결과": a finished task waits to be collected
        Done,    // the task's own completion caption ("치료 완료" ...)
        Trade,   // "거래": nothing to press
    };
    // One row of the task table: the code under way and the one finished (-1: none), the task
    // caption, the base name of its animated icon and the event caption of the finished task (null:
    // "결과").
    struct TaskRow {
        int32_t underWay;
        int32_t finished;
        const char* caption;
        const char* icon;
        const char* done;
    };
    // The task of a code, under way or finished; null for 0 or a code outside the table.
    static const TaskRow* FindTask(int32_t code);

    int64_t nUnique = 0;  // -1 on the lord's row, 0 on empty rows
    eng::ui::Label* lb_Name = nullptr;
    eng::ui::Label* lb_TongSol = nullptr;
    eng::ui::Label* lb_Mu = nullptr;
    eng::ui::Label* lb_Ji = nullptr;
    eng::ui::Label* lb_Mae = nullptr;
    eng::ui::Label* lb_TongSolValue = nullptr;  // leadership, "N0"
    eng::ui::Label* lb_MuValue = nullptr;       // strength
    eng::ui::Label* lb_JiValue = nullptr;       // intellect
    eng::ui::Label* lb_MaeValue = nullptr;      // charm
    eng::ui::Label* lb_Characters_level = nullptr;
    eng::ui::Sprite* spr_Profile = nullptr;
    eng::GameObject* obj_Info = nullptr;  // the row holds a record
    eng::GameObject* obj_King = nullptr;  // the lord's row, exactly while shown
    eng::GameObject* obj_Type = nullptr;  // the task display
    eng::ui::Label* lb_Type = nullptr;
    eng::ui::Label* lb_Time = nullptr;
    eng::ui::Label* lb_Btn_Event = nullptr;
    int32_t nTime = 0;  // seconds left; the countdown runs while it is 1 or more
    float fTime = 0;    // frame time gathered towards the next second
    int32_t nGrade = 0;
    eng::ui::Sprite* spr_BG_Line = nullptr;
    eng::ui::Sprite* spr_Equie_Item = nullptr;
    int32_t nItemType = 0;
    int32_t nHeroType = 0;
    eng::ui::Sprite* spr_Use = nullptr;  // the hunger mark
    eng::GameObject* obj_Lock = nullptr;
    eng::ui::Label* lb_Lock = nullptr;
    eng::ui::Button* btn_Use = nullptr;     // speed-up: OnFast
    eng::ui::Button* btn_Cancel = nullptr;  // the event button: OnEvent
    eng::ui::Sprite* spr_BG_Time = nullptr;
    AnimationItem* ani_StateIcon = nullptr;
    stHERO stItem;  // the record the row was built from
    eng::ui::Sprite* spr_Army = nullptr;
    eng::ui::Label* lb_Army = nullptr;
    int32_t nTraing = 0;   // training / 100 when the hero has troops
    int32_t nMorale = 0;   // written by the board war's pick: loyalty in hundredths
    int32_t nLoyalty = 0;  // morale / 100 when the hero has troops
    eng::ui::Label* lb_ArmyFaith = nullptr;
    eng::ui::Label* lb_ArmyTraing = nullptr;
    eng::ui::Label* lb_ArmyMorale = nullptr;
    eng::GameObject* obj_HeroKingEffect = nullptr;
    eng::GameObject* obj_HeroGoldEffect = nullptr;

    // What a picker screen's hero button shows while no hero is chosen.
    static constexpr const char* kNoHeroSprite = "장수선택창";

    // The later features' screens that take a hero from the roster, each joined by its panel where
    // its screens are built, in the order the roster asks them after its own (the hero events, the
    // merchant guild, the market sale): a tap hands the row to the first of them shown, with
    // "OnHeroPicked" (a method taking the row as eng::Component&), whatever it decides.
    static constexpr std::string_view kPickers = "HeroItem.Pickers";

    // What the pickers refuse a hero for, and the record's army states and the lord's id as they
    // write it.
    static constexpr const char* kStarving = "굶주림으로 인하여 임무수행이 불가능합니다";
    static constexpr const char* kNoTroops = "이 장수는 보유하고있는 병력이 없습니다.";
    static constexpr const char* kInjured = "이 장수가 보유하고있는 병력이 부상을 입은 상태입니다.";
    static constexpr const char* kResting = "이 장수가 보유하고있는 병력이 휴식 상태입니다.";
    static constexpr const char* kLordChosen = "군주는 이미 선택되어있습니다.";
    static constexpr const char* kHeroChosen = "이미 선택된 장수입니다.";
    static constexpr uint8_t kInjuredArmy = 1;
    static constexpr uint8_t kRestingArmy = 2;
    static constexpr int64_t kLordUnique = -1;

    // The row template, inactive, under parent.
    static HeroItem* CreateTemplate(eng::GameObject* parent);
    // The hero button of a screen that takes its hero from the roster: kNoHeroSprite with the plus
    // mark of the empty slot on it (written to spr_Plus), calling method when tapped.
    static eng::ui::Button* CreateHeroButton(const eng::ui::WidgetBuilder& b, eng::GameObject* parent,
                                             eng::Vec3 pos, int size, std::string_view method,
                                             eng::ui::Sprite*& spr_Plus);

    // The task display of a task code with the seconds left.
    void SetType(int32_t nType, int32_t Time);
    void OnEvent();
    void OnFast();
    // The row's tap: the hero goes to the first open picker screen, or the details open.
    void OnHero();

    // What every picker of a mission, a transport, a sale or an army asks first: the message of a
    // refusal; a hero on a task is passed over without a word.
    bool MayServe() const;
    // The picker's hero button shows the row's portrait, its plus mark goes, its hero id is the row's.
    void GiveHeroTo(eng::ui::Sprite* spr_Plus, eng::ui::Button* btn_Hero, int64_t& nHeroUnique) const;
    template <class Screen>
    void GiveHeroTo(Screen& s) const {
        GiveHeroTo(s.spr_Plus, s.btn_Hero, s.nHeroUnique);
    }
    // A refusal's message box; false, for the picker to return.
    static bool Refuse(const char* text);
    // The roster closes once a picker has its hero.
    static void CloseRoster();

    bool IsLord() const;
    bool TaskShown() const;
    bool Hungry() const { return stItem.nUse == 1; }
    EventKind Event() const { return event_; }
    // The task of the code SetType was given; null for none or a code outside the table.
    const TaskRow* Task() const { return task_; }
    // A finished task waits for its result (not a hunt): the roster's new mark stays for it.
    bool WaitsForResult() const;

    void Update() override;
    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    void SetEvent(EventKind kind);
    void ShowTime();
    void EndCountdown();

    EventKind event_ = EventKind::Cancel;
    const TaskRow* task_ = nullptr;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class AnimationItem;
class HeroItem;
class stHERO;

namespace eng::ui {
class Grid;
class Label;
class Panel;
class ScrollView;
}  // namespace eng::ui

// The hero roster: the lord and his heroes, one row each, padded with open and locked slots to
// 30. It is the client's only list of heroes: the pickers, the army screens, the board war and the
// tower read its rows whether it is shown or not. A tap on a row is the row's own (HeroItem::OnHero).
class P_Hero : public eng::Behaviour {
  public:
    static inline P_Hero* g_Instance = nullptr;

    static constexpr size_t kRows = 30;
    // A list longer than the slots still shows whole, up to this: a row is a heavy copy that counts
    // down every frame, and no lord has more heroes than slots.
    static constexpr size_t kMaxRows = 100;
    static constexpr size_t kOpenSlots = 12;  // rows 12 and on are locked until the lord's level opens them

    eng::ui::Panel* p_Pop = nullptr;     // object "P_HERO"
    eng::ui::Panel* p_List = nullptr;    // the row list's panel (its scroll view's)
    eng::ui::Panel* p_Top = nullptr;     // the title bar above it
    eng::GameObject* pf_Item = nullptr;  // the row template, inactive
    eng::ui::Grid* grid = nullptr;       // orders the rows by their names, the sort keys
    eng::ui::ScrollView* scrollview = nullptr;
    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects in the order they were added
    eng::ui::Label* lb_Title = nullptr;
    // The "new" mark of a finished task waiting for its result; shown while its object is active.
    AnimationItem* Ani_New = nullptr;
    bool bBtnHero = false;  // opened from the town's hero button (or the board war), not as a picker
    // The last list message was the closing one (or a refusal): the next list starts afresh.
    bool bHeroListEnded = true;

    // Builds the roster under parent, parked.
    static P_Hero* Create(eng::GameObject* parent);

    // true: keeps BtnHero, brings the roster on top of the pop-up stack with its list and title
    // bar one and two depths above; false: takes it off (BtnHero not read).
    void EnablePOP(bool OnOff, bool BtnHero);
    // Opened from the town (MainGameUIManager::kScreens): by its hero button with the roster's own
    // buttons, by the merchant guild's gift as a picker without them.
    void OpenRoster();
    void OpenRosterForGift();
    void OnExit();

    // One more row: the hero of the record, or an empty slot for null, locked by its place.
    void Setitem(const stHERO* item);
    // Destroys every row of lItem and empties it.
    void ClearItem();

    // Hero pictures are named by hero type in this atlas.
    static constexpr const char* kHeroAtlas = "Atlas/Characters";

    // Display names and grade sprites of hero types 1 to 51; empty for any other number.
    static std::string SetHeroName(int32_t nHeroType);
    static std::string SetHeroGrade(int32_t nHeroType);
    // A hero's army as his row prints it: the troop type's sprite ("병력없음" without troops), the
    // troops "count/leadership" ("0/" and the leadership without troops), and the level "LV.n".
    static std::string ArmySprite(const stHERO& item);
    static std::string ArmyText(const stHERO& item);
    static std::string LevelText(const stHERO& item);

    // The new mark on: the roster's animated mark and the town's shared one. Off: the roster's
    // stopped and hidden, the town's dimmed unless unread mail holds it.
    void SetNewMark(bool on);

    // Parks the roster: p_Pop and p_List at depth -200, p_Pop at local x -1000.
    void AfterAnimation();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void FillRow(HeroItem& row, const stHERO& item) const;
    void FillEmptyRow(HeroItem& row, size_t index) const;
};

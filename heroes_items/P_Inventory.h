#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/SparePool.h"

class AnimationItem;
class cSocketProcess;
class G_EquitSlot;
class GiftBox_Line;
class LordState;
class stItem;
namespace eng::ui {
class Button;
class Grid;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The lord window: the lord's figure and figures, his seven equipment slots, the bag, and the
// level-gated buttons into the raid and the tower. The figure labels are written from the town's
// LordState by the lord-info and money replies; the equipment and item lists fill the slots and
// cells. Behind the lord it draws the aura of a complete armour set (also on the tower's, the
// raid's and the bag's backdrops), and while shown it lets lights fall behind the lord.
class P_Inventory : public eng::Behaviour {
  public:
    static inline P_Inventory* g_Instance = nullptr;

    static constexpr int32_t kRaidLevel = 50;
    static constexpr int32_t kTowerLevel = 70;
    static constexpr size_t kMaxLights = 10;         // a light is made each frame while no more are falling
    static constexpr int32_t kScatteredLights = 10;  // lights past this many fall from the top

    eng::ui::Panel* p_Pop = nullptr;  // object "P_INVENTORY"
    eng::ui::Panel* p_Character = nullptr;
    AnimationItem* Ani_Charactor = nullptr;

    eng::ui::Label* lb_Title = nullptr;
    eng::ui::Label* lb_Exp_Title = nullptr;
    eng::ui::Label* lb_Bottom_Tap_Title = nullptr;
    eng::ui::Label* lb_Top_Title_Attack = nullptr;
    eng::ui::Label* lb_Top_Title_Defense = nullptr;
    eng::ui::Label* lb_Top_Title_HP = nullptr;
    eng::ui::Label* lb_Top_Title_Critical = nullptr;
    eng::ui::Label* lb_Top_Title_Evasion = nullptr;
    eng::ui::Label* lb_Top_Title_Force = nullptr;
    eng::ui::Label* lb_Top_Title_Leadership = nullptr;
    eng::ui::Label* lb_Top_Title_Intellect = nullptr;
    eng::ui::Label* lb_Top_Title_Charm = nullptr;

    eng::ui::Label* lb_Level = nullptr;
    eng::ui::Label* lb_Expvalue = nullptr;
    eng::ui::Label* lb_Exp_Percent = nullptr;
    eng::ui::Sprite* spr_Exp = nullptr;
    eng::ui::Label* lb_Top_Value_Attack = nullptr;
    eng::ui::Label* lb_Top_Value_Defense = nullptr;
    eng::ui::Label* lb_Top_Value_HP = nullptr;
    eng::ui::Label* lb_Top_Value_Critical = nullptr;
    eng::ui::Label* lb_Top_Value_Blocking_Shield = nullptr;
    eng::ui::Label* lb_Top_Value_Evasion = nullptr;
    eng::ui::Label* lb_Top_Value_Force = nullptr;
    eng::ui::Label* lb_Top_Value_Leadership = nullptr;
    eng::ui::Label* lb_Top_Value_Intellect = nullptr;
    eng::ui::Label* lb_Top_Value_Charm = nullptr;
    int32_t nMaxHp = 0;
    eng::ui::Label* lb_Gold = nullptr;
    eng::ui::Label* lb_ID = nullptr;

    // The raid's and the tower's buttons: each takes taps only while its collider is on.
    eng::ui::Button* lbhaobtn = nullptr;
    eng::GameObject* lglock = nullptr;
    eng::ui::Sprite* haoo = nullptr;
    eng::ui::Button* lbhaobtn_tower = nullptr;
    eng::GameObject* lglock_tower = nullptr;
    eng::ui::Sprite* tower = nullptr;

    eng::GameObject* pf_Item = nullptr;  // the cell template
    eng::ui::Grid* grid = nullptr;
    eng::ui::ScrollView* scrollview = nullptr;
    std::vector<eng::Ref<eng::GameObject>> lItem;  // bag cell objects (Inventory_Item), in grid order
    int32_t ItemCount = 0;                         // cells filled since the bag was last emptied
    eng::ui::Button* btn_Sort = nullptr;
    eng::ui::Label* lb_Bottom_Expansion = nullptr;
    int32_t nSortCount = 0;  // merge requests sent by the last press of btn_Sort
    // A finished item list (its last message or a refusal): the next record that reaches the bag
    // starts it again, so a list asked for twice cannot fill its cells twice.
    bool bItemListEnded = true;

    std::vector<eng::Ref<G_EquitSlot>> lEquitItem;  // the seven equipment slots

    // The aura backdrops: behind the lord here, on the tower, on the raid and behind the bag.
    eng::ui::Sprite* spr_userbg = nullptr;
    eng::ui::Sprite* spr_userbgclod = nullptr;
    eng::ui::Sprite* spr_userbgHaoo = nullptr;
    eng::ui::Sprite* spr_invenBG = nullptr;

    // The light template, a falling light line of the reward chests that the field and duel
    // feature lends by joining this group: the window copies its first member. Each copy answers
    // "TakeLine" (handed the window: it takes the next nID and its speed and joins lLight), the
    // template "ClearLights" (handed the window: it destroys the lights of lLight).
    static constexpr std::string_view kLights = "P_Inventory.Lights";
    eng::GameObject* obj_Light = nullptr;  // the light template, once one has been lent
    eng::ui::Panel* scrollviewLight = nullptr;
    std::vector<eng::Ref<GiftBox_Line>> lLight;
    int32_t nID = 0;
    bool bStart = true;  // the first lights are scattered over the panel
    int32_t nStartItem = 0;

    // Builds the lord window under parent, parked.
    static P_Inventory* Create(eng::GameObject* parent);
    // An aura backdrop of width x height at pos under parent, hidden until a set is worn; the
    // tower and the raid put theirs behind their lord.
    static eng::ui::Sprite* CreateAuraBackdrop(eng::GameObject* parent, const char* name, eng::Vec3 pos,
                                               int width, int height);

    // true: the lights start again, the lord idles and the window comes on top of the pop-up stack
    // with its bag, its lights and the lord above it in that order; false: taken off the stack, and
    // the aura follows the equipment.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenLordWindow();
    // What the town's replies tell the lord window (LordState::kViews): the figures, the gold, the
    // name.
    void OnLordInfo();
    void OnLordMoney();
    void OnLordName();
    void OnExit();
    void AfterAnimation();

    // The figures of the lord as the lord's labels print them.
    void SetFigures(const LordState& lord);
    // The raid and tower buttons by the lord's level.
    void Checks();

    // One more empty bag cell, at the end of the grid.
    void SetSlot();
    // Destroys every bag cell; the slot-count reply builds them anew.
    void SlotClear();
    // Fills a bag cell from an item record; its lock shows while the lord's level is below it.
    void Setitem(const stItem& Item, eng::GameObject* obj_Item);
    // Fills an equipment slot from an item record.
    void SetEquieitem(const stItem& Item, G_EquitSlot* obj_Item);
    // Empties every bag cell and starts filling from the first again.
    void ClearItem();
    // Empties the seven equipment slots and shows their placeholders.
    void ClearEquieItem();
    // Cells that hold an item.
    int32_t CheckItemCount() const;

    // Merges the stacks of every material that lies in more than one cell.
    void OnSort();
    // The item list's count of stacks of a material whose stacks the merge joins (82 to 86); null
    // for any other item.
    static int32_t* MaterialCount(cSocketProcess& process, int32_t item);
    // Some material lies in more than one stack.
    static bool AnyMaterialSplit(const cSocketProcess& process);
    // Asks whether to spend a bag expansion ticket.
    void OnExpansion();
    void OnHAOMOON();
    void OnTower();

    // The set auras: for the first complete armour set, its aura (Aura), evasion aura (missAura)
    // or sword-skill aura (skillAura); with none the backdrops are hidden (the skill shows its own).
    void Aura();
    void missAura();
    void skillAura();
    void SetSpriteAura(eng::ui::Sprite* spr, std::string_view strAniName, std::string_view atlas);
    void SetSpriteAura(eng::ui::Sprite* spr, std::string_view strAniName, std::string_view atlas, bool bOn);

    // One more falling light.
    void SetListItem();
    // Destroys every light; the next ones are scattered again.
    void Clear();
    // A light that has left lLight at the bottom waits, hidden, to fall again as a new one: the
    // lights keep falling for as long as the window is open without making objects every frame.
    void PutAwayLight(eng::GameObject* light);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool Shown() const;
    eng::GameObject* NewLight();

    eng::SparePool spareLights_;
};

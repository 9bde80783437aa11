#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class PF_MINIWAR_ID_SEARCH_LIST;
class PF_MINIWAR_RECEIVE_WAR_MARK;
class PF_MINIWAR_SEND_WAR_MARK_LIST;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Grid;
class Label;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The board war's attack-target tab: three lists of lords (found by id, war marks sent, war marks
// received), built in the client from fixed samples; the war marks' attack buttons lead into an
// attack. Nothing is sent.
class P_MINIWAR_ATK : public eng::Behaviour {
  public:
    static inline P_MINIWAR_ATK* g_Instance = nullptr;

    static constexpr int32_t kIdSearch = 0;
    static constexpr int32_t kSent = 1;
    static constexpr int32_t kReceived = 2;
    static constexpr int kRows = 50;
    static constexpr int kIdRowHeight = 63;
    static constexpr int kMarkRowHeight = 145;
    // The samples every row shows.
    static constexpr const char* kSampleLord = "샘플군주";
    static constexpr int32_t kSampleLevel = 5;
    static constexpr int32_t kSampleStrength = 1500000;
    static constexpr float kSentCountdown = 50000;

    eng::ui::Panel* p_Pop = nullptr;  // shown at (0, 0), hidden at (1500, 0); moved, never stacked
    eng::ui::Sprite* box1 = nullptr;  // its tab: "btn_03" while shown, "box01" while hidden
    // Dimming marks over the sub-list buttons (id search, sent, received): off over the chosen one.
    eng::ui::Sprite* nofocus1 = nullptr;
    eng::ui::Sprite* nofocus2 = nullptr;
    eng::ui::Sprite* nofocus3 = nullptr;
    eng::ui::Grid* Grid1 = nullptr;
    eng::ui::ScrollView* SV = nullptr;
    int32_t listnum = kIdSearch;
    PF_MINIWAR_ID_SEARCH_LIST* listobj1 = nullptr;
    PF_MINIWAR_SEND_WAR_MARK_LIST* listobj2 = nullptr;
    PF_MINIWAR_RECEIVE_WAR_MARK* listobj3 = nullptr;
    bool Onoff = false;  // handed to the id-search rows, false for every row
    std::vector<eng::Ref<eng::GameObject>> ATKlist;

    // Builds the tab under parent, hidden; its rows are made when it starts.
    static P_MINIWAR_ATK* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    void OnID_Search();
    void Onobj_SEND_war_mark();
    void OnRECEIVE_war_mark();
    void Clear();
    void MakeItem(int32_t level, const std::string& names, int32_t war, float time);

    // A lord's level, name and strength as every lobby row writes them.
    static void WriteLord(eng::ui::Label* level, eng::ui::Label* name, eng::ui::Label* strength, int32_t lv,
                          const std::string& names, int32_t war);
    // "###,###": grouped, 0 as nothing.
    static std::string Grouped(int64_t v);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowList(int32_t list, float springY, int32_t strength, float countdown);
};

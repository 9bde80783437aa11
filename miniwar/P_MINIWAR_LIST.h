#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

class PF_MINIWAR_LIST;
namespace eng {
class GameObject;
}
namespace eng::ui {
class Grid;
class Panel;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The board war's war-record tab: ten past wars, built in the client from fixed samples when the
// tab starts. Nothing is sent.
class P_MINIWAR_LIST : public eng::Behaviour {
  public:
    static inline P_MINIWAR_LIST* g_Instance = nullptr;

    static constexpr int kRows = 10;

    eng::ui::Panel* p_Pop = nullptr;  // shown at (0, 0), hidden at (1500, 0); moved, never stacked
    eng::ui::Sprite* box1 = nullptr;  // its tab: "btn_03" while shown, "box01" while hidden
    eng::ui::ScrollView* SV = nullptr;
    PF_MINIWAR_LIST* objlist = nullptr;  // the row template
    eng::ui::Grid* grid = nullptr;
    std::vector<eng::Ref<eng::GameObject>> resultlist;

    // Builds the tab under parent, hidden.
    static P_MINIWAR_LIST* Create(eng::GameObject* parent);

    void EnablePOP(bool OnOff);
    void MakeItem(int32_t state, const std::string& mysp, const std::string& yousp, const std::string& myname,
                  const std::string& myfamily, const std::string& youname, const std::string& youfamily,
                  float time);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

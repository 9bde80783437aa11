#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class InputField;
class Panel;
}  // namespace eng::ui

// The market list. For now the market rows that a page-1 request discards; the panel, rows and scroll view
// come with the screen.
class P_EXCHANGE : public eng::Behaviour {
  public:
    static inline P_EXCHANGE* g_Instance = nullptr;

    eng::ui::Panel* p_Pop = nullptr;                 // object "P_EXCHANGE"
    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order
    // The current filters (0: all) and the search field; every list request sends them.
    int32_t nItemType = 0;
    int32_t nGrade = 0;
    int32_t nPart = 0;
    eng::ui::InputField* ip_Name = nullptr;

    // Builds the market under parent, parked, with its search field.
    static P_EXCHANGE* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);

    // Destroys every row, empties EXlilst and, 0.2 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollview();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The connected-lords list of the town screen. For now the rows and the state the list request
// resets; the rows, the scroll view and the toggle come with the screen.
class ConnectUserList : public eng::Behaviour {
  public:
    static inline ConnectUserList* g_Instance = nullptr;

    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects in arrival order
    eng::GameObject* obj_User_List = nullptr;      // the list body, active while the list is shown
    int32_t nItemBGType = 1;                       // background of the next row, 1 or 2
    bool bDrag = false;

    // Destroys every row, empties lItem, starts the row backgrounds over and, 0.1 s later, returns
    // the scroll view to its start.
    void ClearItem();
    void ResetScrollView();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

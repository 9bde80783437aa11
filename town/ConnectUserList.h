#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class stCONNECTUSER;

namespace eng::ui {
class Grid;
class Label;
class ScrollView;
class Sprite;
}  // namespace eng::ui

// The connected-lords list of the town screen: the lords now in the lord's own town, each row with
// info, whisper and duel. Its title is the toggle; each showing asks the server again.
class ConnectUserList : public eng::Behaviour {
  public:
    static inline ConnectUserList* g_Instance = nullptr;

    // More rows than fit: the arrow tells that more lie below.
    static constexpr size_t kRowsInView = 6;
    // Where the list and its title stand while the list is shown and while it is hidden.
    static constexpr eng::Vec3 kShown{0, 0, 0};
    static constexpr eng::Vec3 kHidden{-90, 0, 0};
    static constexpr eng::Vec3 kTitleShown{-250, 383, 0};
    static constexpr eng::Vec3 kTitleHidden{-211, 383, 0};

    eng::GameObject* pf_Item = nullptr;  // the row template, inactive
    eng::ui::Grid* grid = nullptr;
    eng::ui::ScrollView* scrollview = nullptr;
    std::vector<eng::Ref<eng::GameObject>> lItem;  // row objects in arrival order
    eng::ui::Label* lb_Title = nullptr;
    eng::GameObject* obj_User_List = nullptr;  // the list body, active while shown
    int32_t nItemBGType = 1;                   // background of the next row, 1 or 2
    bool bDrag = false;                        // the lord is dragging the list; the town map waits
    eng::ui::Sprite* spr_Arrow = nullptr;

    // Builds the list, hidden, under parent (the town screen).
    static ConnectUserList* Create(eng::GameObject* parent);

    // The title's tap: asks for the lords when the list is hidden, hides it when shown.
    void OnUserList();
    // Destroys every row, empties lItem, starts the row backgrounds over and, 0.1 s later, returns
    // the scroll view to its start.
    void ClearItem();
    void ResetScrollView();
    // Adds one lord's row at the end of the list.
    void Setitem(const stCONNECTUSER& item);
    void CheckUserConnect();
    void OnDragStart();
    void OnDragEnd();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

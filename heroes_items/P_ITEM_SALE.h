#pragma once

#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The lord's own market listings. For now the own-listing rows that a page-1 request discards; the panel,
// rows and scroll view come with the screen.
class P_ITEM_SALE : public eng::Behaviour {
  public:
    static inline P_ITEM_SALE* g_Instance = nullptr;

    std::vector<eng::Ref<eng::GameObject>> EXlilst;  // row objects in arrival order

    // Destroys every row, empties EXlilst and, 0.2 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollview();

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

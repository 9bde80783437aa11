#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
}  // namespace eng::ui
class kivpieceitem;

// The piece merchant: six products priced in 키브조각, a new offer at local midnight, and early new
// offers for 곡옥 or after a rewarded advert. The server keeps the offer; the rewarded advert reads
// whether the merchant is on screen.
class P_MERCHANT : public eng::Behaviour {
  public:
    static inline P_MERCHANT* g_Instance = nullptr;

    static constexpr int kRows = 6;

    eng::ui::Panel* p_Pop = nullptr;  // object "P_MERCHANT"; shown while it sits at local x 0
    eng::ui::Label* lb_next_time_remaining = nullptr;
    eng::ui::Label* lb_cash_next_list_count = nullptr;
    eng::ui::Label* lb_reward_next_list_count = nullptr;
    eng::ui::Label* lb_kiv_piece_nubmer_total = nullptr;
    std::vector<kivpieceitem*> items;  // the six rows; offer block k fills row k
    int32_t nADCount = 0;              // new offers after an advert left

    // Builds the screen under parent, parked.
    static P_MERCHANT* Create(eng::GameObject* parent);

    // true: brought on top of the pop-up stack; false: taken off it.
    void EnablePOP(bool OnOff);
    // Opened from the town (MainGameUIManager::kScreens).
    void OpenMerchant();
    void OnExit();
    // The new offer for 곡옥: asked first, the server counts what is left.
    void OnCash_next_list();
    // The new offer after an advert, while any is left.
    void OnRard_next_list();
    bool Shown() const;

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    // The time to local midnight, every frame, shown or not.
    void Update() override;
    void OnDestroy() override;
};

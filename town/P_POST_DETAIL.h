#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Panel;
class Sprite;
}  // namespace eng::ui

// One letter opened from the post box: sender, title, date, text and up to five attachments, with
// receive, delete and close. Closing it always brings the refreshed list back.
class P_POST_DETAIL : public eng::Behaviour {
  public:
    static inline P_POST_DETAIL* g_Instance = nullptr;

    // An attachment slot with nothing in it.
    static constexpr const char* kEmptySlot = "item대장간기본_밑플러스없을때";

    int64_t nUnique = 0;              // the letter shown, written by the row that opened it
    eng::ui::Panel* p_Pop = nullptr;  // object "P_POST_DETAIL"
    eng::ui::Sprite* mainspr = nullptr;
    eng::ui::Label* lb_ninkname = nullptr;
    eng::ui::Label* lb_post_title = nullptr;
    eng::ui::Label* lb_today = nullptr;
    eng::ui::Label* lb_time = nullptr;  // written only by SetDetail
    eng::ui::Label* lb_content = nullptr;
    eng::ui::Sprite* spritem1 = nullptr;
    eng::ui::Sprite* spritem2 = nullptr;
    eng::ui::Sprite* spritem3 = nullptr;
    eng::ui::Sprite* spritem4 = nullptr;
    eng::ui::Sprite* spritem5 = nullptr;
    eng::ui::Label* oderitem1 = nullptr;
    eng::ui::Label* oderitem2 = nullptr;
    eng::ui::Label* oderitem3 = nullptr;
    eng::ui::Label* oderitem4 = nullptr;
    eng::ui::Label* oderitem5 = nullptr;
    eng::ui::Sprite* spr_GetIcon = nullptr;  // the attachments were taken already

    // Attachment k (0 to 4): its icon and the label under it.
    static constexpr std::array<eng::ui::Sprite * P_POST_DETAIL::*, 5> kItemIcons = {
        &P_POST_DETAIL::spritem1, &P_POST_DETAIL::spritem2, &P_POST_DETAIL::spritem3,
        &P_POST_DETAIL::spritem4, &P_POST_DETAIL::spritem5};
    static constexpr std::array<eng::ui::Label * P_POST_DETAIL::*, 5> kItemLabels = {
        &P_POST_DETAIL::oderitem1, &P_POST_DETAIL::oderitem2, &P_POST_DETAIL::oderitem3,
        &P_POST_DETAIL::oderitem4, &P_POST_DETAIL::oderitem5};

    // Builds the detail under parent, parked.
    static P_POST_DETAIL* Create(eng::GameObject* parent);

    // Shows attachment k (0 to 4) with its icon and label text.
    void SetItem(size_t k, const std::string& sprite, const std::string& label);

    // true: on top of the pop-up stack; false: the slots emptied, off the stack, and the list
    // opened again and asked for.
    void EnablePOP(bool OnOff);
    void OnReceipt();
    void OnDetail();  // the delete button
    void OnCancel();
    // Closes the received-items pop-up as it is: no further batch, no refresh.
    void OnReceipt1();
    // Fills the detail from its arguments; attachments with item number 0 leave their slot as it is.
    void SetDetail(const std::string& img, const std::string& time, const std::string& today,
                   const std::string& name, const std::string& title, const std::string& text, int32_t item1,
                   int32_t item1count, int32_t item2, int32_t item2count, int32_t item3, int32_t item3count,
                   int32_t item4, int32_t item4count, int32_t item5, int32_t item5count);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;
};

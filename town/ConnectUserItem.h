#pragma once

#include <cstdint>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Label;
class Sprite;
}  // namespace eng::ui

// One connected lord, a copy of the list's row template. A tap opens the row's three actions,
// except on the lord's own row.
class ConnectUserItem : public eng::Cloneable<ConnectUserItem, eng::Behaviour> {
  public:
    int32_t nUnique = 0;  // the lord's id
    eng::ui::Sprite* spr_BG = nullptr;
    eng::ui::Label* lb_ID = nullptr;
    eng::ui::Sprite* spr_Line = nullptr;  // marks the lord's own row
    eng::GameObject* obj_BTN = nullptr;   // info, whisper and duel
    eng::ui::Label* lb_Btn_Info = nullptr;
    eng::ui::Label* lb_Btn_Chat = nullptr;
    eng::ui::Label* lb_Btn_Fight = nullptr;

    // The lord's name as it came, for the actions; lb_ID shows it.
    std::string strNickname;

    // The row template: inactive, under parent, its actions hidden.
    static ConnectUserItem* CreateTemplate(eng::GameObject* parent);

    void OnBTN();
    void OnInfo();
    void OnChat();
    void OnFight();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override;
};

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

// One post title of a community board, a copy of the board list's row template. A tap asks the
// web notice client for the post.
class Communityitem : public eng::Cloneable<Communityitem, eng::Behaviour> {
  public:
    int32_t nboder = 0;  // the post's board
    std::string cod;     // the post id as the web server gives it
    std::string title;
    int32_t color = 0;  // 0: background "바1", otherwise "바2"

    eng::ui::Label* lbtitle = nullptr;
    eng::ui::Sprite* bg = nullptr;

    // The row template: inactive, under parent.
    static Communityitem* CreateTemplate(eng::GameObject* parent);

    void Onpre();

    const eng::MethodTable& Methods() const override;
    void Start() override;
    void OnCloned(const eng::CloneMap& map) override;
};

#pragma once

#include "engine/object/Component.h"
#include "miniwar/MiniwarWarMarkRow.h"

// A war mark the lord has sent: the attack opens when its countdown has run out; its cancel button
// only asks.
class PF_MINIWAR_SEND_WAR_MARK_LIST
    : public eng::Cloneable<PF_MINIWAR_SEND_WAR_MARK_LIST, MiniwarWarMarkRow> {
  public:
    static constexpr const char* kCancel = "선전포고를 취소하시겠습니까?";

    // The row template: inactive, under parent.
    static PF_MINIWAR_SEND_WAR_MARK_LIST* CreateTemplate(eng::GameObject* parent);

    void OnDeclaration_of_war();

    const eng::MethodTable& Methods() const override;
    void OnCloned(const eng::CloneMap& map) override { MapWidgets(map); }
};

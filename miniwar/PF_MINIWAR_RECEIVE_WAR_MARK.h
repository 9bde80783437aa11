#pragma once

#include "engine/object/Component.h"
#include "miniwar/MiniwarWarMarkRow.h"

// A war mark another lord has sent: its attack opens on the first frame.
class PF_MINIWAR_RECEIVE_WAR_MARK : public eng::Cloneable<PF_MINIWAR_RECEIVE_WAR_MARK, MiniwarWarMarkRow> {
  public:
    // The row template: inactive, under parent.
    static PF_MINIWAR_RECEIVE_WAR_MARK* CreateTemplate(eng::GameObject* parent);

    void OnCloned(const eng::CloneMap& map) override { MapWidgets(map); }
};

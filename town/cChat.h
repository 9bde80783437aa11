#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng::ui {
class Grid;
class ScrollView;
}  // namespace eng::ui

// The chat list of the town's chat pop-up and the castle and whisper lines kept while the town is
// open: rows of one label each, laid out by the grid inside the scroll view, newest at the bottom.
// The wrapping of long lines into continuation rows comes with the chat screens; until then a
// row's line is cut at the row's width.
class cChat : public eng::Behaviour {
  public:
    static inline cChat* g_Instance = nullptr;

    // A whole list is at most this many rows; the oldest go first.
    static constexpr size_t kMaxRows = 150;
    // The kept lines are bounded as well, so a server that floods one channel cannot grow them
    // without end; far more than the list can show.
    static constexpr size_t kMaxKeptLines = 1000;

    eng::ui::Grid* grid = nullptr;                 // lays the rows out
    eng::ui::ScrollView* scrollview = nullptr;     // around the grid, on the list's own object
    std::vector<eng::Ref<eng::GameObject>> lChat;  // row objects in display order, oldest first
    std::vector<std::string> lWhisperChat;         // coloured lines of channel 11, in arrival order
    std::vector<std::string> lCastleChat;          // coloured lines of channel 12, in arrival order

    // Builds the list (its scroll view, grid and rows' place) under parent, the chat pop-up's list
    // panel in the town.
    static cChat* Create(eng::GameObject* parent);

    // A line of channel 10 or 20 from its sender id and text as received; both are shown literally.
    void SetList(const std::string& ID, const std::string& strChat);
    // A line already coloured (channels 11 and 12), shown as it is.
    void SetWhisperList(const std::string& whisper);
    // Destroys every row and, 0.05 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollView();

    // Appends to a kept list, dropping its oldest line past kMaxKeptLines.
    static void Keep(std::vector<std::string>& lines, std::string line);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void AddRow(const std::string& text);

    int32_t nRowName_ = 0;  // rows are named by arrival, five digits, so the grid keeps the order
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "town/ChatLine.h"

namespace eng::ui {
class Grid;
class Label;
class ScrollView;
}  // namespace eng::ui
class cItemChat;

// The chat list of the town's chat pop-up and the castle and whisper lines kept while the town is
// open: rows copied from the row template, laid out by the grid inside the scroll view (which also
// takes the rows' drags), newest at the bottom. A line printed wider than the list goes on in
// white continuation rows.
class cChat : public eng::Behaviour {
  public:
    static inline cChat* g_Instance = nullptr;

    // A whole list is at most this many rows; the oldest go first.
    static constexpr size_t kMaxRows = 150;
    // A row prints narrower than this; the rest of its line goes on in the next row.
    static constexpr float kWrapWidth = 648;
    // The kept lines are bounded as well, so a server that floods one channel cannot grow them
    // without end; far more than the list can show.
    static constexpr size_t kMaxKeptLines = 1000;

    eng::GameObject* pf_Item = nullptr;            // the row template, inactive
    eng::ui::Grid* grid = nullptr;                 // lays the rows out
    eng::ui::ScrollView* scrollview = nullptr;     // around the grid, on the list's own object
    std::vector<eng::Ref<eng::GameObject>> lChat;  // row objects in display order, oldest first
    std::vector<ChatLine> lWhisperChat;            // lines of channel 11, in arrival order
    std::vector<ChatLine> lCastleChat;             // lines of channel 12, in arrival order

    // Builds the list (its scroll view, grid and row template) under parent, the chat pop-up's
    // list panel in the town.
    static cChat* Create(eng::GameObject* parent);

    // A line of channel 10 or 20 from its sender id and text as received; both are shown literally.
    void SetList(const std::string& ID, const std::string& strChat);
    // A line already in label markup (channels 11 and 12), shown as it is.
    void SetWhisperList(const std::string& whisper);
    // Destroys every row and, 0.05 s later, returns the scroll view to its start.
    void ClearItem();
    void ResetScrollView();

    // The kept lines of channel 11 or 12; null for any other channel.
    std::vector<ChatLine>* KeptLines(uint8_t nChatType);
    // Appends to a kept list, dropping its oldest line past kMaxKeptLines.
    static void Keep(std::vector<ChatLine>& lines, ChatLine line);

    const eng::MethodTable& Methods() const override;
    void Awake() override;
    void OnDestroy() override;

  private:
    // Adds the row markup as one or more rows; continuation rows are white when `white`, else they
    // take the rest of the markup as it is.
    void AddRows(std::string markup, bool white, bool resetWhenShort);
    cItemChat* MakeRow();
    // Leaves on the row the longest start of markup, in whole pieces, that prints narrower than
    // kWrapWidth (at least one character); returns where the rest begins.
    static size_t FitRow(eng::ui::Label& label, const std::string& markup);

    int32_t nRowName_ = 0;  // rows are named by arrival, five digits, so the grid keeps the order
};

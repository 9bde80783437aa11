#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes_items/HeroTest.h"
#include "support/MarketRecord.h"
#include "support/ReplyWriter.h"

class EXCHANGEITEM;
class P_EXCHANGE;
class P_EXCHANGE_ITEMINFO;
class P_EXCHANGE_MSG;
class P_ITEM_SALE;
namespace eng::ui {
class InputField;
}

namespace markettest {

using testsupport::MarketRecord;

// A listing of another lord: a plain item of one, 30 gems, two hours left.
MarketRecord Listing(int64_t id, int16_t item = 84, int32_t count = 1, int64_t price = 30);
// One message of a listing reply; count defaults to the records written.
std::vector<uint8_t> ListingsFrame(const std::string& code, uint8_t result,
                                   const std::vector<MarketRecord>& items, int16_t count = -1);

// The town after lord 1001's login with the market's screens at hand.
class MarketTest : public herotest::HeroTest {
  protected:
    void SetUp() override;

    void DeliverListings(const std::string& code, uint8_t result, const std::vector<MarketRecord>& items,
                         int16_t count = -1) {
        Deliver(ListingsFrame(code, result, items, count));
    }
    // The market open on these listings (one closing reply), nothing sent since.
    void OpenMarket(const std::vector<MarketRecord>& items);
    // The details of row i, opened by its tap; nothing sent since.
    void OpenDetails(size_t i);
    EXCHANGEITEM* Row(size_t i) const;
    EXCHANGEITEM* OwnRow(size_t i) const;
    // Typed into the field as a player types: emptied, focused, the text, one frame.
    void Type(eng::ui::InputField* input, const std::string& text);
    static bool BoxShows(const std::string& text, const std::string& callback = "OnExit");
    static void CloseBox();

    P_EXCHANGE* market = nullptr;
    P_EXCHANGE_ITEMINFO* details = nullptr;
    P_EXCHANGE_MSG* prompt = nullptr;
    P_ITEM_SALE* sale = nullptr;
};

}  // namespace markettest

/*
 * Builds market listings and reply frames for the market tests and drives the market's screens as
 * a player would. SetUp finds the four market screens after the login; OpenMarket then fills the
 * list, and OpenDetails taps one of its rows, so the market has to be open with rows before that.
 * Both helpers clear the sent list last, which leaves a test with just the requests of its own
 * steps.
 */
#include "heroes_items/MarketTest.h"

#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/EXCHANGEITEM.h"
#include "heroes_items/P_EXCHANGE.h"
#include "heroes_items/P_EXCHANGE_ITEMINFO.h"
#include "heroes_items/P_EXCHANGE_MSG.h"
#include "heroes_items/P_ITEM_SALE.h"

namespace markettest {

MarketRecord Listing(int64_t id, int16_t item, int32_t count, int64_t price) {
    // Seller 2002 is not the logged-in lord 1001, so the listing counts as another lord's. The
    // time left is in seconds: 7200 is two hours.
    return {.nUnique = id,
            .nUserUnique = 2002,
            .nEndTime = 7200,
            .nItemNO = item,
            .name = "녹용",
            .count = count,
            .price = price,
            .options = {}};
}

std::vector<uint8_t> ListingsFrame(const std::string& code, uint8_t result,
                                   const std::vector<MarketRecord>& items, int16_t count) {
    testsupport::ReplyWriter w(code);
    // A negative count means the real number of records. Zero and above are written as given, so a
    // test can claim 5 records and send 2.
    w.Head(result, count >= 0 ? count : static_cast<int16_t>(items.size()));
    for (const MarketRecord& m : items)
        m.WriteTo(w);
    return w.Frame();
}

void MarketTest::SetUp() {
    // Comes before the town is set up, so that sounds played by the screens need no audio device.
    eng::Audio::UseNullBackend();
    HeroTest::SetUp();
    if (HasFatalFailure()) return;
    market = P_EXCHANGE::g_Instance;
    details = P_EXCHANGE_ITEMINFO::g_Instance;
    prompt = P_EXCHANGE_MSG::g_Instance;
    sale = P_ITEM_SALE::g_Instance;
    // A missing screen stops here as a fatal failure, which derived fixtures test for before they
    // use the pointers.
    ASSERT_TRUE(market && details && prompt && sale && cPopMsg::g_Instance);
}

void MarketTest::OpenMarket(const std::vector<MarketRecord>& items) {
    market->EnablePOP(true);
    // Page 1 is requested before its reply is delivered, in the order of a real exchange.
    market->RequestPage(1);
    DeliverListings("119020", 2, items);
    app.RunFrames(1);
    SentSinceLastCall();
}

void MarketTest::OpenDetails(size_t i) {
    Row(i)->btn_Row->Click();
    SentSinceLastCall();
}

EXCHANGEITEM* MarketTest::Row(size_t i) const {
    return market->EXlilst.at(i)->GetComponent<EXCHANGEITEM>();
}

EXCHANGEITEM* MarketTest::OwnRow(size_t i) const {
    return sale->EXlilst.at(i)->GetComponent<EXCHANGEITEM>();
}

void MarketTest::Type(eng::ui::InputField* input, const std::string& text) {
    // Emptied first so that the old value does not mix with the typed text. The field must be
    // selected while the frame runs, since that is when the injected text reaches it.
    input->Set("", false);
    input->SetSelected(true);
    eng::Input::InjectText(text);
    app.RunFrames(1);
    input->SetSelected(false);
}

bool MarketTest::BoxShows(const std::string& text, const std::string& callback) {
    const cPopMsg* box = cPopMsg::g_Instance;
    // Visibility is checked as well as the text, because a hidden box may still hold its last
    // message.
    return Shown(box->p_Pop) && box->lb_Msg->text == text && box->Callback() == callback;
}

void MarketTest::CloseBox() {
    PopupManager::g_Instance->EnablePOP(false, cPopMsg::g_Instance->p_Pop);
}

}  // namespace markettest

/*
 * Shop products are put into the purchase confirmation and bought, with the server's replies
 * delivered by hand. A product's handler fills the confirmation's texts, sprites and atlases; the
 * buy button sends the product's pair of numbers and stays disabled until a reply to the purchase
 * or a new fill. The merchant fills the same confirmation, so several tests check that nothing of
 * an earlier fill is left, neither atlas nor kind of purchase. The client refuses by itself when
 * the lord has no gems, and leaves prices and limits to the server.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AnimationItem.h"
#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/SOUND01.h"
#include "core/cPopMsg.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "heroes_items/ItemsTest.h"
#include "heroes_items/MerchantRow.h"
#include "heroes_items/P_MERCHANT.h"
#include "heroes_items/P_Shop.h"
#include "heroes_items/P_Shop_pcw.h"
#include "town/MainGameUIManager.h"

namespace {

using testsupport::SentList;

constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";
// Used for the client's own refusal at zero gems and for the server's result 2.
constexpr const char* kNoGems = "소지한 곡옥이 부족합니다.";

// The town with the shop and its purchase confirmation, the lord holding gems as the money reply
// says.
class ShopTest : public itemstest::ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // An ASSERT that failed in the base set-up does not stop this function, so it is asked for
        // before the instances are used.
        if (HasFatalFailure()) return;
        shop = P_Shop::g_Instance;
        pcw = P_Shop_pcw::g_Instance;
        ASSERT_TRUE(shop && pcw && MainGameUIManager::g_Instance);
        // Any amount above zero would do, since the client does not compare it with the price: the
        // catalogue test buys a product of 1000 gems with these 150.
        SetGems("150");
    }

    // Gems are the third field of the money reply, and the two amounts before it are fillers for
    // these tests. The requests sent so far are then dropped, so a test's first look starts empty.
    void SetGems(const std::string& gems) {
        DeliverText("114000", 0, "125000|34000|" + gems + "|");
        SentSinceLastCall();
    }
    // The confirmation filled by the product button of that handler.
    void Offer(const char* handler) { ASSERT_TRUE(shop->CallByName(handler)); }
    void PressBuy() { pcw->btn_Buy->Click(); }

    P_Shop* shop = nullptr;
    P_Shop_pcw* pcw = nullptr;
};

// ---- The catalogue ----

struct ProductCase {
    // The handler is found by its name through CallByName, as a product button would name it.
    const char* handler;
    const char* title;
    const char* price;
    // Where there is a bonus, this text gives the sum: 5,000 gold with a bonus of 500 reads 5,500,
    // while the title keeps 5,000.
    const char* text;
    const char* picture;
    // In the order the test reads them: the sprites sbr_bonus and sbr_bonus1, then the labels
    // lb_bonus1 and lb_bonus2. Empty strings mean the widget must be blank, not merely left alone.
    const char* bonus[4];
    // After 1001 come the product's group and its place in that group. The place does not follow
    // the digit in the handler's name: Itemtiemacc4 is 3 and 3, Itemtiemacc1 is 3 and 4. The price
    // is not sent.
    const char* body;  // of the purchase request
};

// Copied from the shop's catalogue as the game prints it, row for row.
const ProductCase kProducts[] = {
    {"ItemGood", "금 2,000", "20", "사용시 금 2,000을 획득합니다.", "87", {"", "", "", ""}, "1001|1|1|"},
    {"ItemGood1",
     "금 5,000",
     "50",
     "사용시 금 5,500을 획득합니다.",
     "금5000",
     {"보너스원", "보너스아이콘1", "+500", "보너스"},
     "1001|1|2|"},
    {"ItemGood2",
     "금 10,000",
     "100",
     "사용시 금 12,000을 획득합니다.",
     "금10000",
     {"보너스원", "보너스아이콘1", "+2,000", "보너스"},
     "1001|1|3|"},
    {"ItemFood", "군량 400", "20", "사용시 군량 400을 획득합니다.", "88", {"", "", "", ""}, "1001|2|1|"},
    {"ItemFood1",
     "군량 1,000",
     "50",
     "사용시 군량 1,100을 획득합니다.",
     "군량1000",
     {"보너스원", "보너스아이콘2", "+100", "보너스"},
     "1001|2|2|"},
    {"ItemFood2",
     "군량 2,000",
     "100",
     "사용시 군량 2,400을 획득합니다.",
     "군량2000",
     {"보너스원", "보너스아이콘2", "+400", "보너스"},
     "1001|2|3|"},
    {"Itemtiemacc",
     "30분 가속",
     "20",
     "사용시 소요시간을 30분 줄여줍니다.",
     "76",
     {"", "", "", ""},
     "1001|3|1|"},
    {"Itemtiemacc2",
     "1시간 가속",
     "40",
     "사용시 소요시간을 1시간 줄여줍니다.",
     "77",
     {"", "", "", ""},
     "1001|3|2|"},
    {"Itemtiemacc4",
     "3시간 가속",
     "60",
     "사용시 소요시간을 3시간 줄여줍니다.",
     "78",
     {"", "", "", ""},
     "1001|3|3|"},
    {"Itemtiemacc1",
     "6시간 가속",
     "120",
     "사용시 소요시간을 6시간 줄여줍니다.",
     "79",
     {"", "", "", ""},
     "1001|3|4|"},
    {"Itemtiemacc3",
     "12시간 가속",
     "240",
     "사용시 소요시간을 12시간 줄여줍니다.",
     "80",
     {"", "", "", ""},
     "1001|3|5|"},
    {"Itemtiemacc5",
     "24시간 가속",
     "480",
     "사용시 소요시간을 24시간 줄여줍니다.",
     "81",
     {"", "", "", ""},
     "1001|3|6|"},
    {"VIP1",
     "군주명 변경서",
     "300",
     "사용 시 군주의 이름을 변경할 수 있게 해줍니다.",
     "90",
     {"", "", "", ""},
     "1001|4|1|"},
    {"VIP2", "소환단", "20", "군주의 체력을 20% 회복시켜줍니다.", "66", {"", "", "", ""}, "1001|4|2|"},
    {"VIP3",
     "가방확장권",
     "100",
     "사용 시 가방슬롯을 5칸 확장시켜줍니다.\n최대 60칸까지 확장할 수 있습니다.",
     "1000",
     {"", "", "", ""},
     "1001|4|3|"},
    {"VIP4",
     "장수호명패",
     "1000",
     "사용 시 용사~명장 등급의 장수 중\n 1명을 획득할 수 있습니다.",
     "212",
     {"", "", "", ""},
     "1001|4|4|"},
};

// The products run one after another through the same confirmation, so what one leaves behind
// shows up in the next: ItemFood comes right after ItemGood2 and must find its bonus widgets
// blanked.
TEST_F(ShopTest, EachProductFillsTheConfirmationAndBuysWithItsOwnPair) {
    for (const ProductCase& c : kProducts) {
        SCOPED_TRACE(c.handler);
        Offer(c.handler);
        EXPECT_TRUE(Shown(pcw->Pop2));
        EXPECT_EQ(pcw->lb_resource->text, c.title);
        EXPECT_EQ(pcw->lb_many->text, c.price);
        EXPECT_EQ(pcw->lb_confirm->text, c.text);
        EXPECT_EQ(pcw->sbr_Item->spriteName, c.picture);
        // One picture, 212, is drawn from the item atlas and the others from the confirmation's
        // own, so the atlas belongs to what a fill has to set.
        EXPECT_EQ(pcw->sbr_Item->atlas,
                  std::string(c.picture) == "212" ? "Atlas/Item" : P_Shop_pcw::kPictureAtlas);
        EXPECT_EQ(pcw->sbr_resource->spriteName, "top_icon00");
        EXPECT_EQ(pcw->sbr_resource->atlas, P_Shop_pcw::kPriceIconAtlas);
        EXPECT_EQ(pcw->sbr_bonus->spriteName, c.bonus[0]);
        EXPECT_EQ(pcw->sbr_bonus1->spriteName, c.bonus[1]);
        EXPECT_EQ(pcw->lb_bonus1->text, c.bonus[2]);
        EXPECT_EQ(pcw->lb_bonus2->text, c.bonus[3]);

        PressBuy();
        // Disabled from the press until the reply, so a second press cannot buy the product twice.
        EXPECT_FALSE(pcw->btn_Buy->isEnabled);
        EXPECT_TRUE(Busy());
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1180001", c.body}}));
        DeliverHead("118000", 0);
        CloseBox();
        // The successful reply makes the client ask for the money again; that request is dropped
        // here, or the next product's comparison would find it.
        SentSinceLastCall();
    }
}

TEST_F(ShopTest, TheShopSoundsOnceOnItsOwnChannelAndItsIconAlternates) {
    const eng::AudioSource& channel = *SOUND01::Instance->chSound[1];
    eng::NullAudioBackend& heard = eng::Audio::UseNullBackend();
    // Sounds from the set-up are forgotten, so the single event below can come from opening the
    // shop alone.
    heard.Clear();
    shop->EnablePOP(true);
    EXPECT_TRUE(Shown(shop->Pop1));
    ASSERT_EQ(heard.Heard().size(), 1u);
    const eng::AudioEvent played = heard.Heard().front();
    EXPECT_EQ(played.source, &channel);
    EXPECT_EQ(played.kind, eng::AudioEventKind::OneShot);
    EXPECT_EQ(played.clipName, "상점열때");
    EXPECT_FALSE(channel.loop);
    EXPECT_TRUE(channel.isPlaying());
    shop->OnCLose();
    EXPECT_FALSE(Shown(shop->Pop1));
    EXPECT_TRUE(channel.isPlaying()) << "closing leaves the sound";

    // The icon's animation goes on with the shop closed, as the popup was hidden just above.
    ASSERT_TRUE(shop->ani_Icon->bStartAni);
    EXPECT_TRUE(shop->ani_Icon->bLoop);
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        app.RunSeconds(0.5f);
        seen += shop->ani_Icon->spr_Item->spriteName.back();
    }
    // The picture names end in 1 or 2 and change between samples half a second apart. Which one
    // comes first depends on how long the animation has run, so both orders pass.
    EXPECT_TRUE(seen == "1212" || seen == "2121") << seen;
}

// A tab must show its page and hide the other two. Closing and reopening before the checks shows
// that opening does not go back to the first page.
TEST_F(ShopTest, ATabShowsItsOwnPageAloneAndThePageOutlastsClosing) {
    struct Case {
        const char* tab;
        bool good, time, vip;
    };
    // The starting page comes last, so it has to be brought back by its tab after the others have
    // hidden it.
    const Case cases[] = {
        {"TimeAcc", false, true, false}, {"OnVip", false, false, true}, {"OnGood", true, false, false}};
    EXPECT_TRUE(shop->obj_Good->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(shop->CallByName(c.tab));
        shop->EnablePOP(false);
        shop->EnablePOP(true);
        EXPECT_EQ(shop->obj_Good->activeSelf(), c.good);
        EXPECT_EQ(shop->obj_time_acceleration->activeSelf(), c.time);
        EXPECT_EQ(shop->obj_Vip->activeSelf(), c.vip);
    }
}

// ---- Buying ----

TEST_F(ShopTest, NoGemsRefusesBeforeSendingAndGroupedGemsBuy) {
    // Zero is the one amount the client refuses by itself.
    SetGems("0");
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_Top_Cash->text, "0");
    Offer("ItemGood");
    PressBuy();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), kNoGems);
    EXPECT_EQ(BoxCallback(), "OnExit");
    // This refusal leaves the confirmation open and the button usable, since nothing was sent and
    // no reply will come to enable it again.
    EXPECT_TRUE(Shown(pcw->Pop2));
    EXPECT_TRUE(pcw->btn_Buy->isEnabled);
    EXPECT_TRUE(SentSinceLastCall().empty());
    CloseBox();

    // One gem is enough to ask, even for the 1000-gem hero token: the server checks the price.
    for (const char* gems : {"1234", "1"}) {
        SCOPED_TRACE(gems);
        SetGems(gems);
        Offer("VIP4");
        PressBuy();
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(SentSinceLastCall(), (SentList{{"1180001", "1001|4|4|"}}));
        // Result 2 brings the same text as the client's own refusal, but here the confirmation
        // closes.
        DeliverHead("118000", 2);
        EXPECT_EQ(BoxText(), kNoGems);
        EXPECT_FALSE(Shown(pcw->Pop2));
        CloseBox();
    }
    EXPECT_EQ(MainGameUIManager::g_Instance->lb_Top_Cash->text, "1");
}

// The buy button goes by the picture on show. If that is not one of the shop's, such as the
// merchant's 214, no request goes out, no box appears and the button stays enabled. The lord holds
// 150 gems, so the refusal for want of gems plays no part.
TEST_F(ShopTest, AConfirmationShowingNoProductOfTheShopBuysNothing) {
    for (const char* picture : {"", "214"}) {
        SCOPED_TRACE(picture);
        Offer("ItemGood");
        pcw->sbr_Item->spriteName = picture;
        PressBuy();
        EXPECT_TRUE(pcw->btn_Buy->isEnabled);
        EXPECT_FALSE(BoxShown());
        EXPECT_TRUE(SentSinceLastCall().empty());
    }
}

TEST_F(ShopTest, EachResultReenablesBuyingAndSaysWhatBecameOfThePurchase) {
    struct Case {
        const char* handler;
        uint8_t result;
        const char* message;  // null: no box
        bool stays;           // the confirmation stays open
        SentList sent;
    };
    // Results 0 to 4 close the confirmation; 250 and the unknown 9 leave it open. Result 3 depends
    // on the product being bought: VIP4 names its limit of once a month, VIP3 a daily limit.
    const Case cases[] = {
        {"ItemGood", 0, "아이템 구매를 완료했습니다.", false, {{"1140001", "1001|"}}},
        {"ItemGood", 1, "존재하지 않는 아이템입니다.", false, {}},
        {"ItemGood", 2, kNoGems, false, {}},
        {"VIP4", 3, "장수호명패는 1개월에 1회만 구매가능합니다.", false, {}},
        {"VIP3", 3, "일일 구매횟수를 초과하였습니다.", false, {}},
        {"ItemGood", 4, "인벤토리 슬롯이 부족합니다.", false, {}},
        {"ItemGood", 250, kDatabaseText, true, {}},
        {"ItemGood", 9, nullptr, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + std::to_string(c.result));
        Offer(c.handler);
        PressBuy();
        // Drops the purchase request, so the later comparison sees just what the reply caused: the
        // money asked for again after a success, nothing otherwise.
        SentSinceLastCall();
        DeliverHead("118000", c.result);
        EXPECT_FALSE(Busy());
        EXPECT_TRUE(pcw->btn_Buy->isEnabled);
        EXPECT_EQ(Shown(pcw->Pop2), c.stays);
        EXPECT_EQ(BoxShown(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(BoxText(), c.message);
            EXPECT_EQ(BoxCallback(), "OnExit");
        }
        EXPECT_EQ(SentSinceLastCall(), c.sent);
        CloseBox();
        // Two of the results leave the confirmation open, so it is closed by hand to start the
        // next case alike.
        pcw->EnablePOP(false);
    }
}

// The press disables the button and a reply enables it. When no reply comes, the next fill has to
// do so, or buying would stay blocked.
TEST_F(ShopTest, APurchaseWhoseReplyNeverCameDoesNotBlockTheNextFill) {
    Offer("ItemGood");
    PressBuy();
    SentSinceLastCall();
    ASSERT_FALSE(pcw->btn_Buy->isEnabled);
    pcw->Cancel();

    Offer("ItemFood");
    EXPECT_TRUE(pcw->btn_Buy->isEnabled);
    PressBuy();
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1180001", "1001|2|1|"}}));

    // The merchant fills the same confirmation, so its purchase is unblocked as well.
    P_MERCHANT::g_Instance->items.at(0)->OnPurcghase();
    EXPECT_TRUE(pcw->btn_Buy->isEnabled);
    PressBuy();
    // No offer was delivered in this test, so the row's id is still 0 and goes out as such.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1370101", "1001|0|"}}));
}

TEST_F(ShopTest, AShopFillAfterTheMerchantsBuysTheShopProductFromTheOwnAtlases) {
    kivpieceitem* row = P_MERCHANT::g_Instance->items.at(0);
    // The row is filled by hand in place of an offer, with a picture that the shop's ItemGood uses
    // as well.
    row->nUniqueID = 7;
    row->spr_item->spriteName = "87";
    row->lb_ItemValue->text = "1,000";
    row->OnPurcghase();
    ASSERT_EQ(pcw->sbr_Item->atlas, "Atlas/Item");
    ASSERT_EQ(pcw->sbr_resource->atlas, "Atlas/Item");
    pcw->Cancel();

    Offer("ItemGood");  // the same picture, "87"
    // With the same picture in both fills the sprite's name does not change, so the atlas has to
    // be set whether or not the name did.
    EXPECT_EQ(pcw->sbr_Item->atlas, P_Shop_pcw::kPictureAtlas);
    EXPECT_EQ(pcw->sbr_resource->atlas, P_Shop_pcw::kPriceIconAtlas);
    EXPECT_EQ(pcw->sbr_resource->spriteName, "top_icon00");
    PressBuy();
    // The kind of purchase changes back as well: the request is the shop's with its pair, not the
    // merchant's with the id 7 left from the row.
    EXPECT_EQ(SentSinceLastCall(), (SentList{{"1180001", "1001|1|1|"}}));

    // After the hero token, the next product's picture is the confirmation's own again.
    Offer("VIP4");
    EXPECT_EQ(pcw->sbr_Item->atlas, "Atlas/Item");
    Offer("VIP3");
    EXPECT_EQ(pcw->sbr_Item->atlas, P_Shop_pcw::kPictureAtlas);
}

}  // namespace

/*
 * Builds the widgets of one merchant product and, on a tap of its buy button, passes the product
 * to the confirmation window P_Shop_pcw. Create leaves the texts and picture empty and the
 * sold-out cover hidden; the offer's reply fills them later. The tap reads the product back from
 * those widgets, so the sprite name and label texts are data as well as display. Only the product
 * id is kept apart from them.
 */
#include "heroes_items/MerchantRow.h"

#include <array>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/P_Shop_pcw.h"

namespace ui = eng::ui;
using eng::GameObject;

namespace {

constexpr const char* kPieces = "키브조각";
constexpr const char* kSingle = "1";

// A description by the product's picture and the amount text as the offer wrote it (with its
// thousands separators); no amounts: any amount. The first line that matches wins.
struct DescriptionRow {
    const char* picture;
    // Entries left out are null, and a null first entry is what marks a line as fitting any
    // amount.
    std::array<const char*, 3> amounts;  // up to three; none given: any
    const char* text;
};
// Amounts are compared as text, so "1000" would not match "1,000". Picture 87 with "2,000" fits
// neither of its lines and gets no description.
constexpr std::array<DescriptionRow, 14> kDescriptions{{
    {"87", {"1,000"}, "금화 1,000를 획득합니다"},
    {"87", {"5,000"}, "금화 5,000를 획득합니다"},
    {"214", {}, "봉인된 키브상자를 사용합니다"},
    {"88", {"1,000"}, "군량 1,000를 획득합니다"},
    {"88", {"200"}, "군량 200를 획득합니다"},
    {"82", {"100", "200", "20"}, "환단 제조와 부상병 치료에 소모되는 재료입니다."},
    {"83", {}, "빛이 잘 드는 곳에서 자란 품질 좋은 약초 입니다."},
    {"86", {"3", "20", "50"}, "아이템 강화 시 소모되는 강화재료 입니다."},
    {"215", {}, "사용 시 30분 동안 6~10단계\n강화확률이 +6% 증가합니다."},
    {"216", {}, "사용 시 30분 동안 11~14단계\n강화확률이 +2% 증가합니다."},
    {"208", {}, "사용 시 용사 등급의 장수 중\n1명을 획득할 수 있습니다."},
    {"209", {}, "사용 시 용장 등급의 장수 중\n1명을 획득할 수 있습니다."},
    {"210", {}, "사용 시 맹장 등급의 장수 중\n1명을 획득할 수 있습니다."},
    {"211", {}, "사용 시 명장 등급의 장수 중\n1명을 획득할 수 있습니다."},
}};

bool Matches(const DescriptionRow& row, std::string_view picture, std::string_view amount) {
    if (picture != row.picture) return false;
    if (!row.amounts[0]) return true;
    // Null entries are skipped before the comparison, because comparing a string view with a null
    // pointer is undefined.
    for (const char* a : row.amounts)
        if (a && amount == a) return true;
    return false;
}

const std::string& TextOf(const ui::Label* label) {
    // The function returns a reference, so the empty text for a missing label must outlive the
    // call; a local string would dangle.
    static const std::string kNone;
    return label ? label->text : kNone;
}

}  // namespace

// The component needs an object to sit on, so the group is made first by a builder without an
// owner; the second builder gets the new component and makes the rest.
kivpieceitem* kivpieceitem::Create(GameObject* parent, const std::string& name, float x, float y) {
    GameObject* obj = ui::WidgetBuilder().Group(parent, name, {x, y, 0});
    auto* self = obj->AddComponent<kivpieceitem>();
    kivpieceitem& s = *self;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Back", {}, "box02", {300, 244});
    s.lb_item_title = b.Label(obj, "lb_item_title", {0, 100, 0}, {280, 34}, {}, {.fontSize = 24});
    s.spr_item = b.Sprite(obj, "spr_item", {0, 38, 0}, {}, {80, 80});
    s.spr_item->atlas = P_Shop_pcw::kItemAtlas;
    s.lb_ItemValue = b.Label(obj, "lb_ItemValue", {0, -22, 0}, {200, 30}, {}, {.fontSize = 22});
    ui::Sprite* piece = b.Sprite(obj, "spr_Piece", {-70, -55, 0}, kPieces, {30, 30});
    piece->atlas = P_Shop_pcw::kItemAtlas;
    s.lb_kiv_piece_number = b.Label(obj, "lb_kiv_piece_number", {-50, -55, 0}, {170, 30}, {},
                                    {.fontSize = 22, .alignment = ui::Label::Alignment::Left});
    // The handler is given by name and must be spelled exactly as in Methods, or the tap would not
    // find it.
    ui::Button* buy = b.Button(obj, "btn_Purchase", {0, -96, 0}, {180, 44}, "btn_01", "OnPurcghase");
    s.lb_purchase = ui::WidgetBuilder::Caption(buy);
    s.lb_purchase->text = "구매";
    s.lb_purchase->fontSize = 22;
    // Over the whole row, under its buy button.
    s.obj_sold_out = b.Group(obj, "obj_sold_out");
    // One depth above the captions puts the cover over the row's texts, and its own label lies one
    // higher still.
    b.Sprite(s.obj_sold_out, "spr_SoldOut", {0, 4, 0}, "sold_out", {280, 152},
             ui::WidgetBuilder::kCaptionDepth + 1);
    b.Label(s.obj_sold_out, "lb_SoldOut", {0, 4, 0}, {200, 40}, "SOLD OUT", {.fontSize = 30})->depth =
        ui::WidgetBuilder::kCaptionDepth + 2;
    // Hidden until an offer marks the product as sold out.
    s.obj_sold_out->SetActive(false);
    return self;
}

const eng::MethodTable& kivpieceitem::Methods() const {
    // Built once, on the first call, and linked to the base class's table so that inherited
    // methods can still be found by name.
    static const auto table = eng::MethodTable::Of<kivpieceitem>(
        {{"OnPurcghase", &kivpieceitem::OnPurcghase}}, &Behaviour::Methods());
    return table;
}

// The result is never null: without a match it is an empty text.
const char* kivpieceitem::Description(const std::string& picture, const std::string& amount) {
    for (const DescriptionRow& row : kDescriptions)
        if (Matches(row, picture, amount)) return row.text;
    return "";
}

void kivpieceitem::OnPurcghase() {
    P_Shop_pcw* confirmation = P_Shop_pcw::g_Instance;
    if (!confirmation) return;
    // A row without its sprite gives an empty picture name, which matches no description line.
    const std::string picture = spr_item ? spr_item->spriteName : std::string();
    const std::string& amount = TextOf(lb_ItemValue);
    // A product the table does not describe gets no description, not the last one's.
    info = Description(picture, amount);
    // A copy, so that adding the amount does not change the label on the row.
    std::string title = TextOf(lb_item_title);
    // The amount follows the title directly: a title "A" with "1,000" becomes "A1,000", while a
    // single piece leaves it as "A".
    if (amount != kSingle) title += amount;
    confirmation->Textup(title, TextOf(lb_kiv_piece_number), info, picture, "", "", "", "", kPieces);
    // The field takes the product id here, not a quantity.
    confirmation->counts = nUniqueID;
    if (confirmation->sbr_Item) confirmation->sbr_Item->atlas = P_Shop_pcw::kItemAtlas;
    if (confirmation->sbr_resource) confirmation->sbr_resource->atlas = P_Shop_pcw::kItemAtlas;
    // The confirmation's buy button is pointed at its merchant handler on each tap, so a handler
    // set earlier does not remain in use.
    if (confirmation->btn_Buy) confirmation->btn_Buy->SetOnClick(confirmation, "Btntrademan");
}

/*
 * Shows item details without actions: it builds a parked panel whose labels and picture are filled
 * from outside, and raises or lowers it through the pop-up stack. The item is recognised by its
 * picture's sprite name, which must therefore be set before EnablePOP(true). If that name is a
 * plain item number with a fixed description, the description replaces the text in lb_Info;
 * otherwise the text stays.
 */
#include "heroes_items/P_ItemInfo2.h"

#include <optional>
#include <string>

#include "core/PopupManager.h"
#include "engine/object/GameObject.h"
#include "engine/text/Parse.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "heroes_items/ItemTable.h"
#include "heroes_items/P_ItemInfo.h"

namespace ui = eng::ui;

namespace {

constexpr ui::TextStyle kSmall{.fontSize = 22, .alignment = ui::Label::Alignment::Left};

// The item number a picture is named by: its decimal text exactly.
std::optional<int32_t> PictureNumber(const std::string& sprite) {
    // Converting back and comparing rejects loose spellings: "208" gives 208, while "0208" can't
    // match "208" and gives no number, nor does a name that isn't a number.
    const std::optional<int32_t> n = eng::text::ParseInt(sprite);
    if (!n || std::to_string(*n) != sprite) return std::nullopt;
    return n;
}

}  // namespace

// The exit button is the only control. Name, grade, price and the other item texts start empty for
// the opener to fill.
P_ItemInfo2* P_ItemInfo2::Create(eng::GameObject* parent) {
    ui::Panel* panel = PopupManager::CreateParkedPopup("P_ITEMINFO2", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_ItemInfo2>();
    P_ItemInfo2& s = *self;
    s.p_Pop = panel;
    const ui::WidgetBuilder b(self);
    b.Sprite(obj, "spr_Box", {0, 80, 0}, "box01", {660, 700});
    b.Button(obj, "BTN_Exit", {300, 395, 0}, {64, 64}, "btn_01", "OnExit", "X", {.fontSize = 24});
    s.spr_Light = b.Sprite(obj, "spr_Light", {-190, 260, 0}, P_ItemInfo::kLightSprite, {200, 200});
    // Centred on the light, so it needs the higher depth to stay in front.
    s.spr_Item =
        b.Sprite(obj, "spr_Item", {-190, 260, 0}, {}, {160, 160}, ui::WidgetBuilder::kSpriteDepth + 1);
    s.spr_Item->atlas = "Atlas/Item";
    s.lb_Name = b.Label(obj, "lb_Name", {-70, 320, 0}, {360, 40}, {},
                        {.fontSize = 28, .alignment = ui::Label::Alignment::Left, .wrap = false});
    s.lb_Grade = b.Label(obj, "lb_Grade", {-70, 270, 0}, {150, 32}, {}, kSmall);
    s.lb_EquieSlot = b.Label(obj, "lb_EquieSlot", {100, 270, 0}, {190, 32}, {}, kSmall);
    s.lb_LevelLock = b.Label(obj, "lb_LevelLock", {-70, 220, 0}, {360, 32}, {}, kSmall);
    b.Sprite(obj, "spr_InfoBox", {0, 20, 0}, "box02", {600, 240});
    s.lb_Info = b.Label(obj, "lb_Info", {0, 20, 0}, {560, 210}, {}, {.fontSize = 24});
    b.Label(obj, "lb_GoldTitle", {-270, -150, 0}, {200, 36}, "판매가격",
            {.fontSize = 24, .alignment = ui::Label::Alignment::Left});
    b.Sprite(obj, "spr_Gold", {30, -150, 0}, "top_icon01", {30, 30});
    s.lb_Gold = b.Label(obj, "lb_Gold", {270, -150, 0}, {220, 36}, {},
                        {.fontSize = 24, .alignment = ui::Label::Alignment::Right});
    return self;
}

// Built on the first call and then reused. "OnExit" must keep the spelling given to the exit
// button in Create.
const eng::MethodTable& P_ItemInfo2::Methods() const {
    static const auto table = eng::MethodTable::Of<P_ItemInfo2>(
        {{"OnExit", &P_ItemInfo2::OnExit}, {"AfterAnimation", &P_ItemInfo2::AfterAnimation}},
        &Behaviour::Methods());
    return table;
}

void P_ItemInfo2::Awake() {
    g_Instance = this;
}

void P_ItemInfo2::Start() {
    AfterAnimation();
}

void P_ItemInfo2::OnDestroy() {
    // Another pop-up may have registered itself since; its pointer is left alone.
    if (g_Instance == this) g_Instance = nullptr;
}

// Parks the panel by position and depth alone, leaving the pop-up stack untouched.
void P_ItemInfo2::AfterAnimation() {
    if (!p_Pop) return;
    p_Pop->depth = PopupManager::kParkedDepth;
    p_Pop->gameObject()->localPosition.x = PopupManager::kParkedX;
}

void P_ItemInfo2::EnablePOP(bool OnOff) {
    if (PopupManager* stack = PopupManager::g_Instance) stack->EnablePOP(OnOff, p_Pop);
    // Closing ends here, and so does opening without a picture or an info label, which leaves no
    // item to identify or no place for the text.
    if (!OnOff || !spr_Item || !lb_Info) return;
    // The number comes from the picture, not from nItemType, so writing nItemType alone doesn't
    // change the description.
    if (const std::optional<int32_t> item = PictureNumber(spr_Item->spriteName))
        if (const char* description = items::Description(*item)) lb_Info->text = description;
}

void P_ItemInfo2::SetInfo(bool Equit) {
    // Stores the flag and resets the light; with no buttons to adapt, there is no caption or
    // action to choose.
    bEquit = Equit;
    if (spr_Light) spr_Light->spriteName = P_ItemInfo::kLightSprite;
}

void P_ItemInfo2::OnExit() {
    EnablePOP(false);
}

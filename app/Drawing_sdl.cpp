#include "app/Drawing.h"

#include <array>

#include "core/cSceneManager.h"
#include "engine/render/WidgetDrawer.h"

namespace {

struct Family {
    const char* fragment;  // a sprite whose name contains it belongs to the family
    eng::Color color;
};

// First match wins, so the icons come before the buildings whose names they start with.
constexpr eng::Color kPanel{0.34f, 0.38f, 0.48f, 1};
constexpr eng::Color kButton{0.38f, 0.58f, 0.92f, 1};
constexpr eng::Color kIcon{1.0f, 0.78f, 0.30f, 1};
constexpr eng::Color kBuilding{0.58f, 0.74f, 0.44f, 1};
constexpr eng::Color kEnemy{0.86f, 0.36f, 0.32f, 1};
constexpr eng::Color kOwn{0.32f, 0.52f, 0.92f, 1};
constexpr eng::Color kTroops{0.96f, 0.92f, 0.72f, 1};
constexpr std::array kFamilies = std::to_array<Family>({
    // The board war's tiles: usable or not, the outlines of a selection, of a unit that may act, of
    // its move and attack targets; the obstacles, the sides' markers and troop icons.
    {"범위_사용", {0.46f, 0.62f, 0.40f, 1}},
    {"범위_불가", {0.30f, 0.32f, 0.38f, 1}},
    {"범위_선택", {0.96f, 0.84f, 0.36f, 1}},
    {"범위_활성", {0.36f, 0.78f, 0.86f, 1}},
    {"범위_이동", {0.46f, 0.60f, 0.96f, 1}},
    {"범위공격", kEnemy},
    {"전장판", {0.24f, 0.27f, 0.24f, 1}},
    {"바리케이트", {0.64f, 0.46f, 0.28f, 1}},
    {"큰함정", {0.52f, 0.30f, 0.60f, 1}},
    {"함정", {0.72f, 0.48f, 0.78f, 1}},
    {"망루", {0.60f, 0.60f, 0.66f, 1}},
    {"잠금덮개", {0.16f, 0.17f, 0.20f, 1}},
    {"선택표시", {1.0f, 0.86f, 0.30f, 1}},
    {"장수선택", {1.0f, 0.86f, 0.30f, 1}},
    {"군주적군", kEnemy},
    {"군주아군", kOwn},
    {"_적", kEnemy},
    {"검병", kTroops},
    {"창병", kTroops},
    {"궁병", kTroops},
    {"포수", kTroops},
    {"기병", kTroops},
    {"총통수", kTroops},
    {"방패병", kTroops},
    {"일반장수테두리", {0.80f, 0.70f, 0.42f, 1}},
    {"군주테두리", {0.96f, 0.80f, 0.36f, 1}},
    {"b_item_", {0.70f, 0.86f, 0.62f, 1}},
    {"세력텝바_비활성", {0.30f, 0.34f, 0.44f, 1}},
    {"세력텝바_활성", kButton},
    {"item_box", {0.80f, 0.55f, 0.25f, 1}},  // before "box0"
    {"item_light", {1.0f, 0.92f, 0.55f, 1}},
    {"popup_bg", kPanel},
    {"popup_window", {0.26f, 0.29f, 0.38f, 1}},
    {"큰랭킹바", {0.62f, 0.30f, 0.22f, 1}},
    {"큰명칭", kIcon},
    {"랭킹판", kIcon},
    {"랭킹바", {0.26f, 0.29f, 0.38f, 1}},
    {"우편바", {0.26f, 0.29f, 0.38f, 1}},
    {"user_box_s01", {0.26f, 0.29f, 0.38f, 1}},
    {"user_box_s02", {0.31f, 0.35f, 0.45f, 1}},
    {"user_list_bg", {0.18f, 0.20f, 0.26f, 1}},
    {"user_title", {0.30f, 0.34f, 0.44f, 1}},
    {"user_line", {1.0f, 0.85f, 0.30f, 1}},
    {"box0", kPanel},
    {"loading_msg_bg", {0.24f, 0.24f, 0.30f, 1}},
    {"input_", {0.20f, 0.23f, 0.30f, 1}},
    {"check", {0.45f, 0.90f, 0.45f, 1}},
    {"new표시", {1.0f, 0.40f, 0.40f, 1}},
    {"아이콘", kIcon},
    {"지휘소", kIcon},
    {"icon", kIcon},
    {"btn_", kButton},
    {"메뉴", kButton},
    {"채팅", kButton},
    {"마을정보", kButton},
    {"사냥", kButton},
    {"환단", {0.85f, 0.45f, 0.70f, 1}},
    {"모드비활성", {0.35f, 0.35f, 0.38f, 1}},
    {"모드", {0.45f, 0.78f, 0.78f, 1}},
    {"스킬비활성", {0.35f, 0.35f, 0.38f, 1}},
    {"스킬잠금", {0.50f, 0.50f, 0.55f, 1}},
    {"스킬", {0.65f, 0.52f, 0.95f, 1}},
    {"피통", {0.95f, 0.35f, 0.35f, 1}},
    {"gauge_fill", {0.95f, 0.62f, 0.25f, 1}},
    {"경험치", {0.45f, 0.85f, 0.45f, 1}},
    {"초상", {0.85f, 0.62f, 0.48f, 1}},
    {"군주", {0.85f, 0.62f, 0.48f, 1}},
    {"지도", {0.42f, 0.56f, 0.44f, 1}},
    {"마을바닥", {0.20f, 0.25f, 0.19f, 1}},
    {"구름", {0.93f, 0.93f, 0.96f, 1}},
    {"마을성", {0.86f, 0.66f, 0.42f, 1}},
    {"마차", {0.75f, 0.55f, 0.35f, 1}},
    {"빛", {1.0f, 0.92f, 0.55f, 1}},
    {"로고", {0.72f, 0.55f, 0.90f, 1}},
    {"로딩", {0.72f, 0.55f, 0.90f, 1}},
    {"loading", {0.72f, 0.55f, 0.90f, 1}},
    {"시장", kBuilding},
    {"약방", kBuilding},
    {"대장간", kBuilding},
    {"농사", kBuilding},
    {"금광", kBuilding},
    {"상단", kBuilding},
    {"선술집", kBuilding},
    {"전략천막", kBuilding},
    {"지하던전", kBuilding},
    {"탑던전", kBuilding},
    {"결투장", kBuilding},
    {"거래소", kBuilding},
    {"병영", kBuilding},
    {"성문", kBuilding},
});

}  // namespace

void PrepareDrawer(eng::render::WidgetDrawer& drawer, bool spriteNames) {
    // The scene fade is a sprite over the whole screen; it darkens, whatever image its name finds.
    const cSceneManager* scenes = cSceneManager::Instance();
    drawer.SetSolidSprite(scenes ? scenes->_texFadeTexture : "FadeBlack", eng::Color{0, 0, 0, 1});
    // The game's name for "no picture here" (an emptied item icon, the carriage between runs).
    drawer.SetBlankSprite("asd");
    // A drop box's empty slot reveals item number 0: nothing.
    drawer.SetBlankSprite("0");
    // The tower's units: a gauge before the first hurt, a cannon's blast at rest or spent, a burst
    // special bullet.
    for (const char* blank : {"씨", "ㅁㄴㅇ", "none", "awd"})
        drawer.SetBlankSprite(blank);
    // A board war tile's outline at rest is only its edge: the floor below shows through.
    drawer.SetBlankSprite("범위_기본");
    for (const Family& f : kFamilies)
        drawer.SetPlaceholderFamily(f.fragment, f.color);
    // Pictures that leave what lies beneath them showing: a grade's border over a hero portrait,
    // the lord's frame, the clouds that drift over the world map.
    for (const char* rim : {"등급테", "군주테두리", "구름"})
        drawer.SetPlaceholderFrame(rim);
    drawer.SetShowSpriteNames(spriteNames);
}

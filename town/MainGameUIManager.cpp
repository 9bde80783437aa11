/*
 * Builds the town's main screen in code and runs it: the buildings, the lord's bars, the town
 * information, the menu and the five lord skills. Create makes the widgets from tables and stores
 * them in the component's fields; Start then fills them from cGlobalInfos, sends the opening
 * requests and connects the chat. Later figures arrive through the reply handlers, which write
 * into the same fields. Update runs the skill cool-downs and a refresh twice an hour. Button
 * handlers mostly send a request, open a pop-up or message the kScreens group, so the town need
 * not know the screens behind it.
 */
#include "town/MainGameUIManager.h"

#include <array>

#include "core/AdMobManager.h"
#include "core/AnimationItem.h"
#include "core/LTEXTUI.h"
#include "core/LoadingSceneManager.h"
#include "core/PANEL_Loading.h"
#include "core/Test.h"
#include "core/cGlobalInfos.h"
#include "core/cPopMsg.h"
#include "core/cSceneManager.h"
#include "core/cSocketProcess.h"
#include "core/net/IPWORKSSOCKET_CHAT.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteCaptions.h"
#include "engine/ui/Tween.h"
#include "engine/ui/WidgetBuilder.h"
#include "town/DragMap.h"
#include "town/LordState.h"
#include "town/P_ChatBtnList.h"
#include "town/P_Community.h"
#include "town/P_Option.h"
#include "town/P_POST.h"
#include "town/P_Top.h"
#include "town/TimerItem.h"
#include "town/cChatZone.h"
#include "town/cSocketProcess_Chat.h"

using eng::GameObject;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// ---- Tables ----

constexpr std::array<const char*, 42> kTowns = {
    "구이양", "충칭",   "난충",   "시안",   "창사",   "우한",     "지안",     "난창",     "푸저우",
    "진화",   "허페이", "난징",   "지닝",   "장저우", "타이위안", "바오딩",   "베이징",   "선양",
    "지린",   "혜산",   "신의주", "강계",   "함흥",   "평양",     "서울",     "춘천",     "공주",
    "전주",   "대구",   "부산",   "광주",   "제주",   "구마모토", "후쿠오카", "히로시마", "오사카",
    "교토",   "나고야", "도쿄",   "니가타", "센다이", "삿포로",
};

// The three lord portraits; ours, as they come with the portrait art.
constexpr std::array<const char*, 3> kProfiles = {"군주초상1", "군주초상2", "군주초상3"};

// One start of a looping animation: the field that holds the item, then the arguments for
// FrameAni. The field is a pointer to member, so the table can be constant and is resolved against
// the screen when StartAnimations runs.
struct AnimationRow {
    AnimationItem* MainGameUIManager::*field;
    const char* prefix;
    float seconds;
    int32_t frames;
};

// In the order they start; the information panel is hidden after the first two.
constexpr std::array<AnimationRow, 26> kAnimations = {{
    {&MainGameUIManager::Ani_HP_BG, "피통안쪽움직임", 0.4f, 4},
    {&MainGameUIManager::Ani_HP, "피통움직임", 0.4f, 4},
    {&MainGameUIManager::Ani_Market, "시장", 0.3f, 2},
    {&MainGameUIManager::Ani_DrugStore, "약방", 0.3f, 2},
    {&MainGameUIManager::Ani_Forge, "대장간", 0.3f, 2},
    {&MainGameUIManager::Ani_Farm, "농사", 0.3f, 2},
    {&MainGameUIManager::Ani_Mine, "금광", 0.3f, 2},
    {&MainGameUIManager::Ani_Top, "상단", 0.3f, 2},
    {&MainGameUIManager::Ani_Comunity, "선술집", 0.3f, 2},
    {&MainGameUIManager::Ani_ArmyControl, "전략천막", 0.3f, 2},
    {&MainGameUIManager::Ani_UnderCave, "지하던전", 0.3f, 2},
    {&MainGameUIManager::Ani_Tower, "탑던전", 0.4f, 6},
    {&MainGameUIManager::Ani_Cartel, "결투장", 0.4f, 2},
    {&MainGameUIManager::Ani_Exchange, "거래소", 0.4f, 2},
    {&MainGameUIManager::Ani_Army, "병영", 0.4f, 3},
    {&MainGameUIManager::Ani_Market_Icon, "건물시장아이콘", 0.4f, 4},
    {&MainGameUIManager::Ani_Forge_Icon, "건물대장간아이콘", 0.2f, 4},
    {&MainGameUIManager::Ani_DrugStore_Icon, "건물약방아이콘", 0.2f, 4},
    {&MainGameUIManager::Ani_Farm_Icon, "건물농사아이콘", 0.4f, 4},
    {&MainGameUIManager::Ani_Mine_Icon, "건물광산아이콘", 0.2f, 4},
    {&MainGameUIManager::Ani_Top_Icon, "건물상단아이콘", 0.2f, 4},
    {&MainGameUIManager::Ani_Comunity_Icon, "건물선술집아이콘", 0.2f, 4},
    {&MainGameUIManager::Ani_ArmyControl_Icon, "지휘소개편", 0.4f, 4},
    {&MainGameUIManager::Ani_Cartel_Icon, "결투장아이콘", 0.4f, 4},
    {&MainGameUIManager::Ani_Exchange_Icon, "거래소아이콘", 0.4f, 4},
    {&MainGameUIManager::Ani_Army_Icon, "병영아이콘", 0.4f, 4},
}};
// Counts the rows at the head of kAnimations that belong to the HP gauge. StartAnimations hides
// the information panel after this many, so moving or adding rows there means changing this
// number.
constexpr size_t kHPAnimations = 2;

// Joins a caption label to its entry in the text table. Create uses the row's place for the
// label's height, SetTownInfoCaptions uses the entry for its text.
struct CaptionRow {
    ui::Label* MainGameUIManager::*field;
    LTEXTUIIDX caption;
};

// Runs parallel to kTownInfoValues: row i here and entry i there stand on one line of the panel. A
// row added, removed or moved in one table must be changed in the other as well.
constexpr std::array<CaptionRow, 16> kTownInfoCaptions = {{
    {&MainGameUIManager::lb_Town_King, LTEXTUIIDX::MAIN_TOWNINFO_KING},
    {&MainGameUIManager::lb_Town_KingCharacter, LTEXTUIIDX::MAIN_TOWNINFO_KINGCHARACTER},
    {&MainGameUIManager::lb_Town_PublicMind, LTEXTUIIDX::MAIN_TOWNINFO_PUBLICMIND},
    {&MainGameUIManager::lb_Town_Hero, LTEXTUIIDX::MAIN_TOWNINFO_HERO},
    {&MainGameUIManager::lb_Town_Army, LTEXTUIIDX::MAIN_TOWNINFO_ARMY},
    {&MainGameUIManager::lb_Town_Gold, LTEXTUIIDX::MAIN_TOWNINFO_GOLD},
    {&MainGameUIManager::lb_Town_Food, LTEXTUIIDX::MAIN_TOWNINFO_FOOD},
    {&MainGameUIManager::lb_Town_Human, LTEXTUIIDX::MAIN_TOWNINFO_HUMAN},
    {&MainGameUIManager::lb_Town_Commerce, LTEXTUIIDX::MAIN_TOWNINFO_COMMERCE},
    {&MainGameUIManager::lb_Town_Farming, LTEXTUIIDX::MAIN_TOWNINFO_FARMING},
    {&MainGameUIManager::lb_Town_PublicPeace, LTEXTUIIDX::MAIN_TOWNINFO_PUBLICPEACE},
    {&MainGameUIManager::lb_Town_Army_Title, LTEXTUIIDX::MAIN_TOWNINFO_ARMYTITLE},
    {&MainGameUIManager::lb_Town_Army_WalKArmy, LTEXTUIIDX::MAIN_TOWNINFO_WALKARMY},
    {&MainGameUIManager::lb_Town_Army_SpearArmy, LTEXTUIIDX::MAIN_TOWNINFO_SPEARARMY},
    {&MainGameUIManager::lb_Town_Army_BowArmy, LTEXTUIIDX::MAIN_TOWNINFO_BOWARMY},
    {&MainGameUIManager::lb_Town_Army_HorseArmy, LTEXTUIIDX::MAIN_TOWNINFO_HORSEARMY},
}};

// The value beside each caption; the army title has none.
constexpr std::array<ui::Label * MainGameUIManager::*, 16> kTownInfoValues = {
    &MainGameUIManager::lb_Town_King_Value,          &MainGameUIManager::lb_Town_KingCharacter_Value,
    &MainGameUIManager::lb_Town_PublicMind_Value,    &MainGameUIManager::lb_Town_Hero_Value,
    &MainGameUIManager::lb_Town_Army_Value,          &MainGameUIManager::lb_Town_Gold_Value,
    &MainGameUIManager::lb_Town_Food_Value,          &MainGameUIManager::lb_Town_Human_Value,
    &MainGameUIManager::lb_Town_Commerce_Value,      &MainGameUIManager::lb_Town_Farming_Value,
    &MainGameUIManager::lb_Town_PublicPeace_Value,   nullptr,
    &MainGameUIManager::lb_Town_Army_WalKArmy_Value, &MainGameUIManager::lb_Town_Army_SpearArmy_Value,
    &MainGameUIManager::lb_Town_Army_BowArmy_Value,  &MainGameUIManager::lb_Town_Army_HorseArmy_Value,
};

// A request wrapped in a plain function pointer. Lambdas without captures convert to it, which
// lets requests with and without arguments share one table.
struct StartUpRow {
    bool (*send)(cSocketProcess&);
    bool leftToRefresh;  // in minutes 01 and 31 the first frame's refresh sends it instead
};

// Sent from top to bottom. The refresh in CheckCarrotCount also asks for the carrot count and the
// lord info; those rows are false, so on an opening in minute 01 or 31 they go out here and again
// with the first frame.
constexpr std::array<StartUpRow, 12> kStartUp = {{
    {[](cSocketProcess& p) { return p.req_NewMoney(); }, false},
    {[](cSocketProcess& p) { return p.req_CarrotCount(); }, false},
    {[](cSocketProcess& p) { return p.req_FlashEvent(); }, false},
    {[](cSocketProcess& p) { return p.req_PostNew(); }, false},
    {[](cSocketProcess& p) { return p.req_CastleInfo(cGlobalInfos::nCastleType); }, false},
    {[](cSocketProcess& p) { return p.req_EquiePotionCount(); }, false},
    {[](cSocketProcess& p) { return p.req_KingInfo(); }, false},
    {[](cSocketProcess& p) { return p.req_ItemSlotCount(); }, false},
    {[](cSocketProcess& p) { return p.req_HeroList(); }, false},
    {[](cSocketProcess& p) { return p.req_ItemEquitList(200); }, false},
    {[](cSocketProcess& p) { return p.req_BurfSetting(); }, false},
    {[](cSocketProcess& p) { return p.req_FarmMineInfo(); }, true},
}};

// The five lord skills: the button's handler and parts, the mana it costs and its cool-down in
// seconds, over which the gauge refills in equal steps. A skill's number is its place + 1.
struct SkillRow {
    // The handler's name must be one listed in Methods(), as the button is built with this string.
    const char* method;
    GameObject* MainGameUIManager::*lock;
    ui::Sprite* MainGameUIManager::*gauge;
    ui::Sprite* MainGameUIManager::*notUse;
    ui::Label* MainGameUIManager::*time;
    float cost;
    int32_t coolDown;
};
// The place in this table ties everything together: UseSkill takes it as its index, nSkillTimeLeft
// is indexed by it, and SkillMp takes it plus 1. The third row is skill 3: it costs 40 mana and
// refills its gauge by 1/55 a tick, so it is ready after 55 ticks.
constexpr std::array<SkillRow, MainGameUIManager::kSkillCount> kSkills = {{
    {"Skill_level10", &MainGameUIManager::obj_Lock_Skill1, &MainGameUIManager::spr_Gage_Skill1,
     &MainGameUIManager::spr_NotUse_Skill1, &MainGameUIManager::lb_Time_Skill1, 20, 12},
    {"Skill_level20", &MainGameUIManager::obj_Lock_Skill2, &MainGameUIManager::spr_Gage_Skill2,
     &MainGameUIManager::spr_NotUse_Skill2, &MainGameUIManager::lb_Time_Skill2, 30, 20},
    {"Skill_level30", &MainGameUIManager::obj_Lock_Skill3, &MainGameUIManager::spr_Gage_Skill3,
     &MainGameUIManager::spr_NotUse_Skill3, &MainGameUIManager::lb_Time_Skill3, 40, 55},
    {"Skill_level50", &MainGameUIManager::obj_Lock_Skill4, &MainGameUIManager::spr_Gage_Skill4,
     &MainGameUIManager::spr_NotUse_Skill4, &MainGameUIManager::lb_Time_Skill4, 50, 60},
    {"Skill_level80", &MainGameUIManager::obj_Lock_Skill5, &MainGameUIManager::spr_Gage_Skill5,
     &MainGameUIManager::spr_NotUse_Skill5, &MainGameUIManager::lb_Time_Skill5, 70, 80},
}};
// Seconds between two ticks. The cool-downs are counted in ticks and are seconds only because this
// is 1.
constexpr float kSkillTick = 1;

// True for the whole of minute 01 and of minute 31, not for one moment. Whoever acts on it each
// frame needs a flag of its own, as CheckCarrotCount has.
bool IsRefreshMinute() {
    const int minute = eng::Clock::Now().minute;
    return minute == 1 || minute == 31;
}

// Switches the widget's whole object, children included, and skips a widget that is not there.
void Show(ui::Widget* widget, bool on) {
    if (widget) widget->gameObject()->SetActive(on);
}

// A missing widget counts as not shown. The object's own switch is read, so a hidden parent makes
// no difference.
bool Shown(const ui::Widget* widget) {
    return widget && widget->gameObject()->activeSelf();
}

// ---- Building the display ----

constexpr ui::TextStyle kSmall{.fontSize = 16};
constexpr ui::TextStyle kSmallLeft{.fontSize = 16, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kSmallRight{.fontSize = 16, .alignment = ui::Label::Alignment::Right};
constexpr ui::TextStyle kMoney{.fontSize = 18, .alignment = ui::Label::Alignment::Left};
constexpr ui::TextStyle kCaption{.fontSize = 18};
constexpr eng::Color kSpentGold{1, 0.35f, 0.35f, 1};
constexpr float kSpentGoldSeconds = 1.5f;
// Inactive marks let the button beneath show through, dimmed.
constexpr eng::Color kInactiveMark{1, 1, 1, 0.6f};
// A collect timer's place on its building: the right of its roof.
constexpr Vec3 kCollectIconPos{40, 20, 0};
// Over the town view and its buttons, below every pop-up.
constexpr int kTownInfoDepth = 100;

// The town view's ground: the screen plus the drag's reach at zoom 1 on every side, and a margin.
constexpr float kGroundMargin = 200;
// DragMap gives its reach in world units; this turns it into the layout's units.
constexpr float kUnits = DragMap::kUnitsPerWorld;
// The layout is 720 by 1280 around 0, so its top edge is at 640. Dragging the view down uncovers
// what lies above it, hence the reach down is added at the top and the reach up at the bottom.
constexpr float kGroundTop = 640 + DragMap::kTownReachDown * kUnits + kGroundMargin;
constexpr float kGroundBottom = -640 - DragMap::kTownReachUp * kUnits - kGroundMargin;
// The picture is placed by its centre. Where the reaches up and down differ, the centre is not 0,
// and placing it at 0 would leave one side short.
constexpr float kGroundCentreY = (kGroundTop + kGroundBottom) / 2;
// 360 is half the layout's width. The casts drop less than one unit, which the margin of 200
// easily covers.
constexpr ui::Size kGroundSize{static_cast<int>(2 * (360 + DragMap::kTownReachX * kUnits + kGroundMargin)),
                               static_cast<int>(kGroundTop - kGroundBottom)};

// The shared builder, with the town's own pieces on top: frame animations and buildings.
class TownBuilder : public ui::WidgetBuilder {
  public:
    // The screen is kept a second time with its own type, because Building writes into its fields
    // through pointers to members.
    explicit TownBuilder(MainGameUIManager* screen) : WidgetBuilder(screen), screen_(screen) {}

    // Puts the sprite and its AnimationItem on one object and links them through spr_Item. The
    // frames do not run yet; FrameAni starts them later.
    AnimationItem* Animation(GameObject* parent, const char* name, Vec3 pos, const char* sprite,
                             ui::Size size, int depth = kSpriteDepth) const {
        ui::Sprite* s = Sprite(parent, name, pos, sprite, size, depth);
        auto* ani = s->gameObject()->AddComponent<AnimationItem>();
        ani->spr_Item = s;
        return ani;
    }

    // A button whose face is a frame animation.
    AnimationItem* AnimatedButton(GameObject* parent, const char* name, Vec3 pos, ui::Size size,
                                  const char* sprite, const char* method, const char* caption = "",
                                  ui::TextStyle style = kCaption) const {
        // The button's own sprite becomes the animated picture, so Button must have put a Sprite
        // on the object it returns.
        GameObject* obj = Button(parent, name, pos, size, sprite, method, caption, style)->gameObject();
        auto* ani = obj->AddComponent<AnimationItem>();
        ani->spr_Item = obj->GetComponent<ui::Sprite>();
        return ani;
    }

    // A building of the town view: its animated picture, which is also its button ("BTN"), its
    // icon on its roof and its name below.
    void Building(GameObject* parent, const char* name, Vec3 pos, AnimationItem* MainGameUIManager::*ani,
                  AnimationItem* MainGameUIManager::*icon, const char* method, const char* caption) const {
        // The group carries the building's name and position, and its parts sit at offsets from
        // it. Create later finds the group by that name to hang a timer on it.
        GameObject* obj = Group(parent, name, pos);
        screen_->*ani = AnimatedButton(obj, "BTN", {}, kBuildingSize, "", method);
        // The icon lies one depth above the button so the building does not cover it. Its sprite
        // is empty here, as is the building's: StartAnimations supplies the frames.
        if (icon) screen_->*icon = Animation(obj, "Icon", {0, 28, 0}, "", {40, 40}, kButtonDepth + 1);
        Label(obj, "Caption", {0, -36, 0}, {kBuildingSize.width - 8, 24}, caption, kSmall)->depth =
            kCaptionDepth;
    }

    // Fits the grid in Create: columns 240 apart leave 100 between buildings, rows 120 apart leave
    // 20.
    static constexpr ui::Size kBuildingSize{140, 100};

  private:
    MainGameUIManager* screen_;
};

}  // namespace

// ---- Castle and portrait names ----

std::string MainGameUIManager::SetCastle(int32_t nCastleType) {
    // Castle numbers start at 1: 1 gives the first town, 42 the last, while 0 and 43 give an empty
    // name. The check comes before the cast, which would turn a negative number into a huge index.
    if (nCastleType < 1 || nCastleType > static_cast<int32_t>(kTowns.size())) return {};
    return kTowns[static_cast<size_t>(nCastleType - 1)];
}

// Portraits are numbered from 1 like the castles. Start takes the empty result as a sign to keep
// the default picture.
std::string MainGameUIManager::ProfileSprite(int32_t nProfile) {
    if (nProfile < 1 || nProfile > static_cast<int32_t>(kProfiles.size())) return {};
    return kProfiles[static_cast<size_t>(nProfile - 1)];
}

// ---- The scene ----

MainGameUIManager* MainGameUIManager::Create(GameObject* parent) {
    // Which of the lord portraits a placeholder stands for, where the window has no picture.
    for (size_t i = 0; i < kProfiles.size(); ++i)
        ui::SpriteCaptions::Set("", kProfiles[i], "초상 " + std::to_string(i + 1));
    GameObject* obj = ui::WidgetBuilder().Panel(parent, "MainGameUIManager")->gameObject();
    // The component must exist before the widgets, as the builder takes it as their screen and its
    // fields receive them.
    auto* self = obj->AddComponent<MainGameUIManager>();
    MainGameUIManager& s = *self;
    const TownBuilder b(self);

    // The town view: its ground, then buildings on a grid of three columns. The ground reaches as
    // far as the drag can take the view, at any zoom (the limits grow with the zoom just enough),
    // with a margin for screens wider than the layout, so no drag shows what lies beyond the town.
    s.obj_Move = b.Group(obj, "obj_Move");
    // Ground and buildings share obj_Move as their parent, so moving that one object moves the
    // town as a whole, while the bars and menus stay put.
    b.Sprite(s.obj_Move, "Ground", {0, kGroundCentreY, 0}, "마을바닥", kGroundSize,
             ui::WidgetBuilder::kBackgroundDepth);
    // One building: the two fields that receive its animations, the handler and the caption. A
    // null icon means that it has none.
    struct BuildingRow {
        const char* name;
        AnimationItem* MainGameUIManager::*ani;
        AnimationItem* MainGameUIManager::*icon;
        const char* method;
        const char* caption;
    };
    // The order sets the places: three to a row, filled from the left and then downwards.
    const std::array<BuildingRow, 13> buildings = {{
        {"BTN_Market", &MainGameUIManager::Ani_Market, &MainGameUIManager::Ani_Market_Icon, "OnShop", "시장"},
        {"BTN_DrugStore", &MainGameUIManager::Ani_DrugStore, &MainGameUIManager::Ani_DrugStore_Icon,
         "OnDrugStore", "약방"},
        {"BTN_Forge", &MainGameUIManager::Ani_Forge, &MainGameUIManager::Ani_Forge_Icon, "OnSmithy",
         "대장간"},
        {"BTN_Farm", &MainGameUIManager::Ani_Farm, &MainGameUIManager::Ani_Farm_Icon, "OnFarm", "농장"},
        {"BTN_Mine", &MainGameUIManager::Ani_Mine, &MainGameUIManager::Ani_Mine_Icon, "OnMine", "금광"},
        {"BTN_Top", &MainGameUIManager::Ani_Top, &MainGameUIManager::Ani_Top_Icon, "OnTop", "상단"},
        {"BTN_Comunity", &MainGameUIManager::Ani_Comunity, &MainGameUIManager::Ani_Comunity_Icon,
         "OnComunity", "선술집"},
        {"BTN_ArmyControl", &MainGameUIManager::Ani_ArmyControl, &MainGameUIManager::Ani_ArmyControl_Icon,
         "OnArmyControl", "지휘소"},
        {"BTN_UnderCave", &MainGameUIManager::Ani_UnderCave, nullptr, "OnHAOMOON", "지하던전"},
        {"BTN_Tower", &MainGameUIManager::Ani_Tower, nullptr, "OnTower", "구름탑"},
        {"BTN_Cartel", &MainGameUIManager::Ani_Cartel, &MainGameUIManager::Ani_Cartel_Icon, "OnArena",
         "결투장"},
        {"BTN_Exchange", &MainGameUIManager::Ani_Exchange, &MainGameUIManager::Ani_Exchange_Icon,
         "OnExchangeCity", "거래소"},
        {"BTN_Army", &MainGameUIManager::Ani_Army, &MainGameUIManager::Ani_Army_Icon, "OnArmyCreate", "병영"},
    }};
    for (size_t i = 0; i < buildings.size(); ++i) {
        const BuildingRow& r = buildings[i];
        // Building 4, the mine, has column 1 and row 1: x = -240 + 240 = 0, y = 340 - 120 = 220.
        // The last one, 12, starts the fifth row at -240, -140.
        const Vec3 pos{-240.0f + 240.0f * static_cast<float>(i % 3),
                       340.0f - 120.0f * static_cast<float>(i / 3), 0};
        b.Building(s.obj_Move, r.name, pos, r.ani, r.icon, r.method, r.caption);
    }
    // The collect timers on their buildings: the lord's resurrection at the drug store, the farm's
    // and the mine's harvests, which fly into the money bar.
    s.TimerItem_HeroHeal = TimerItem::Create(s.obj_Move->FindChild("BTN_DrugStore"), "TimerItem_HeroHeal",
                                             kCollectIconPos, {.endAnimation = true});
    // The parent is looked up by the name given in the building table, so a renamed row needs the
    // same change here.
    s.TimerItem_Food = TimerItem::Create(s.obj_Move->FindChild("BTN_Farm"), "TimerItem_Food", kCollectIconPos,
                                         {.bGetItem = true});
    s.TimerItem_Gold = TimerItem::Create(s.obj_Move->FindChild("BTN_Mine"), "TimerItem_Gold", kCollectIconPos,
                                         {.bGetItem = true});

    // The lord and the money bar: each amount right of its icon.
    GameObject* top = b.Group(obj, "Top", {0, 592, 0});
    // The default portrait, which Start replaces when the lord's portrait number is valid.
    s.spr_MyProfile = b.Sprite(top, "spr_MyProfile", {-315, 0, 0}, "군주초상기본", {70, 70});
    s.lb_MyName =
        b.Label(top, "lb_MyName", {-272, 13, 0}, {200, 26}, {}, {.alignment = ui::Label::Alignment::Left});
    s.lb_MyTown = b.Label(top, "lb_MyTown", {-272, -16, 0}, {200, 22}, {}, kSmallLeft);
    s.spr_Top_Gold = b.Sprite(top, "spr_Top_Gold", {-50, 8, 0}, "top_icon01", {30, 30});
    s.lb_Top_Gold = b.Label(top, "lb_Top_Gold", {-30, 8, 0}, {110, 26}, "0", kMoney);
    s.spr_Top_Food = b.Sprite(top, "spr_Top_Food", {95, 8, 0}, "top_icon02", {30, 30});
    s.lb_Top_Food = b.Label(top, "lb_Top_Food", {115, 8, 0}, {100, 26}, "0", kMoney);
    b.Sprite(top, "spr_Top_Cash", {230, 8, 0}, "top_icon00", {30, 30});
    s.lb_Top_Cash = b.Label(top, "lb_Top_Cash", {250, 8, 0}, {100, 26}, "0", kMoney);
    // Stands under the gold amount at the same x. It is empty until a money reply brings less gold
    // than before and writes the difference.
    s.lb_MinusGold = b.Label(top, "lb_MinusGold", {-30, -20, 0}, {110, 22}, "", kSmallLeft);
    s.lb_MinusGold->color = kSpentGold;
    // A spent amount shows, then fades out.
    auto* fade = s.lb_MinusGold->gameObject()->AddComponent<ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = kSpentGoldSeconds;
    // Left enabled, the fade would run at opening with nothing to show. The money reply restarts
    // it when gold has been spent.
    fade->enabled = false;
    // Matches the fade's end, so the label is invisible until its first run.
    s.lb_MinusGold->alpha = 0;

    // HP, mana, experience and fatigue; the HP figures on their gauge.
    GameObject* bars = b.Group(obj, "Bars", {0, 535, 0});
    // Four layers share this place: the moving background, the gauge, the moving surface one depth
    // above the gauge, and the figures.
    s.Ani_HP_BG = b.Animation(bars, "Ani_HP_BG", {-150, 0, 0}, "피통안쪽움직임1", {200, 22});
    s.spr_HP = b.Gauge(bars, "spr_HP", {-150, 0, 0}, "피통", {200, 22});
    s.Ani_HP = b.Animation(bars, "Ani_HP", {-150, 0, 0}, "피통움직임1", {200, 22},
                           ui::WidgetBuilder::kGaugeDepth + 1);
    s.lb_HP = b.Label(bars, "lb_HP", {-150, 0, 0}, {190, 22}, "0 / 0", kSmall);
    s.lb_MP = b.Label(bars, "lb_MP", {40, 0, 0}, {140, 22}, "0 / 0", kSmall);
    s.lb_Fatigue = b.Label(bars, "lb_Fatigue", {230, 0, 0}, {200, 22}, "피로도 0 / 200", kSmall);
    // Like the HP gauge, this shows a share of its width, which the lord-info reply sets.
    s.spr_Exp = b.Gauge(bars, "spr_Exp", {0, -22, 0}, "경험치", {700, 8});
    // The row under the bars, always on screen: the town information button, the buff icons and the mode
    // switches.
    b.Button(obj, "BTN_TownInfo", {-320, 468, 0}, {70, 56}, "마을정보", "OnTownOnOff", "정보", kCaption);
    // Empty until a city event shows its icon.
    s.spr_buff1 = b.Sprite(obj, "spr_buff1", {160, 468, 0}, "", {36, 36});
    // The icons stand 40 apart and are numbered from right to left: 160, 120, 80.
    s.spr_buff2 = b.Sprite(obj, "spr_buff2", {120, 468, 0}, "", {36, 36});
    s.spr_buff3 = b.Sprite(obj, "spr_buff3", {80, 468, 0}, "", {36, 36});
    s.sprAni_CityMode = b.AnimatedButton(obj, "BTN_CityMode", {250, 468, 0}, {70, 56}, "도시모드1",
                                         "OnUnofficial_decision", "마을");
    // Depth 7 puts the mark over its button, and the "new" badge at 8 stays above the mark.
    s.spr_NotUse_CityMode = b.Sprite(obj, "spr_NotUse_CityMode", {250, 468, 0}, "모드비활성", {70, 56}, 7);
    s.spr_CityModeNew = b.Sprite(obj, "spr_CityModeNew", {276, 492, 0}, "new표시1", {24, 24}, 8);
    // Only the picture is switched off; the object stays active. The mail badge further down is
    // hidden by its object instead, so the two must be shown again in different ways.
    s.spr_CityModeNew->enabled = false;
    s.sprAni_BattleMode =
        b.AnimatedButton(obj, "BTN_BattleMode", {330, 468, 0}, {70, 56}, "전투모드1", "OnBattle", "전투");
    s.spr_NotUse_BattleMode =
        b.Sprite(obj, "spr_NotUse_BattleMode", {330, 468, 0}, "모드비활성", {70, 56}, 7);
    for (ui::Sprite* mark : {s.spr_NotUse_CityMode, s.spr_NotUse_BattleMode})
        mark->color = kInactiveMark;
    // The animation's settings are stored on the items because the mode switches start them from
    // there: OnUnofficial_decision and OnBattle pass str_Frame, fFrame and nMaxFrame back to
    // FrameAni.
    for (AnimationItem* ani : {s.sprAni_CityMode, s.sprAni_BattleMode}) {
        ani->str_Frame = ani == s.sprAni_CityMode ? "도시모드" : "전투모드";
        ani->fFrame = 0.3f;
        ani->nMaxFrame = 2;
        ani->bLoop = true;
    }

    // The town information panel: over the town view, on a background of its own.
    s.obj_TownInfo = b.Panel(obj, "obj_TownInfo", {-130, 190, 0}, kTownInfoDepth)->gameObject();
    // The panel is 490 high, from 245 down to -245, which holds the title at 215 and the last row
    // at -210.
    b.Background(s.obj_TownInfo, {440, 490});
    s.lb_Town_Name = b.Label(s.obj_TownInfo, "lb_Town_Name", {0, 215, 0}, {400, 32}, {}, {.fontSize = 22});
    for (size_t i = 0; i < kTownInfoCaptions.size(); ++i) {
        // Row 0 is at 180 and row 15 at 180 - 390 = -210.
        const float y = 180.0f - 26.0f * static_cast<float>(i);
        s.*(kTownInfoCaptions[i].field) =
            b.Label(s.obj_TownInfo, "Caption", {-200, y, 0}, {200, 24}, {}, kSmallLeft);
        // Row 11, the army title, has a null entry here; writing through it would be undefined.
        // The other values show "-" until there is something to print.
        if (kTownInfoValues[i])
            s.*(kTownInfoValues[i]) =
                b.Label(s.obj_TownInfo, "Value", {200, y, 0}, {180, 24}, "-", kSmallRight);
    }

    // Chat preview: the channel button shows the previewed channel (the chat zone's label).
    b.Button(obj, "BTN_ChatType", {-300, -440, 0}, {100, 50}, "채팅종류", "OnChatType");
    b.Button(obj, "BTN_ChatDetail", {60, -440, 0}, {500, 50}, "채팅창", "OnChatDetail");

    // City mode: the menu.
    s.obj_CityMode = b.Group(obj, "obj_CityMode");
    // One menu button. The order in the table sets its place, and index 1 is also picked out in
    // the loop below.
    struct MenuRow {
        const char* name;
        const char* sprite;
        const char* method;
        const char* caption;
    };
    const std::array<MenuRow, 12> menu = {{
        {"BTN_Human", "메뉴인사", "OnHuman", "인사"},
        {"BTN_Inventory", "메뉴군주", "OnExchange", "군주"},
        {"BTN_FindHero", "메뉴기연", "OnFindHero", "기연"},
        {"BTN_SelectHero", "메뉴등용", "OnSelectHero", "등용"},
        {"BTN_MenuArmy", "메뉴군사", "OnArmy", "군사"},
        {"BTN_Politics", "메뉴내정", "OnPolitics", "내정"},
        {"BTN_Post", "메뉴우편", "OnPost", "우편"},
        {"BTN_Trade", "메뉴상인", "OnTrade", "상인"},
        {"BTN_Flash_event", "메뉴이벤트", "OnFlash_event", "이벤트"},
        {"BTN_Option", "메뉴옵션", "OnOption", "옵션"},
        {"BTN_War", "메뉴전쟁", "OnWar", "전체지도"},
        {"BTN_UserBattle", "메뉴대전", "OnBoardWar", "대전"},
    }};
    for (size_t i = 0; i < menu.size(); ++i) {
        const MenuRow& r = menu[i];
        // Six to a row, 120 apart, and the second row 80 lower. Entry 7, the merchant, has column
        // 1 and row 1: x = -180, y = -600.
        const Vec3 pos{-300.0f + 120.0f * static_cast<float>(i % 6),
                       -520.0f - 80.0f * static_cast<float>(i / 6), 0};
        ui::Button* button =
            b.Button(s.obj_CityMode, r.name, pos, {100, 70}, r.sprite, r.method, r.caption, kCaption);
        // Index 1 is "BTN_Inventory". If the rows are reordered, this number has to follow or the
        // field will hold another button.
        if (i == 1) s.btn_Inventory = button;
    }
    // The upper right corner of the mail button: entry 6 is centred on -300, -600, and the badge
    // sits 38 to the right and 23 above.
    s.ani_PostNew = b.Animation(s.obj_CityMode, "ani_PostNew", {-262, -577, 0}, "new표시1", {24, 24}, 8);
    s.ani_PostNew->gameObject()->SetActive(false);

    // Battle mode: auto hunt, potion, duel tickets and the five lord skills.
    s.obj_BattleMode = b.Group(obj, "obj_BattleMode", {kModeHiddenX, 0, 0});
    s.btn_AutoBattle = b.Button(s.obj_BattleMode, "BTN_AutoBattle", {-300, -545, 0}, {100, 70},
                                kAutoBattleOff, "OnAutoBattle");
    // The switch's caption is its state.
    s.lb_AutoBattle = ui::WidgetBuilder::Caption(s.btn_AutoBattle);
    // The label is the button's own caption, fetched rather than created, so its font size has to
    // be set afterwards.
    s.lb_AutoBattle->fontSize = kSmall.fontSize;
    s.lb_AIFight_Value =
        b.Label(s.obj_BattleMode, "lb_AIFight_Value", {-300, -490, 0}, {100, 24}, "X 0", kSmall);
    // The icon and the count are children of the potion button, so their positions are offsets
    // from its centre.
    GameObject* potion =
        b.Button(s.obj_BattleMode, "BTN_Potion", {-180, -545, 0}, {100, 70}, "환단", "OnPotion")
            ->gameObject();
    s.spr_Potion = b.Sprite(potion, "spr_Potion", {0, 10, 0}, "환단아이콘", {36, 36}, 4);
    s.lb_PotionCount = b.Label(potion, "lb_PotionCount", {0, -22, 0}, {88, 22}, "0", kSmall);
    s.lb_PotionCount->depth = ui::WidgetBuilder::kCaptionDepth;
    for (size_t i = 0; i < kSkills.size(); ++i) {
        const SkillRow& r = kSkills[i];
        // Five buttons 90 apart, from -60 to 300, each 80 wide with a gap of 10.
        const Vec3 pos{-60.0f + 90.0f * static_cast<float>(i), -545, 0};
        // The five buttons share one object name; what tells them apart is the handler from the
        // table.
        GameObject* on =
            b.Button(s.obj_BattleMode, "BTN_Skill", pos, {80, 80}, "스킬버튼", r.method)->gameObject();
        // Drawn from back to front: the gauge at 4, the not-usable mark at 5 and the lock at 7,
        // which therefore covers both.
        s.*(r.gauge) = b.Gauge(on, "spr_Gage", {}, "스킬게이지", {80, 80}, 4);
        s.*(r.notUse) = b.Sprite(on, "spr_NotUse", {}, "스킬비활성", {80, 80}, 5);
        s.*(r.time) = b.Label(on, "lb_Time", {}, {70, 24}, "0", {.fontSize = 18});
        (s.*(r.time))->depth = ui::WidgetBuilder::kCaptionDepth;
        // The lock is left visible. The lord-info reply hides it once the lord's level is high
        // enough, and until then UseSkill refuses the skill. The mark and the time start hidden.
        s.*(r.lock) = b.Sprite(on, "obj_Lock", {}, "스킬잠금", {80, 80}, 7)->gameObject();
        (s.*(r.notUse))->color = kInactiveMark;
        (s.*(r.notUse))->gameObject()->SetActive(false);
        (s.*(r.time))->gameObject()->SetActive(false);
    }
    return self;
}

// Maps the handler names given to the buttons and to Invoke onto methods. The static table is
// built on the first call and shared from then on, with the base class's table behind it. A new
// button needs its handler listed here.
const eng::MethodTable& MainGameUIManager::Methods() const {
    static const auto table = eng::MethodTable::Of<MainGameUIManager>(
        {
            {"OpenAD", &MainGameUIManager::OpenAD},
            {"OnTower", &MainGameUIManager::OnTower},
            {"OnTrade", &MainGameUIManager::OnTrade},
            {"OnTownOnOff", &MainGameUIManager::OnTownOnOff},
            {"OnShop", &MainGameUIManager::OnShop},
            {"OnOption", &MainGameUIManager::OnOption},
            {"OnWar", &MainGameUIManager::OnWar},
            {"OnChatType", &MainGameUIManager::OnChatType},
            {"OnChatDetail", &MainGameUIManager::OnChatDetail},
            {"OnFindHero", &MainGameUIManager::OnFindHero},
            {"OnArmy", &MainGameUIManager::OnArmy},
            {"OnSelectHero", &MainGameUIManager::OnSelectHero},
            {"OnPolitics", &MainGameUIManager::OnPolitics},
            {"OnHuman", &MainGameUIManager::OnHuman},
            {"OnExchange", &MainGameUIManager::OnExchange},
            {"OnSmithy", &MainGameUIManager::OnSmithy},
            {"OnDrugStore", &MainGameUIManager::OnDrugStore},
            {"OnAutoBattle", &MainGameUIManager::OnAutoBattle},
            {"OnPotion", &MainGameUIManager::OnPotion},
            {"OnTop", &MainGameUIManager::OnTop},
            {"OnComunity", &MainGameUIManager::OnComunity},
            {"OnArmyControl", &MainGameUIManager::OnArmyControl},
            {"OnHAOMOON", &MainGameUIManager::OnHAOMOON},
            {"OnPost", &MainGameUIManager::OnPost},
            {"OnExchangeCity", &MainGameUIManager::OnExchangeCity},
            {"OnArmyCreate", &MainGameUIManager::OnArmyCreate},
            {"OnFlash_event", &MainGameUIManager::OnFlash_event},
            {"OnUnofficial_decision", &MainGameUIManager::OnUnofficial_decision},
            {"OnBattle", &MainGameUIManager::OnBattle},
            {"OnUserBattle", &MainGameUIManager::OnUserBattle},
            {"OnBoardWar", &MainGameUIManager::OnBoardWar},
            {"OnFarm", &MainGameUIManager::OnFarm},
            {"OnMine", &MainGameUIManager::OnMine},
            {"OnCartel", &MainGameUIManager::OnCartel},
            {"OnArena", &MainGameUIManager::OnArena},
            {"Skill_level10", &MainGameUIManager::Skill_level10},
            {"Skill_level20", &MainGameUIManager::Skill_level20},
            {"Skill_level30", &MainGameUIManager::Skill_level30},
            {"Skill_level50", &MainGameUIManager::Skill_level50},
            {"Skill_level80", &MainGameUIManager::Skill_level80},
        },
        &Behaviour::Methods());
    return table;
}

// Sets the pointer before Start runs, which matters because SetAutoHunt, called from there, finds
// the town's button through it.
void MainGameUIManager::Awake() {
    g_Instance = this;
}

void MainGameUIManager::OnDestroy() {
    // Leaves the pointer alone when another instance has already replaced it.
    if (g_Instance == this) g_Instance = nullptr;
}

// ---- Opening ----

void MainGameUIManager::Start() {
    // What login has already put into cGlobalInfos is shown at once; the figures follow with the
    // replies to the start-up requests.
    if (lb_MyName) lb_MyName->text = eng::ui::Label::Escape(cGlobalInfos::strNickname);
    const std::string profile = ProfileSprite(cGlobalInfos::nProfile);
    // An unknown portrait number gives an empty name, and the default picture set in Create stays.
    if (!profile.empty() && spr_MyProfile) spr_MyProfile->spriteName = profile;
    const std::string town = SetCastle(cGlobalInfos::nCastleType);
    if (lb_MyTown) lb_MyTown->text = town;
    if (lb_Town_Name) lb_Town_Name->text = town;
    if (Test* rewarded = Test::Instance) rewarded->LoadAd();
    StartAnimations();
    SetTownInfoCaptions();
    // Not just a reset: the switch was built without a caption, and this call writes both its
    // sprite and its text.
    if (LordState* lord = LordState::g_Instance) lord->SetAutoHunt(false);
    // The advert comes after a delay, so the rest of the opening does not wait for it.
    Invoke("OpenAD", kOpenADDelay);
    SendStartUpRequests();
    ConnectChat();
    // City mode is already in place by position, but this call also hides its inactive mark, which
    // Create leaves visible on both buttons, and starts its animation.
    OnUnofficial_decision();
}

void MainGameUIManager::StartAnimations() {
    for (size_t i = 0; i < kAnimations.size(); ++i) {
        const AnimationRow& r = kAnimations[i];
        // An empty field is skipped. The last argument makes the frames loop.
        if (AnimationItem* ani = this->*(r.field)) ani->FrameAni(r.prefix, r.seconds, r.frames, true);
        // True at i = 1, after the two HP rows. The panel was built visible and from here on is
        // opened by OnTownOnOff.
        if (i + 1 == kHPAnimations && obj_TownInfo) obj_TownInfo->SetActive(false);
    }
}

// Create leaves these labels empty; their texts come from the text table here.
void MainGameUIManager::SetTownInfoCaptions() {
    for (const CaptionRow& r : kTownInfoCaptions)
        if (ui::Label* label = this->*(r.field)) label->text = LTEXTUI::get(r.caption);
}

void MainGameUIManager::SendStartUpRequests() {
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (process == nullptr) return;
    // Read once before the loop, so the decision cannot change if the minute turns while requests
    // are being sent.
    const bool refreshMinute = IsRefreshMinute();
    // A row is skipped only when both flags hold. At 10:01 the farm and mine request is left to
    // the first Update, at 10:02 it goes out here.
    for (const StartUpRow& r : kStartUp)
        if (!(r.leftToRefresh && refreshMinute)) r.send(*process);
}

// Connects in two steps: first the link to the gateway, then a request to it for the chat server's
// address. The connection reports through a callback, so Start goes on without waiting for it.
void MainGameUIManager::ConnectChat() {
    if (cSocketProcess::GetInstance() == nullptr) return;
    IPWORKSSOCKET_CHAT* chat = IPWORKSSOCKET_CHAT::g_Instance;
    // Without chat the town works on; it tries again only when it opens again.
    auto withoutChat = [] {
        // Ends the loading overlay, which would otherwise stay over a town that works without
        // chat.
        if (PANEL_Loading* overlay = PANEL_Loading::GetInstance()) overlay->StopLoading();
    };
    if (chat == nullptr) {
        withoutChat();
        return;
    }
    // The callback captures only a lambda that holds nothing itself. It has no pointer to this
    // screen and can still run after the screen is gone.
    chat->ServerConnect(cGlobalInfos::m_GateWay, cGlobalInfos::m_GateWayPort, [withoutChat](bool connected) {
        if (!connected) {
            withoutChat();
            return;
        }
        // Looked up when the link is up, not before, since the object may have changed while
        // connecting. On success the overlay is not touched here.
        if (cSocketProcess_Chat* protocol = cSocketProcess_Chat::GetInstance())
            protocol->req_GetIP(cGlobalInfos::m_ChatGateWay);
        else
            eng::Log::Warning("Chat link up with no chat protocol to ask the gateway");
    });
}

// Called by name through the Invoke in Start, so it must stay listed in Methods() under this name.
void MainGameUIManager::OpenAD() {
    // Every platform goes through its advert service; the desktop one shows nothing.
    if (AdMobManager* ads = AdMobManager::Instance) ads->ShowInterstitialAd();
}

// ---- Every frame ----

void MainGameUIManager::Update() {
    // Runs each frame and limits itself: the countdown to one tick a second, the refresh below to
    // once per refresh minute.
    CheckSkill();
    CheckCarrotCount();
}

// Takes the skill number from 1 to 5, the form in which nSkillType holds the pending skill. Number
// 2 gives 30; 0, which means none pending, gives 0.
float MainGameUIManager::SkillMp(int32_t nSkillType) {
    if (nSkillType < 1 || nSkillType > static_cast<int32_t>(kSkills.size())) return 0;
    return kSkills[static_cast<size_t>(nSkillType - 1)].cost;
}

// Works in two passes. The first lowers the cool-downs once a second; the second runs each frame
// and sets the marks by the lord's mana. The order matters: a skill that has just become ready
// loses its mark in the first pass and gets it back in the second when mana is short.
void MainGameUIManager::CheckSkill() {
    // All five cool-downs count down on one tick a second; what is left of a frame past it is
    // dropped. The seconds left, not the gauge, tell when a skill is ready again.
    fSkillTime += eng::Time::deltaTime;
    if (fSkillTime >= kSkillTick) {
        // With frames of 0.4 seconds the sum passes 1 at 1.2; the tick happens then and the 0.2 is
        // dropped.
        fSkillTime = 0;
        for (size_t i = 0; i < kSkills.size(); ++i) {
            const SkillRow& r = kSkills[i];
            ui::Sprite* gauge = this->*(r.gauge);
            // A full gauge means that the skill is not cooling down. Comparing with exactly 1
            // works because the end of a cool-down assigns 1 instead of relying on the sum.
            if (!gauge || gauge->fillAmount == 1) continue;
            gauge->fillAmount += 1.0f / static_cast<float>(r.coolDown);
            // The tick is shared by the five skills and does not start anew with each use. A skill
            // used 0.7 seconds after a tick therefore loses its first second after about 0.3.
            --nSkillTimeLeft[i];
            WriteSkillTime(i);
            // Above 0 the cool-down goes on. A skill of 12 seconds passes here on eleven ticks and
            // is finished on the twelfth.
            if (nSkillTimeLeft[i] > 0) continue;
            Show(this->*(r.notUse), false);
            Show(this->*(r.time), false);
            // Twelve additions of 1/12 need not give exactly 1 in floating point, and the skill
            // would then never count as ready.
            gauge->fillAmount = 1;
        }
    }
    // A skill the lord has not reached keeps its marks as they are.
    const LordState::Field field = LordState::AskField();
    // Without a field fight there is no mana to compare, and the marks stay as the first pass left
    // them.
    if (!field.bField) return;
    for (const SkillRow& r : kSkills) {
        const GameObject* lock = this->*(r.lock);
        if (lock && lock->activeSelf()) continue;
        const ui::Sprite* gauge = this->*(r.gauge);
        // Mana equal to the cost is enough: with 20 mana the first skill stays usable, with 19 it
        // is marked.
        if (field.nNowMp < r.cost) {
            Show(this->*(r.notUse), true);
        } else if (gauge && gauge->fillAmount == 1) {
            // Reached only with enough mana and a full gauge. A skill that is still cooling down
            // matches neither branch, so the mark and the time set by UseSkill remain.
            Show(this->*(r.notUse), false);
            Show(this->*(r.time), false);
        }
    }
}

// The handlers pass the skill's place in kSkills, counted from 0, so this is skill 1.
void MainGameUIManager::Skill_level10() {
    UseSkill(0);
}
void MainGameUIManager::Skill_level20() {
    UseSkill(1);
}
void MainGameUIManager::Skill_level30() {
    UseSkill(2);
}
void MainGameUIManager::Skill_level50() {
    UseSkill(3);
}
// The last place in the table, which is skill number 5.
void MainGameUIManager::Skill_level80() {
    UseSkill(4);
}

// Locked, short of mana (marked), cooling down or with a skill already pending: nothing, silently.
void MainGameUIManager::UseSkill(size_t i) {
    const SkillRow& r = kSkills[i];
    const GameObject* lock = this->*(r.lock);
    ui::Sprite* gauge = this->*(r.gauge);
    // Mana is not compared here: the not-usable mark stands for it, as CheckSkill keeps that mark
    // up to date each frame. It also stands for a running cool-down, and the gauge is tested as
    // well because the cool-down is counted on it.
    if ((lock && lock->activeSelf()) || Shown(this->*(r.notUse)) || !gauge || gauge->fillAmount != 1 ||
        nSkillType != 0)
        return;
    // Set before the message, because the receivers take the skill and its mana cost from it. It
    // stays set after this call, and until it is 0 again no other skill can be used.
    nSkillType = static_cast<int32_t>(i) + 1;
    eng::Group::SendMessage(LordState::kViews, "OnLordSkill");
    // Any value other than 1 starts the countdown in CheckSkill. From 0, the skill's number of
    // equal steps fills it again.
    gauge->fillAmount = 0;
    Show(this->*(r.notUse), true);
    // Set before the text is written, so the label opens with the full cool-down, 12 for the first
    // skill.
    nSkillTimeLeft[i] = r.coolDown;
    WriteSkillTime(i);
    Show(this->*(r.time), true);
}

// Used both at the start of a cool-down and on its ticks, so the label and nSkillTimeLeft agree.
void MainGameUIManager::WriteSkillTime(size_t i) {
    if (ui::Label* time = this->*(kSkills[i].time)) time->text = std::to_string(nSkillTimeLeft[i]);
}

void MainGameUIManager::CheckCarrotCount() {
    if (!IsRefreshMinute()) {
        // Outside minutes 01 and 31 the flag is cleared, which readies it for the next one.
        // Without this the refresh would happen only once.
        bCheckCarrotCount = false;
        return;
    }
    if (bCheckCarrotCount) return;
    // Set before the process is looked up. If there is none, this refresh is skipped and not tried
    // again until the next refresh minute.
    bCheckCarrotCount = true;
    cSocketProcess* process = cSocketProcess::GetInstance();
    if (process == nullptr) return;
    process->req_CarrotCount();
    // This is the request that SendStartUpRequests leaves out in a refresh minute.
    process->req_FarmMineInfo();
    process->req_KingInfo();
}

// ---- City and battle mode ----

void MainGameUIManager::OnUnofficial_decision() {
    Show(spr_NotUse_CityMode, false);
    Show(spr_NotUse_BattleMode, true);
    if (obj_CityMode) obj_CityMode->localPosition = {0, 0, 0};
    if (obj_BattleMode) obj_BattleMode->localPosition = {kModeHiddenX, 0, 0};
    // Starts again from the settings stored in Create, since OnBattle stopped the animation
    // through bStartAni.
    if (sprAni_CityMode)
        sprAni_CityMode->FrameAni(sprAni_CityMode->str_Frame, sprAni_CityMode->fFrame,
                                  sprAni_CityMode->nMaxFrame, true);
    if (sprAni_BattleMode) sprAni_BattleMode->bStartAni = false;
}

// The reverse of OnUnofficial_decision. Only the display changes; whether the lord hunts is
// decided by the auto-hunt switch.
void MainGameUIManager::OnBattle() {
    Show(spr_NotUse_CityMode, true);
    Show(spr_NotUse_BattleMode, false);
    if (obj_CityMode) obj_CityMode->localPosition = {kModeHiddenX, 0, 0};
    if (obj_BattleMode) obj_BattleMode->localPosition = {0, 0, 0};
    if (sprAni_CityMode) sprAni_CityMode->bStartAni = false;
    if (sprAni_BattleMode)
        sprAni_BattleMode->FrameAni(sprAni_BattleMode->str_Frame, sprAni_BattleMode->fFrame,
                                    sprAni_BattleMode->nMaxFrame, true);
}

// ---- Buttons ----

void MainGameUIManager::OnTower() {
    // The request goes out before the screen is asked to open. The two are independent: with no
    // connection the lobby is still opened.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_TowerInfo();
    eng::Group::SendMessage(kScreens, "OpenTowerLobby");
}

void MainGameUIManager::OnTrade() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_TradeInfo();
    eng::Group::SendMessage(kScreens, "OpenMerchant");
}

// The object's own active state is the panel's state, so there is no separate flag to keep in
// step.
void MainGameUIManager::OnTownOnOff() {
    if (obj_TownInfo) obj_TownInfo->SetActive(!obj_TownInfo->activeSelf());
}

void MainGameUIManager::OnShop() {
    eng::Group::SendMessage(kScreens, "OpenShop");
}

void MainGameUIManager::OnOption() {
    if (P_Option* option = P_Option::g_Instance) option->EnablePOP(true);
}

void MainGameUIManager::OnWar() {
    // While the lord's fighter is in a fight the map does not open and nothing is shown. Without a
    // fighter, or with one at rest, it does.
    if (const LordState::Field field = LordState::AskField(); field.bFighter && field.bBattle) return;
    cGlobalInfos::m_StartAllMap = 0;
    // Set before the load, because the scene loaded next is only the loading screen, which takes
    // its destination from here.
    LoadingSceneManager::nextScene = "AllMap";
    cSceneManager::LoadLevel("Loading", 0.3f);
}

void MainGameUIManager::OnChatType() {
    if (P_ChatBtnList* picker = P_ChatBtnList::g_Instance) picker->EnablePOP(true);
}

void MainGameUIManager::OnChatDetail() {
    if (cChatZone* chat = cChatZone::g_Instance) chat->EnablePOP(true);
}

void MainGameUIManager::OnFindHero() {
    eng::Group::SendMessage(kScreens, "OpenFindHero");
}

// Opens the same screen as the hero search; the two menu entries differ only in name.
void MainGameUIManager::OnArmy() {
    OnFindHero();
}

void MainGameUIManager::OnSelectHero() {
    eng::Group::SendMessage(kScreens, "OpenSelectHero");
}

// Shares the hero selection screen with its neighbour in the menu.
void MainGameUIManager::OnPolitics() {
    OnSelectHero();
}

void MainGameUIManager::OnHuman() {
    // Asks for the heroes again at each opening, so the roster does not depend on the list fetched
    // at start-up.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HeroList();
    eng::Group::SendMessage(kScreens, "OpenRoster");
}

void MainGameUIManager::OnExchange() {
    // The lord window shows equipment, bag and figures together, so the three are asked for before
    // it opens. The figures come back through LordState, whose views are told when they arrive.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) {
        process->req_ItemEquitList(200);
        process->req_ItemList(0);
        process->req_KingInfo();
    }
    eng::Group::SendMessage(kScreens, "OpenLordWindow");
}

void MainGameUIManager::OnSmithy() {
    eng::Group::SendMessage(kScreens, "OpenSmithy");
}

void MainGameUIManager::OnDrugStore() {
    eng::Group::SendMessage(kScreens, "OpenDrugStore");
}

void MainGameUIManager::OnAutoBattle() {
    const LordState::Field field = LordState::AskField();
    // bFighter has to be tested first: without a fighter nNowHP is 0 by default, and the lord
    // would be reported as exhausted.
    if (field.bFighter && field.nNowHP <= 0) {
        if (cPopMsg* box = cPopMsg::g_Instance) box->EnablePOP(true, "군주가 탈진 상태입니다.", "OnExit");
        return;
    }
    // A fight under way cannot be switched to automatic, only out of it.
    if (field.bFighter && field.bBattle && !LordState::AutoHunt()) return;
    // The switch is not turned here. The reply does that: it turns hunting off if it is on, and
    // otherwise on only when the server reports the lord as free.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_KingState();
}

void MainGameUIManager::OnPotion() {
    // Only the request is sent; the count on the button is not lowered here.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_EatPotion();
}

void MainGameUIManager::OnTop() {
    if (P_Top* guild = P_Top::g_Instance) guild->EnablePOP(true);
}

void MainGameUIManager::OnComunity() {
    if (P_Community* community = P_Community::g_Instance) community->EnablePOP(true);
}

void MainGameUIManager::OnArmyControl() {
    // Asks for the command state before the command post is told to open, so its data is already
    // on the way.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_CommandState();
    eng::Group::SendMessage(kScreens, "OpenCommandPost");
}

// Opens no screen itself; it sends the count request and leaves the rest to the reply.
void MainGameUIManager::OnHAOMOON() {
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_HaomooonCount();
}

void MainGameUIManager::OnPost() {
    // The mail pop-up opens at once and the list is asked for afterwards, so the window does not
    // wait for the server.
    if (P_POST* post = P_POST::g_Instance) post->EnablePOP(true);
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_PostList();
}

void MainGameUIManager::OnExchangeCity() {
    // The market asks for its first page under its own filter; without a market, the unfiltered one.
    if (eng::Group::SendMessage(kScreens, "OpenMarket")) return;
    // Reached only when no receiver took the message, so the list is not asked for twice.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_MarketList(1, 0, 0, 0, {});
}

void MainGameUIManager::OnArmyCreate() {
    eng::Group::SendMessage(kScreens, "OpenBarracks");
}

void MainGameUIManager::OnFlash_event() {
    // Asked at start-up too, and again here so that the event screen opens on a current state.
    if (cSocketProcess* process = cSocketProcess::GetInstance()) process->req_FlashEvent();
    eng::Group::SendMessage(kScreens, "OpenCityEvents");
}

void MainGameUIManager::OnBoardWar() {
    eng::Group::SendMessage(kScreens, "OpenBoardWar");
}

void MainGameUIManager::OnArena() {
    eng::Group::SendMessage(kScreens, "OpenArena");
}

// Farm and mine are collected through their timer icons; the duel and the arena open elsewhere.
void MainGameUIManager::OnUserBattle() {}
// Does nothing, but must stay: the farm building's button is built with this name.
void MainGameUIManager::OnFarm() {}
// Kept for the mine building's button, as with the farm.
void MainGameUIManager::OnMine() {}
void MainGameUIManager::OnCartel() {}

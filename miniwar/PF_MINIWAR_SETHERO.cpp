/*
 * Builds hero cards, fills them and handles their clicks. SetHero keeps the full record in warin
 * beside what the labels show, and Onclick passes that record on: to the board as the picked hero,
 * or straight to a tile whose unit is being replaced. The board pointer given to CreateTemplate
 * links the card to that shared state.
 */
#include "miniwar/PF_MINIWAR_SETHERO.h"

#include "core/cGlobalInfos.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WidgetBuilder.h"
#include "miniwar/PF_MINIWAR_ARMY_ARRANGEMENT.h"
#include "miniwar/P_MINIWAR_ARRANGEMENT.h"
#include "town/MainGameUIManager.h"

using eng::GameObject;
namespace ui = eng::ui;

namespace {

// More troops give a number nearer to zero, whose text sorts earlier.
constexpr int32_t kNameBase = 9999999;

constexpr ui::TextStyle kName{.fontSize = 16, .wrap = false};
constexpr ui::TextStyle kSmall{.fontSize = 14, .wrap = false};
// The portrait is drawn at this depth and the army icon one above it, so the icon stays visible
// where the two overlap.
constexpr int kOverCard = 4;

}  // namespace

PF_MINIWAR_SETHERO* PF_MINIWAR_SETHERO::CreateTemplate(GameObject* parent, P_MINIWAR_ARRANGEMENT* board) {
    GameObject* obj = GameObject::Create("objhero", parent);
    auto* self = obj->AddComponent<PF_MINIWAR_SETHERO>();
    self->board = board;
    const ui::WidgetBuilder b(self);
    b.Button(obj, "BG", {}, {kWidth, kHeight}, "장수카드", "Onclick");
    self->spr_hero =
        b.Sprite(obj, "spr_hero", {0, 32, 0}, PF_MINIWAR_ARMY_ARRANGEMENT::kNone, {72, 72}, kOverCard);
    self->spr_army =
        b.Sprite(obj, "spr_army", {36, 6, 0}, PF_MINIWAR_ARMY_ARRANGEMENT::kNone, {26, 26}, kOverCard + 1);
    self->lb_name = b.Label(obj, "lb_name", {0, -22, 0}, {kWidth - 6, 22}, {}, kName);
    self->lb_level = b.Label(obj, "lb_level", {0, -44, 0}, {kWidth - 6, 20}, {}, kSmall);
    self->lb_Armycount = b.Label(obj, "lb_Armycount", {0, -64, 0}, {kWidth - 6, 20}, {}, kSmall);
    // Behind the card, a little larger: a frame around it.
    self->speselect = b.Sprite(obj, "speselect", {}, "장수선택", {kWidth + 8, kHeight + 8},
                               ui::WidgetBuilder::kButtonDepth - 1)
                          ->gameObject();
    // The mark stays hidden until Onclick picks the card.
    self->speselect->SetActive(false);
    obj->SetActive(false);
    return self;
}

const eng::MethodTable& PF_MINIWAR_SETHERO::Methods() const {
    static const auto table = eng::MethodTable::Of<PF_MINIWAR_SETHERO>(
        {{"Onclick", &PF_MINIWAR_SETHERO::Onclick}}, &Behaviour::Methods());
    return table;
}

// The selection mark is a plain game object, so it goes through map.Map instead of MapComponent.
// board is left alone: it lies outside the card, and there is nothing of the clone's own to swap
// it for.
void PF_MINIWAR_SETHERO::OnCloned(const eng::CloneMap& map) {
    for (ui::Label** l : {&lb_name, &lb_Armycount, &lb_level})
        *l = ui::MapComponent(map, *l);
    for (ui::Sprite** s : {&spr_hero, &spr_army})
        *s = ui::MapComponent(map, *s);
    speselect = map.Map(speselect);
}

std::string PF_MINIWAR_SETHERO::CardName(const std::string& armynum) {
    // A count of 1200 gives "-9998799" and 300 gives "-9999699"; the first sorts earlier as text.
    // This relies on equal lengths, which hold for counts from 0 to 8999999, where the result
    // keeps seven digits.
    return std::to_string(WARINFO::GetArmyCount(armynum) - kNameBase);
}

void PF_MINIWAR_SETHERO::SetHero(int32_t nHeroType, const std::string& heroname,
                                 const std::string& sprarmyname, const std::string& nlevel,
                                 const std::string& armynum, float nLoyalty, float nMorale, float nTraing,
                                 int64_t nUnique, const std::string& moo, const std::string& tong,
                                 const std::string& mae, const std::string& ji) {
    // The record is stored whatever widgets exist, since Onclick reads warin and not the labels.
    warin.SetInfo(nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing, nUnique, moo,
                  tong, mae, ji);
    if (lb_name) lb_name->text = ui::Label::Escape(heroname);
    if (lb_Armycount) lb_Armycount->text = armynum;
    if (lb_level) lb_level->text = nlevel;
    // A hero without a troop text gets the empty picture in place of an army icon.
    if (spr_army) spr_army->spriteName = armynum.empty() ? PF_MINIWAR_ARMY_ARRANGEMENT::kNone : sprarmyname;
    // The lord is known by his unique number and shows the player's chosen profile picture;
    // another hero's sprite is named after his type, so type 12 uses "12".
    if (spr_hero)
        spr_hero->spriteName = nUnique == WARINFO::kLord
                                   ? MainGameUIManager::ProfileSprite(cGlobalInfos::nProfile)
                                   : std::to_string(nHeroType);
}

void PF_MINIWAR_SETHERO::Onclick() {
    P_MINIWAR_ARRANGEMENT* b = board;
    if (!b) return;
    if (b->movemode) {
        PF_MINIWAR_ARMY_ARRANGEMENT* tile = b->TileAt(b->movetile);
        // The tile is looked up again at click time, because the unit may have gone since the
        // replacement began.
        if (tile && tile->titlestate == PF_MINIWAR_ARMY_ARRANGEMENT::kUnit) {
            // The unit goes back to the list and this card's hero takes its place.
            tile->ArmyDemoli();
            // This has to follow ArmyDemoli, which still needs the old unit's record, and precede
            // SetArmy, which places the new one. The picked hero in nowwarin is not touched on
            // this path.
            tile->titlewar.SetInfo(warin);
            b->delnow = del;
            b->offpref();
            tile->SetArmy();
            b->movemode = false;
            return;
        }
        // Nothing stands there to replace any more: the card is only picked.
        b->EndReplacement();
    }
    b->bolloK = true;
    b->delnow = del;
    // offpref runs before this card's mark is switched on, so the mark is still showing when the
    // click ends.
    b->offpref();
    if (speselect) speselect->SetActive(true);
    // The thirteen values go in the same order as in SetHero; several neighbours share a type, so
    // a swapped pair would still compile.
    b->nowwarin.SetInfo(warin.info_herotype, warin.info_heroname, warin.info_armyname, warin.info_level,
                        warin.info_armynum, warin.info_nloyalty, warin.info_nmoral, warin.info_ntraing,
                        warin.info_nunique, warin.info_moo, warin.info_tong, warin.info_mae, warin.info_ji);
}

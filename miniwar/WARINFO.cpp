/*
 * Stores and clears a hero's record and splits its troop text at the slash. The split functions
 * return views into the caller's text, which must outlive them.
 */
#include "miniwar/WARINFO.h"

#include "engine/text/Parse.h"

// Attack, defence, move and HP keep their old values here. The army sprite comes before the level,
// and both are strings, so swapped arguments would still compile.
void WARINFO::SetInfo(int32_t nHeroType, const std::string& heroname, const std::string& sprarmyname,
                      const std::string& nlevel, const std::string& armynum, float nLoyalty, float nMorale,
                      float nTraing, int64_t nUnique, const std::string& moo, const std::string& tong,
                      const std::string& mae, const std::string& ji) {
    info_herotype = nHeroType;
    info_heroname = heroname;
    info_armyname = sprarmyname;
    info_level = nlevel;
    info_armynum = armynum;
    info_nloyalty = nLoyalty;
    info_nmoral = nMorale;
    info_ntraing = nTraing;
    info_nunique = nUnique;
    info_moo = moo;
    info_tong = tong;
    info_mae = mae;
    info_ji = ji;
}

void WARINFO::clear() {
    for (std::string* s : {&info_heroname, &info_level, &info_armyname, &info_armynum, &info_moo, &info_tong,
                           &info_mae, &info_ji})
        s->clear();
    info_herotype = info_atk = info_defence = info_move = info_hp = 0;
    info_nloyalty = info_nmoral = info_ntraing = 0;
    info_nunique = kCleared;
}

// "120/300" gives "120"; without a slash, find returns npos and substr takes the whole text.
std::string_view WARINFO::LivingPart(std::string_view armynum) {
    return armynum.substr(0, armynum.find('/'));
}

std::string_view WARINFO::MaximumPart(std::string_view armynum) {
    const size_t slash = armynum.find('/');
    // "120/300" gives "300", and "120/" gives an empty view.
    return slash == std::string_view::npos ? std::string_view() : armynum.substr(slash + 1);
}

int32_t WARINFO::GetArmyCount(std::string_view Army) {
    return eng::text::ToInt(LivingPart(Army));
}

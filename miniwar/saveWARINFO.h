#pragma once

#include <cstdint>

#include "miniwar/WARINFO.h"

// One occupied tile of the saved defence layout: its index, its state (1 barricade, 2 trap, 3 big
// trap, 4 tower, 5 unit) and the unit record it held. The figures are never filled: they are
// derived again when the entry is put back on the board.
class saveWARINFO : public WARINFO {
  public:
    int32_t info_titlenum = 0;
    int32_t info_tower = 0;

    void SetInfo(int32_t titlenums, int32_t nHeroType, const std::string& heroname,
                 const std::string& sprarmyname, const std::string& nlevel, const std::string& armynum,
                 float nLoyalty, float nMorale, float nTraing, int64_t nUnique, const std::string& moo,
                 const std::string& tong, const std::string& mae, const std::string& ji, int32_t tower) {
        WARINFO::SetInfo(nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing,
                         nUnique, moo, tong, mae, ji);
        info_titlenum = titlenums;
        info_tower = tower;
    }
    // As a record clears; the tile and its state keep their values.
    void clear() { WARINFO::clear(); }
};

#pragma once

#include <cstdint>

#include "miniwar/WARINFO.h"

// The unit of a tile: the hero's values and the figures derived from them by his unit's kind, with
// the troops he had when they were last derived. Every placement, move and swap goes through
// SetInfo, so the figures always follow the current troop text.
class titleWARINFO : public WARINFO {
  public:
    int32_t info_firstarm = 0;

    // Stores the values, then derives attack, defence, move and HP; with an empty troop count the
    // figures keep their values.
    void SetInfo(int32_t nHeroType, const std::string& heroname, const std::string& sprarmyname,
                 const std::string& nlevel, const std::string& armynum, float nLoyalty, float nMorale,
                 float nTraing, int64_t nUnique, const std::string& moo, const std::string& tong,
                 const std::string& mae, const std::string& ji);
    // The same from another record's values.
    void SetInfo(const WARINFO& from);
    // As a record clears; info_firstarm keeps its value.
    void clear() { WARINFO::clear(); }

    // b of the figures: a tenth of the strength, an exact half to the even neighbour.
    static int32_t StrengthTenth(int32_t strength);
    // Training points: the hundredths truncated, then whole hundreds.
    static int32_t TrainingPoints(float ntraing);

  private:
    void Derive();
};

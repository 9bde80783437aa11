#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A hero as the board war carries him: the record of a hero card, and the fields every other record
// of the war shares in the same order (the picked card, a tile's unit, an entry of the saved layout).
// Loyalty, morale and training are hundredths (3550 is 35.50).
class WARINFO {
  public:
    std::string info_heroname;
    std::string info_level;     // "LV." and the level, as the roster prints it
    std::string info_armyname;  // the army sprite: one of the seven "b_item_" kinds, "병력없음" or other
    std::string info_armynum;   // living troops, "/", maximum; or empty
    std::string info_moo;       // strength
    std::string info_tong;      // leadership
    std::string info_mae;       // charm
    std::string info_ji;        // intelligence
    int32_t info_herotype = 0;
    int32_t info_atk = 0;
    int32_t info_defence = 0;
    int32_t info_move = 0;
    int32_t info_hp = 0;
    float info_nloyalty = 0;
    float info_nmoral = 0;
    float info_ntraing = 0;
    int64_t info_nunique = 0;  // -1 the lord, -2 a cleared record

    static constexpr int64_t kLord = -1;
    static constexpr int64_t kCleared = -2;

    // Stores the hero's values; derives nothing.
    void SetInfo(int32_t nHeroType, const std::string& heroname, const std::string& sprarmyname,
                 const std::string& nlevel, const std::string& armynum, float nLoyalty, float nMorale,
                 float nTraing, int64_t nUnique, const std::string& moo, const std::string& tong,
                 const std::string& mae, const std::string& ji);
    // The texts empty, the numbers 0, the id kCleared.
    void clear();

    // The troop count of a troop text: the whole number before its first "/" (the whole text
    // without one); 0 for an empty text or one that is not a number.
    static int32_t GetArmyCount(std::string_view Army);
    // The text before the first "/" and the text after it (empty without one).
    static std::string_view LivingPart(std::string_view armynum);
    static std::string_view MaximumPart(std::string_view armynum);
};

/*
 * Adds battle figures to a hero's record: both SetInfo forms store the values and then call
 * Derive, which works the figures out from strength, training, troops and unit kind.
 */
#include "miniwar/titleWARINFO.h"

#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "miniwar/UnitKind.h"

void titleWARINFO::SetInfo(int32_t nHeroType, const std::string& heroname, const std::string& sprarmyname,
                           const std::string& nlevel, const std::string& armynum, float nLoyalty,
                           float nMorale, float nTraing, int64_t nUnique, const std::string& moo,
                           const std::string& tong, const std::string& mae, const std::string& ji) {
    WARINFO::SetInfo(nHeroType, heroname, sprarmyname, nlevel, armynum, nLoyalty, nMorale, nTraing, nUnique,
                     moo, tong, mae, ji);
    Derive();
}

// The source's own figures are not copied but derived again. Passing the object itself only
// refreshes them.
void titleWARINFO::SetInfo(const WARINFO& from) {
    if (&from != this)
        WARINFO::SetInfo(from.info_herotype, from.info_heroname, from.info_armyname, from.info_level,
                         from.info_armynum, from.info_nloyalty, from.info_nmoral, from.info_ntraing,
                         from.info_nunique, from.info_moo, from.info_tong, from.info_mae, from.info_ji);
    Derive();
}

int32_t titleWARINFO::StrengthTenth(int32_t strength) {
    // 47 gives 5, where integer division would give 4.
    return eng::text::RoundHalfEvenToInt(strength * 0.1);
}

int32_t titleWARINFO::TrainingPoints(float ntraing) {
    // A training far out of range saturates instead of overflowing the conversion.
    if (!(ntraing > -2147483648.0f && ntraing < 2147483648.0f)) return 0;
    // Hundredths are cut, not rounded: 3599 gives 35.
    return static_cast<int32_t>(ntraing) / 100;
}

void titleWARINFO::Derive() {
    const int32_t a = eng::text::ToInt(info_moo);
    const int32_t b = StrengthTenth(a);
    const std::string_view living = LivingPart(info_armynum);
    info_firstarm = eng::text::ToInt(living);
    // With no living count, as in "" or "/300", the four figures keep their earlier values.
    if (living.empty()) return;
    const int32_t d = info_firstarm;
    const int32_t h = TrainingPoints(info_ntraing);
    const UnitKindRow& row = UnitKindOf(info_armyname);
    if (row.kind == UnitKind::None) {
        info_atk = a;
        info_defence = b;
        info_move = 0;
        info_hp = 2 * a;
        return;
    }
    // Swords with strength 50, training 3550 and "100/200" have h = 35 and d = 100: attack 4 × (50
    // + 35 + 100) = 740, defence 5 + 200 = 205, HP 100 + 175 + 1000 = 1275.
    info_atk = row.attackScale * (a + h + row.attackTroops * d);
    info_defence = b + row.defenceTroops * d;
    info_move = row.move;
    info_hp = 2 * a + 5 * h + row.hpPerSoldier * d;
}

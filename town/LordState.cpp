/*
 * Holds the lord's last known figures for the town and turns them into label texts and gauge
 * shares. Figures::Read parses a reply into a complete set, which the reply handlers store before
 * telling the views. The static readers go through g_Instance and fall back to 0, false or an
 * empty Field without one. AskField works the other way round: it sends this object to the views
 * and returns what they wrote into it.
 */
#include "town/LordState.h"

#include <cmath>

#include "core/LTEXTUI.h"
#include "core/codec/ReplyFields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "town/MainGameUIManager.h"

namespace {

// Refuses a missing value as well as NaN and infinity, which would otherwise reach the labels and
// gauges.
bool Finite(const std::optional<float>& v) {
    return v && std::isfinite(*v);
}

}  // namespace

// All or nothing: one bad field gives nullopt, so a caller never mixes new figures with old ones.
std::optional<LordState::Figures> LordState::Figures::Read(const ReplyFields& f) {
    const auto level = f.Int(0);
    const auto exp = f.Long(1);
    const auto need = f.Long(2);
    const auto attack = f.Int(3);
    const auto defense = f.Int(4);
    const auto hp = f.Int(5);
    const auto maxHp = f.Int(6);
    const auto critical = f.Float(7);
    const auto block = f.Float(8);
    const auto evasion = f.Float(9);
    const auto str = f.Int(10);
    const auto lead = f.Int(11);
    const auto intel = f.Int(12);
    const auto atr = f.Int(13);
    const auto fatigue = f.Int(14);
    const auto extraMp = f.Float(15);
    const auto extraUpMp = f.Float(16);
    if (!level || !exp || !need || !attack || !defense || !hp || !maxHp || !Finite(critical) ||
        !Finite(block) || !Finite(evasion) || !str || !lead || !intel || !atr || !fatigue ||
        !Finite(extraMp) || !Finite(extraUpMp))
        return std::nullopt;
    // The values are matched to the members by position. Neighbours often share a type, so
    // swapping two here or in the struct would still compile.
    return Figures{*level,   *exp, *need, *attack, *defense, *hp,      *maxHp,   *critical, *block,
                   *evasion, *str, *lead, *intel,  *atr,     *fatigue, *extraMp, *extraUpMp};
}

LordState* LordState::Create(eng::GameObject* parent) {
    return eng::GameObject::Create("LordState", parent)->AddComponent<LordState>();
}

void LordState::Awake() {
    g_Instance = this;
}

void LordState::OnDestroy() {
    // Clears the pointer only if it is still this object's; a newer instance may have taken it
    // already.
    if (g_Instance == this) g_Instance = nullptr;
}

int32_t LordState::Level() {
    return g_Instance ? g_Instance->figures.nLevel : 0;
}

bool LordState::AutoHunt() {
    return g_Instance && g_Instance->bAutoHunt_;
}

const char* LordState::FigureAtlas(int32_t level) {
    if (level < kNewMasterLevel) return "Atlas/Battle";
    return level < 100 ? "Atlas/NewMaster" : "Atlas/Characters1";
}

LordState::Field LordState::AskField() {
    LordState* lord = g_Instance;
    if (!lord) return {};
    // Cleared first, so that figures from an earlier call do not come back when nobody answers.
    lord->field = {};
    eng::Group::SendMessage(kViews, "ReportField", *lord);
    return lord->field;
}

void LordState::RaiseFigureAtlas(eng::ui::Sprite* figure, int32_t level) {
    if (figure && level >= kNewMasterLevel) figure->atlas = FigureAtlas(level);
}

void LordState::SetAutoHunt(bool on) {
    // The flag is set before the town is looked up, so it holds even when there is no button to
    // show it.
    bAutoHunt_ = on;
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    if (town->btn_AutoBattle)
        town->btn_AutoBattle->normalSprite =
            on ? MainGameUIManager::kAutoBattleOn : MainGameUIManager::kAutoBattleOff;
    if (town->lb_AutoBattle)
        town->lb_AutoBattle->text =
            LTEXTUI::get(on ? LTEXTUIIDX::MAIN_AUTOBATTLE_AUTO : LTEXTUIIDX::MAIN_AUTOBATTLE_NOTAUTO);
}

std::string LordState::Grouped(int64_t v) {
    return eng::text::FormatN0(v);
}

std::string LordState::Percent(float v) {
    return eng::text::FormatHashSingle(v, "#.#") + "%";
}

std::string LordState::ExpText() const {
    return Grouped(figures.nExp) + " / " + Grouped(figures.nNeedExp);
}

std::string LordState::ExpPercentText() const {
    if (figures.nNeedExp <= 0) return "100%";
    // Truncated to two decimals without passing through an integer, which a huge share would overflow.
    const double share = static_cast<double>(figures.nExp) / static_cast<double>(figures.nNeedExp);
    // For 1 of 3 the share 0.3333... becomes 3333.33, is cut to 3333 and gives 33.33. Rounding
    // instead could print 100% just before the level is reached.
    return eng::text::FormatGeneral(std::trunc(share * 10000) / 100) + "%";
}

float LordState::ExpFill() const {
    // This guard avoids a division by zero. The result is not capped: 1,500 of 1,000 gives 1.5.
    if (figures.nNeedExp <= 0) return 1;
    return static_cast<float>(figures.nExp) / static_cast<float>(figures.nNeedExp);
}

std::string LordState::HPText() const {
    return Grouped(figures.nNowHP) + " / " + Grouped(figures.nMaxHp);
}

float LordState::Fill(float part, float whole) {
    // Written as !(whole > 0) so that NaN is caught too; whole <= 0 would be false for it.
    if (!(whole > 0) || !std::isfinite(part) || !std::isfinite(whole)) return 0;
    return part / whole;
}

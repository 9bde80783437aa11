#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/HeroRecord.h"
#include "support/TownScene.h"

class HeroItem;
class P_Hero;
namespace eng::ui {
class Panel;
}

namespace herotest {

inline constexpr const char* kDatabaseText = "통신이 원활하지 않아 잠시후에 다시 시도해주세요.(DB)";

// A hero record as the server writes it; the lord's is grade 0 with id -1.
testsupport::HeroRecord Hero(int64_t id, int32_t type, uint8_t grade, uint8_t level = 10);
testsupport::HeroRecord Lord();
// One message of the hero list, deflated as the server may send it.
std::vector<uint8_t> HeroesFrame(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                                 int16_t count = -1, bool deflate = false);

// The town after lord 1001's login, with the roster and the screens the heroes reach.
class HeroTest : public testsupport::TownScene {
  protected:
    void SetUp() override;

    // One message of the hero list; count defaults to the records written.
    void DeliverHeroes(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                       int16_t count = -1);
    // The whole list in one closing message.
    void ShowHeroes(const std::vector<testsupport::HeroRecord>& heroes) { DeliverHeroes(2, heroes); }
    void SetLordLevel(int32_t level);
    void SetAutoHunt(bool on);

    HeroItem* Row(size_t i) const;
    HeroItem* RowOf(int64_t id) const;
    // The rows' names in the order the roster's grid lays them out.
    // The row names top to bottom, once a frame has laid the rows out.
    std::vector<std::string> DisplayOrder();

    static void Open(eng::ui::Panel* p);
    static bool Shown(const eng::ui::Panel* p);
    static bool BoxShown();
    static std::string BoxText();
    static std::string BoxCallback();
    static bool Busy();
    static void ShowBusy();
    // Presses the message box's OK.
    static void PressOK();

    P_Hero* roster = nullptr;
};

}  // namespace herotest

/*
 * Builds hero records and list messages in the server's format and gives the tests short ways to
 * drive and read the screen. SetUp opens the town and keeps the roster pointer that the row
 * helpers use. Records pass through HeroesFrame and Deliver, then come back as rows through Row,
 * RowOf and DisplayOrder.
 */
#include "heroes_items/HeroTest.h"

#include <algorithm>

#include "core/PANEL_Loading.h"
#include "core/PopupManager.h"
#include "core/cPopMsg.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "heroes_items/HeroItem.h"
#include "heroes_items/P_Hero.h"
#include "support/ReplyWriter.h"
#include "town/LordState.h"

namespace herotest {

// The leadership of 60 is what troop labels such as "0/60" show.
testsupport::HeroRecord Hero(int64_t id, int32_t type, uint8_t grade, uint8_t level) {
    return {.nUnique = id,
            .nHeroType = type,
            .nLevel = level,
            .nGrade = grade,
            .nSTR = 50,
            .nLEAD = 60,
            .nINT = 40,
            .nATR = 30};
}

testsupport::HeroRecord Lord() {
    return Hero(-1, 3, 0, 55);
}

// A negative count means the real number of records. Any other value goes into the header as
// given, so a test can claim 5 and send 2.
std::vector<uint8_t> HeroesFrame(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                                 int16_t count, bool deflate) {
    testsupport::ReplyWriter w("115000");
    w.Head(result, count >= 0 ? count : static_cast<int16_t>(heroes.size()));
    for (const testsupport::HeroRecord& h : heroes)
        h.WriteTo(w);
    return w.Frame(deflate);
}

void HeroTest::SetUp() {
    TownScene::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it must be checked
    // before going on.
    if (HasFatalFailure()) return;
    OpenTown();
    roster = P_Hero::g_Instance;
    ASSERT_TRUE(roster && LordState::g_Instance);
}

void HeroTest::DeliverHeroes(uint8_t result, const std::vector<testsupport::HeroRecord>& heroes,
                             int16_t count) {
    Deliver(HeroesFrame(result, heroes, count));
}

// Sets only the figure; the tests then deliver a list to see its effect on the locks.
void HeroTest::SetLordLevel(int32_t level) {
    LordState::g_Instance->figures.nLevel = level;
}

void HeroTest::SetAutoHunt(bool on) {
    LordState::g_Instance->SetAutoHunt(on);
}

// Counts in lItem order; at() throws when the index is past the end.
HeroItem* HeroTest::Row(size_t i) const {
    return roster->lItem.at(i)->GetComponent<HeroItem>();
}

HeroItem* HeroTest::RowOf(int64_t id) const {
    for (const auto& row : roster->lItem)
        if (HeroItem* item = row->GetComponent<HeroItem>(); item->nUnique == id) return item;
    return nullptr;
}

// One frame runs first so the grid can place the rows. Higher y comes first, and the stable sort
// keeps lItem order for equal heights.
std::vector<std::string> HeroTest::DisplayOrder() {
    app.RunFrames(1);
    std::vector<const eng::GameObject*> rows;
    for (const auto& row : roster->lItem)
        rows.push_back(row.get());
    std::stable_sort(rows.begin(), rows.end(), [](const eng::GameObject* a, const eng::GameObject* b) {
        return a->localPosition.y > b->localPosition.y;
    });
    std::vector<std::string> names;
    for (const eng::GameObject* r : rows)
        names.push_back(r->name);
    return names;
}

void HeroTest::Open(eng::ui::Panel* p) {
    PopupManager::g_Instance->EnablePOP(true, p);
}

// Goes by position, not by an active flag, as closed panels are moved aside.
bool HeroTest::Shown(const eng::ui::Panel* p) {
    return p && p->gameObject()->localPosition.x == PopupManager::kShownX;
}

bool HeroTest::BoxShown() {
    return Shown(cPopMsg::g_Instance->p_Pop);
}

// Empty while the box is closed, so an old message is not reported.
std::string HeroTest::BoxText() {
    return BoxShown() ? cPopMsg::g_Instance->lb_Msg->text : std::string();
}

std::string HeroTest::BoxCallback() {
    return cPopMsg::g_Instance->Callback();
}

bool HeroTest::Busy() {
    return PANEL_Loading::GetInstance()->IsLoadingActive();
}

void HeroTest::ShowBusy() {
    PANEL_Loading::GetInstance()->EnableShow(LOADING_TYPE::LOADING, true, "");
}

void HeroTest::PressOK() {
    cPopMsg::g_Instance->btn_OK->Click();
}

}  // namespace herotest

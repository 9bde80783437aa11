/*
 * Builds the ranking pop-up, fills its header from the lobby's times and appends one row per
 * makeItme call. Create lays out the widgets and keeps an inactive row template, which makeItme
 * copies into the grid. A row's rank is its place in Rankinglist, so rows must be added first
 * place first, and the old ones cleared with ClearItem before a fresh list. EnablePOP touches only
 * the header and the pop-up stack; the rows stay as they are when it opens or closes.
 */
#include "tower_raid/P_CLOUDTOWER_RANKING.h"

#include "core/ListRows.h"
#include "core/PopupManager.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetBuilder.h"
#include "tower_raid/MainClodutower.h"
#include "tower_raid/TowerTime.h"
#include "tower_raid/rankingpr.h"

namespace {

constexpr eng::ui::Size kListView{660, 820};
constexpr int kRowHeight = 72;

}  // namespace

P_CLOUDTOWER_RANKING* P_CLOUDTOWER_RANKING::Create(eng::GameObject* parent) {
    eng::ui::Panel* panel = PopupManager::CreateParkedPopup("P_CLOUDTOWER_RANKING", parent);
    eng::GameObject* obj = panel->gameObject();
    auto* self = obj->AddComponent<P_CLOUDTOWER_RANKING>();
    self->p_Pop = panel;
    const eng::ui::WidgetBuilder b(self);
    b.Label(obj, "lb_title", {0, 560, 0}, {400, 60}, "충운탑 랭킹", {.fontSize = 38});
    b.Label(obj, "lb_best_caption", {-250, 480, 0}, {140, 36}, "달성 층", {.fontSize = 24});
    self->lb_best_layer = b.Label(obj, "lb_best_layer", {-120, 480, 0}, {100, 36}, "0층", {.fontSize = 24});
    b.Label(obj, "lb_sum_caption", {30, 480, 0}, {120, 36}, "총 기록", {.fontSize = 24});
    self->lb_sum_record_time =
        b.Label(obj, "lb_sum_record_time", {210, 480, 0}, {230, 36}, "00 : 00 : 00 : 00", {.fontSize = 22});
    constexpr float yh = 415;
    b.Label(obj, "lb_rank_head", {-270, yh, 0}, {90, 34}, "순위", {.fontSize = 22});
    b.Label(obj, "lb_name_head", {-100, yh, 0}, {240, 34}, "군주", {.fontSize = 22});
    b.Label(obj, "lb_floor_head", {85, yh, 0}, {100, 34}, "층", {.fontSize = 22});
    b.Label(obj, "lb_time_head", {235, yh, 0}, {200, 34}, "기록", {.fontSize = 22});
    self->SV = b.ScrollView(obj, "SV", {0, -25, 0}, kListView);
    // The grid's origin is the centre of the first row: 820 / 2 - 72 / 2 = 374 above the middle of
    // the view, which puts the row's top edge at 410, the view's upper edge.
    self->grid = b.Grid(self->SV->gameObject(), "grid", {0, kListView.height / 2.0f - kRowHeight / 2.0f, 0},
                        {kListView.width, kRowHeight});
    self->grid->sorted = true;
    self->objpr = rankingpr::CreateTemplate(obj)->gameObject();
    b.Button(obj, "btn_exit", {0, -520, 0}, {200, 80}, eng::ui::WidgetBuilder::kButtonSprite, "OnExit",
             "닫기", {.fontSize = 26});
    return self;
}

const eng::MethodTable& P_CLOUDTOWER_RANKING::Methods() const {
    // The name must match the string given to btn_exit in Create, since the button finds its
    // handler through this table.
    static const auto table = eng::MethodTable::Of<P_CLOUDTOWER_RANKING>(
        {{"OnExit", &P_CLOUDTOWER_RANKING::OnExit}}, &Behaviour::Methods());
    return table;
}

void P_CLOUDTOWER_RANKING::Awake() {
    g_Instance = this;
}

void P_CLOUDTOWER_RANKING::OnDestroy() {
    // Cleared only while it still points here, so destroying an older instance leaves a newer one
    // registered.
    if (g_Instance == this) g_Instance = nullptr;
}

void P_CLOUDTOWER_RANKING::EnablePOP(bool OnOff) {
    PopupManager* stack = PopupManager::g_Instance;
    if (!OnOff) {
        if (stack) stack->EnablePOP(false, p_Pop);
        return;
    }
    // The stack puts the list's panel one depth above the pop-up.
    if (stack) stack->EnablePOP(true, p_Pop);
    // The lord's own record: the best times the lobby last received.
    int32_t floors = 0;
    float sum = 0;
    // A time of 0 counts as a floor not cleared: times of 30, 0 and 45 give 2 floors and a sum of
    // 75. Without a lobby both figures stay 0.
    if (const MainClodutower* lobby = MainClodutower::g_Instance)
        for (float t : lobby->fTime)
            if (t != 0) {
                ++floors;
                sum += t;
            }
    lb_best_layer->text = std::to_string(floors) + "층";
    lb_sum_record_time->text = TowerTime::Of(sum).HoursText();
}

void P_CLOUDTOWER_RANKING::OnExit() {
    EnablePOP(false);
}

void P_CLOUDTOWER_RANKING::ClearItem() {
    rows::DestroyRows(Rankinglist);
}

void P_CLOUDTOWER_RANKING::makeItme(const std::string& name, int32_t floor, float times) {
    // The size before the append serves as the row's index and the size after it as the rank, so
    // the first row has index 0 and rank 1.
    eng::GameObject* row = rows::CopyRow(objpr, grid->gameObject(), Rankinglist.size());
    Rankinglist.emplace_back(row);
    if (auto* line = row->GetComponent<rankingpr>())
        line->Setpr(name, times, floor, static_cast<int32_t>(Rankinglist.size()));
    grid->repositionNow = true;  // laid out once a frame, however many rows a reply brings
    // Only the first row scrolls the view to its start; doing it for later rows would pull the
    // list back while the player is scrolling.
    if (Rankinglist.size() == 1) SV->ResetPosition();
}

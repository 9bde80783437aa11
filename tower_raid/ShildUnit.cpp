/*
 * Adds the guard to the shared melee steps: Start fills the HP and launches a routine that raises
 * the immunity for a while, then starts itself again by name.
 */
#include "tower_raid/ShildUnit.h"

const eng::MethodTable& ShildUnit::Methods() const {
    // The parent table is Behaviour's, not TowerMelee's, so offef has to be listed again for
    // MeleeFight to start it.
    static const auto table = eng::MethodTable::Of<ShildUnit>(
        {{"offef", &ShildUnit::offef}, {"nodamege", &ShildUnit::nodamege}}, &Behaviour::Methods());
    return table;
}

void ShildUnit::Start() {
    Steps::FirstActive(*this);
    StartRoutine("nodamege");
}

eng::Routine ShildUnit::nodamege() {
    co_await eng::Seconds(15);
    bolnomal = true;
    anistate = 2;
    co_await eng::Seconds(2);
    bolnomal = false;
    StartRoutine("nodamege");
}

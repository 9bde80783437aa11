#include "tower_raid/TowerLane.h"

#include "engine/object/GameObject.h"

void TowerLane::Walk(eng::GameObject& figure, float sceneUnits) {
    figure.localPosition.x += figure.RightX() * sceneUnits * kLocalPerSceneUnit;
}

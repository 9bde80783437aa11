/*
 * Moves the lane's figures and fits them with their tagged contact boxes, both in the lane's local
 * units.
 */
#include "tower_raid/TowerLane.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

void TowerLane::Walk(eng::GameObject& figure, float sceneUnits) {
    // RightX gives the direction: at 1, a distance of 0.1 scene units adds 36 to x; a negative
    // value moves the figure left.
    figure.localPosition.x += figure.RightX() * sceneUnits * kLocalPerSceneUnit;
}

eng::Collider* TowerLane::AddBox(eng::GameObject& figure, const char* tag, eng::Vec2 size, uint32_t layer,
                                 uint32_t meets, eng::Vec2 offset) {
    figure.tag = tag;
    auto* box = figure.AddComponent<eng::Collider>();
    box->size = size;
    box->offset = offset;
    box->layer = layer;
    box->mask = meets;
    return box;
}

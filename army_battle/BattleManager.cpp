#include "army_battle/BattleManager.h"

#include "army_battle/Monster.h"
#include "engine/object/GameObject.h"

BattleManager* BattleManager::Create(eng::GameObject* parent) {
    eng::GameObject* obj = eng::GameObject::Create("BattleManager", parent);
    auto* self = obj->AddComponent<BattleManager>();
    self->Monster_User = Monster::Create("군주", obj);
    return self;
}

void BattleManager::Awake() {
    g_Instance = this;
}

void BattleManager::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

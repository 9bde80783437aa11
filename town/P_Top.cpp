#include "town/P_Top.h"

void P_Top::Awake() {
    g_Instance = this;
}

void P_Top::OnDestroy() {
    if (g_Instance == this) g_Instance = nullptr;
}

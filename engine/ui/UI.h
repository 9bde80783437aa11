#pragma once

// The whole widget layer in one include.
#include "engine/ui/Button.h"
#include "engine/ui/EventCall.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

#pragma once

// The whole text layer in one include.
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

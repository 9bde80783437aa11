#pragma once

// The whole text layer in one include.
#include "engine/text/Concat.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

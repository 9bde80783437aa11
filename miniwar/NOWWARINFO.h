#pragma once

#include "miniwar/WARINFO.h"

// The hero card picked last, waiting for the tile it is placed on; the card's record as it was
// clicked (its figures stay 0: the tile derives them).
class NOWWARINFO : public WARINFO {};

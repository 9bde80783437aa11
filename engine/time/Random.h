#pragma once

#include <cstdint>

namespace eng {

// Seedable random numbers. Integer ranges exclude the upper bound; float ranges include it.
class Random {
  public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0 to 1 inclusive

  private:
    static uint32_t Next();
};

}  // namespace eng

/*
 * Draws repeatable random numbers from one state of four words shared by the whole program.
 * InitState derives the words from a seed and Next steps them; the public draws take their numbers
 * from Next, so the order of calls decides what each caller gets.
 */
#include "engine/time/Random.h"

namespace eng {
namespace {

// xorshift128: small, fast and the same sequence on every platform for a given seed.
struct RandomState {
    uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

RandomState& State() {
    static RandomState st;
    return st;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    RandomState& st = State();
    uint32_t x = seed ? seed : 0x9E3779B9u;
    for (auto& word : st.s) {  // splitmix-style spread so nearby seeds differ
        x += 0x9E3779B9u;
        uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        word = z ^ (z >> 16);
    }
    // Xorshift maps an all-zero state to itself, so Next would return 0 for ever.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::Next() {
    uint32_t* s = State().s;
    uint32_t t = s[3];
    const uint32_t w = s[0];
    s[3] = s[2];
    s[2] = s[1];
    s[1] = w;
    t ^= t << 11;
    t ^= t >> 8;
    s[0] = t ^ w ^ (w >> 19);
    return s[0];
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no number, so the sequence does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() {
    return static_cast<float>(Next() / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace eng

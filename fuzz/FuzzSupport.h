#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// What the fuzz targets share: a failed check ends the run with its reason, so libFuzzer keeps
// the input as a crash.
namespace fuzz {

// Reads the input front to back, in the manner of libFuzzer's FuzzedDataProvider but in stream
// order, so a seed file reads as its layout says: numbers little-endian, missing bytes as zeros.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : p_(data), n_(size) {}

    size_t remaining_bytes() const { return n_; }

    template <class T>
    T ConsumeIntegral() {
        using U = std::make_unsigned_t<T>;
        U v = 0;
        for (size_t i = 0; i < sizeof(T) && n_ > 0; ++i, ++p_, --n_)
            v |= static_cast<U>(static_cast<U>(*p_) << (8 * i));
        return static_cast<T>(v);
    }
    // lo + the next value modulo the span: the first byte(s) pick it directly.
    template <class T>
    T ConsumeIntegralInRange(T lo, T hi) {
        const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
        uint64_t v = 0;
        if (span <= 0x100)
            v = ConsumeIntegral<uint8_t>();
        else if (span <= 0x10000)
            v = ConsumeIntegral<uint16_t>();
        else
            v = ConsumeIntegral<uint32_t>();
        return static_cast<T>(static_cast<uint64_t>(lo) + (span == 0 ? v : v % span));
    }
    bool ConsumeBool() { return ConsumeIntegral<uint8_t>() & 1; }

    template <class T = uint8_t>
    std::vector<T> ConsumeBytes(size_t n) {
        n = std::min(n, n_);
        std::vector<T> out(p_, p_ + n);
        p_ += n, n_ -= n;
        return out;
    }
    template <class T = uint8_t>
    std::vector<T> ConsumeRemainingBytes() {
        return ConsumeBytes<T>(n_);
    }
    std::string ConsumeRemainingBytesAsString() {
        std::string s(reinterpret_cast<const char*>(p_), n_);
        p_ += n_, n_ = 0;
        return s;
    }

  private:
    const uint8_t* p_;
    size_t n_;
};

[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view s);

// The log kept quiet (nothing echoed, a caught exception noted) and no connect of any kind allowed:
// hostile input names addresses, and a fuzz run must never reach out to them. Once per run.
void QuietLog();
// The same, then a fresh engine.
void QuietEngine();

// Every label of the live scene holds valid UTF-8 (server text reaches labels).
void CheckLabels();

// One message handed to a dispatcher of the town after a login (testsupport::DispatchTown: built
// once, put back as built before every input, so an input still replays alone), then two frames
// for what its handler left to run; checks that nothing threw and every label holds UTF-8.
enum class Dispatcher { Main, Chat };
int DispatchInTown(const uint8_t* data, size_t size, Dispatcher dispatcher);

// A reply handler that threw (caught and logged by its dispatcher) is a finding too: nothing read
// from the network may throw. Ends the run when such a line was logged since the last call.
void CheckNothingThrew();

}  // namespace fuzz

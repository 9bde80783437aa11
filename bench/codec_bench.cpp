// A flagged hero-list reply through the main link: join, inflate, read the head and every record;
// beside it bare zlib raw inflate of the same bytes. Prints both times and their ratio per size.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/codec/ByteBuffer.h"
#include "core/codec/stCOMMAND.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/records/stHERO.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/zip/Deflate.h"

namespace {

template <class T>
void Put(std::vector<uint8_t>& out, T v) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
}

// A hero list body of about `bytes` bytes, with values that look like real rows.
std::vector<uint8_t> HeroListBody(size_t bytes) {
    const auto count = static_cast<int16_t>((bytes - 3) / stHERO::kSize);
    std::vector<uint8_t> body;
    Put<uint8_t>(body, 2);
    Put<int16_t>(body, count);
    for (int i = 0; i < count; ++i) {
        Put<int64_t>(body, 100000 + i);
        Put<int32_t>(body, 1 + i % 51);
        Put<uint8_t>(body, static_cast<uint8_t>(1 + i % 90));
        Put<uint8_t>(body, static_cast<uint8_t>(1 + i % 4));
        for (int s = 0; s < 4; ++s)
            Put<int16_t>(body, static_cast<int16_t>(40 + (i * 7 + s) % 60));
        Put<int32_t>(body, i % 3 ? 0 : 3000 + i);
        Put<uint8_t>(body, static_cast<uint8_t>(i % 5));
        Put<int32_t>(body, i % 5 ? 0 : 600);
        Put<int32_t>(body, i % 2);
        Put<uint8_t>(body, static_cast<uint8_t>(1 + i % 7));
        Put<int16_t>(body, static_cast<int16_t>(100 * (i % 10)));
        for (int s = 0; s < 3; ++s)
            Put<int16_t>(body, static_cast<int16_t>(5000 + i % 100));
        Put<uint8_t>(body, 0);
        Put<int32_t>(body, 0);
    }
    return body;
}

std::vector<uint8_t> FlaggedMessage(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> msg = {'1', '1', '5', '0', '0', '0', '1'};
    const std::vector<uint8_t> z = eng::zip::DeflateRaw(body.data(), body.size());
    msg.insert(msg.end(), z.begin(), z.end());
    return msg;
}

void BM_LinkReadsHeroList(benchmark::State& state) {
    eng::Log::SetConsoleEcho(false);
    eng::Application::Reset();
    auto* link = eng::GameObject::Create("G_GLOBALMANAGER")->AddComponent<IPWORKSSOCKET>();
    int64_t sum = 0;
    link->SetDispatcher([&](const uint8_t* bytes, int32_t length) {
        ByteBuffer buf(bytes + 7, static_cast<size_t>(length) - 7, static_cast<size_t>(length));
        stCOMMAND head;
        head.set(&buf);
        stHERO hero;
        for (int i = 0; i < head.usnCount; ++i) {
            hero.set(&buf);
            sum += hero.nUnique;
        }
    });
    const std::vector<uint8_t> msg = FlaggedMessage(HeroListBody(static_cast<size_t>(state.range(0))));
    // The wire delivers it in pieces of at most a few KB; the link joins them.
    std::vector<eng::net::Piece> pieces;
    for (size_t at = 0; at < msg.size(); at += 4096) {
        const size_t end = std::min(msg.size(), at + 4096);
        pieces.push_back(
            {std::vector<uint8_t>(msg.begin() + static_cast<long>(at), msg.begin() + static_cast<long>(end)),
             end == msg.size()});
    }
    for (auto _ : state) {
        for (const auto& p : pieces)
            link->DateProcess(p);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["wire_bytes"] = static_cast<double>(msg.size());
    eng::Application::Reset();
}

void BM_BareRawInflate(benchmark::State& state) {
    const std::vector<uint8_t> body = HeroListBody(static_cast<size_t>(state.range(0)));
    const std::vector<uint8_t> z = eng::zip::DeflateRaw(body.data(), body.size());
    std::vector<uint8_t> out(body.size() + 64);
    z_stream s{};
    inflateInit2(&s, -15);
    for (auto _ : state) {
        inflateReset(&s);
        s.next_in = const_cast<Bytef*>(z.data());
        s.avail_in = static_cast<uInt>(z.size());
        s.next_out = out.data();
        s.avail_out = static_cast<uInt>(out.size());
        benchmark::DoNotOptimize(inflate(&s, Z_FINISH));
    }
    inflateEnd(&s);
}

BENCHMARK(BM_LinkReadsHeroList)->Arg(1024)->Arg(8 * 1024)->Arg(40 * 1024);
BENCHMARK(BM_BareRawInflate)->Arg(1024)->Arg(8 * 1024)->Arg(40 * 1024);

// Console output as usual, then the link's time over bare inflate for each size.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* size : {"1024", "8192", "40960"}) {
            const double link = times_["BM_LinkReadsHeroList/" + std::string(size)];
            const double bare = times_["BM_BareRawInflate/" + std::string(size)];
            if (bare > 0)
                std::printf("%6s bytes: link %.0f ns, bare inflate %.0f ns, ratio %.2f\n", size, link, bare,
                            link / bare);
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

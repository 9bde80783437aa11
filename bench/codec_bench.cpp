// What a reply costs on its way in. A flagged hero-list reply through the main link (join, inflate,
// read the head and every record) and through the client's own reply::Read path, each beside bare
// zlib raw inflate of the same bytes; an unflagged text reply through the link, reply::Read and its
// '|' fields. Every case runs in repetitions; the closing lines compare medians.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ReplyCommon.h"
#include "core/codec/ByteBuffer.h"
#include "core/codec/stCOMMAND.h"
#include "core/net/IPWORKSSOCKET.h"
#include "core/records/stHERO.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Utf16.h"
#include "engine/zip/Deflate.h"

namespace {

constexpr int kRepetitions = 10;
constexpr double kMinSeconds = 0.2;
constexpr size_t kWirePiece = 4096;  // the wire delivers a message in pieces of a few KB at most
constexpr int64_t kSizes[] = {1024, 8 * 1024, 40 * 1024, 1 << 20};
constexpr int64_t kTextSize = 8 * 1024;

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

// A text body of about `bytes` bytes: the head, then '|' fields of numbers and names in UTF-16LE.
std::vector<uint8_t> TextBody(size_t bytes) {
    std::vector<uint8_t> body;
    Put<uint8_t>(body, 0);
    Put<int16_t>(body, 0);
    std::string text;
    for (int i = 0; 3 + 2 * eng::text::Utf16Length(text) < bytes - 20; ++i)
        text += (i % 4 == 3 ? std::string("모래성주") : std::to_string(100000 + i * 37)) + "|";
    eng::text::AppendUtf16Le(text, body);
    return body;
}

std::vector<uint8_t> Message(const char* code7, const std::vector<uint8_t>& body) {
    const std::vector<uint8_t> z =
        code7[6] == '1' ? eng::zip::DeflateRaw(body.data(), body.size()) : std::vector<uint8_t>(body);
    std::vector<uint8_t> msg(7 + z.size());
    std::memcpy(msg.data(), code7, 7);
    std::memcpy(msg.data() + 7, z.data(), z.size());
    return msg;
}

std::vector<eng::net::Piece> Pieces(const std::vector<uint8_t>& msg) {
    std::vector<eng::net::Piece> pieces;
    for (size_t at = 0; at < msg.size(); at += kWirePiece) {
        const size_t end = std::min(msg.size(), at + kWirePiece);
        pieces.push_back(
            {std::vector<uint8_t>(msg.begin() + static_cast<long>(at), msg.begin() + static_cast<long>(end)),
             end == msg.size()});
    }
    return pieces;
}

// The head and every record of a hero list, as the hero handler reads them.
int64_t ReadHeroes(ByteBuffer& buf) {
    stCOMMAND head;
    head.set(&buf);
    int64_t sum = 0;
    stHERO hero;
    for (int i = 0; i < head.usnCount; ++i) {
        hero.set(&buf);
        sum += hero.nUnique + hero.nArmyStateTime;
    }
    return sum;
}

// Feeds the message's pieces to a main link whose dispatcher is `read`; the link is the only piece
// of the client that exists.
template <class Read>
void RunThroughLink(benchmark::State& state, const std::vector<uint8_t>& msg, size_t bodyBytes, Read read) {
    eng::Log::SetConsoleEcho(false);
    eng::Application::Reset();
    auto* link = eng::GameObject::Create("G_GLOBALMANAGER")->AddComponent<IPWORKSSOCKET>();
    int64_t sum = 0;
    int64_t messages = 0;
    link->SetDispatcher([&](const uint8_t* bytes, int32_t length) {
        sum += read(bytes, length);
        ++messages;
    });
    const std::vector<eng::net::Piece> pieces = Pieces(msg);
    for (auto _ : state) {
        for (const auto& p : pieces)
            link->DateProcess(p);
        benchmark::DoNotOptimize(sum);
    }
    if (messages == 0) state.SkipWithError("the link dropped the message");
    state.counters["wire_bytes"] = static_cast<double>(msg.size());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bodyBytes));
    eng::Application::Reset();
}

void BM_LinkReadsHeroList(benchmark::State& state) {
    const std::vector<uint8_t> body = HeroListBody(static_cast<size_t>(state.range(0)));
    RunThroughLink(state, Message("1150001", body), body.size(), [](const uint8_t* bytes, int32_t length) {
        ByteBuffer buf = ByteBuffer::View(bytes + 7, static_cast<size_t>(length) - 7);
        return ReadHeroes(buf);
    });
}

void BM_ReplyReadsHeroList(benchmark::State& state) {
    const std::vector<uint8_t> body = HeroListBody(static_cast<size_t>(state.range(0)));
    RunThroughLink(state, Message("1150001", body), body.size(), [](const uint8_t* bytes, int32_t length) {
        std::optional<reply::Message> m = reply::Read(bytes, length, "Rec = ");
        if (!m) return int64_t{0};
        m->buffer.rewind();  // the head again, as ReadHeroes reads it
        return ReadHeroes(m->buffer);
    });
}

void BM_LinkReadsTextReply(benchmark::State& state) {
    const std::vector<uint8_t> body = TextBody(static_cast<size_t>(state.range(0)));
    RunThroughLink(state, Message("1171000", body), body.size(), [](const uint8_t* bytes, int32_t length) {
        std::optional<reply::Message> m = reply::Read(bytes, length, "Rec = ");
        if (!m) return int64_t{0};
        const ReplyFields fields = reply::ReadFields(&m->buffer);
        int64_t sum = 0;
        for (size_t i = 0; i < fields.size(); ++i)
            sum += fields.Int(i).value_or(static_cast<int32_t>(fields.Text(i).size()));
        return sum;
    });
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
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t size : kSizes)
        b->Arg(size);
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->MinTime(kMinSeconds);
}

BENCHMARK(BM_LinkReadsHeroList)->Apply(Sizes);
BENCHMARK(BM_ReplyReadsHeroList)->Apply(Sizes);
BENCHMARK(BM_BareRawInflate)->Apply(Sizes);
BENCHMARK(BM_LinkReadsTextReply)
    ->Arg(kTextSize)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->MinTime(kMinSeconds);

// Console output as usual, then for each size the link's and reply::Read's median over bare
// inflate's, and the text reply's median per body byte.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Without repetitions a run is its own median.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.error_occurred) continue;
            times_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (int64_t size : kSizes) {
            const std::string arg = std::to_string(size);
            const double bare = Time("BM_BareRawInflate", arg);
            for (const auto& [row, label] : {std::pair{"BM_LinkReadsHeroList", "link"},
                                             std::pair{"BM_ReplyReadsHeroList", "reply::Read"}}) {
                const double t = Time(row, arg);
                if (bare <= 0) continue;
                if (t <= 0) {
                    std::printf("%8s bytes: %s dropped the message, bare inflate %.0f ns\n", arg.c_str(),
                                label, bare);
                    continue;
                }
                std::printf("%8s bytes: %s %.0f ns, bare inflate %.0f ns, ratio %.2f\n", arg.c_str(), label,
                            t, bare, t / bare);
            }
        }
        const double text = Time("BM_LinkReadsTextReply", std::to_string(kTextSize));
        if (text > 0) {
            const double bytes = static_cast<double>(TextBody(kTextSize).size());
            std::printf("%8.0f bytes: text reply %.0f ns, %.2f ns per byte\n", bytes, text, text / bytes);
        }
    }

  private:
    double Time(const std::string& row, const std::string& arg) {
        const auto it = times_.find(row + "/" + arg);
        return it == times_.end() ? 0 : it->second;
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef __linux__
    // On the core it starts on: a run moved from core to core mid-case measures the move.
    if (const int core = sched_getcpu(); core >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
#endif
    // Repetitions of the cases taken in a shuffled order: run one case after another and whichever
    // comes first pays for a cold cache and a waking core, which made the ratios swing by half.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());  // a later flag of the caller's still wins
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

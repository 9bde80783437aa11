/*
 * Holds the accounts and delayed frames of the sandbox and turns each request into its reply
 * frames. Static Registration objects in the feature files fill one table of rows before main
 * begins. Answer then looks a request up by server and code, takes the world's lock and runs the
 * row's builder. LogLine reads the same row to know which field to mask. MakeExtreme takes that
 * lock too, so neither a builder nor a fill may lock the world again.
 */
#include "tools/sandbox/SandboxReplies.h"

#include <algorithm>

#include "tools/sandbox/replies/Town.h"

namespace sandbox {

const char* ServerName(Server s) {
    switch (s) {
        case Server::Gateway:
            return "gateway";
        case Server::Main:
            return "main";
        case Server::Chat:
            return "chat";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// ---- The world ----

Account SampleAccount() {
    return {"sandbox",
            "sandbox1",
            "",
            {1001, "sandbox@example.com", "01000000000", 1, 1, "모래성주", 12, 10, 8, 9}};
}

Account SecondSampleAccount() {
    return {"sandbox2",
            "sandbox2",
            "",
            {1002, "sandbox2@example.com", "01000000002", 29, 2, "강변성주", 10, 12, 9, 8}};
}

Account TowerSampleAccount() {
    return {"sandbox3",
            "sandbox3",
            "",
            {1003, "sandbox3@example.com", "01000000003", 7, 3, "구름성주", 14, 13, 11, 10}};
}

// The samples go in directly, not through Register, which would replace their ids. Those ids, 1001
// to 1003, lie below the 2001 where Register starts counting, so they cannot clash with later
// ones.
World::World(int mainPort, int chatPort) : mainPort_(mainPort), chatPort_(chatPort) {
    accounts_.push_back(SampleAccount());
    accounts_.push_back(SecondSampleAccount());
    accounts_.push_back(TowerSampleAccount());
    Of<TownState>(TowerSampleAccount().lord.nUniqueID).level = kTowerSampleLevel;
}

const Account* World::FindAccount(std::string_view id) const {
    for (const Account& a : accounts_)
        if (a.id == id) return &a;
    return nullptr;
}

const Lord* World::FindLord(int32_t nUniqueID) const {
    for (const Account& a : accounts_)
        if (a.lord.nUniqueID == nUniqueID) return &a.lord;
    return nullptr;
}

Lord* World::FindLord(int32_t nUniqueID) {
    for (Account& a : accounts_)
        if (a.lord.nUniqueID == nUniqueID) return &a.lord;
    return nullptr;
}

const Lord* World::FindLordByName(std::string_view strNickname) const {
    if (strNickname.empty()) return nullptr;
    for (const Account& a : accounts_)
        if (a.lord.strNickname == strNickname) return &a.lord;
    return nullptr;
}

// Takes only laterMutex_, so a builder already holding the world's lock can call it. A frame over
// the limit is dropped without telling the caller.
void World::Later(Clock::duration after, std::vector<uint8_t> frame) {
    std::lock_guard lock(laterMutex_);
    if (later_.size() >= kMaxLater) return;
    later_.emplace(Clock::now() + after, std::move(frame));
}

std::vector<std::vector<uint8_t>> World::TakeDue(Clock::time_point now) {
    std::lock_guard lock(laterMutex_);
    std::vector<std::vector<uint8_t>> due;
    // upper_bound leaves a frame due exactly at `now` inside the range. Frames with equal times
    // come out in the order they were added.
    const auto end = later_.upper_bound(now);
    for (auto it = later_.begin(); it != end; ++it)
        due.push_back(std::move(it->second));
    later_.erase(later_.begin(), end);
    return due;
}

// Accounts are compared oldest first, and within one by id, phone, then device, so the first clash
// decides the result. Empty phone numbers and device ids never clash. It takes no lock itself; the
// caller must hold the world's.
RegisterResult World::Register(Account a) {
    if (a.id.empty() || a.password.empty()) return kRegisterFailed;
    for (const Account& old : accounts_) {
        if (old.id == a.id) return kIdTaken;
        if (!a.lord.strPhoneNumber.empty() && old.lord.strPhoneNumber == a.lord.strPhoneNumber)
            return kPhoneTaken;
        if (!a.phoneID.empty() && old.phoneID == a.phoneID) return kDeviceTaken;
    }
    // Checked after the clashes, so a full sandbox still reports a taken id as taken.
    if (accounts_.size() >= kMaxAccounts) return kRegisterFailed;
    a.lord.nUniqueID = nextUniqueID_++;
    accounts_.push_back(std::move(a));
    return kRegistered;
}

// ---- The registry ----

namespace {

// Filled while the program starts, from each file's Registration; read only after main begins.
std::vector<Row>& MutableRows() {
    // Built on the first call, so a Registration in another file can add rows whatever order the
    // files' statics are initialised in.
    static std::vector<Row> rows;
    return rows;
}

}  // namespace

// The rows are copied, but each code is a view, so its characters must outlive the table, as
// string literals do.
Registration::Registration(std::initializer_list<Row> rows) {
    MutableRows().insert(MutableRows().end(), rows.begin(), rows.end());
}

const std::vector<Row>& Rows() {
    return MutableRows();
}

const Row* FindRow(Server server, std::string_view code7) {
    for (const Row& row : Rows())
        if (row.server == server && row.code == code7) return &row;
    return nullptr;
}

std::vector<std::string> DuplicateRows() {
    std::vector<std::string> twice;
    const std::vector<Row>& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // FindRow returns the first match, so a row that is not its own match repeats an earlier
        // one. Of three equal rows the second and third both get here, and the name is listed
        // once.
        const Row* first = FindRow(rows[i].server, rows[i].code);
        if (first == &rows[i]) continue;
        std::string name = std::string(ServerName(rows[i].server)) + " " + std::string(rows[i].code);
        if (std::find(twice.begin(), twice.end(), name) == twice.end()) twice.push_back(std::move(name));
    }
    return twice;
}

Frames Answer(World& world, Server server, const testsupport::Request& r) {
    if (!r.error.empty()) return {};
    const Row* row = FindRow(server, r.codeString);
    if (!row || !row->build) return {};
    std::lock_guard lock(world.Lock());
    return row->build(world, r);
}

// ---- The extreme world ----

namespace {

std::vector<ExtremeFill::Fill>& Fills() {
    static std::vector<ExtremeFill::Fill> fills;
    return fills;
}

}  // namespace

std::string WidestName(size_t units, size_t seed) {
    // Syllables of the Hangul block, stepped so that neighbours differ.
    std::string name;
    for (size_t i = 0; i < units; ++i) {
        // The 11172 syllables run from U+AC00 to U+D7A3, so each is one UTF-16 unit and three
        // UTF-8 bytes. With seed 0 the first is U+AC00, written EA B0 80, and the second lies 587
        // further on.
        const char32_t c = U'가' + static_cast<char32_t>((seed * 131 + i * 587) % 11172);
        name += static_cast<char>(0xE0 | (c >> 12));
        name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        name += static_cast<char>(0x80 | (c & 0x3F));
    }
    return name;
}

ExtremeFill::ExtremeFill(Fill fill) {
    Fills().push_back(fill);
}

void MakeExtreme(World& world) {
    std::lock_guard lock(world.Lock());
    world.ForEachLord([&](Lord& lord) {
        for (const ExtremeFill::Fill fill : Fills())
            fill(world, lord);
    });
}

// ---- Reading requests ----

std::optional<uint8_t> ByteNumber(std::string_view text) {
    const std::optional<int32_t> n = Number(text);
    // "-1" and "256" parse as int32_t and are refused here, before the cast could wrap them to 255
    // and 0.
    if (!n || *n < 0 || *n > 255) return std::nullopt;
    return static_cast<uint8_t>(*n);
}

bool AnyTooLong(const testsupport::Request& r) {
    return std::any_of(r.fields.begin(), r.fields.end(),
                       [](const std::string& f) { return f.size() > kMaxFieldBytes; });
}

const Lord* LordOf(World& world, const testsupport::Request& r) {
    // A missing field reads as empty, which Number refuses, so it ends as null like an unknown id.
    const std::optional<int32_t> id = Number(Field(r, 0));
    return id ? world.FindLord(*id) : nullptr;
}

// ---- Writing replies ----

std::string Fields(std::initializer_list<std::string> fields) {
    // An empty field still adds its bar, keeping later fields in place: {"a", "", "b"} gives
    // "a||b|".
    std::string text;
    for (const std::string& f : fields)
        text += f + "|";
    return text;
}

std::vector<uint8_t> HeadOnly(const char* code, uint8_t result) {
    return testsupport::ReplyWriter(code).Head(result, 0).Frame();
}

std::vector<uint8_t> TextReply(const char* code, uint8_t result, const std::string& text) {
    return testsupport::ReplyWriter(code).Head(result, 0).Text(text).Frame();
}

// ---- The printed line ----

std::string Printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls are C2 80 to C2 9F in UTF-8; from C2 A0 on the characters are printable and
        // stay. The pair becomes a single '?'.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        if (c1) {
            out += '?';
            ++i;
        } else {
            out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
        }
    }
    if (out.size() <= kMaxLogBytes) return out;
    size_t cut = kMaxLogBytes;
    // out[cut] is the first byte to go. While it is a continuation byte the cut moves back, so a
    // three-byte character starting at 399 is dropped whole. The dots come on top of the limit.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
        --cut;
    out.resize(cut);
    return out + "...";
}

std::string LogLine(Server server, const testsupport::Request& r) {
    const Row* row = FindRow(server, r.codeString);
    const std::string text = testsupport::Utf16ToUtf8(r.text);
    std::string body;
    size_t start = 0;
    // `<=` gives a text ending in a bar one last empty piece, which prints that bar: "a|b|" yields
    // "a", "b" and "", then start is 5 and the loop ends.
    for (int i = 0; start <= text.size(); ++i) {
        const size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view piece = std::string_view(text).substr(start, bar - start);
        // The empty piece after the final bar is no field and is not masked, while an empty secret
        // closed by a bar still prints as ***.
        const bool afterLastBar = bar == text.size() && piece.empty();
        if (i > 0) body += '|';
        body += (row && i == row->secretField && !afterLastBar) ? std::string_view("***") : piece;
        start = bar + 1;
    }
    std::string line = std::string(ServerName(server)) + ": " + r.codeString;
    if (!body.empty()) line += " " + body;
    if (!r.error.empty()) line += " (" + r.error + ")";
    return Printable(line);
}

}  // namespace sandbox

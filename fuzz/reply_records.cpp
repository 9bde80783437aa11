// The '|' field reader over any reply text, and every record's `set` over any body: fields rejoin
// to the text and read numbers consistently; a record moves the cursor by its size, or to the end
// of a body that cuts it short, and never past what was written.

#include <initializer_list>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/ReplyCommon.h"
#include "core/codec/ByteBuffer.h"
#include "core/codec/ReplyFields.h"
#include "core/records/stCONNECTUSER.h"
#include "core/records/stChatItem.h"
#include "core/records/stHERO.h"
#include "core/records/stItem.h"
#include "core/records/stLevelRanking.h"
#include "core/records/stMarketItem.h"
#include "core/records/stPostGetItem.h"
#include "core/records/stPostItem.h"
#include "core/records/stTowerRankingItem.h"
#include "engine/text/Utf16.h"

namespace {

// Checks the reader against a plain count of bars in the same text. "a|b||" has three bars, so it
// must give four fields, the last two empty; an empty text is one empty field.
void CheckFields(const ReplyFields& f, std::string_view text) {
    size_t bars = 0;
    for (char c : text)
        bars += c == '|';
    fuzz::Check(f.size() == bars + 1, "the field count is not the bar count plus one");
    std::string joined;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i) joined += '|';
        joined += f.Text(i);
        const std::optional<int32_t> n = f.Int(i);
        const std::optional<int64_t> l = f.Long(i);
        // Both readings must agree. 2147483648 can read as a long only: whatever int32_t came back
        // for it would differ from the long and fail here.
        if (n) fuzz::Check(l && *l == *n, "a field reads as int but not as the same long");
        if (l && *l >= INT32_MIN && *l <= INT32_MAX)
            fuzz::Check(n && *n == *l, "a long in int range is no int");
        std::string s = f.String(i);
        fuzz::Check(s.find('\0') == std::string::npos, "a field's string keeps NUL units");
    }
    fuzz::Check(joined == text, "the fields do not rejoin to the text");
    // The index one past the last field must read as absent, so a handler may ask for a field that
    // a short reply lacks.
    fuzz::Check(!f.Has(f.size()) && f.Text(f.size()).empty() && !f.Int(f.size()),
                "a field past the end reads");
}

// Runs one record's set from a chosen place in the body. With 10 bytes, a start of 4 and a larger
// record, 6 bytes are unread, so the cursor must stop at 10.
template <class Record>
Record CheckRecord(const std::vector<uint8_t>& body, int32_t start) {
    ByteBuffer b(body.data(), body.size());
    // A start past the written end is pulled back to it; there nothing is unread, and set must
    // leave the cursor where it is.
    b._nPos = std::min(start, b._nAddPos);
    const int32_t before = b._nPos;
    // Taken before set, which moves the cursor and so changes what is left.
    const int32_t unread = b.GetDataSize();
    Record r;
    r.set(&b);
    const int32_t expect = before + std::min(unread, static_cast<int32_t>(Record::kSize));
    fuzz::Check(b._nPos == expect, "a record moved the cursor by other than its size");
    fuzz::Check(b._nAddPos == static_cast<int32_t>(body.size()), "a record changed the body");
    return r;
}

// The bodies are arbitrary bytes, so the text getters meet malformed text too; what they return
// must still be valid UTF-8.
void Utf8(std::initializer_list<std::string> texts) {
    for (const std::string& t : texts)
        fuzz::Check(fuzz::ValidUtf8(t), "a record's text is not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Returning -1 tells libFuzzer to keep an input over 65536 bytes out of the corpus.
    if (size > 1 << 16) return -1;
    fuzz::Input in(data, size);
    const int32_t start = in.ConsumeIntegralInRange<int32_t>(0, 600);
    const std::vector<uint8_t> body = in.ConsumeRemainingBytes<uint8_t>();

    // As a handler reads its text: the rest of the body, UTF-16LE.
    ByteBuffer b(body.data(), body.size());
    // Only this read moves b. Each CheckRecord call builds its own buffer over the same body, so
    // no record shifts the start of the next.
    const ReplyFields read = reply::ReadFields(&b);
    const std::string text = eng::text::Utf16LeBytesToUtf8(body.data(), body.size());
    fuzz::Check(fuzz::ValidUtf8(text), "reply text is not UTF-8");
    CheckFields(read, text);
    // The second pass skips the decoding, so the reader also meets NULs and bytes that are not
    // valid UTF-8.
    CheckFields(ReplyFields(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())),
                std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));

    Utf8({CheckRecord<stCONNECTUSER>(body, start).Nickname()});
    const stChatItem chat = CheckRecord<stChatItem>(body, start);
    Utf8({chat.SmartID(), chat.Msg()});
    CheckRecord<stHERO>(body, start);
    Utf8({CheckRecord<stItem>(body, start).ItemName()});
    Utf8({CheckRecord<stLevelRanking>(body, start).Nickname()});
    const stMarketItem market = CheckRecord<stMarketItem>(body, start);
    Utf8({market.ItemName(), market.Option()});
    CheckRecord<stPostGetItem>(body, start);
    const stPostItem post = CheckRecord<stPostItem>(body, start);
    Utf8({post.Nickname(), post.Title()});
    Utf8({CheckRecord<stTowerRankingItem>(body, start).Nickname()});
    return 0;
}

/*
 * Keeps a map of integers and UTF-16 texts in memory and mirrors it to one file. Load passes the
 * file bytes through the subclass's Decode and then Deserialize. Each change goes through
 * CommitLocked, which runs Serialize, Encode and an atomic write of the whole map, while getters
 * answer from memory alone. One non-recursive mutex is held across loading and committing, so
 * Decode and Encode must not call the getters or setters of the same store.
 */
#include "engine/store/KeyValueStore.h"

#include <sodium.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/store/StoreFile.h"

namespace eng::store {
namespace {

// Settings files hold a dozen short values; a file far larger than this is not one of ours.
constexpr size_t kMaxFileBytes = 1 << 20;
// Deserialize refuses any other number, so raising it makes existing files read as damaged and
// empty.
constexpr int kFormat = 1;

std::optional<int64_t> AsInteger(const nlohmann::json& v) {
    // Tested first because is_number_integer is also true for unsigned values: 9223372036854775808
    // would otherwise wrap to a negative number. Floating-point values, even 3.0, give nothing.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    return std::nullopt;
}

// The serialized values may hold a (scrambled) password: wipe the buffer once it is sealed.
void Wipe(std::string& s) {
    // clear() alone would leave the bytes in the buffer, and sodium_memzero is not optimized away.
    if (!s.empty()) sodium_memzero(s.data(), s.size());
    s.clear();
}

}  // namespace

// Does not call Load: that needs Decode, and a subclass's override cannot be reached while the
// base is being constructed.
KeyValueStore::KeyValueStore(std::filesystem::path file, std::string label)
    : file_(std::move(file)), label_(std::move(label)) {}

bool KeyValueStore::ValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128) return false;
    for (char c : key) {
        // Bytes above 0x7F fail whether char is signed (negative, so below 0x21) or unsigned
        // (above 0x7E). A space, 0x20, is refused too.
        if (c < 0x21 || c > 0x7E) return false;
    }
    return true;
}

// {"format":1,"values":{"COUNTRY":{"int":3},"LOGIN_ID":{"text":[97,98]}}}; texts are unit numbers so
// that U+0000 and lone surrogates survive.
std::string KeyValueStore::Serialize(const Values& values) {
    // Starts as an explicit object, so an empty store writes "values":{} and not null, which
    // Deserialize would refuse.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            entries[key] = {{"int", *i}};
        } else {
            const auto& text = std::get<std::u16string>(value);
            nlohmann::json units = nlohmann::json::array();
            for (char16_t u : text)
                units.push_back(static_cast<uint16_t>(u));
            entries[key] = {{"text", std::move(units)}};
        }
    }
    const nlohmann::json doc = {{"format", kFormat}, {"values", std::move(entries)}};
    return doc.dump();
}

// All or nothing: one bad entry rejects the whole text, so Load never receives a half-read map.
std::optional<KeyValueStore::Values> KeyValueStore::Deserialize(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto format = doc.find("format");
    const auto entries = doc.find("values");
    // An empty result from AsInteger compares unequal to kFormat, so a format given as text or as
    // 1.5 is refused too.
    if (format == doc.end() || AsInteger(*format) != kFormat) return std::nullopt;
    if (entries == doc.end() || !entries->is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, entry] : entries->items()) {
        if (!ValidKey(key) || !entry.is_object() || entry.size() != 1) return std::nullopt;
        if (const auto i = entry.find("int"); i != entry.end()) {
            const auto n = AsInteger(*i);
            // The range is checked before the cast: 2147483648 rejects the text instead of
            // wrapping.
            if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            values.emplace(key, static_cast<int32_t>(*n));
            continue;
        }
        const auto t = entry.find("text");
        if (t == entry.end() || !t->is_array()) return std::nullopt;
        std::u16string units;
        units.reserve(t->size());
        for (const auto& u : *t) {
            const auto n = AsInteger(u);
            if (!n || *n < 0 || *n > 0xFFFF) return std::nullopt;
            units.push_back(static_cast<char16_t>(*n));
        }
        values.emplace(key, std::move(units));
    }
    return values;
}

void KeyValueStore::Load() {
    std::lock_guard lock(mutex_);
    values_.clear();
    damaged_ = false;
    ReadOutcome read = ReadFileCapped(file_, kMaxFileBytes);
    // An absent file leaves an empty store with damaged_ false and no log line.
    if (read.missing) return;
    std::string why;
    std::optional<Values> values;
    if (!read.bytes) {
        why = read.why;
    } else if (auto serialized = Decode(*read.bytes, &why)) {
        values = Deserialize(*serialized);
        if (!values) why = "not a store of this format";
        // Wiped whether or not it parsed; the values have been copied out by now.
        Wipe(*serialized);
    }
    if (values) {
        values_ = std::move(*values);
        return;
    }
    damaged_ = true;
    if (!why.empty()) {
        Log::Warning(label_, " ", file_.string(), ": unreadable (", why,
                     "); reading as empty, replaced on the next write");
    }
}

std::optional<int32_t> KeyValueStore::GetInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The stored kind must match, so the overload with a fallback returns it for a text key as
    // well as for an absent one.
    if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return std::nullopt;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) const {
    return GetInt(key).value_or(fallback);
}

std::optional<std::u16string> KeyValueStore::GetString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* s = std::get_if<std::u16string>(&it->second)) return *s;
    return std::nullopt;
}

std::u16string KeyValueStore::GetString(std::string_view key, std::u16string_view fallback) const {
    if (auto s = GetString(key)) return std::move(*s);
    return std::u16string(fallback);
}

bool KeyValueStore::Has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Put(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::u16string value) {
    return Put(key, std::move(value));
}

bool KeyValueStore::Remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    CommitLocked();
    return true;
}

bool KeyValueStore::Put(std::string_view key, Value value) {
    if (!ValidKey(key)) {
        Log::Warning(label_, ": invalid key refused");
        return false;
    }
    std::lock_guard lock(mutex_);
    // The map changes before the write, and a key may change its kind here. If the write fails the
    // new value stays, and the next successful commit of any key saves it.
    values_.insert_or_assign(std::string(key), std::move(value));
    return CommitLocked();
}

bool KeyValueStore::CommitLocked() {
    // The caller must hold mutex_, which keeps the map and the file in step.
    std::string serialized = Serialize(values_);
    std::string why;
    std::optional<std::string> bytes = Encode(serialized, &why);
    Wipe(serialized);
    // When Encode gives nothing, the file is not touched and why carries the reason to the log
    // line.
    if (bytes && WriteFileAtomic(file_, *bytes, &why)) {
        damaged_ = false;
        return true;
    }
    Log::Warning(label_, " ", file_.string(), ": write failed (", why, ")");
    return false;
}

}  // namespace eng::store

/*
 * Seals serialized values on the way out and opens them on the way in, with one key shared through
 * key_ and keyState_. LoadKey runs first and settles the state, which Decode and Encode then
 * follow. Decode only reads that state and touches no file. Encode repairs it before sealing: a
 * rejected key goes through SetAsideRejected to Missing, and Missing goes through MakeKey to
 * Ready.
 */
#include "engine/store/SecureStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/store/StoreFile.h"

namespace eng::store {
namespace {

// The header spells the key size as a plain 32; this stops the build if libsodium's size differs.
static_assert(crypto_secretbox_KEYBYTES == 32);

// "<magic><nonce><secretbox of the serialized values>"; the magic keeps a future format apart.
constexpr std::string_view kMagic = "KVS1";

// sodium_init returns 0 on success, 1 when already started and -1 on failure, so both good results
// pass. The static keeps the outcome for later calls.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

SecureStore::SecureStore(std::filesystem::path folder, std::string name)
    : KeyValueStore(folder / (name + ".dat"), "secure store"), keyPath_(folder / (name + ".key")) {
    // Must come before Load: Decode consults keyState_, which still reads Missing until the key
    // file is examined.
    LoadKey();
    Load();
}

SecureStore::~SecureStore() {
    // sodium_memzero is not optimised away, as a plain memset before destruction could be.
    sodium_memzero(key_.data(), key_.size());
}

void SecureStore::LoadKey() {
    if (!SodiumReady()) {
        keyState_ = KeyState::Unavailable;
        Log::Error(Label(), ": libsodium failed to start; settings are not stored");
        return;
    }
    // O_NOFOLLOW: a link put in place of the key file is refused, not followed.
    const int fd = ::open(keyPath_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // Absence alone leads to Missing; other open errors fall through and end as Rejected.
    if (fd < 0 && errno == ENOENT) {
        keyState_ = KeyState::Missing;
        return;
    }
    std::string problem;
    struct stat st {};
    if (fd < 0) {
        problem = errno == ELOOP ? "a symbolic link" : ErrnoText("open");
    } else if (::fstat(fd, &st) != 0) {
        problem = ErrnoText("stat");
    } else if (!S_ISREG(st.st_mode)) {
        problem = "not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        problem = "owned by another user";
    } else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        problem = "open to group or others";
    } else if (st.st_size != static_cast<off_t>(key_.size())) {
        problem = "wrong size";
    } else {
        size_t got = 0;
        // read may return fewer bytes than asked, so the loop resumes at got; an early end of file
        // leaves got below 32.
        while (got < key_.size()) {
            const ssize_t n = ::read(fd, key_.data() + got, key_.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != key_.size()) problem = "short read";
    }
    if (fd >= 0) ::close(fd);
    if (problem.empty()) {
        keyState_ = KeyState::Ready;
        return;
    }
    sodium_memzero(key_.data(), key_.size());
    keyState_ = KeyState::Rejected;
    Log::Warning(Label(), " ", keyPath_.string(), ": key file refused (", problem,
                 "); stored values are not read, a new key is made on the next write");
}

// Moves the key first, then the store. If the second rename fails, the state stays Rejected and
// the next Encode tries again; the key's absence then gives ENOENT, which counts as done.
bool SecureStore::SetAsideRejected(std::string* why) {
    const std::filesystem::path keyAside = keyPath_.string() + ".rejected";
    if (::rename(keyPath_.c_str(), keyAside.c_str()) != 0 && errno != ENOENT) {
        *why = ErrnoText("set the refused key file aside");
        return false;
    }
    const std::filesystem::path storeAside = FilePath().string() + ".rejected";
    if (::rename(FilePath().c_str(), storeAside.c_str()) != 0 && errno != ENOENT) {
        *why = ErrnoText("set the old store aside");
        return false;
    }
    Log::Warning(Label(), ": refused key file and its store set aside as *.rejected");
    keyState_ = KeyState::Missing;
    return true;
}

bool SecureStore::MakeKey(std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(keyPath_.parent_path(), ec);
    if (ec) {
        *why = "cannot create folder: " + ec.message();
        return false;
    }
    // O_EXCL: never write a key through a file someone else put there first.
    const int fd = ::open(keyPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) {
            // Another instance made it meanwhile: use that one if it passes the checks.
            LoadKey();
            if (keyState_ == KeyState::Ready) return true;
        }
        *why = ErrnoText("create key file");
        return false;
    }
    randombytes_buf(key_.data(), key_.size());
    // The umask may have taken more than group and world bits; the owner needs read and write.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t put = 0;
    while (ok && put < key_.size()) {
        const ssize_t n = ::write(fd, key_.data() + put, key_.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            put += static_cast<size_t>(n);
    }
    // The key must reach the disk before a store is sealed under it, or a power loss could leave
    // values nothing can open.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) *why = ErrnoText("write key file");
    // close stands first so that the descriptor is released even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    // A partial key file left behind would be refused by the next LoadKey as the wrong size, so it
    // is removed.
    if (!ok) {
        ::unlink(keyPath_.c_str());
        sodium_memzero(key_.data(), key_.size());
        if (why->empty()) *why = ErrnoText("close key file");
        return false;
    }
    SyncFolder(keyPath_.parent_path());
    keyState_ = KeyState::Ready;
    return true;
}

std::optional<std::string> SecureStore::Decode(std::string_view fileBytes, std::string* why) {
    switch (keyState_) {
        case KeyState::Ready:
            break;
        case KeyState::Missing:
            *why = "key file missing";
            return std::nullopt;
        case KeyState::Rejected:
        case KeyState::Unavailable:
            why->clear();  // reported when the key was looked at
            return std::nullopt;
    }
    const size_t head = kMagic.size() + crypto_secretbox_NONCEBYTES;
    // With a 4-byte magic, 24-byte nonce and 16-byte tag, the shortest accepted input is 44 bytes,
    // which holds an empty text. The size test also keeps the subtractions below from wrapping.
    if (fileBytes.size() < head + crypto_secretbox_MACBYTES || fileBytes.substr(0, kMagic.size()) != kMagic) {
        *why = "not a sealed store";
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(fileBytes.data() + kMagic.size());
    const auto* sealed = reinterpret_cast<const unsigned char*>(fileBytes.data() + head);
    const size_t sealedSize = fileBytes.size() - head;
    std::string plain(sealedSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified as part of opening, so a wrong key or a changed byte gives an error, not
    // garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), sealed, sealedSize, nonce,
                                   key_.data()) != 0) {
        *why = "does not open with this install's key";
        return std::nullopt;
    }
    return plain;
}

std::optional<std::string> SecureStore::Encode(const std::string& serialized, std::string* why) {
    if (keyState_ == KeyState::Unavailable) {
        *why = "libsodium unavailable";
        return std::nullopt;
    }
    // The order matters: a successful set-aside leaves the state Missing, which makes the next
    // line create a key.
    if (keyState_ == KeyState::Rejected && !SetAsideRejected(why)) return std::nullopt;
    if (keyState_ != KeyState::Ready && !MakeKey(why)) return std::nullopt;

    const size_t head = kMagic.size() + crypto_secretbox_NONCEBYTES;
    std::string out(head + crypto_secretbox_MACBYTES + serialized.size(), '\0');
    std::memcpy(out.data(), kMagic.data(), kMagic.size());
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + kMagic.size());
    // Reusing a nonce under the same key would expose how two saved texts differ.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(out.data() + head),
                          reinterpret_cast<const unsigned char*>(serialized.data()), serialized.size(), nonce,
                          key_.data());
    return out;
}

}  // namespace eng::store

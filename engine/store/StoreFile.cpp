/*
 * Reads and replaces whole files for the stores, reporting file errors as text. Reading collects a
 * regular file in chunks up to a cap. Writing keeps a fixed order: write, fsync, close, rename,
 * then folder sync; a failure up to the rename removes the temporary file and leaves the target as
 * it was.
 */
#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace eng::store {
namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// write may accept only part of the bytes, so the loop resumes at done. Empty input succeeds
// without a write.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ReadOutcome ReadFileCapped(const std::filesystem::path& path, size_t maxBytes) {
    ReadOutcome out;
    // O_NONBLOCK: a fifo planted under the store's name must not hang the client.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            // why stays empty here, so a caller can tell an absent file from one that could not be
            // opened.
            out.missing = true;
        } else {
            out.why = ErrnoText("open");
        }
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.why = "not a regular file";
        ::close(fd);
        return out;
    }
    std::string bytes;
    std::vector<char> buf(8192);
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            out.why = ErrnoText("read");
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        bytes.append(buf.data(), static_cast<size_t>(n));
        // Counts the bytes really read, since a size from fstat could be outdated. With a cap of
        // 10000, 8192 + 1808 passes and one byte more is refused.
        if (bytes.size() > maxBytes) {
            out.why = "too large";
            ::close(fd);
            return out;
        }
    }
    ::close(fd);
    out.bytes = std::move(bytes);
    return out;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* why) {
    auto fail = [why](std::string text) {
        if (why != nullptr) *why = std::move(text);
        return false;
    };
    const std::filesystem::path folder = target.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("cannot create folder: " + ec.message());
    }
    std::string pattern = target.string() + ".tmp-XXXXXX";
    // mkostemp fills in the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return fail(ErrnoText("create temporary file"));
    const std::string tmp(name.data());
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // Taken before close and unlink, which may overwrite errno.
        const std::string text = ErrnoText("write temporary file");
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(text);
    }
    if (::close(fd) != 0) {
        const std::string text = ErrnoText("close temporary file");
        ::unlink(tmp.c_str());
        return fail(text);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const std::string text = ErrnoText("rename");
        ::unlink(tmp.c_str());
        return fail(text);
    }
    SyncFolder(folder);
    return true;
}

}  // namespace eng::store

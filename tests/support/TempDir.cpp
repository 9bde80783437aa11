/*
 * Creates a uniquely named folder with mkdtemp and deletes it in the destructor.
 */
#include "support/TempDir.h"

#include <cstdlib>

namespace testsupport {

TempDir::TempDir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so the string must be writable.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // With ec, a failed removal is reported there instead of thrown from a destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport

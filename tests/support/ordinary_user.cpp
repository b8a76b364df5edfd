/*
 * Lowers the effective user around one step and reports as text why that could not be done. Only
 * the effective id changes; the real one stays root, which is what lets the process take its
 * rights back.
 */
#include "tests/support/ordinary_user.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

std::string asOrdinaryUser(const std::function<void()>& step, std::initializer_list<fs::path> sharedFolders,
                           std::initializer_list<fs::path> readFolders) {
    // Without root there are no extra rights to drop.
    if (geteuid() != 0) {
        step();
        return {};
    }
    // Done while still root, as the ordinary user may not change the modes of folders it does not
    // own.
    fs::permissions(fs::current_path(), fs::perms::all);
    for (const fs::path& folder : sharedFolders) fs::permissions(folder, fs::perms::all);
    if (seteuid(kNobody) != 0) return "the test runs as root and cannot take an ordinary user's rights";
    const auto unreadable = [](const fs::path& folder) {
        // AT_EACCESS asks for the effective user; by default faccessat would judge by the real
        // one.
        return faccessat(AT_FDCWD, folder.c_str(), R_OK | X_OK, AT_EACCESS) != 0;  // with the rights now taken
    };
    const auto closed = std::ranges::find_if(readFolders, unreadable);
    if (closed == readFolders.end()) step();
    if (seteuid(0) != 0) std::abort();  // the rest of the test would run without its rights
    if (closed != readFolders.end()) return "an ordinary user cannot read " + closed->string();
    return {};
}

void makeUnreadable(const fs::path& path) {
    fs::permissions(path, fs::perms::none);
}

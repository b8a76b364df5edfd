#include "tests/support/ordinary_user.h"

#include <sys/types.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

std::string asOrdinaryUser(const std::function<void()>& step, std::initializer_list<fs::path> sharedFolders) {
    if (geteuid() != 0) {
        step();
        return {};
    }
    fs::permissions(fs::current_path(), fs::perms::all);
    for (const fs::path& folder : sharedFolders) fs::permissions(folder, fs::perms::all);
    if (seteuid(kNobody) != 0) return "the test runs as root and cannot take an ordinary user's rights";
    step();
    if (seteuid(0) != 0) std::abort();  // the rest of the test would run without its rights
    return {};
}

void makeUnreadable(const fs::path& path) {
    fs::permissions(path, fs::perms::none);
}

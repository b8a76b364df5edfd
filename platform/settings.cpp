#include "platform/settings.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

using Values = std::map<std::string, std::string>;

struct Settings {
    std::recursive_mutex mutex;
    Values* values = nullptr;  // never freed at exit, when other threads may still ask
} settings;

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

int storeValue(void* values, const char*, const char* name, const char* value) {
    if (!name) return 1;
    if (!value) return 0;
    (*static_cast<Values*>(values))[lowerCase(name)] = value;
    return 1;
}

}  // namespace

SettingsFile loadSettings() {
    std::scoped_lock guard(settings.mutex);
    delete settings.values;
    settings.values = new Values;
    const std::optional<FileInfo> info = fileInfo(kSettingsFileName);
    if (info && info->isFolder) return {.folder = true};
    const int result = ini_parse(resolvePath(kSettingsFileName).c_str(), storeValue, settings.values);
    return {.exists = result >= 0, .unreadable = info && result < 0, .badLine = std::max(result, 0)};
}

int settingLine(std::string_view name) {
    const File file(kSettingsFileName, FileAccess::Read);
    std::vector<uint8_t> bytes(file.isOpen() ? file.size() : 0);
    bytes.resize(file.read(0, bytes).bytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string wanted = lowerCase(name);
    int line = 1;
    for (size_t start = 0; start < text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view row = text.substr(start, end - start);
        const size_t equals = row.find_first_of("=:");
        if (equals != std::string_view::npos && lowerCase(trimmed(row.substr(0, equals))) == wanted) return line;
        start = end + 1;
    }
    return 0;
}

std::optional<std::string> settingText(std::string_view name) {
    std::scoped_lock guard(settings.mutex);
    if (!settings.values) loadSettings();
    const auto found = settings.values->find(lowerCase(name));
    if (found == settings.values->end()) return std::nullopt;
    return found->second;
}

std::optional<int> settingNumber(std::string_view name) {
    const std::string text = settingText(name).value_or("");
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

}  // namespace platform

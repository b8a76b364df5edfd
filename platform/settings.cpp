#include "platform/settings.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {
namespace {

using Values = std::map<std::string, std::string>;

struct Settings {
    std::recursive_mutex mutex;
    Values* values = nullptr;  // never freed at exit, when other threads may still ask
} settings;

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
    const int result = ini_parse(resolvePath(kSettingsFileName).c_str(), storeValue, settings.values);
    return {.exists = result >= 0, .badLine = std::max(result, 0)};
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

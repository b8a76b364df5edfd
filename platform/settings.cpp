#include "platform/settings.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <optional>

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

// Nothing when the file cannot be read.
std::optional<std::string> fileText() {
    const File file(kSettingsFileName, FileAccess::Read);
    if (!file.isOpen()) return std::nullopt;
    std::string text(file.size(), '\0');
    const Transfer read = file.read(0, {reinterpret_cast<uint8_t*>(text.data()), text.size()});
    if (read.error != 0) return std::nullopt;
    text.resize(read.bytes);
    return text;
}

// The parser holds a line of fewer characters than it gives room for, and would read the rest of a longer one as a
// line of its own. So a longer setting, such as a CD Drive of 255 characters, reaches it as its name alone, and the
// value is kept here for the handler; a longer comment reaches it as an empty comment.
struct Lines {
    std::string_view text;
    size_t next = 0;
    std::optional<std::string> longValue;
    Values* values = nullptr;
};

// As the parser reads a line: a semicolon after a blank starts a comment.
std::string_view withoutComment(std::string_view line) {
    for (size_t at = 1; at < line.size(); ++at) {
        if (line[at] == ';' && (line[at - 1] == ' ' || line[at - 1] == '\t')) return line.substr(0, at);
    }
    return line;
}

std::string_view shortenedLine(std::string_view line, size_t room, Lines& lines) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') return ";";
    const std::string_view setting = withoutComment(text);
    const size_t separator = setting.find_first_of("=:");
    if (separator == std::string_view::npos || separator + 1 >= room) return "?";  // a line that cannot be read
    lines.longValue = std::string(trimmed(setting.substr(separator + 1)));
    return setting.substr(0, separator + 1);
}

char* nextLine(char* buffer, int room, void* stream) {
    Lines& lines = *static_cast<Lines*>(stream);
    lines.longValue.reset();
    if (lines.next >= lines.text.size()) return nullptr;
    const size_t end = std::min(lines.text.find('\n', lines.next), lines.text.size());
    std::string_view line = lines.text.substr(lines.next, end - lines.next);
    lines.next = end + 1;
    if (line.size() >= static_cast<size_t>(room)) line = shortenedLine(line, room, lines);
    std::ranges::copy(line, buffer);
    buffer[line.size()] = '\0';
    return buffer;
}

int storeValue(void* stream, const char*, const char* name, const char* value) {
    Lines& lines = *static_cast<Lines*>(stream);
    if (!name) return 1;
    if (!value) return 0;
    (*lines.values)[lowerCase(name)] = lines.longValue.value_or(value);
    return 1;
}

}  // namespace

SettingsFile loadSettings() {
    std::scoped_lock guard(settings.mutex);
    delete settings.values;
    settings.values = new Values;
    const std::optional<FileInfo> info = fileInfo(kSettingsFileName);
    if (info && info->isFolder) return {.folder = true};
    const std::optional<std::string> text = fileText();
    if (!text) return {.unreadable = info.has_value()};
    Lines lines = {.text = *text, .values = settings.values};
    const int result = ini_parse_stream(nextLine, &lines, storeValue, &lines);
    return {.exists = true, .badLine = std::max(result, 0)};
}

int settingLine(std::string_view name) {
    const std::string text = fileText().value_or("");
    const std::string wanted = lowerCase(name);
    int line = 1;
    for (size_t start = 0; start < text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view row = std::string_view(text).substr(start, end - start);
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

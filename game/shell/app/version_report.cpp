/*
 * Builds a report of version numbers read out of tag strings, then prints it, saves it, shows it
 * and ends the program. The table sets the order of the report, and an entry whose tag yields no
 * version becomes a heading. The parser works along a shrinking view of the tag: reading a number
 * does not move it, so digits and dashes are stepped over separately.
 */
#include "game/shell/app/version_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "game/shell/files/fatal_message.h"
#include "game/shell/files/version_tags.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/text_format.h"

namespace {

using namespace version_tag;

struct ReportLine {
    const char* label;
    std::string_view tag = {};  // none for a heading
};

constexpr ReportLine kReportLines[] = {
    {"CODE"},
    {"AUDIO", kAudio},
    {"FESKU", kFrontEndProduct},
    {"MISC", kMiscellaneous},
    {"PAUSE", kPauseMenus},
    {"RENDER", kRenderer},
    {"VIDEO", kVideo},
    {"DATA"},
    {"FESKU", kFrontEndProductData},
    {"PLAYER", kPlayerData},
    {"STADIUM", kStadiumData},
    {"MISC INGAME", kInGameData},
    {"PAUSE", kPauseData},
    {"POPUPS", kPopupData},
    {"AUDIO", kAudioData},
    {"MUSIC", kMusicData},
    {"SPEECH", kSpeechData},
    {"VIDEO", kVideoData},
    {"BE Art", kFrontEndArt},
    {"LIBS"},
    {"OQK", kLibrary},
    {"SND", kSoundLibrary},
    {"GLAVN", kDriverInterface},
    {"COMMON"},
    {"Motion", kMotion},
    {"AI Audio", kMatchAudio},
    {"Camera", kCameras},
    {"Replay", kReplays},
    {"DB", kDatabase},
    {"Lang", kLanguageStrings},
    {"TM", kTournaments},
    {"IG"},
    {"FE Core", kFrontEndCore},
    {"COMMON DATA"},
    {"Anim", kAnimationData},
    {"AI Audio", kAiAudioData},
    {"DB", kDatabaseData},
    {"Lang", kLanguageData},
    {"FE Core", kFrontEndData},
};

// A number is read as the C library reads one, blanks and a sign allowed before its digits, but only digits are then
// stepped over: a sign or a blank in front stays, and the next number is read from it again.
int readNumber(std::string_view text) {
    // The C function needs a terminating zero, which a view does not promise.
    const std::string terminated(text);
    const long number = std::strtol(terminated.c_str(), nullptr, 10);
    // Text without a number gives 0. The clamp matters where long is wider than int.
    return static_cast<int>(std::clamp<long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void skipDigits(std::string_view& text) {
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') text.remove_prefix(1);
}

// Without this the separator would be read as a minus sign, and "-2" would give -2.
void skipDashes(std::string_view& text) {
    while (text.starts_with('-')) text.remove_prefix(1);
}

std::string reportText() {
    // Unlike the table's tags this one must hold a "V", since value() throws on an empty result.
    const ParsedVersion game = parseversion(kGame).value();
    std::string text = formattext("VANT 31 PC-CD \nInternal Version %d-%d-%d\n%s\n\n", game.major, game.minor,
                                  game.build, "Nov 09 1998");
    for (const ReportLine& line : kReportLines) {
        const auto version = parseversion(line.tag);
        text += version ? formattext("  %-11s    \tV%d-%d-%d%c\n", line.label, version->major, version->minor,
                                     version->build, version->suffix)
                        : formattext("%-11s\n", line.label);
    }
    return text;
}

}  // namespace

// For "AB_V1-02--3b" the numbers are 1, 2 and 3 and the suffix is "b". Missing numbers become 0,
// so "V7" gives 7, 0, 0 and keeps the blank suffix.
std::optional<ParsedVersion> parseversion(std::string_view tag) {
    const size_t mark = tag.rfind('V');
    if (mark == std::string_view::npos) return std::nullopt;
    tag.remove_prefix(mark + 1);
    ParsedVersion version;
    version.major = readNumber(tag);
    skipDigits(tag);
    skipDashes(tag);
    version.minor = readNumber(tag);
    skipDigits(tag);
    skipDashes(tag);
    version.build = readNumber(tag);
    skipDigits(tag);
    // Only the first character left over is kept.
    if (!tag.empty()) version.suffix = tag.front();
    return version;
}

void versionreport() {
    const std::string text = reportText();
    std::puts(text.c_str());
    // The temporary stream closes at the end of this statement, so the file is written before the
    // message appears and the program ends.
    std::ofstream("mver.txt") << text;
    fatalmessage(text, 0);
    exitprogram();
}

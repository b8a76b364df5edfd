/*
 * Decides where the game's files are read and written. PATH_init reads the settings file for the
 * language and the CD folder, or without one tests whether the game's own folder can be written.
 * After that PATH_find prefers a file in the start folder to one in the CD folder, and opening
 * files and adding archives both go through it. All answers come from one shared state, so
 * PATH_init has to run first.
 */
#include "game/shell/files/paths.h"

#include <array>

#include "game/shell/files/fatal_message.h"
#include "game/shell/files/host.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/sync_file.h"
#include "lib/win/file/directories.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace {

// The game never leaves the folder that it started in. Naming that folder relatively keeps its real name, which may
// hold backslashes or vertical bars, out of every path.
constexpr std::string_view kStartFolder = ".\\";
constexpr std::string_view kIconFile = "vant31.ico";
// In the order of Language, since languageNamed turns the index into the value: "portbrzl" at 5 is
// Portuguese.
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {"dutch",   "english",  "french",  "german",
                                                                         "italian", "portbrzl", "spanish", "swedish"};

struct Paths {
    bool ready = false;
    bool installed = false;  // a settings file was read
    bool readOnlyCopy = false;
    bool archiveMode = false;
    // Put directly before a file's name, so it has to end in its own separator, as the start
    // folder does.
    std::string cdFolder{kStartFolder};
    Language language = Language::English;
} paths;

std::optional<Language> languageNamed(std::string_view name) {
    for (size_t i = 0; i < kLanguageNames.size(); ++i) {
        if (equalignoringcase(name, kLanguageNames[i])) return static_cast<Language>(i);
    }
    return std::nullopt;
}

void installationError(std::string_view problem) {
    // The game is stopped before the message comes up. Should the message be swallowed, this
    // returns and PATH_init ends with the defaults still in place.
    fileHostStopGame();
    fatalmessage(formattext("VANT31 not installed correctly.\n%s\n", problem));
}

std::string settingAt(std::string_view name) {
    return formattext("%s, line %d", platform::kSettingsFileName, platform::settingLine(name));
}

void readInstallation() {
    const std::optional<std::string> languageName = platform::settingText("Language");
    const std::optional<Language> language = languageNamed(languageName.value_or(""));
    const std::optional<std::string> cdFolder = platform::settingText("CD Drive");
    // A missing setting and an unknown language both leave `language` empty, so the missing one is
    // tested first to get its own message.
    if (!languageName) return installationError(formattext("%s has no Language setting.", platform::kSettingsFileName));
    if (!language) {
        return installationError(
            formattext("%s: Language = %s is not a language of the game.", settingAt("Language"), *languageName));
    }
    if (!cdFolder) return installationError(formattext("%s has no CD Drive setting.", platform::kSettingsFileName));
    // Stored only after all checks have passed, so a faulty settings file never leaves half of its
    // values behind.
    paths.installed = true;
    paths.language = *language;
    paths.cdFolder = *cdFolder;
}

bool exists(const std::string& path) {
    FileSearch search;
    const bool found = findfirstfile(path, search);
    // The search is closed whether or not it found anything.
    findclosefile(search);
    return found;
}

}  // namespace

void PATH_init() {
    // Sets English and the start folder before anything can fail, and drops what an earlier call
    // had read.
    paths = {.ready = true};
    const platform::SettingsFile settings = platform::loadSettings();
    if (settings.folder) return installationError(formattext("%s is a folder.", platform::kSettingsFileName));
    if (settings.unreadable) return installationError(formattext("%s cannot be read.", platform::kSettingsFileName));
    if (settings.exists) return readInstallation();
    // If the icon is there but its attributes cannot be set, the folder counts as read-only.
    // Without the icon it counts as writable.
    paths.readOnlyCopy = FILE_syncexists(kIconFile, kLoaderPriority) && !setfileattributes(kIconFile, kFileNormal);
}

void PATH_exit() {
    // Only the ready mark goes; the language and folders can still be asked for.
    paths.ready = false;
}

bool PATH_isready() {
    return paths.ready;
}

Language PATH_language() {
    return paths.language;
}

std::string PATH_installationnote() {
    if (!paths.installed) {
        return formattext("There is no %s, so the game's files are looked for in its own folder only.",
                          platform::kSettingsFileName);
    }
    const std::optional<platform::FileInfo> cd = platform::fileInfo(paths.cdFolder);
    // An empty note means that there is nothing to report.
    if (cd && cd->isFolder) return {};
    return formattext("%s: CD Drive = %s names no folder.", settingAt("CD Drive"), paths.cdFolder);
}

std::string PATH_find(std::string_view name) {
    const std::optional<std::string> local = PATH_forwriting(name);
    // The CD path is returned without a look at whether the file exists, so a missing file shows
    // only when it is opened.
    return local && exists(*local) ? *local : paths.cdFolder + std::string(name);
}

bool PATH_openfile(std::string_view name, FileOpenMode mode, FilePriority priority, FileHandle& handle) {
    return FILE_syncopen(PATH_find(name), mode, priority, handle);
}

std::optional<std::string> PATH_forwriting(std::string_view name) {
    // No path at all tells the caller that nothing can be saved here.
    if (paths.readOnlyCopy) return std::nullopt;
    return std::string(kStartFolder) + std::string(name);
}

FileBigId PATH_addbig(std::string_view name) {
    FileBigId archive = 0;
    // A failed add leaves archive mode as it was.
    if (FILE_syncaddbig(PATH_find(name), kMemHigh, kLoaderPriority, archive)) paths.archiveMode = true;
    return archive;
}

void PATH_removebig(FileBigId archive) {
    // The mode is a flag and not a count, so removing any one archive turns it off.
    paths.archiveMode = false;
    FILE_syncremovebig(archive, kLoaderPriority);
}

bool PATH_inarchivemode() {
    return paths.archiveMode;
}

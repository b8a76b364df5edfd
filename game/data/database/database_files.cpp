// Loads the database images and the current language's strings.
#include "game/data/data_files.h"
#include "game/data/database/database.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/statistics.h"
#include "game/shell/files/whole_file.h"

namespace {

struct DatabaseFiles {
    Bytes main;
    Bytes playerNames;
    std::array<Bytes, kLanguageCount> languageImages;
    Bytes strings;
    std::optional<Language> language;
    Language startLanguage = Language::English;
};

DatabaseFiles files;

Bytes loadEssential(std::string_view name) {
    std::optional<Bytes> contents = loadDataFile(std::string(kDatabaseFolder).append(name));
    if (!contents) reportloadfailure(name);
    return std::move(contents).value_or(Bytes{});
}

}  // namespace

void KDDB_init(Language language) {
    KDDB_initlists();
    KDDB_resetlists();
    KDDB_createstats();
    KDDB_clearstats();
    KDDB_loadimages(language);
}

void KDDB_free() {
    KDDB_droplanguage();
    files = {};
    KDDB_freelists();
}

void KDDB_loadimages(Language language) {
    KDDB_droplanguage();
    files.main = loadEssential(kKddbMainImage);
    // An image of another tag or version is refused by name: its offsets could not be trusted to bind.
    if (!KDDB_checkimage(files.main)) return reportloadfailure(kKddbMainImage);
    files.playerNames = loadEssential(kKddbPlayerNameImage);
    for (int index = 0; index < kLanguageCount; ++index) {
        files.languageImages[index] = loadEssential(kddbLanguageImage(kLanguageCodes[index]));
    }
    // A language that has no files starts the game in English rather than with no texts at all.
    files.startLanguage = KDLG_filename(language) ? language : Language::English;
    KDDB_setlanguage(files.startLanguage);
}

void KDDB_setlanguage(Language language) {
    const std::optional<std::string> stringFile = KDLG_filename(language);
    if (!stringFile || files.language == language) return;

    Bytes strings = loadEssential(*stringFile);
    KDLG_initindex(kLanguageStringCount);
    if (!KDLG_fillindex(strings)) return reportloadfailure(*stringFile);
    files.strings = std::move(strings);  // moving keeps the bytes where the index points

    const ByteSpan languageImage = files.languageImages[static_cast<size_t>(language)];
    if (!KDDB_bindimages(files.main, languageImage, files.playerNames)) {
        switch (KDDB_imagefault(files.main, languageImage, files.playerNames)) {
            case KddbImageFault::LanguageImage:
                return reportloadfailure(kddbLanguageImage(kLanguageCodes[static_cast<size_t>(language)]));
            case KddbImageFault::PlayerNames: return reportloadfailure(kKddbPlayerNameImage);
            case KddbImageFault::Main:
            case KddbImageFault::None: return reportloadfailure(kKddbMainImage);
        }
    }
    files.language = language;
}

void KDDB_droplanguage() {
    KDLG_freeindex();
    files.strings = {};
    files.language.reset();
}

std::optional<Language> KDDB_language() {
    return files.language;
}

Language KDDB_startlanguage() {
    return files.startLanguage;
}

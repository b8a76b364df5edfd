// Where the game finds its data and writes its files, how the settings file's installation is checked, and what the
// whole-file loader gives for each kind of file: the cases are worked out by hand from the rules of the installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/file/big_writer.h"
#include "lib/cmn/file/lz_pack.h"
#include "lib/win/file/directories.h"
#include "platform/settings.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/quiet_file_host/quiet_file_host.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

namespace fs = std::filesystem;

// The text's closing zero is not copied, so a file written from it is exactly as long as the text.
// The offsets and trailer positions worked out in the cases rest on that.
Bytes asBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The data followed by the check trailer: a zero, "cRC" and the check value of the data as a 32-bit word.
Bytes withTrailer(ByteSpan data, uint32_t check) {
    // The order of these writes fixes where each part lies. After seven data bytes the zero is at
    // index 7, the letters at 8 to 10 and the check word at 11 to 14, eight bytes in all. The
    // trailer case below changes single bytes by these indexes.
    ByteWriter out;
    out.bytes(data);
    out.u8(0);
    out.text("cRC");
    out.u32(check);
    return out.take();
}

// The check value covers the data alone, without the trailer's own zero and letters.
Bytes withGoodTrailer(ByteSpan data) {
    return withTrailer(data, crc16(data));
}

class InstallPaths : public testing::Test {
protected:
    // The library member is already built when this body runs, so PATH_init works in a started
    // library. No settings file has been written yet, which makes the uninstalled state the
    // starting point of each case.
    InstallPaths() {
        // The loader calls this hook ahead of each read, so the number of calls is the number of
        // attempts. That is how the cases tell a load that succeeded at once from one that was
        // retried.
        musicUpdateWatch = [this] { ++reads; };
        PATH_init();
    }
    // The hook holds a pointer to this fixture, or references to a test's locals, so it is dropped
    // before the rest is taken down. The members are destroyed after this body, so the library
    // still stands while PATH_exit runs.
    ~InstallPaths() override {
        musicUpdateWatch = nullptr;
        PATH_exit();
    }

    // The order matters: the file must exist before loadSettings reads it, and the settings must
    // be in memory before PATH_init checks them. This PATH_init comes on top of the constructor's,
    // with no PATH_exit between them, so a repeated start must take up the new settings.
    void install(std::string_view settings) {
        writeFileBytes(platform::kSettingsFileName, asBytes(settings));
        platform::loadSettings();
        PATH_init();
    }

    // A folder outside the start folder that the settings name as the CD's data.
    std::string makeCd() {
        // The result ends in a separator because the cases join a file name straight onto it, as
        // in cd + "only.dat", and compare that text with what PATH_find returns.
        const fs::path cd = library.path() / "cd";
        fs::create_directories(cd);
        return cd.string() + "/";
    }

    // Copies the loaded block and releases it at once, so a case can compare contents without
    // owning library memory. A failed load comes back as empty bytes, so cases that must see the
    // null pointer itself call loadwholefile directly.
    Bytes load(std::string_view name, WholeFileOptions options = {}) {
        const std::span<uint8_t> data = loadwholefile(name, kMemLow, options);
        if (data.data() == nullptr) return {};
        Bytes copy(data.begin(), data.end());
        purgememadr(data.data());
        return copy;
    }

    bool loads(std::string_view name) {
        const std::span<uint8_t> data = loadwholefile(name, kMemLow);
        if (data.data() == nullptr) return false;
        purgememadr(data.data());
        return true;
    }

    StartedLibrary library;
    RecordedReports reports;
    // Counts hook calls since the case last set it to zero. Loads made earlier in the same test
    // would otherwise be added in.
    int reads = 0;
};

// --- The installation check -------------------------------------------------------------------------------------

TEST_F(InstallPaths, TakesTheLanguageNamedInAnyCaseFromTheSettings) {
    // The CD line is part of each settings text because an installation without it is reported as
    // incomplete, which would hide whether the language was accepted.
    const std::string cd = makeCd();
    constexpr struct {
        const char* name;
        const char* value;
        Language language;
    } kCases[] = {
        {"the first language of the list", "dutch", Language::Dutch},
        {"English in capitals", "ENGLISH", Language::English},
        {"mixed case", "GeRmAn", Language::German},
        {"the Brazilian Portuguese name", "portbrzl", Language::Portuguese},
        {"the last language of the list", "Swedish", Language::Swedish},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        install(std::string("Language = ") + c.value + "\nCD Drive = " + cd + "\n");
        EXPECT_EQ(PATH_language(), c.language);
        EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
        // Cleared so that a report from one language does not also fail the languages after it.
        reports.clear();
    }
}

TEST_F(InstallPaths, WithoutSettingsRunsInEnglishFromTheStartFolder) {
    writeFileBytes("rparms.dat", asBytes("render"));
    // Run again now that the file is there, still with no settings. A missing settings file is not
    // treated as a broken installation: the language falls back to English and nothing is
    // reported.
    PATH_init();
    EXPECT_EQ(PATH_language(), Language::English);
    EXPECT_TRUE(PATH_isready());
    EXPECT_EQ(load("rparms.dat"), asBytes("render"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(InstallPaths, EndsTheGameOverAnIncompleteInstallation) {
    const std::string cd = makeCd();
    constexpr struct {
        const char* name;
        const char* settings;
    } kCases[] = {
        {"no language", "CD Drive = %cd%\n"},
        {"a language that is not in the list", "Language = klingon\nCD Drive = %cd%\n"},
        {"a language with a letter more", "Language = englishx\nCD Drive = %cd%\n"},
        {"no CD folder", "Language = english\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string settings = c.settings;
        // The folder is known only at run time while the table is constant, so the four characters
        // of the placeholder are swapped for it here. The last case has no placeholder, find gives
        // npos, and its text stays without a CD line.
        if (const size_t at = settings.find("%cd%"); at != settings.npos) settings.replace(at, 4, cd);
        install(settings);
        // The same message is expected for a missing language, an unknown one and a missing
        // folder. "englishx" shows that the whole name must match, not just its beginning.
        EXPECT_TRUE(reports.take("VANT31 not installed correctly."));
    }
}

// --- Where data is found -------------------------------------------------------------------------------------

TEST_F(InstallPaths, LooksInTheStartFolderBeforeTheCd) {
    const std::string cd = makeCd();
    install("Language = english\nCD Drive = " + cd + "\n");
    // These files appear after the installation check has run, so the lookups below must go to the
    // disk when asked. Each file's contents name the folder it came from.
    writeFileBytes("cd/only.dat", asBytes("cd"));
    writeFileBytes("cd/both.dat", asBytes("cd"));
    writeFileBytes("both.dat", asBytes("start"));
    fs::create_directories("cd/folder.dat");
    writeFileBytes("cd/folder.dat.x", asBytes("-"));
    fs::create_directories("shadow.dat");
    writeFileBytes("cd/shadow.dat", asBytes("cd"));

    EXPECT_EQ(load("only.dat"), asBytes("cd"));
    EXPECT_EQ(load("both.dat"), asBytes("start"));
    EXPECT_EQ(PATH_find("only.dat"), cd + "only.dat");
    EXPECT_EQ(PATH_find("missing.dat"), cd + "missing.dat");  // neither has it: the CD's path
    // A folder of that name in the start folder counts as found there, so the CD's file is not taken.
    const std::string shadow = PATH_find("shadow.dat");
    // Only the end of the path is compared, because the start folder is named relatively and the
    // exact form of its prefix is not what this case is about.
    EXPECT_TRUE(shadow.ends_with("shadow.dat")) << shadow;
    EXPECT_NE(shadow, cd + "shadow.dat");
}

// The start folder is named relatively, since the game never changes its current folder: so a real folder name with
// a vertical bar (read in a path as archive and entry) or a backslash (read as a separator) never reaches a path.
TEST_F(InstallPaths, WorksInAStartFolderWhoseNameHoldsAVerticalBarOrABackslash) {
    for (const char* folder : {"game|1", "game\\1"}) {
        SCOPED_TRACE(folder);
        fs::create_directory(folder);
        const fs::path start = fs::current_path();
        fs::current_path(folder);
        writeFileBytes("rparms.dat", asBytes("render"));
        PATH_init();
        const Bytes loaded = load("rparms.dat");
        const bool saved = savewholefile("user.sav", asBytes("saved"));
        // Going back comes before the checks, since the saved file is read through a path relative
        // to the original folder. The results are kept in locals for that reason, and the next
        // folder name is also created from here.
        fs::current_path(start);
        EXPECT_EQ(loaded, asBytes("render"));
        EXPECT_TRUE(saved);
        EXPECT_EQ(readFileBytes(fs::path(folder) / "user.sav"), asBytes("saved"));
    }
}

TEST_F(InstallPaths, FindsDataInACdFolderOfTheLongestPath) {
    // A folder path of 255 characters, its last one the separator, is the longest that the setting may name.
    fs::path folder = library.path();
    // Counts the folder's own length plus the separator that joins the rest to it. With a folder
    // of 20 characters base is 21, the rest gets 255 - 21 - 1 = 233 characters, the joined path
    // has 254, and the closing separator makes 255.
    const size_t base = folder.string().size() + 1;
    // Stops the test if the temporary folder's path is already so long that the unsigned
    // subtraction below would wrap or leave hardly any name.
    ASSERT_LT(base + 10, 255u);
    std::string rest(255 - base - 1, 'c');
    // Puts separators at 100, 201 and so on, which splits the rest into folder names of at most
    // 100 characters. One unbroken name of over 200 could come near the limit that file systems
    // set on a single name.
    for (size_t at = 100; at < rest.size(); at += 101) rest[at] = '/';
    folder /= rest;
    fs::create_directories(folder);
    const std::string cd = folder.string() + "/";
    ASSERT_EQ(cd.size(), 255u);
    writeFileBytes(folder / "far.dat", asBytes("far"));
    install("Language = english\nCD Drive = " + cd + "\n");
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    EXPECT_EQ(PATH_find("far.dat"), cd + "far.dat");
    EXPECT_EQ(load("far.dat"), asBytes("far"));
}

TEST_F(InstallPaths, TakesNamesAsGivenOnlyWhileAnArchiveIsAdded) {
    const std::string cd = makeCd();
    install("Language = english\nCD Drive = " + cd + "\n");
    writeFileBytes("cd/oncd.dat", asBytes("cd"));
    // An archive that cannot be added gives the identifier 0 and must leave the lookup mode as it
    // was, so the CD is still searched on the next line.
    EXPECT_EQ(PATH_addbig("nothing.big"), 0);
    EXPECT_FALSE(PATH_inarchivemode());
    EXPECT_EQ(load("oncd.dat"), asBytes("cd"));
    reports.clear();

    const BigMember members[] = {{"font.fsh", asBytes("glyphs")}};
    writeFileBytes("cd/fonts.big", writebigfile(members));  // the archive itself is found on the CD
    const FileBigId archive = PATH_addbig("fonts.big");
    ASSERT_NE(archive, 0);
    EXPECT_TRUE(PATH_inarchivemode());
    // With the archive added, "oncd.dat" means that name in the start folder, where no such file
    // exists. The load therefore fails although the same name was found a moment ago.
    EXPECT_TRUE(load("oncd.dat").empty()) << "the name is taken as given, so the CD is not searched";
    reports.clear();
    // Removing the one archive that was added ends the mode, and the same name reaches the CD's
    // file again.
    PATH_removebig(archive);
    EXPECT_FALSE(PATH_inarchivemode());
    EXPECT_EQ(load("oncd.dat"), asBytes("cd"));
}

// --- Read-only copies -------------------------------------------------------------------------------------------

TEST_F(InstallPaths, SavesInAWritableStartFolderThatHoldsTheIcon) {
    writeFileBytes("vant31.ico", asBytes("icon"));
    PATH_init();
    ASSERT_TRUE(PATH_forwriting("user.sav").has_value());
    EXPECT_TRUE(savewholefile("user.sav", asBytes("saved")));
    EXPECT_EQ(readFileBytes("user.sav"), asBytes("saved"));
    EXPECT_EQ(load("user.sav"), asBytes("saved"));
}

TEST_F(InstallPaths, ARunFromTheCdCannotSave) {
    writeFileBytes("vant31.ico", asBytes("icon"));  // root's, so the player may not change its attributes
    writeFileBytes("rparms.dat", asBytes("render"));
    // Both flags start at the value the checks reject, so a body that did not run to its end
    // cannot pass for a refused save.
    bool saved = true;
    bool writable = true;
    Bytes loaded;
    // The body runs with an ordinary user's rights while the files above were made with the test's
    // own. A text that is not empty is the reason why this could not be done, and the case is then
    // skipped before any check.
    const std::string skip = asOrdinaryUser([&] {
        PATH_init();
        writable = PATH_forwriting("user.sav").has_value();
        saved = savewholefile("user.sav", asBytes("saved"));
        loaded = load("rparms.dat");
    });
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_FALSE(writable);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists("user.sav"));
    EXPECT_EQ(loaded, asBytes("render"));  // data comes from the start folder, which is the CD
}

TEST_F(InstallPaths, AnInstalledCopyOnAReadOnlyIconStillSaves) {
    const std::string cd = makeCd();
    writeFileBytes("vant31.ico", asBytes("icon"));
    // Written by hand instead of through install(), because install() would call PATH_init with
    // the test's own rights. The icon's attributes must be dealt with by the call inside the
    // ordinary user's body.
    writeFileBytes(platform::kSettingsFileName, asBytes("Language = english\nCD Drive = " + cd + "\n"));
    platform::loadSettings();
    bool saved = false;
    const std::string skip = asOrdinaryUser([&] {
        PATH_init();
        saved = savewholefile("user.sav", asBytes("saved"));
    });
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_TRUE(saved);  // the installation clears the read-only mark
}

// --- The whole-file loader ----------------------------------------------------------------------------------------

TEST_F(InstallPaths, LoadsNothingOutsideTheStartUp) {
    writeFileBytes("rparms.dat", asBytes("render"));
    // The fixture's destructor calls PATH_exit once more after this, so a second call has to be
    // harmless.
    PATH_exit();
    EXPECT_FALSE(PATH_isready());
    EXPECT_EQ(loadwholefile("rparms.dat", kMemLow, {.fatal = true}).data(), nullptr);
    EXPECT_TRUE(reports.empty()) << "even an essential file is refused without a word";
    // No call of the hook means that the refusal comes before the first attempt, not after three
    // failed ones.
    EXPECT_EQ(reads, 0);
}

TEST_F(InstallPaths, ChecksTheTrailerAndCutsItOff) {
    const Bytes one = asBytes("A");
    const Bytes seven = asBytes("1234567");
    // Exactly a trailer's length with no data before it. Its check bytes would not fit, yet one
    // read is enough, so the check applies only to files longer than eight bytes.
    constexpr uint8_t kMarkOnly[] = {0, 'c', 'R', 'C', 9, 9, 9, 9};
    Bytes noZero = withGoodTrailer(seven);
    noZero[7] = 'x';
    // The mark's letters are matched in their case, each one.
    Bytes lowerR = withGoodTrailer(seven);
    // Index 9 is the R: seven data bytes, the zero at 7, then c at 8, R at 9 and C at 10. The
    // check word stays right, so the changed letter alone turns the trailer into data.
    lowerR[9] = 'r';
    Bytes upperFirstC = withGoodTrailer(seven);
    upperFirstC[8] = 'C';
    Bytes lowerLastC = withGoodTrailer(seven);
    lowerLastC[10] = 'c';
    // A failed load and an empty result look the same in "loaded", so "reads" separates them: 1
    // for an accepted file, 3 for one given up. Setting bit 16 of the check word leaves its lower
    // half right, so that case fails only if the whole 32-bit word is compared.
    const struct {
        const char* name;
        Bytes file;
        Bytes loaded;
        int reads;
    } kCases[] = {
        {"a plain file comes whole", asBytes("plain data"), asBytes("plain data"), 1},
        {"eight bytes holding a mark are taken as they are", Bytes(std::begin(kMarkOnly), std::end(kMarkOnly)),
         Bytes(std::begin(kMarkOnly), std::end(kMarkOnly)), 1},
        {"one byte with a good trailer", withGoodTrailer(one), one, 1},
        {"seven bytes with a good trailer", withGoodTrailer(seven), seven, 1},
        {"a trailer without its zero is data", noZero, noZero, 1},
        {"a trailer with a small r is data", lowerR, lowerR, 1},
        {"a trailer with a capital first c is data", upperFirstC, upperFirstC, 1},
        {"a trailer with a small last c is data", lowerLastC, lowerLastC, 1},
        {"a check value with its upper half set fails", withTrailer(seven, crc16(seven) | 0x10000u), {}, 3},
        {"a wrong check value fails three times", withTrailer(seven, crc16(seven) ^ 1u), {}, 3},
        {"an empty file is tried three times", {}, {}, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("data/be/rparms.dat", c.file);
        reads = 0;
        // The name is given with backslashes while the file was written with forward slashes, so
        // the case also relies on the backslash being read as a separator.
        EXPECT_EQ(load("data\\be\\rparms.dat"), c.loaded);
        // Each read of the file first keeps the music going; a file that never checks is read three times.
        EXPECT_EQ(reads, c.reads);
        EXPECT_TRUE(reports.empty());
    }
}

// Three reads, and not a fourth that would be dropped unchecked.
TEST_F(InstallPaths, TriesAMissingFileThreeTimes) {
    reads = 0;
    EXPECT_EQ(loadwholefile("nowhere.dat", kMemLow).data(), nullptr);
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(reports.empty()) << "a file that is not essential fails without a word";
}

TEST_F(InstallPaths, AcceptsADamagedReadThatRecoversOnALaterAttempt) {
    const Bytes data = asBytes("stadium model");
    const Bytes good = withGoodTrailer(data);
    Bytes bad = good;
    // Flips one bit of the first data byte, turning "s" into "3". The trailer stays intact, so the
    // file is still seen as a checked one and its check value no longer fits.
    bad[0] ^= 0x40;
    // Covers recovery on the middle attempt and on the last one allowed.
    for (const int goodFrom : {2, 3}) {
        SCOPED_TRACE(goodFrom);
        writeFileBytes("stad.pc", bad);
        reads = 0;
        // The hook runs ahead of the read, so a good file written in call n is what attempt n
        // gets. With goodFrom 2, the first attempt reads the bad file, the second call replaces
        // it, and the count stops at 2. This hook takes the place of the fixture's, so it must
        // count for itself.
        musicUpdateWatch = [&] {
            if (++reads == goodFrom) writeFileBytes("stad.pc", good);
        };
        EXPECT_EQ(load("stad.pc"), data);
        EXPECT_EQ(reads, goodFrom);
    }
}

TEST_F(InstallPaths, EndsTheGameOverAnEssentialFileThatFails) {
    // The stored check value is 0, which does not fit these three letters, so this file fails by
    // its check while the other name fails by being absent.
    writeFileBytes("bad.dat", withTrailer(asBytes("xyz"), 0));
    for (const char* name : {"missing.dat", "bad.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadwholefile(name, kMemLow, {.fatal = true}).data(), nullptr);
        EXPECT_TRUE(reports.take("A file could not be loaded."));
    }
}

TEST_F(InstallPaths, UnpacksOnlyWhatIsPacked) {
    Bytes plain(600);
    // The eight letters repeat 75 times, which gives the packer long matches. The assertion below
    // confirms that the packed form is shorter, since otherwise the case would prove little.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>("football"[i % 8]);
    const std::vector<uint8_t> packed = lzpacked(plain);
    ASSERT_LT(packed.size(), plain.size());
    writeFileBytes("models2.pak", packed);
    writeFileBytes("plain.dat", plain);
    // The check value is worked out over the packed bytes, so the loader has to check and cut the
    // trailer first and unpack afterwards.
    writeFileBytes("checked.pak", withGoodTrailer(packed));

    EXPECT_EQ(load("models2.pak", {.unpack = true}), plain);
    EXPECT_EQ(load("checked.pak", {.unpack = true}), plain) << "the trailer is cut before unpacking";
    EXPECT_EQ(load("plain.dat", {.unpack = true}), plain) << "data that is not packed comes as it is";
    EXPECT_EQ(load("models2.pak"), Bytes(packed.begin(), packed.end())) << "without unpacking the file comes as stored";
}

TEST_F(InstallPaths, FillsADestination) {
    Bytes plain(300);
    // Neighbouring bytes differ, so data copied to the wrong place shows. The values wrap at 256:
    // index 36 gives 252 and index 37 gives 259, stored as 3.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> packed = lzpacked(plain);
    writeFileBytes("packed.pak", packed);
    writeFileBytes("plain.dat", plain);
    writeFileBytes("checked.dat", withGoodTrailer(plain));

    // The room is 100 bytes larger than the data and filled with 0xEE, so index 300 is the first
    // byte that must stay untouched.
    Bytes room(400, 0xEE);
    std::span<uint8_t> filled = loadwholefile("plain.dat", room, kMemLow);
    EXPECT_EQ(filled.data(), room.data());
    EXPECT_EQ(Bytes(filled.begin(), filled.end()), plain);
    EXPECT_EQ(room[300], 0xEE) << "nothing is written past the file";

    room.assign(400, 0xEE);
    filled = loadwholefile("checked.dat", room, kMemLow);
    EXPECT_EQ(Bytes(filled.begin(), filled.end()), plain) << "the trailer is not copied";
    // The stored file is 308 bytes long and its trailer's zero would land at index 300, so this
    // byte shows whether the trailer was copied along.
    EXPECT_EQ(room[300], 0xEE);

    room.assign(400, 0xEE);
    filled = loadwholefile("packed.pak", room, kMemLow, {.unpack = true});
    EXPECT_EQ(filled.data(), room.data());
    EXPECT_EQ(Bytes(filled.begin(), filled.end()), plain);

    // Plain data cannot be unpacked into a destination: the load fails and the destination is left alone.
    room.assign(400, 0xEE);
    EXPECT_EQ(loadwholefile("plain.dat", room, kMemLow, {.unpack = true}).data(), nullptr);
    EXPECT_EQ(room, Bytes(400, 0xEE));

    // A destination smaller than the file is never written past its end.
    Bytes small(100, 0xEE);
    EXPECT_EQ(loadwholefile("plain.dat", small, kMemLow).data(), nullptr);
    // The whole buffer is compared, so a partial copy of the first 100 bytes would fail the case
    // as well.
    EXPECT_EQ(small, Bytes(100, 0xEE));
    // Loads into a destination must leave no working block behind, and that includes the two that
    // failed.
    EXPECT_TRUE(library.everyBlockWasPurged());
}

TEST_F(InstallPaths, ASaveReplacesTheFileWhole) {
    // The old text has 24 bytes and the new one 3. If the save wrote over the old file without
    // cutting it, the old tail would still follow "new".
    writeFileBytes("options.sav", asBytes("an older and longer save"));
    EXPECT_TRUE(savewholefile("options.sav", asBytes("new")));
    EXPECT_EQ(readFileBytes("options.sav"), asBytes("new"));
    // An empty span is a valid save: it makes a file of zero length and counts as success.
    EXPECT_TRUE(savewholefile("empty.sav", {}));
    EXPECT_TRUE(fs::exists("empty.sav"));
    EXPECT_EQ(fs::file_size("empty.sav"), 0u);
}

}  // namespace

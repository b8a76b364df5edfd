// Numbers, ids and rectangles as layouts write them, lines cut to a width, the text colours, and how interface sounds
// and files are chosen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/sound.h"
#include "game/fe/core/utilities.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

TEST(LayoutNumbers, AreReadInTheBaseOfTheirPrefix) {
    // The sign stands before the prefix: -0o17 is -(1 * 8 + 7) = -15. A sign or a prefix with no
    // digits after it reads as 0, as the empty text does. The last row is the largest value an
    // int32_t holds.
    constexpr struct {
        const char* text;
        int32_t value;
    } kCases[] = {
        {"0x1F", 31}, {"0X1f", 31}, {"0b101", 5}, {"0B11", 3},   {"-0o17", -15},
        {"0O17", 15}, {"42", 42},   {"-12", -12}, {"007", 7},    {"0", 0},
        {"", 0},      {"-", 0},     {"0x", 0},    {"0xff", 255}, {"2147483647", 2147483647},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FEUTIL_number(c.text), c.value);
    }
}

TEST(LayoutNumbers, FractionsCountTheirZeros) {
    // Zeros right after the point hold their place: 1.05 is 1 + 5/100, not 1 + 5/10, while those
    // in front of 007.25 change nothing. In -0.5 the whole part is 0 and has no sign of its own,
    // so the minus must still reach the fraction.
    constexpr struct {
        const char* text;
        float value;
    } kCases[] = {
        {"3", 3.0f},     {"007.25", 7.25f}, {"2.50", 2.5f},  {"-0.5", -0.5f},   {".05", 0.05f},
        {"10.5", 10.5f}, {"100", 100},      {"0.0", 0.0f},   {"-1.25", -1.25f}, {"0.007", 0.007f},
        {"1.05", 1.05f}, {"-0.05", -0.05f}, {"20.5", 20.5f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // EXPECT_FLOAT_EQ allows for the last few bits, as values such as 0.05 have no exact
        // float.
        EXPECT_FLOAT_EQ(FEUTIL_float(c.text), c.value);
    }
}

TEST(LayoutIds, PackAndUnpackAsWritten) {
    // The brace is the character right after z, so it would change if the range of letters were
    // taken one too far.
    EXPECT_EQ(FEUTIL_upcase("abz{AZ09_"), "ABZ{AZ09_");
    // An id holds four characters with the first in the highest byte: 0x42, 0x54, 0x4E, 0x31 are
    // B, T, N, 1.
    EXPECT_EQ(FEUTIL_idtotext(0x42544E31), "BTN1");
    // A short id is filled up with blanks, unlike the halves made by FEUTIL_twoids, which are
    // filled with zero bytes.
    EXPECT_EQ(FEUTIL_idtotext(FEUTIL_makeid("A")), "A   ");
    // The expected text is split in two because a hex escape takes in every hex digit that
    // follows, and A, B and C are such digits.
    EXPECT_EQ(FEUTIL_idtotext(0x01414243),
              "\x01"
              "ABC")
        << "any character but the terminator counts";
    // The text is put in capitals and cut after four characters: PLAY and ER12.
    EXPECT_EQ(FEUTIL_twoids("player12"), (std::pair<FeId, FeId>{0x504C4159, 0x45523132}));
    EXPECT_EQ(FEUTIL_twoids("abc"), (std::pair<FeId, FeId>{0x41424300, 0})) << "filled up with zero bytes";
    // Only the first eight characters fit in two ids; the last two, i and j, are dropped.
    EXPECT_EQ(FEUTIL_twoids("abcdefghij"), (std::pair<FeId, FeId>{0x41424344, 0x45464748}));
}

TEST(LayoutRectangles, CountTheirEdgesAsInside) {
    const FeRect rect{10, 20, 30, 40};
    EXPECT_TRUE(FEUTIL_pointinrect(rect, {10, 20}));
    EXPECT_TRUE(FEUTIL_pointinrect(rect, {30, 40}));
    // Half a pixel past the edge is already outside, so coordinates are compared as fractions and
    // not rounded first.
    EXPECT_FALSE(FEUTIL_pointinrect(rect, {30.5f, 30}));
    EXPECT_FALSE(FEUTIL_pointinrect(rect, {20, 19.5f}));
    EXPECT_TRUE(FEUTIL_pointinbox({10, 20}, {30, 40}, {30, 20}));
    EXPECT_FALSE(FEUTIL_pointinbox({10, 20}, {30, 40}, {9.5f, 30}));
    // Rectangles that share just an edge overlap, in keeping with points on an edge counting as
    // inside. The four misses are each half a pixel away on one side.
    const struct {
        const char* name;
        FeRect other;
        bool overlaps;
    } kCases[] = {
        {"sharing the right edge", {30, 20, 50, 40}, true},
        {"sharing the bottom edge", {10, 40, 30, 60}, true},
        {"left of it", {0, 20, 9.5f, 40}, false},
        {"right of it", {30.5f, 20, 50, 40}, false},
        {"above it", {10, 0, 30, 19.5f}, false},
        {"below it", {10, 40.5f, 30, 60}, false},
        {"inside it", {15, 25, 20, 30}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FEUTIL_rectsoverlap(rect, c.other), c.overlaps);
    }
    // The cut takes the larger of the near edges and the smaller of the far ones: x from max(10,
    // 5) to min(30, 20), y from max(20, 25) to min(40, 50).
    const FeRect cut = FEUTIL_intersect(rect, {5, 25, 20, 50});
    EXPECT_EQ(cut.x0, 10);
    EXPECT_EQ(cut.y0, 25);
    EXPECT_EQ(cut.x1, 20);
    EXPECT_EQ(cut.y1, 40);
}

using TextRules = FrontEndTest;

// Every character of the front end's fonts is 8 pixels wide: a line stops before the character that would reach the
// width.
TEST_F(TextRules, WrappingCutsBeforeTheCharacterThatReachesTheWidth) {
    // In the third row "ab " is 24 pixels, below 25, so the blank stays at the end of its line and
    // is not dropped at the cut.
    const struct {
        const char* name;
        const char* text;
        float width;
        std::vector<std::string> lines;
    } kCases[] = {
        {"three characters are 24 pixels, which reach a width of 24", "abcdefg", 24, {"ab", "cd", "ef", "g"}},
        {"and stay below 25", "abcdefg", 25, {"abc", "def", "g"}},
        {"cut at any character, spaces too", "ab cd", 25, {"ab ", "cd"}},
        {"an empty text is one empty line", "", 25, {""}},
    };
    // FEUTIL_wraptext is given no font, so the one to measure with is set beforehand.
    FER_setfont(1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FEUTIL_wraptext(c.text, c.width), c.lines);
    }
}

TEST_F(TextRules, TheTextColoursStartAsTheGameLooks) {
    constexpr uint32_t kColours[kFeTextColourCount] = {
        0xFFFFFFFF, 0xFFFFFF50, 0xFF590000, 0xFF404040, 0xFF182A46, 0xFF3B3D2E, 0xFF545741, 0xFFD4D3C7,
        0xFFFAB700, 0xFF182A46, 0xFF646B80, 0xFF00497C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
    };
    for (int32_t pair = 0; pair < kFeTextColourCount; ++pair) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(FER_textcolourpair(pair).text, kColours[pair]);
        // Only the last pair starts with a second colour; the other fifteen have 0 there.
        EXPECT_EQ(FER_textcolourpair(pair).second, pair == 15 ? 0xFF000000u : 0u);
    }
}

// The layouts may set any of the sixteen pairs, the first and the last included.
TEST_F(TextRules, ALayoutSetsTheFirstAndTheLastTextColourPair) {
    for (const int32_t pair : {0, kFeTextColourCount - 1}) {
        SCOPED_TRACE(pair);
        // The colours are shared by the whole program and outlive a test, so the old pair is put
        // back at the end. Otherwise the test of the starting colours would depend on the order in
        // which the tests run.
        const FeTextColours kept = FER_textcolourpair(pair);
        FER_settextcolourpair(pair, {0xFF123456, 0xFF654321});
        EXPECT_EQ(FER_textcolourpair(pair).text, 0xFF123456u);
        EXPECT_EQ(FER_textcolourpair(pair).second, 0xFF654321u);
        FER_settextcolourpair(pair, kept);
    }
}

// Outside the sixteen pairs nothing is defined; a colour index that a layout gets wrong reads the first pair rather
// than memory past the table, and setting such a pair changes none.
TEST_F(TextRules, AColourIndexPastTheSixteenPairsReadsTheFirst) {
    const FeTextColours kept = FER_textcolourpair(0);
    // Pair 0 gets colours that no pair starts with, so a read that returns them can only have come
    // from pair 0.
    FER_settextcolourpair(0, {0xFF123456, 0xFF654321});
    // Reading past the end falls back to pair 0, but setting does not: if it did, the reads below
    // would give these colours instead.
    FER_settextcolourpair(kFeTextColourCount, {0xFF0000FF, 0xFF00FF00});
    for (const int32_t pair : {-1, kFeTextColourCount, kFeTextColourCount + 1}) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(FER_textcolourpair(pair).text, 0xFF123456u);
        EXPECT_EQ(FER_textcolourpair(pair).second, 0xFF654321u);
    }
    FER_settextcolourpair(0, kept);
}

// Kept outside the fixture because the hook's lambda captures nothing and so can reach only
// variables like this one.
std::vector<int32_t> idsPlayed;

struct SoundHookTest : FrontEndTest {
    SoundHookTest() {
        FESND_sethook(FeSoundHook::Play, [](int32_t id) { idsPlayed.push_back(id); });
        idsPlayed.clear();
    }
};

TEST_F(SoundHookTest, AnObjectProposesOnlySoundsItMayMake) {
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "LOUD", {0, 0, 10, 10}));
    FEObject& object = *FEOBJ_find(screen, "LOUD");
    // All rows but the silent one switch the sounds on first, so the second condition alone
    // decides. In forbiddenSounds each sound has a bit: bit 4 stops the Move asked for below,
    // while bit 3 leaves it alone.
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and work on the object passed
        // to them.
        void (*prepare)(FEObject&);
        bool plays;
    } kCases[] = {
        {"it makes sounds", [](FEObject& o) { FEOBJ_send(&o, FeMsg::SoundsOn); }, true},
        {"it makes none", [](FEObject& o) { FEOBJ_send(&o, FeMsg::SoundsOff); }, false},
        {"hidden", [](FEObject& o) { FEOBJ_send(&o, FeMsg::SoundsOn), o.flags.set(FeFlag::Hidden); }, false},
        {"disabled", [](FEObject& o) { FEOBJ_send(&o, FeMsg::SoundsOn), o.flags.set(FeFlag::Disabled); }, false},
        {"that sound forbidden", [](FEObject& o) { FEOBJ_send(&o, FeMsg::SoundsOn), o.forbiddenSounds = 1 << 4; },
         false},
        {"another sound forbidden", [](FEObject& o) { FEOBJ_send(&o, FeMsg::SoundsOn), o.forbiddenSounds = 1 << 3; },
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rows only add flags and forbidden sounds, so both are reset here before the next one
        // prepares the object.
        object.flags.clear(FeFlag::Hidden, FeFlag::Disabled);
        object.forbiddenSounds = 0;
        c.prepare(object);
        // Plays whatever is still waiting and then forgets it, so the list afterwards holds only
        // what comes from the request below.
        FESND_play();
        idsPlayed.clear();
        FESND_request(&object, FeSound::Move, FeSoundPriority::Low);
        FESND_play();
        // The hook is given a sound id rather than the FeSound value; for Move that id is 84.
        EXPECT_EQ(idsPlayed, c.plays ? std::vector<int32_t>{84} : std::vector<int32_t>{});
    }
}

// A file is sought in the screen's archive first, then in the screen's folder, then in the shared one.
TEST_F(TextRules, AFileIsTakenFromTheArchiveThenTheFolderThenTheSharedFolder) {
    const Bytes inArchive = {'a', 'r', 'c'};
    // The name one.dat is both in the archive and in the folder, with different contents, so the
    // text read back tells which place it came from.
    const BigMember members[] = {{"one.dat", inArchive}};
    writeArt("mine/mine.big", writebigfile(members));
    writeArt("mine/one.dat", Bytes{'d', 'i', 'r'});
    writeArt("mine/two.dat", Bytes{'d', 'i', 'r', '2'});
    writeArt("global/three.dat", Bytes{'g', 'l', 'o'});
    // The order matters: the set is opened, the files are registered, one call loads them all, and
    // only then can their bytes be taken by handle.
    FERES_openset("mine");
    const FeFileHandle one = FERES_registerfile("one.dat");
    const FeFileHandle two = FERES_registerfile("two.dat");
    const FeFileHandle three = FERES_registerfile("three.dat");
    // Registering a file that is in none of the places still gives a handle; the lack shows only
    // as empty bytes when it is taken.
    const FeFileHandle missing = FERES_registerfile("four.dat");
    FERES_loadset();
    const auto text = [](std::span<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); };
    EXPECT_EQ(text(FERES_takeloaded(one)), "arc");
    EXPECT_EQ(text(FERES_takeloaded(two)), "dir2");
    EXPECT_EQ(text(FERES_takeloaded(three)), "glo");
    EXPECT_TRUE(FERES_takeloaded(missing).empty());
    EXPECT_TRUE(FERES_takeloaded(0x8000 | one).empty());
    FERES_closeset();
}

}  // namespace

// A formation pitch telling the formation data where it lies, dropping a dragged marker when it loses the focus, and
// showing the squad numbers on its markers.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/fe/core/render.h"
#include "game/fe/objects/widgets.h"
#include "lib/font/scaled_font.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kField = kArtGreen;
constexpr uint32_t kMarker = kArtRed;

// A goalkeeper and two players in a row, on a pitch at 100, 100 of 400 x 300; the cursor is 24 x 16, so a marker
// moves 12 across and 8 down and up.
struct PitchNumbers : FrontEndTest {
    void SetUp() override {
        writeArt("global/pitch.fsh", plainShapeFile({{"FLD ", 400, 300, kField},
                                                     {"CUR ", 24, 16, kArtBlue},
                                                     {"PLY ", 10, 10, kMarker},
                                                     {"PHL ", 10, 10, kMarker},
                                                     {"GK  ", 10, 10, kMarker},
                                                     {"GKH ", 10, 10, kMarker}}));
        frontEndRecord.markers.count = 3;
        frontEndRecord.markers.markers[0] = {.slot = 0, .line = 0, .position = {150, 200}, .base = {150, 200}};
        frontEndRecord.markers.markers[1] = {.slot = 3, .line = 1, .position = {250, 200}, .base = {250, 200}};
        frontEndRecord.markers.markers[2] = {.slot = 5, .line = 1, .position = {350, 200}, .base = {350, 200}};
        frontEndRecord.squadNumbers[0] = 1;
        frontEndRecord.squadNumbers[3] = 4;
        frontEndRecord.squadNumbers[5] = 7;
    }
    void openPitch(const std::string& extra = {}) {
        FEScreen& screen =
            open(layoutObject(FeType::Pitch, "PTCH", {100, 100, 500, 400},
                              "FNAME=pitch.fsh|FID=FLD|CID=CUR|PID=PLY|PHLID=PHL|GID=GK|GHLID=GKH" + extra));
        pitch = FePitch(screen, "PTCH");
        pitch.refresh();
        frames();
    }
    // Pixels other than the field's and the marker's within a box around a point.
    static int otherPixelsAround(int x, int y, int half) {
        const auto shot = picture();
        int count = 0;
        for (int py = y - half; py <= y + half; ++py) {
            for (int px = x - half; px <= x + half; ++px) {
                const uint32_t colour = shot.at(px, py) & 0xFFFFFF;
                if (colour != kField && colour != kMarker) ++count;
            }
        }
        return count;
    }
    FePitch pitch;
};

TEST_F(PitchNumbers, ItTellsTheFormationDataItsCursorSizeAndItsPlace) {
    openPitch();
    frontEndRecord.pitchSizes.clear();
    frontEndRecord.pitchPlaces.clear();
    pitch.publishSize();
    EXPECT_EQ(frontEndRecord.pitchSizes, (std::vector<std::array<int32_t, 2>>{{24, 16}}));
    EXPECT_EQ(frontEndRecord.pitchPlaces, (std::vector<std::array<int32_t, 4>>{{100, 100, 500, 400}}));
}

// Losing the focus while a marker is dragged in position mode drops it where it is, as a release would.
TEST_F(PitchNumbers, LosingTheFocusDropsADraggedMarker) {
    struct {
        const char* name;
        FePitchMode mode;
        bool drag;
        std::vector<std::array<int32_t, 3>> moves;
    } const cases[] = {
        {"dragged in position mode", FePitchMode::Position, true, {{3, 5, -4}}},
        {"selected but not dragged", FePitchMode::Position, false, {}},
        {"in selection mode", FePitchMode::Select, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPitch();
        pitch.setMode(c.mode);
        pitch.setSelecting(true);
        pitch.selectSlot(3);
        moveTo(250, 200);
        if (c.drag) {
            holdButton(true);
            frames();
            moveTo(255, 196);
            frames();
        }
        frontEndRecord.movedSlots.clear();
        pitch.send(FeMsg::FocusLost);
        EXPECT_EQ(frontEndRecord.movedSlots, c.moves);
        if (c.drag) {
            holdButton(false);
            frames();
        }
    }
}

// With NUMBERS the squad number is drawn over each marker; without it only the markers show.
TEST_F(PitchNumbers, SquadNumbersAreDrawnOnlyWhenAsked) {
    openPitch();
    for (const int x : {150, 250, 350}) EXPECT_EQ(otherPixelsAround(x, 200, 8), 0) << x;
    openPitch("|NUMBERS=1|FONTID=0|COLOR=1|COLORHL=1");
    for (const int x : {150, 250, 350}) EXPECT_GT(otherPixelsAround(x, 200, 8), 0) << x;
}

// Gives a font back the clip it had when the row began, however the row ends, so that no later case draws clipped.
struct KeptClip {
    explicit KeptClip(FontObject& font) : font(font), clipping(font.clipping), clip(FONT_getclip(font)) {}
    KeptClip(const KeptClip&) = delete;
    KeptClip& operator=(const KeptClip&) = delete;
    ~KeptClip() {
        FONT_setclip(font, clip.x, clip.y, clip.width, clip.height);
        font.clipping = clipping;
    }
    FontObject& font;
    bool clipping;
    FontRect clip;
};

// The numbers are in font 0 unless FONTID names another. Every font of the fixture is the same, so here font 1 draws
// only into the screen's top-left pixel: a number in it leaves the pitch as it was.
TEST_F(PitchNumbers, TheNumbersAreInFontZeroUnlessTheLayoutNamesAnother) {
    const struct {
        const char* name;
        const char* font;
        bool drawn;
    } cases[] = {
        {"no font named: font 0", "", true},
        {"font 0", "|FONTID=0", true},
        {"font 1", "|FONTID=1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontObject* hidden = FER_font(1);
        ASSERT_NE(hidden, nullptr);
        const KeptClip kept(*hidden);
        FONT_setclip(*hidden, 0, 0, 1, 1);
        openPitch(std::string("|NUMBERS=1|COLOR=1|COLORHL=1") + c.font);
        EXPECT_EQ(otherPixelsAround(250, 200, 12) > 0, c.drawn);
    }
}

// The number drawn is the slot's squad number from the formation data: two digits cover more than one.
TEST_F(PitchNumbers, TheNumberIsTheSlotsSquadNumber) {
    frontEndRecord.squadNumbers[3] = 11;
    openPitch("|NUMBERS=1|FONTID=0|COLOR=1|COLORHL=1");
    const int two = otherPixelsAround(250, 200, 12);
    frontEndRecord.squadNumbers[3] = 1;
    openPitch("|NUMBERS=1|FONTID=0|COLOR=1|COLORHL=1");
    const int one = otherPixelsAround(250, 200, 12);
    EXPECT_GT(two, one) << "two digits cover more than one";
}

}  // namespace

// A formation pitch: selecting a marker with the pointer, locked slots, and dragging a marker within its box.
#include <gtest/gtest.h>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A goalkeeper and two players in a row; the cursor is 20 pixels square, so a marker moves 10 each way.
struct FormationPitchRules : FrontEndTest {
    // The art file is written and the markers are set before the screen opens and refresh() runs,
    // so the pitch finds both when it asks for them. What opening and drawing bring about is then
    // dropped from the record.
    void SetUp() override {
        writeArt("global/pitch.fsh", plainShapeFile({{"FLD ", 400, 300, kArtGreen},
                                                     {"CUR ", 20, 20, kArtWhite},
                                                     {"PLY ", 10, 10, kArtRed},
                                                     {"PHL ", 10, 10, kArtWhite},
                                                     {"GK  ", 10, 10, kArtRed},
                                                     {"GKH ", 10, 10, kArtWhite}}));
        FormationMarkers markers;
        markers.count = 3;
        markers.markers[0] = {.slot = 0, .line = 0, .position = {150, 200}, .base = {150, 200}};
        // The array index is not the slot: index 1 holds slot 3, so a selection that answered with
        // the index would show. Position equals base, so a drag starts from an offset of zero.
        // Positions are screen pixels, which is why the tests point at the same numbers.
        markers.markers[1] = {.slot = 3, .line = 1, .position = {250, 200}, .base = {250, 200}};
        markers.markers[2] = {.slot = 5, .line = 1, .position = {350, 200}, .base = {350, 200}};
        frontEndRecord.markers = markers;
        screen = &open(layoutObject(FeType::Pitch, "PTCH", {100, 100, 500, 400},
                                    "FNAME=pitch.fsh|FID=FLD|CID=CUR|PID=PLY|PHLID=PHL|GID=GK|GHLID=GKH"));
        pitch = FePitch(*screen, "PTCH");
        pitch.refresh();
        frames();
        // Without this, a test that expects no message or exactly one sound would also count those
        // made while opening.
        frontEndRecord.messages.clear();
        frontEndRecord.sounds.clear();
    }

    FEScreen* screen = nullptr;
    FePitch pitch;
};

TEST_F(FormationPitchRules, TakesItsResourcesWithNothingSelected) {
    EXPECT_EQ(pitch.selectedSlot(), kNoPitchSlot);
    EXPECT_TRUE(pitch.object()->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(pitch.object()->flags.has(FeFlag::Sounds));
}

TEST_F(FormationPitchRules, SelectsAMarkerUnderThePointer) {
    pitch.setSelecting(true);
    click(250, 200);
    EXPECT_EQ(pitch.selectedSlot(), 3);
    const std::vector<HeardMessage> changed = heard(FeMsg::Changed);
    ASSERT_FALSE(changed.empty()) << "the screen is told";
    EXPECT_EQ(changed.front().param, 3);
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Select), 1);
}

TEST_F(FormationPitchRules, SelectsNothingWithSelectingOffOrAwayFromTheMarkers) {
    click(250, 200);
    EXPECT_EQ(pitch.selectedSlot(), kNoPitchSlot) << "selecting is off after the resources";
    pitch.setSelecting(true);
    // 100 pixels below the row of markers, which are drawn only 10 pixels square.
    click(300, 300);
    EXPECT_EQ(pitch.selectedSlot(), kNoPitchSlot) << "no marker there";
    EXPECT_TRUE(heard(FeMsg::Changed).empty());
}

TEST_F(FormationPitchRules, ALockedSlotIsSelectedOnlyByTheScreen) {
    pitch.setSelecting(true);
    pitch.lockSlot(3);
    click(250, 200);
    EXPECT_EQ(pitch.selectedSlot(), kNoPitchSlot);
    EXPECT_TRUE(heard(FeMsg::Changed).empty());
    // The lock stops the pointer, not selectSlot().
    pitch.selectSlot(3);
    EXPECT_EQ(pitch.selectedSlot(), 3);
    pitch.send(FeMsg::SelectSlot);
    EXPECT_EQ(pitch.selectedSlot(), kNoPitchSlot) << "no slot given clears the selection";
}

TEST_F(FormationPitchRules, DragsAMarkerNoFurtherThanItsBox) {
    pitch.setMode(FePitchMode::Position);
    pitch.selectSlot(5);
    moveTo(350, 200);
    holdButton(true);
    moveTo(353, 196);
    // The pointer ends 100 right and 150 down from where it took the marker, and each axis is held
    // to 10 on its own. The small move before it must not be what is stored, so the last entry is
    // read.
    moveTo(450, 350);
    holdButton(false);
    ASSERT_FALSE(frontEndRecord.movedSlots.empty()) << "the drop stores the offset";
    EXPECT_EQ(frontEndRecord.movedSlots.back(), (std::array<int32_t, 3>{5, 10, 10})) << "half the cursor each way";
}

TEST_F(FormationPitchRules, StoresAShortDrag) {
    pitch.setMode(FePitchMode::Position);
    pitch.selectSlot(5);
    moveTo(350, 200);
    holdButton(true);
    moveTo(346, 203);
    holdButton(false);
    ASSERT_FALSE(frontEndRecord.movedSlots.empty());
    // 346 - 350 = -4 and 203 - 200 = 3, both within the 10 pixels allowed, so the offset is stored
    // unchanged.
    EXPECT_EQ(frontEndRecord.movedSlots.back(), (std::array<int32_t, 3>{5, -4, 3}));
}

}  // namespace

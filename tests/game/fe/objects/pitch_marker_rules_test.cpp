// The formation pitch: which marker a pointer press selects, which it may not, how a marker is dragged inside the box
// around its place and what offset is stored, and which picture each marker, the cursor and the style get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/objects/widgets.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Every picture in the pitch's art has a colour of its own, so one pixel tells which picture was
// drawn there.
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kGrey = 0x000000;

// Position and base start out equal, so the marker has no offset yet; a stored offset is the
// distance dragged from the base.
FormationMarker marker(int32_t slot, float x, float y) {
    return {.slot = slot, .line = 0, .position = {x, y}, .base = {x, y}};
}

// The tests talk to the pitch through frontEndRecord: it supplies the markers, and collects the
// sizes, places, messages, sounds and moved slots that the pitch reports.
struct PitchText : FrontEndTest {
    FEScreen* screen = nullptr;

    // Markers of 10 x 10, a cursor of 20 x 20 (so a drag box of 10 each way), the pitch 300 x 240 at (100, 100).
    FePitch openPitch(std::vector<FormationMarker> markers) {
        // The art file is written before the screen opens, because the layout names it and the
        // pitch takes its pictures from it.
        writeArt("global/pitch.fsh", plainShapeFile({{"FLD ", 300, 240, kArtGreen},
                                                     {"CUR ", 20, 20, kArtRed},
                                                     {"PLY ", 10, 10, kArtWhite},
                                                     {"PLYH", 10, 10, kYellow},
                                                     {"GKP ", 10, 10, kCyan},
                                                     {"GKPH", 10, 10, kMagenta},
                                                     {"STY0", 8, 8, kGrey},
                                                     {"STY4", 8, 8, kArtBlue}}));
        // The count is set together with the entries, since an earlier call in the same test may
        // have left a longer list behind.
        frontEndRecord.markers.count = static_cast<int32_t>(markers.size());
        for (size_t i = 0; i < markers.size(); ++i) frontEndRecord.markers.markers[i] = markers[i];
        screen = &open(layoutObject(FeType::Pitch, "PTCH", {100, 100, 400, 340},
                                    "FNAME=pitch.fsh|FID=FLD |CID=CUR |PID=PLY |PHLID=PLYH|GID=GKP |GHLID=GKPH|"
                                    "AID0=STY0|AXY0=20,20|AID4=STY4|AXY4=40,30"));
        const FePitch pitch(*screen, "PTCH");
        pitch.refresh();
        frames();
        // Opening and the first frames may leave entries of their own. They are dropped here, so
        // that a test sees what its own actions cause.
        frontEndRecord.messages.clear();
        frontEndRecord.sounds.clear();
        frontEndRecord.movedSlots.clear();
        return pitch;
    }

    // Gives the slots in the order they were reported, repeats included, since openPitch last
    // cleared the messages.
    static std::vector<int32_t> selections() {
        std::vector<int32_t> slots;
        for (const HeardMessage& message : heard(FeMsg::Changed)) slots.push_back(message.param);
        return slots;
    }
    // The pitch takes the focus, with its sound, as the pointer comes over it; the press's own sounds follow.
    void pressAt(int x, int y) {
        moveTo(x, y);
        frontEndRecord.sounds.clear();
        // The button stays down until the test calls holdButton(false), which leaves room for a
        // drag in between.
        holdButton(true);
    }
};

TEST_F(PitchText, ItTellsTheFormationDataItsCursorAndItsPlace) {
    const FePitch pitch = openPitch({});
    pitch.publishSize();
    // openPitch does not clear these two lists, so the single entry in each counts the opening as
    // well as publishSize.
    EXPECT_EQ(frontEndRecord.pitchSizes, (std::vector<std::array<int32_t, 2>>{{20, 20}}));
    EXPECT_EQ(frontEndRecord.pitchPlaces, (std::vector<std::array<int32_t, 4>>{{100, 100, 400, 340}}));
    EXPECT_EQ(pitch.selectedSlot(), -1) << "nothing selected once it has its pictures";
}

TEST_F(PitchText, APressSelectsTheFirstMarkerUnderThePointer) {
    const struct {
        const char* name;
        int x;
        int y;
        int32_t selected;
    } cases[] = {
        {"on the marker", 250, 200, 3},
        {"4 pixels right of it", 254, 200, 3},
        {"6 pixels right of it", 256, 200, -1},
        {"4 pixels above it", 250, 196, 3},
        {"6 pixels below it", 250, 206, -1},
        // The box reaches half the marker's size, 5, each way; its edges are inside, as for every box of the
        // front end's pointer.
        {"on the box's right edge", 255, 200, 3},
        {"on the box's left edge", 245, 200, 3},
        {"on the box's bottom edge", 250, 205, 3},
        {"on the box's top edge", 250, 195, 3},
        {"6 pixels left of it", 244, 200, -1},
        {"two markers in one place: the first in order", 300, 300, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot numbers differ from places in the list (slot 3 is the second entry), so a result
        // that gave the index instead of the slot would fail.
        const FePitch pitch =
            openPitch({marker(0, 150, 150), marker(3, 250, 200), marker(5, 300, 300), marker(7, 300, 300)});
        pitch.setSelecting(true);
        pressAt(c.x, c.y);
        holdButton(false);
        EXPECT_EQ(pitch.selectedSlot(), c.selected);
        EXPECT_EQ(selections(), c.selected < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.selected});
        const std::vector<FeSound> sounds =
            c.selected < 0 ? std::vector<FeSound>{} : std::vector<FeSound>{FeSound::Select};
        EXPECT_EQ(frontEndRecord.sounds, sounds);
        // This point is outside the pitch, so the next case opens its pitch with no pointer over
        // it and pressAt brings the pointer in afresh.
        moveTo(600, 460);
    }
}

TEST_F(PitchText, APressWithSelectingOffSelectsNothing) {
    // Selecting is left as a new pitch has it, which is off; the tests that select by pointer have
    // to turn it on first.
    const FePitch pitch = openPitch({marker(3, 250, 200)});
    pressAt(250, 200);
    holdButton(false);
    EXPECT_EQ(pitch.selectedSlot(), -1);
    EXPECT_TRUE(selections().empty());
}

TEST_F(PitchText, ALockedSlotIsNotSelectedByThePointerButCanBeByTheScreen) {
    // The boxes overlap: slot 3 reaches from 245 to 255 and slot 4 from 247 to 257, so a press at
    // 250 lies in both.
    const FePitch pitch = openPitch({marker(3, 250, 200), marker(4, 252, 200)});
    pitch.setSelecting(true);
    pitch.lockSlot(3);
    pressAt(250, 200);  // on both: the locked one comes first and ends the press
    holdButton(false);
    EXPECT_EQ(pitch.selectedSlot(), -1);
    EXPECT_TRUE(selections().empty());
    // The lock holds back the pointer alone; a call from the screen selects the slot all the same.
    pitch.selectSlot(3);
    EXPECT_EQ(pitch.selectedSlot(), 3);
    pitch.send(FeMsg::SelectSlot, static_cast<int32_t*>(nullptr));
    EXPECT_EQ(pitch.selectedSlot(), -1) << "null selects nothing";
}

TEST_F(PitchText, APressOnTheSelectedMarkerTellsTheScreenAgain) {
    const FePitch pitch = openPitch({marker(3, 250, 200)});
    pitch.selectSlot(3);
    pressAt(250, 200);  // selecting is off: only the selected marker answers
    holdButton(false);
    // The messages were not cleared after selectSlot, so one entry means that the press reported
    // the slot and selectSlot itself did not.
    EXPECT_EQ(selections(), std::vector<int32_t>{3});
    EXPECT_TRUE(frontEndRecord.sounds.empty()) << "no selection sound for the same marker";
}

// A stored entry is the slot, then the offset across and down from the marker's base. Across and
// down are limited separately: a move to 120, 200 is -130 across, cut to -10, while down stays 0.
TEST_F(PitchText, ADraggedMarkerStaysInItsBoxAndItsOffsetIsStored) {
    const struct {
        const char* name;
        int toX;
        int toY;
        std::array<int32_t, 3> stored;
    } cases[] = {
        {"inside the box", 254, 197, {3, 4, -3}},
        {"far right and down: the box's corner", 400, 330, {3, 10, 10}},
        {"far left: the box's edge", 120, 200, {3, -10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FePitch pitch = openPitch({marker(0, 150, 150), marker(3, 250, 200)});
        // The mode is set before the press, because the press is what picks the marker up.
        pitch.setMode(FePitchMode::Position);
        pitch.setSelecting(true);
        pressAt(250, 200);
        moveTo(c.toX, c.toY);
        holdButton(false);
        // One entry for the whole drag: the offset is stored when the marker is dropped, not while
        // it moves.
        EXPECT_EQ(frontEndRecord.movedSlots, (std::vector<std::array<int32_t, 3>>{c.stored}));
        moveTo(600, 460);
    }
}

TEST_F(PitchText, LosingTheFocusDropsADraggedMarker) {
    const FePitch pitch = openPitch({marker(3, 250, 200)});
    pitch.setMode(FePitchMode::Position);
    pitch.setSelecting(true);
    pressAt(250, 200);
    moveTo(256, 203);
    pitch.send(FeMsg::FocusLost);
    // The button is still down here, so this entry comes from the lost focus: 256 - 250 = 6 across
    // and 203 - 200 = 3 down.
    EXPECT_EQ(frontEndRecord.movedSlots, (std::vector<std::array<int32_t, 3>>{{3, 6, 3}}));
    holdButton(false);
    EXPECT_EQ(frontEndRecord.movedSlots.size(), 1U) << "the drag had ended";
}

TEST_F(PitchText, OutsidePositionModeNothingIsDragged) {
    const FePitch pitch = openPitch({marker(3, 250, 200)});
    pitch.setSelecting(true);
    pressAt(250, 200);
    // A move of 8 would be well inside the drag box, so it is the mode, not the distance, that
    // keeps the marker in place.
    moveTo(258, 200);
    holdButton(false);
    EXPECT_EQ(pitch.selectedSlot(), 3);
    EXPECT_TRUE(frontEndRecord.movedSlots.empty());
}

TEST_F(PitchText, EachMarkerGetsItsPictureAndThePositionModeCursor) {
    const FePitch pitch = openPitch({marker(0, 150, 150), marker(3, 250, 200), marker(6, 330, 260)});
    // Moves the pointer off the pitch, so that it plays no part in the colours read below.
    moveTo(600, 460);
    frames();
    EXPECT_EQ(colourAt(150, 150), kCyan) << "the goalkeeper";
    EXPECT_EQ(colourAt(250, 200), kArtWhite) << "a player";
    // A 10 x 10 picture centred on 250, 200 covers 245 to 254 across and 195 to 204 down, so 244
    // is the first pixel outside it.
    EXPECT_EQ(colourAt(245, 195), kArtWhite) << "centred: its corner";
    EXPECT_EQ(colourAt(244, 200), kArtGreen) << "the pitch beside it";
    EXPECT_EQ(colourAt(140, 130), kArtBlue) << "style 0 shows its own picture at its own place";
    EXPECT_NE(colourAt(124, 124), kGrey) << "and not another style's";

    pitch.selectSlot(0);
    frames();
    EXPECT_EQ(colourAt(150, 150), kMagenta) << "the selected goalkeeper";
    // A cursor here would cover 140 to 159 each way and the marker covers 145 to 154, so 142 would
    // show the cursor if it were drawn.
    EXPECT_NE(colourAt(142, 142), kArtRed) << "no cursor outside position mode";
    pitch.setMode(FePitchMode::Position);
    pitch.selectSlot(3);
    // A change of mode or selection shows once frames have run, so this must come before the
    // pixels are read.
    frames();
    // Cursor and marker share a centre, so yellow here also means that the marker is drawn after
    // the cursor.
    EXPECT_EQ(colourAt(250, 200), kYellow) << "the selected player over the cursor";
    EXPECT_EQ(colourAt(242, 192), kArtRed) << "the cursor around it";
    // Selecting slot 3 gives the goalkeeper its plain picture back, as one marker at a time is
    // highlighted.
    EXPECT_EQ(colourAt(150, 150), kCyan);
}

}  // namespace

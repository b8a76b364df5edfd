// How the screens draw only what changed and repair what lies under and over it, how a closed overlay leaves the
// screen below whole again, and how a pointer that wanders during a press treats the pressed object.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/fe/core/drawing.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/render.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// One message that a listened-to object received. Tests compare whole lists of these, so both the
// messages and their order have to match.
struct Heard {
    std::string object;
    FeMsg kind{};
    FeRect area{};  // of a repair

    // The area counts only for DrawInto. Two Draw records of one object are equal whatever their
    // areas hold, which lets drawn() and the release and focus records leave it empty.
    bool operator==(const Heard& other) const {
        return object == other.object && kind == other.kind &&
               (kind != FeMsg::DrawInto || (area.x0 == other.area.x0 && area.y0 == other.area.y0 &&
                                            area.x1 == other.area.x1 && area.y1 == other.area.y1));
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Heard.
// A failed comparison then shows each message as name:number, with (100,100,200,200) added for a
// repair of box A.
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.object << ":" << static_cast<int>(heard.kind);
    if (heard.kind == FeMsg::DrawInto) {
        *out << "(" << heard.area.x0 << "," << heard.area.y0 << "," << heard.area.x1 << "," << heard.area.y1 << ")";
    }
}

// State shared by listeningHandler and the tests. The maps are keyed by object address, so a
// screen that is opened anew needs listenTo for its objects again. The tests empty the log
// themselves, just before the step they want to observe.
struct Listening {
    std::map<const FEObject*, std::string> names;
    std::map<const FEObject*, FeObjectHandler> ownHandlers;
    std::vector<Heard> heard;
    bool baseForCommonMessages = false;  // 45 to 75 go to the shared behaviour rather than the type's
};
Listening listening;

// Stands in for an object's handler: it logs seven kinds of message and then passes every message
// on, so the object still behaves as it would unobserved. Logging comes before the forwarding, so
// a message sent while this one is handled lands after it in the log.
FeArg listeningHandler(FEObject& object, const FeMessage& message) {
    const auto kind = message.kind;
    if (kind == FeMsg::Draw || kind == FeMsg::DrawInto || kind == FeMsg::Redraw || kind == FeMsg::PointerAt ||
        kind == FeMsg::Release || kind == FeMsg::FocusGained || kind == FeMsg::FocusLost) {
        Heard heard{listening.names[&object], kind, {}};
        if (kind == FeMsg::DrawInto) {
            // A repair without a readable rectangle keeps the zero area and so fails to match an
            // expected box, rather than being dropped from the log.
            if (const FeRect* area = message.data.record<FeRect>()) heard.area = *area;
        }
        listening.heard.push_back(heard);
    }
    const auto number = static_cast<int>(kind);
    // Both ends are included: 45 and 75 go to the shared behaviour, 44 and 76 to the object's own
    // handler. The message is already logged by now, so the route taken does not change what the
    // tests see.
    if (listening.baseForCommonMessages && number >= 45 && number <= 75) return FEOBJ_basehandler(object, message);
    return listening.ownHandlers[&object](object, message);
}

// Call this once for an object. A second call would save listeningHandler as the object's own
// handler, and forwarding would then call itself without end. A null object fails the assertion,
// which leaves this function but not the test that called it.
void listenTo(FEObject* object, const std::string& name) {
    ASSERT_NE(object, nullptr) << name;
    listening.names[object] = name;
    // The old handler must be saved before the next line replaces it.
    listening.ownHandlers[object] = object->handler;
    object->handler = listeningHandler;
}

Heard drawn(const std::string& object) {
    return {object, FeMsg::Draw, {}};
}
Heard repaired(const std::string& object, FeRect area) {
    return {object, FeMsg::DrawInto, area};
}

std::vector<Heard> heardOnly(FeMsg kind) {
    std::vector<Heard> found;
    for (const Heard& heard : listening.heard) {
        if (heard.kind == kind) found.push_back(heard);
    }
    return found;
}

// A and B overlap from 150 to 200 on both axes, while C and D lie clear of them. A change to A or
// B therefore reaches the other but not C or D.
constexpr FeRect kBoxA{100, 100, 200, 200};
constexpr FeRect kBoxB{150, 150, 250, 250};
constexpr FeRect kBoxC{400, 300, 450, 350};
constexpr FeRect kBoxD{450, 300, 490, 340};  // its left edge on C's right edge
// Lies wholly inside A and covers B from 150 to 180, so a redraw of the overlay's box has to
// repair both of them, but not C or D.
constexpr FeRect kOverlayBox{120, 120, 180, 180};

// The layout text of one filled rectangle. The default colour is the one that the closing-overlay
// test reads back as kArtRed.
std::string box(std::string_view id, FeRect bounds, std::string_view colour = "0xFFFF0000") {
    return layoutObject(FeType::FilledRectangle, id, bounds, "COLOUR=" + std::string(colour));
}

class ScreenDrawing : public FrontEndTest {
protected:
    // The boxes are laid out in drawing order, so B lies over A. The expected lists in the tests
    // rest on that order.
    FEScreen& openBoxes() {
        FEScreen& screen = open(box("BOXA", kBoxA) + box("BOXB", kBoxB) + box("BOXC", kBoxC) + box("BOXD", kBoxD));
        for (const char* name : {"BACK", "BOXA", "BOXB", "BOXC", "BOXD"}) listenTo(FEOBJ_find(screen, name), name);
        return screen;
    }
    // Leaves the overlay as the last screen and listens to OVLB alone, so nothing else on the
    // overlay shows up in the log.
    FEScreen& openOverlay() {
        addScreen("ovl", box("OVLB", kOverlayBox));
        FE_gotoscreen("ovl", FeGoto::Overlay);
        frames();
        FEScreen& overlay = FE_screenat(FE_screencount() - 1);
        listenTo(FEOBJ_find(overlay, "OVLB"), "OVLB");
        return overlay;
    }
    static FEObject& object(FEScreen& screen, const char* name) { return *FEOBJ_find(screen, name); }

    // One screen pass, as the frame would run it, after everything has been drawn once.
    static void drawPass(FeDrawPass pass) {
        // The pass draws between selecting and releasing the window. Running a single pass instead
        // of frames() also keeps the Drawn flags readable afterwards, since the Globals pass
        // clears them.
        selectbackwindow();
        FE_drawscreens(pass);
        releasecurrentwindow();
    }
};

enum class Tweak { None, NoRepairOnA, SkipDrawOnA, SkipDrawOnB, SkipDrawOnBackdrop };

// Repairs carry the whole rectangle of the changed object, not the overlap: a change to A repairs
// B in (100,100,200,200), though they share only 150 to 200. When both change, B gets no repair
// for A while its own draw is still to come, but A, already drawn, is repaired in B's rectangle.
TEST_F(ScreenDrawing, RedrawnObjectRepairsWhatLiesUnderAndOverIt) {
    const struct {
        const char* name;
        std::vector<const char*> changed;
        Tweak tweak;
        std::vector<Heard> expected;
    } kCases[] = {
        {"under first, then the object, then what lies over it",
         {"BOXA"},
         Tweak::None,
         {repaired("BACK", kBoxA), drawn("BOXA"), repaired("BOXB", kBoxA)}},
        {"the object below is repaired in the rectangle of the one over it",
         {"BOXB"},
         Tweak::None,
         {repaired("BACK", kBoxB), repaired("BOXA", kBoxB), drawn("BOXB")}},
        {"an object that repairs nothing is just drawn", {"BOXA"}, Tweak::NoRepairOnA, {drawn("BOXA")}},
        {"one that itself is redrawn is not repaired as well",
         {"BOXA", "BOXB"},
         Tweak::None,
         {repaired("BACK", kBoxA), drawn("BOXA"), repaired("BACK", kBoxB), repaired("BOXA", kBoxB), drawn("BOXB")}},
        {"skip-draw over it is not repaired", {"BOXA"}, Tweak::SkipDrawOnB, {repaired("BACK", kBoxA), drawn("BOXA")}},
        {"skip-draw under it is not repaired",
         {"BOXA"},
         Tweak::SkipDrawOnBackdrop,
         {drawn("BOXA"), repaired("BOXB", kBoxA)}},
        {"skip-draw object is not drawn at all", {"BOXA"}, Tweak::SkipDrawOnA, {}},
        // Rectangles that share an edge touch, as in the hit test of the object model.
        {"a neighbour that shares an edge is repaired",
         {"BOXC"},
         Tweak::None,
         {repaired("BACK", kBoxC), drawn("BOXC"), repaired("BOXD", kBoxC)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = openBoxes();
        switch (c.tweak) {
            case Tweak::None: break;
            case Tweak::NoRepairOnA: object(screen, "BOXA").flags.set(FeFlag::NoRepair); break;
            case Tweak::SkipDrawOnA: object(screen, "BOXA").flags.set(FeFlag::SkipDraw); break;
            case Tweak::SkipDrawOnB: object(screen, "BOXB").flags.set(FeFlag::SkipDraw); break;
            case Tweak::SkipDrawOnBackdrop: object(screen, "BACK").flags.set(FeFlag::SkipDraw); break;
        }
        // Uses up the draws that opening the screen asked for, so that the pass below reacts only
        // to the objects in c.changed.
        frames();
        listening.heard.clear();
        for (const char* name : c.changed) FEOBJ_setredraw(object(screen, name));
        drawPass(FeDrawPass::Screens);
        EXPECT_EQ(listening.heard, c.expected);
        // With skip-draw on A nothing is drawn, so there is no mark to look for. In the other
        // cases the first changed object stands for the rest.
        if (c.tweak != Tweak::SkipDrawOnA) {
            EXPECT_TRUE(object(screen, c.changed[0]).flags.has(FeFlag::Drawn)) << "marked as drawn this frame";
        }
        listening.heard.clear();
    }
}

// Repairs cross from one screen to another in both directions. A's redraw goes on up to OVLB, and
// OVLB's redraw first repairs BACK, A and B, from the bottom up.
TEST_F(ScreenDrawing, OverlayAndScreenBelowRepairEachOther) {
    const struct {
        const char* name;
        bool lowerChanges;
        std::vector<Heard> expected;
    } kCases[] = {
        {"a box below repairs the overlay over it",
         true,
         {repaired("BACK", kBoxA), drawn("BOXA"), repaired("BOXB", kBoxA), repaired("OVLB", kBoxA)}},
        {"the overlay's box repairs every screen below it first",
         false,
         {repaired("BACK", kOverlayBox), repaired("BOXA", kOverlayBox), repaired("BOXB", kOverlayBox), drawn("OVLB")}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = openBoxes();
        FEScreen& overlay = openOverlay();
        frames();
        listening.heard.clear();
        FEOBJ_setredraw(c.lowerChanges ? object(screen, "BOXA") : object(overlay, "OVLB"));
        drawPass(FeDrawPass::Screens);
        EXPECT_EQ(listening.heard, c.expected);
        // The overlay must be gone before the next case opens its own boxes and overlay.
        FE_closeoverlay();
        frames();
        listening.heard.clear();
    }
}

// Other global objects (the chat box) draw in the same pass: only the pointer's drawing and its repairs count here.
std::vector<Heard> aboutThePointer(const FeRect& pointerArea) {
    std::vector<Heard> found;
    for (const Heard& heard : listening.heard) {
        // The expected repair is built with the message's own object name, so this compares only
        // the kind and the area and accepts a repair of any object.
        if (heard.object == "pointer" || heard == repaired(heard.object, pointerArea)) found.push_back(heard);
    }
    return found;
}

TEST_F(ScreenDrawing, PointerIsDrawnOverTheScreensThatItCrosses) {
    FEScreen& screen = openBoxes();
    moveTo(120, 120);
    frames();
    FEObject& pointer = *FE_cursorobject();
    listenTo(&pointer, "pointer");
    // Copied before the pass, because the expected repairs must carry the rectangle that the
    // pointer had when it was drawn.
    const FeRect pointerArea = pointer.bounds();
    ASSERT_TRUE(FEUTIL_rectsoverlap(pointerArea, kBoxA)) << "the pointer should lie over box A";

    listening.heard.clear();
    FEOBJ_setredraw(pointer);
    // Sets both flags by hand, so that the loop below shows the Globals pass clearing them.
    object(screen, "BOXB").flags.set(FeFlag::Redraw, FeFlag::Drawn);
    drawPass(FeDrawPass::Globals);
    EXPECT_EQ(aboutThePointer(pointerArea),
              (std::vector<Heard>{repaired("BACK", pointerArea), repaired("BOXA", pointerArea), drawn("pointer")}));
    for (const FEObject* each : screen.objects) {
        EXPECT_FALSE(each->flags.has(FeFlag::Redraw)) << listening.names[each] << " still wants redrawing";
        EXPECT_FALSE(each->flags.has(FeFlag::Drawn)) << listening.names[each] << " still counts as drawn";
    }

    listening.heard.clear();
    // Redraw is set together with Hidden to show that hiding wins over a pending redraw.
    pointer.flags.set(FeFlag::Hidden, FeFlag::Redraw);
    drawPass(FeDrawPass::Globals);
    EXPECT_TRUE(aboutThePointer(pointerArea).empty()) << "a hidden pointer is neither drawn nor repairs anything";
}

TEST_F(ScreenDrawing, InvalidatingMarksEveryObjectOfEveryScreen) {
    FEScreen& screen = openBoxes();
    FEScreen& overlay = openOverlay();
    // Lets pending redraws be drawn first, so that the flags found below come from the Invalidate
    // pass.
    frames();
    drawPass(FeDrawPass::Invalidate);
    for (FEScreen* each : {&screen, &overlay}) {
        for (const FEObject* object : each->objects) {
            EXPECT_TRUE(object->flags.has(FeFlag::Redraw)) << listening.names[object];
        }
    }
}

TEST_F(ScreenDrawing, ScreenBelowIsWholeAgainWhenItsOverlayCloses) {
    open("");
    addScreen("ovl", box("OVLB", {100, 100, 200, 200}));
    FE_gotoscreen("ovl", FeGoto::Overlay);
    frames(2);
    ASSERT_EQ(colourAt(150, 150), kArtRed);
    FE_closeoverlay();
    frames(2);
    EXPECT_EQ(colourAt(150, 150), kArtBlue) << "the overlay's box is still on the screen";
    // A point just inside the far corner, which would stay red if the repair stopped short of the
    // box's edge.
    EXPECT_EQ(colourAt(199, 199), kArtBlue);
}

// ---- A pointer that moves while a press is held ----

constexpr FeRect kButton{100, 100, 200, 140};
// The four controls lie apart, so each point of a path hits one control or none: (150,220) is on
// this button, while (50,400) and (450,300) are on empty space.
constexpr FeRect kOtherButton{100, 200, 200, 240};
constexpr FeRect kScrollBar{300, 100, 320, 300};
constexpr FeRect kSlider{400, 100, 500, 120};

class PressHeld : public FrontEndTest {
protected:
    FEScreen& openControls() {
        FEScreen& screen =
            open(layoutObject(FeType::Button, "BTN1", kButton) + layoutObject(FeType::Button, "BTN2", kOtherButton) +
                 layoutObject(FeType::ScrollBar, "SBAR", kScrollBar) + layoutObject(FeType::Slider, "SLDR", kSlider));
        // Sends messages 45 to 75 to the shared behaviour, so the test sees the common press rules
        // and not what a button or slider adds to them.
        listening.baseForCommonMessages = true;
        for (const char* name : {"BTN1", "BTN2", "SBAR", "SLDR"}) {
            FEObject* object = FEOBJ_find(screen, name);
            listenTo(object, name);
            // Puts each control in a state where it can take the focus and a press, whatever flags
            // it was opened with.
            object->flags.set(FeFlag::Hilitable);
            object->flags.clear(FeFlag::Disabled, FeFlag::Hidden, FeFlag::Locked);
        }
        return screen;
    }
};

TEST_F(PressHeld, PointerLeavingThePressedObjectTakesItsPressedLookUnlessItDrags) {
    // A scroll bar or slider keeps its press while the pointer drags it about; anything else looks pressed only
    // while the pointer is over it, and the focus stays where the press began.
    const struct {
        const char* name;
        const char* pressed;
        FeRect place;
        std::vector<FePoint> path;
        bool stillPressed;
        bool asksRedraw;
    } kCases[] = {
        {"button left for empty space", "BTN1", kButton, {{50, 400}}, false, true},
        {"button left for another button", "BTN1", kButton, {{150, 220}}, false, true},
        {"button left and come back to", "BTN1", kButton, {{50, 400}, {150, 120}}, true, true},
        {"scroll bar left while dragging", "SBAR", kScrollBar, {{50, 400}}, true, false},
        {"slider left while dragging", "SLDR", kSlider, {{450, 300}}, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = openControls();
        FEObject& pressed = *FEOBJ_find(screen, c.pressed);
        // Aims at the middle of the control, for example (150,120) for BTN1 and (310,200) for the
        // scroll bar. The focus has to be there before the button goes down.
        moveTo(static_cast<int>((c.place.x0 + c.place.x1) / 2), static_cast<int>((c.place.y0 + c.place.y1) / 2));
        ASSERT_EQ(FE_focusedobject(), &pressed);
        holdButton(true);
        ASSERT_TRUE(pressed.flags.has(FeFlag::Pressed));
        // Drops the messages of the approach, whose FocusGained would otherwise count as a focus
        // change during the press.
        listening.heard.clear();

        for (const FePoint point : c.path) moveTo(static_cast<int>(point.x), static_cast<int>(point.y));

        EXPECT_EQ(pressed.flags.has(FeFlag::Pressed), c.stillPressed);
        // The Focused flag goes and returns together with Pressed, although FE_focusedobject keeps
        // naming the same object throughout.
        EXPECT_EQ(pressed.flags.has(FeFlag::Focused), c.stillPressed);
        EXPECT_EQ(FE_focusedobject(), &pressed) << "the focus moved during the press";
        EXPECT_TRUE(heardOnly(FeMsg::FocusGained).empty()) << "another object took the focus during the press";
        // One redraw for each change of look: leaving BTN1 and coming back makes two, leaving it
        // once makes one, and a dragged control asks for none.
        EXPECT_EQ(heardOnly(FeMsg::Redraw).size(), c.asksRedraw ? c.path.size() : 0u);
        const std::vector<Heard> moves = heardOnly(FeMsg::PointerAt);
        EXPECT_EQ(moves.size(), c.path.size()) << "each move is passed on to the pressed object";
        for (const Heard& move : moves) EXPECT_EQ(move.object, c.pressed);

        // Letting go away from it releases only what drags; anything else just loses the focus.
        listening.heard.clear();
        holdButton(false);
        const Heard release{c.pressed, FeMsg::Release, {}};
        const Heard focusLost{c.pressed, FeMsg::FocusLost, {}};
        // Exactly one of the two messages arrives. The button that the pointer came back to counts
        // as still pressed, so it is released just like a dragged control.
        EXPECT_EQ(std::ranges::count(listening.heard, release), c.stillPressed ? 1 : 0) << "release";
        EXPECT_EQ(std::ranges::count(listening.heard, focusLost), c.stillPressed ? 0 : 1) << "focus lost";
        listening.heard.clear();
    }
}

}  // namespace

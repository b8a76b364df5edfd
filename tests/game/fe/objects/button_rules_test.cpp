// A button: its defaults, the sound its id gives it, the look it shows, its hit test, its frames and its label.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/fe/objects/button.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Drives button objects through the front end fixture: most tests write a small shape file, open a
// layout whose KEY=value items are joined by "|", fetch the record with buttonOf, and check its
// fields or the pixels drawn. Messages go in through FEOBJ_send on the object or through the
// FeButton wrapper, while much of the state is read, and sometimes set, straight on the
// ButtonObject. Art has to be written before the layout naming it is opened, and a changed look
// has to be drawn by a frame before its pixels are read. Tables of cases stand beside the test
// that loops over them, and SCOPED_TRACE names the row that fails.
constexpr uint32_t kArtYellow = 0xFFFF00;

// One colour a look: normal red, hilited green, depressed white, disabled yellow.
void writeLooks() {
    // Each look fills its whole picture with one colour, so a single pixel read from the screen
    // tells which look was drawn.
    RunningFrontEnd::writeArt("global/looks.fsh", plainShapeFile({{"NORM", 40, 20, kArtRed},
                                                                  {"HILI", 40, 20, kArtGreen},
                                                                  {"DEPR", 40, 20, kArtWhite},
                                                                  {"DISA", 40, 20, kArtYellow}}));
}
// There is no "|" at the end: a test wanting several frames in one section adds it before
// repeating the string, and the FNAME at the head of each repeat begins another frame.
const std::string kLooks = "FNAME=looks.fsh|NSHAPEID=NORM|HSHAPEID=HILI|PSHAPEID=DEPR|DSHAPEID=DISA";

// Gives the typed record, whose fields tests read and set directly. Callers check the result for
// null before using it.
ButtonObject* buttonOf(FEScreen& screen, FeName name) {
    return objectAs<ButtonObject>(FEOBJ_find(screen, name));
}

struct ButtonRules : FrontEndTest {};

TEST_F(ButtonRules, IsMadeWithTheDefaultsOfAButton) {
    const FeTypeEntry* entry = FEOBJ_findtype(FeType::Button);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    // Made straight from the type's table entry, with no screen or layout, so the fields checked
    // below are those a button has before any keyword is read.
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    auto* button = objectAs<ButtonObject>(made);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(button->flags.has(FeFlag::Sounds));
    EXPECT_EQ(button->drawMode, 9u);
    EXPECT_EQ(button->effectSound, FeSound::Select);  // SFX byte 2
    EXPECT_EQ(button->toggleState, 0);
    EXPECT_EQ(button->clip.x0, 0);
    EXPECT_EQ(button->clip.y0, 0);
    EXPECT_EQ(button->clip.x1, 639);
    EXPECT_EQ(button->clip.y1, 479);
    // Indexed by look in the order normal, hilited, depressed, disabled, so by default each look
    // uses the colour id equal to its own index.
    EXPECT_EQ(button->label.colours, (std::array<int32_t, kFeLookCount>{0, 1, 2, 3}));
    EXPECT_EQ(button->label.caption.string, LangString::Empty);
    EXPECT_TRUE(button->label.caption.ownText.empty());
    EXPECT_EQ(button->label.align, FeAlign::Left);
    EXPECT_EQ(button->label.font, 0);
    EXPECT_EQ(button->label.offset.x, 0);
    EXPECT_EQ(button->label.offset.y, 0);
    EXPECT_TRUE(button->frames.empty());
    EXPECT_EQ(button->currentFrame, 0u);
    // A new button has no frames, so the default picture ids are checked on a frame made here.
    // They stay in force for any look whose id the layout does not name.
    const ButtonFrame frame;
    EXPECT_EQ(frame.looks[NormalLook].id, "BTNN"_id);
    EXPECT_EQ(frame.looks[HilitedLook].id, "BTNH"_id);
    EXPECT_EQ(frame.looks[DepressedLook].id, "BTNP"_id);
    EXPECT_EQ(frame.looks[DisabledLook].id, "BTND"_id);
    // An explicit destructor call ends the object's lifetime but, unlike delete, does not release
    // its storage. Both made and button point to this object, so neither may be used after this
    // line.
    made->~FEObject();
}

// Ids from "IC01" to "IC99" click as icons; six of them are silent; the rest keep what they had.
constexpr struct {
    const char* name;
    const char* id;
    // In these rows Accept stands for a click and Back for a silent icon. Select is the default
    // from construction, so it shows that the id changed nothing: "IC00" lies below the range, and
    // "IC9A" does not end in two digits.
    FeSound sound;
} kIconSoundCases[] = {
    {"just below the icons", "IC00", FeSound::Select}, {"first icon is silent", "IC01", FeSound::Back},
    {"second icon is silent", "IC02", FeSound::Back},  {"third icon clicks", "IC03", FeSound::Accept},
    {"fourth icon is silent", "IC04", FeSound::Back},  {"fifth icon clicks", "IC05", FeSound::Accept},
    {"icon 13 clicks", "IC13", FeSound::Accept},       {"icon 14 is silent", "IC14", FeSound::Back},
    {"icon 15 clicks", "IC15", FeSound::Accept},       {"icon 16 clicks", "IC16", FeSound::Accept},
    {"icon 17 is silent", "IC17", FeSound::Back},      {"icon 18 is silent", "IC18", FeSound::Back},
    {"icon 19 clicks", "IC19", FeSound::Accept},       {"last icon clicks", "IC99", FeSound::Accept},
    {"just above the icons", "IC9A", FeSound::Select}, {"letters above the icons", "ICA0", FeSound::Select},
    {"an ordinary button", "BTN1", FeSound::Select},
};

TEST_F(ButtonRules, TakesItsSoundFromAnIconId) {
    writeLooks();
    std::string layout;
    float y = 0;
    // All the cases share one screen, stacked 20 apart so that no two buttons overlap: 17 rows put
    // the last one at 320 to 340. The ids must stay unique, since each button is found again by
    // its id.
    for (const auto& c : kIconSoundCases) {
        layout += layoutObject(FeType::Button, c.id, FeRect{0, y, 40, y + 20}, kLooks);
        y += 20;
    }
    FEScreen& screen = open(layout);
    for (const auto& c : kIconSoundCases) {
        SCOPED_TRACE(c.name);
        const ButtonObject* button = buttonOf(screen, c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->effectSound, c.sound);
    }
}

// First match wins: toggled on, disabled, pressed, focused, normal.
constexpr struct {
    const char* name;
    // Several may be true at once, and such rows fix the order of precedence: pressed with focused
    // must show white, not green.
    bool toggled, disabled, pressed, focused;
    uint32_t colour;
} kLookCases[] = {
    {"plain button is normal", false, false, false, false, kArtRed},
    {"focused button is hilited", false, false, false, true, kArtGreen},
    {"pressed button is depressed", false, false, true, false, kArtWhite},
    {"pressed beats focused", false, false, true, true, kArtWhite},
    {"disabled button shows disabled", false, true, false, false, kArtYellow},
    {"disabled beats pressed and focused", false, true, true, true, kArtYellow},
    {"toggled on looks depressed", true, false, false, false, kArtWhite},
    {"toggled on looks depressed even disabled", true, true, false, false, kArtWhite},
    {"toggled on beats focus", true, false, false, true, kArtWhite},
};

TEST_F(ButtonRules, ShowsTheLookOfItsState) {
    writeLooks();
    FEScreen& screen = open(layoutObject(FeType::Button, "BTN1", {100, 100, 140, 120}, kLooks));
    ButtonObject* button = buttonOf(screen, "BTN1");
    ASSERT_NE(button, nullptr);
    for (const auto& c : kLookCases) {
        SCOPED_TRACE(c.name);
        // One button serves every row, so the flags left by the row before are removed first.
        // Hilitable, which a new button has, is taken away for all rows alike.
        button->flags.clear(FeFlag::Hilitable, FeFlag::Focused, FeFlag::Pressed, FeFlag::Disabled);
        if (c.focused) {
            button->flags.set(FeFlag::Focused);
        }
        if (c.pressed) {
            button->flags.set(FeFlag::Pressed);
        }
        if (c.disabled) {
            button->flags.set(FeFlag::Disabled);
        }
        button->toggleState = c.toggled ? 1 : 0;
        // The flags and the toggle were written straight into the record, with no message sent, so
        // the redraw is asked for here, before the frame that has to show it.
        FEOBJ_setredraw(*button);
        frames();
        // The middle of the button, which spans 100 to 140 across and 100 to 120 down.
        EXPECT_EQ(colourAt(120, 110), c.colour);
    }
}

// A 2 x 1 picture: its left pixel has colour, its right one is black (zero in its low 24 bits) though opaque.
void writeHalfShape() {
    TestShape half(ShapeType::Indexed8, 2, 1, {0, 1});
    // Both table entries have full alpha, so a hit test going by alpha would count both pixels.
    // Only the low 24 bits tell them apart: 0xFF0000 against 0.
    half.withTable(ShapeType::ClutArgb, {0xFFFF0000, 0xFF000000});
    RunningFrontEnd::writeArt(
        "global/half.fsh",
        shapeFileOf(
            {{"HALF", half},
             {"FULL", TestShape(ShapeType::Indexed8, 2, 1, {0}).withTable(ShapeType::ClutArgb, {0xFFFF0000})}}));
}

constexpr struct {
    const char* name;
    // Screen positions; the picture's two pixels lie at x 100 and 101. 100.4 rounds to 100, the
    // red pixel, and 100.6 to 101, the black one. Cutting off the fraction would give 100 for
    // both, so the second of these rows proves the rounding.
    float x, y;
    bool toggled;
    int32_t hit;
} kHitCases[] = {
    {"on the coloured pixel", 100.0f, 100.0f, false, 1},
    {"a little right still rounds to it", 100.4f, 100.0f, false, 1},
    {"nearer the black pixel", 100.6f, 100.0f, false, 0},
    {"on the black pixel", 101.0f, 100.0f, false, 0},
    {"toggled on, the depressed picture is tested", 101.0f, 100.0f, true, 1},
};

TEST_F(ButtonRules, IsHitOnlyWhereItsPictureHasColour) {
    writeHalfShape();
    // The button is exactly as large as the 2 x 1 picture. Only the depressed look uses FULL, so
    // the answer at x 101 depends on which look is tested.
    FEScreen& screen = open(layoutObject(FeType::Button, "BTN1", {100, 100, 102, 101},
                                         "FNAME=half.fsh|NSHAPEID=HALF|HSHAPEID=HALF|PSHAPEID=FULL|DSHAPEID=HALF"));
    ButtonObject* button = buttonOf(screen, "BTN1");
    ASSERT_NE(button, nullptr);
    for (const auto& c : kHitCases) {
        SCOPED_TRACE(c.name);
        // No frame runs between this and the hit test, so the test has to choose its picture from
        // the state as it is now, not from what was last drawn.
        button->toggleState = c.toggled ? 1 : 0;
        const FePoint point{c.x, c.y};
        EXPECT_EQ(FEOBJ_send(button, FeMsg::HitTest, &point).number(), c.hit);
    }
}

// A button without a picture: one that names no shape file, or whose file is not there, shows only its label and is
// never hit, since only a picture's coloured pixels are.
TEST_F(ButtonRules, WithoutAPictureShowsOnlyItsLabelAndIsNeverHit) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"no shape file named", ""},
        {"a shape file that is not there", "FNAME=missing.fsh|NSHAPEID=RED"},
    };
    // Compares the button's whole 100 x 20 area with the given colour and stops at the first pixel
    // that differs.
    const auto anythingOver = [](uint32_t backdrop) {
        const auto shot = picture();
        for (int x = 100; x < 200; ++x) {
            for (int y = 100; y < 120; ++y) {
                if (shot.at(x, y) != backdrop) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = open(layoutObject(FeType::Button, "TXT1", {100, 100, 200, 120}, c.keys));
        // Taken 20 rows below the button's lower edge at 120, where the button does not reach, so
        // it gives the plain background to compare with.
        const uint32_t backdrop = colourAt(150, 140);
        FEObject* button = FEOBJ_find(screen, "TXT1"_id);
        ASSERT_NE(button, nullptr);
        // This has to come before the text is set: it shows that the pixels found afterwards
        // belong to the label.
        EXPECT_FALSE(anythingOver(backdrop)) << "without a label nothing is shown";

        FEOBJ_send(button, FeMsg::SetText, "WWWW");
        frames(2);
        EXPECT_TRUE(anythingOver(backdrop)) << "the label is shown";
        // Tried while the label is showing, at the corner and in the middle, so drawn text does
        // not make the button hittable either.
        const FePoint corner{100, 100};
        EXPECT_EQ(FEOBJ_send(button, FeMsg::HitTest, &corner).number(), 0);
        const FePoint middle{150, 110};
        EXPECT_EQ(FEOBJ_send(button, FeMsg::HitTest, &middle).number(), 0);
    }
}

TEST_F(ButtonRules, StepsThroughItsEnabledFramesAndWraps) {
    writeLooks();
    const std::string frame = kLooks + "|";
    FEScreen& screen = open(layoutObject(FeType::Button, "BTN1", {100, 100, 140, 120}, frame + frame + frame + frame));
    // The wrapper sends the messages and reports the current frame, while the record beside it
    // shows the number of frames and their enabled marks.
    const FeButton button(screen, "BTN1");
    ButtonObject* record = buttonOf(screen, "BTN1");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->frames.size(), 4u) << "one frame for each FNAME";
    for (const ButtonFrame& each : record->frames) {
        EXPECT_TRUE(each.enabled) << "taking the resources enables every frame";
    }
    EXPECT_EQ(button.frame(), 0);
    button.send(FeMsg::NextFrame);
    EXPECT_EQ(button.frame(), 1);
    // Two steps back from frame 1: the first reaches 0, the second wraps to 3.
    button.send(FeMsg::PreviousFrame);
    button.send(FeMsg::PreviousFrame);
    EXPECT_EQ(button.frame(), 3) << "back from the first wraps to the last";
    button.send(FeMsg::NextFrame);
    EXPECT_EQ(button.frame(), 0) << "on from the last wraps to the first";

    // With 1 and 2 off, only 0 and 3 can be stepped to. Going on from 0 passes both and lands on
    // 3, and going back from 3 passes them again and lands on 0.
    button.enableFrame(1, false);
    button.enableFrame(2, false);
    EXPECT_FALSE(record->frames[1].enabled);
    button.send(FeMsg::NextFrame);
    EXPECT_EQ(button.frame(), 3) << "disabled frames are skipped going on";
    button.send(FeMsg::PreviousFrame);
    EXPECT_EQ(button.frame(), 0) << "and going back";
    button.send(FeMsg::PreviousFrame);
    EXPECT_EQ(button.frame(), 3);
    button.enableFrame(2, true);
    button.send(FeMsg::PreviousFrame);
    EXPECT_EQ(button.frame(), 2) << "a frame enabled again is stepped to";
    // Frame 1 is still disabled here, so only a direct set can reach it.
    button.setFrame(1);
    EXPECT_EQ(button.frame(), 1) << "setting a frame does not ask whether it is enabled";
}

TEST_F(ButtonRules, AFrozenButtonKeepsItsFrameAndToggle) {
    writeLooks();
    const std::string frame = kLooks + "|";
    FEScreen& screen = open(layoutObject(FeType::Button, "BTN1", {100, 100, 140, 120}, frame + frame + frame));
    const FeButton button(screen, "BTN1");
    ButtonObject* record = buttonOf(screen, "BTN1");
    ASSERT_NE(record, nullptr);
    // Toggled on before freezing, so that the 0 seen afterwards is the work of the freeze and not
    // the starting value.
    button.toggle();
    EXPECT_EQ(record->toggleState, 1) << "unfrozen, it toggles";
    button.freeze();
    EXPECT_TRUE(record->frozen);
    EXPECT_EQ(record->toggleState, 0) << "freezing turns the toggle off";
    button.toggle();
    EXPECT_EQ(record->toggleState, 0);
    button.send(FeMsg::NextFrame);
    EXPECT_EQ(button.frame(), 0);
    button.send(FeMsg::PreviousFrame);
    EXPECT_EQ(button.frame(), 0);
    // The last of the three frames is chosen on purpose: once unfrozen, a step on from 2 wraps to
    // 0, which shows that stepping works again.
    button.setFrame(2);
    EXPECT_EQ(button.frame(), 2) << "setting the frame still works";
    button.freeze(false);
    EXPECT_FALSE(record->frozen);
    button.send(FeMsg::NextFrame);
    EXPECT_EQ(button.frame(), 0);
    button.toggle();
    EXPECT_EQ(record->toggleState, 1);
}

TEST_F(ButtonRules, ATextAndAStringNumberReplaceEachOther) {
    FEScreen& screen = open(layoutObject(FeType::Button, "BTN1", {100, 100, 200, 120}, "TEXTID=1"));
    ButtonObject* record = buttonOf(screen, "BTN1");
    ASSERT_NE(record, nullptr);
    // Only the layout's number is looked up in the index; the numbers sent by message below are
    // stored as they are.
    EXPECT_EQ(record->label.caption.string, KDLG_textindex(1)) << "TEXTID goes through the text index";
    // Each text message is paired with each string message, four rounds in all, so either kind
    // must clear what the other left. The same record is used throughout.
    for (const FeMsg setText : {FeMsg::SetText, FeMsg::SetLabelText}) {
        for (const FeMsg setString : {FeMsg::SetString, FeMsg::SetLabelString}) {
            FEOBJ_send(record, setString, {}, 5);
            EXPECT_EQ(record->label.caption.string, static_cast<LangString>(5));
            FEOBJ_send(record, setText, "OWN");
            EXPECT_EQ(record->label.caption.ownText, "OWN");
            EXPECT_EQ(record->label.caption.string, LangString::Empty) << "a text clears the string number";
            FEOBJ_send(record, setString, {}, 7);
            EXPECT_EQ(record->label.caption.string, static_cast<LangString>(7));
            EXPECT_TRUE(record->label.caption.ownText.empty()) << "a string number frees the own text";
            // The string number has just emptied the text, so one is set again to give the null
            // below something to clear.
            FEOBJ_send(record, setText, "OWN");
            // The cast gives the null the type of a C string, so it is passed as a text rather
            // than as a bare nullptr.
            FEOBJ_send(record, setText, static_cast<const char*>(nullptr));
            EXPECT_TRUE(record->label.caption.ownText.empty()) << "a null text leaves no text";
        }
    }
}

// Each keyword of a button's section and what it sets.
TEST_F(ButtonRules, ReadsItsLayoutKeywords) {
    writeLooks();
    FEScreen& screen = open(
        layoutObject(FeType::Button, "LNG1", {0, 0, 40, 20},
                     "FNAME=looks.fsh|NORMALSHAPEID=HILI|HILITEDSHAPEID=NORM|DEPRESSEDSHAPEID=DISA|"
                     "DISABLEDSHAPEID=DEPR|FONTID=3|NORMALTEXTCOLOURID=4|HILITEDTEXTCOLOURID=5|"
                     "DEPRESSEDTEXTCOLOURID=6|DISABLEDTEXTCOLOURID=7|ALIGN=2|TEXTOFFSET=3,4|FLIPXY=1|TEXTUREPOS=9") +
        layoutObject(FeType::Button, "SHT1", {0, 40, 40, 60},
                     "FNAME=looks.fsh|SNAME=DISA|HSHAPEID=DEPR|PSHAPEID=HILI|DSHAPEID=NORM|NTEXTCOLOURID=8|"
                     "HTEXTCOLOURID=9|PTEXTCOLOURID=10|DTEXTCOLOURID=11|ALIGN=1") +
        layoutObject(FeType::Button, "SHT2", {0, 80, 40, 100}, "FNAME=looks.fsh|NSHAPEID=NORM"));
    const ButtonObject* longer = buttonOf(screen, "LNG1");
    const ButtonObject* shorter = buttonOf(screen, "SHT1");
    const ButtonObject* third = buttonOf(screen, "SHT2");
    ASSERT_NE(longer, nullptr);
    ASSERT_NE(shorter, nullptr);
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(longer->frames.size(), 1u);
    ASSERT_EQ(shorter->frames.size(), 1u);
    EXPECT_EQ(longer->frames[0].source.name, "looks.fsh");
    // The layout gives every look a picture id that belongs to another look, so a keyword that
    // filled the wrong slot, or did nothing, would show here.
    EXPECT_EQ(longer->frames[0].looks[NormalLook].id, "HILI"_id);
    EXPECT_EQ(longer->frames[0].looks[HilitedLook].id, "NORM"_id);
    EXPECT_EQ(longer->frames[0].looks[DepressedLook].id, "DISA"_id);
    EXPECT_EQ(longer->frames[0].looks[DisabledLook].id, "DEPR"_id);
    EXPECT_EQ(longer->label.font, 3);
    EXPECT_EQ(longer->label.colours, (std::array<int32_t, kFeLookCount>{4, 5, 6, 7}));
    // ALIGN counts 0 left, 1 centre and 2 right.
    EXPECT_EQ(longer->label.align, FeAlign::Right);
    EXPECT_EQ(longer->label.offset.x, 3);
    EXPECT_EQ(longer->label.offset.y, 4);
    // SNAME is another spelling for the normal look's picture, beside NSHAPEID and NORMALSHAPEID.
    EXPECT_EQ(shorter->frames[0].looks[NormalLook].id, "DISA"_id);
    EXPECT_EQ(shorter->frames[0].looks[HilitedLook].id, "DEPR"_id);
    EXPECT_EQ(shorter->frames[0].looks[DepressedLook].id, "HILI"_id);
    EXPECT_EQ(shorter->frames[0].looks[DisabledLook].id, "NORM"_id);
    EXPECT_EQ(shorter->label.colours, (std::array<int32_t, kFeLookCount>{8, 9, 10, 11}));
    EXPECT_EQ(shorter->label.align, FeAlign::Centre);
    ASSERT_EQ(third->frames.size(), 1u);
    EXPECT_EQ(third->frames[0].looks[HilitedLook].id, "BTNH"_id) << "an id not named keeps its default";

    FEObject* button = FEOBJ_find(screen, "SHT2");
    // The reply to ParseKey tells whether the button took the keyword: 1 if it did, 0 if it did
    // not.
    const LayItem unknown{.key = "NOSUCHKEY", .value = "1"};
    EXPECT_EQ(FEOBJ_send(button, FeMsg::ParseKey, &unknown).number(), 0) << "an unknown keyword is left to the frame";
    const LayItem ignored{.key = "TEXTUREPOS", .value = "1"};
    EXPECT_EQ(FEOBJ_send(button, FeMsg::ParseKey, &ignored).number(), 1) << "TEXTUREPOS is taken and ignored";
    // The label's and the pictures' keywords are the button's own: taken, never left to the frame.
    for (const char* key : {"TEXTID", "FONTID", "ALIGN", "TEXTOFFSET", "NTEXTCOLOURID", "NSHAPEID", "FNAME"}) {
        SCOPED_TRACE(key);
        // Only the reply is checked, so one value does for every key. These messages act on the
        // SHT2 button itself, which is why they come after the check of its default id.
        const LayItem label{.key = key, .value = "1"};
        EXPECT_EQ(FEOBJ_send(button, FeMsg::ParseKey, &label).number(), 1);
    }
}

// The label starts at the offset and is pushed right by half or all of the room left beside it.
constexpr struct {
    const char* name;
    int align;
    // The offset is added after the room is shared out and does not reduce it: the room is 100 -
    // 16 = 84, giving 2 + 42 = 44 when centred and 2 + 84 = 86 at the right. The right-aligned
    // text therefore ends at column 102, two past the button's edge.
    int firstColumn;  // of the text's 16 pixels, from the button's left edge
} kAlignCases[] = {
    {"left from the offset", 0, 2},
    {"centred", 1, 2 + (100 - 16) / 2},
    {"right", 2, 2 + 100 - 16},
};

TEST_F(ButtonRules, PlacesItsLabelByItsAlignment) {
    std::string layout;
    for (const auto& c : kAlignCases) {
        // The alignment number also serves as the row and as the end of the name: BTN0, BTN1 and
        // BTN2 start at 100, 140 and 180.
        const float top = 100 + 40.f * static_cast<float>(c.align);
        layout += layoutObject(FeType::Button, "BTN" + std::to_string(c.align), {100, top, 200, top + 20},
                               "TEXTOFFSET=2,0|ALIGN=" + std::to_string(c.align));
    }
    FEScreen& screen = open(layout);
    for (const auto& c : kAlignCases) {
        FeButton(screen, "BTN" + std::to_string(c.align)).setText("WW");
    }
    frames(2);
    const auto shot = picture();
    for (const auto& c : kAlignCases) {
        SCOPED_TRACE(c.name);
        const int top = 100 + 40 * c.align;
        int first = -1;
        int last = -1;
        // Columns are scanned from left to right, so the first drawn pixel fixes the left edge and
        // the latest one the right edge. The scan goes 20 past the button because a label may
        // reach beyond it.
        for (int x = 100; x < 220; ++x) {
            for (int y = top; y < top + 20; ++y) {
                if (shot.at(x, y) != kArtBlue) {
                    if (first < 0) {
                        first = x;
                    }
                    last = x;
                }
            }
        }
        ASSERT_GE(first, 0) << "no label drawn";
        EXPECT_GE(first - 100, c.firstColumn);
        // Up to two blank columns are allowed before the ink of the first letter. The
        // right-aligned label may thus start at 86 to 88, and its last column must stay below 102.
        EXPECT_LE(first - 100, c.firstColumn + 2);
        EXPECT_LT(last - 100, c.firstColumn + 16);
    }
}

}  // namespace

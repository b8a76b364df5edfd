/*
 * Drives whole screens through pointer, button and controller input, and checks what comes out as
 * pixels, heard messages and played sounds. The tests build screens from layout text, feed input,
 * let frames run, and then sample the picture or read frontEndRecord. That record is shared by the
 * steps of a test, so it is cleared wherever only the next step should count. A react function in
 * the record lets a test change or close screens while a message is still being handled.
 */
#include "game/data/language_strings.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/shape_cache.h"
#include "game/fe/core/sound.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Screens = FrontEndTest;

// The button is 40 by 20 pixels, with its top at y 100. Red shows it at rest, green with the focus
// and white while pressed, so one sampled pixel tells its state. Keys passed in replace the
// default click entry rather than add to it, so such a button does not report a click unless the
// keys say so.
std::string button(std::string_view id, float x, const std::string& keys = kClickActivates) {
    return layoutObject(FeType::Button, id, {x, 100, x + 40, 120},
                        "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|PSHAPEID=WHT|" + keys);
}

TEST_F(Screens, ShareFilesAndKeepThePointerWithoutGrowing) {
    const std::string objects = button("ONE", 100) + button("TWO", 200);
    open(objects);
    moveTo(300, 300);
    // The measure is taken after the first opening, so art loaded once is already counted and only
    // growth from the ten reopenings would show.
    const int32_t freeBytes = classavailmem(FERES_memtype());
    const size_t cached = FER_cachedshapecount();
    for (int switches = 0; switches < 10; ++switches) open(objects);
    EXPECT_EQ(colourAt(110, 110), kArtRed);
    EXPECT_EQ(colourAt(210, 110), kArtRed);
    // This pixel is four to the right of and below the pointer at (300, 300), so it shows the
    // pointer's own picture after all the switches.
    EXPECT_EQ(colourAt(304, 304), kArtWhite);
    EXPECT_EQ(classavailmem(FERES_memtype()), freeBytes);
    EXPECT_EQ(FER_cachedshapecount(), cached);
}

TEST_F(Screens, SeekAFileInTheArchiveThenTheirFolderThenGlobal) {
    // The layout writes Art.fsh, while the file is written as art.fsh and the archive member is
    // just art. All three must meet for the colours below to change from red to green to white.
    const std::string picture = layoutObject(FeType::Picture, "PICT", {100, 100, 140, 120}, "FNAME=Art.fsh|SNAME=RED");
    open(picture);
    EXPECT_EQ(colourAt(110, 110), kArtRed);
    // The earlier copies stay in place as new ones are added, so each change of colour shows that
    // the newer place is sought first.
    writeArt("test/art.fsh", plainShapeFile({{"RED ", 40, 20, kArtGreen}}));
    open(picture);
    EXPECT_EQ(colourAt(110, 110), kArtGreen);
    writeArt("test/test.big",
             writebigfile(std::vector<BigMember>{{"art", plainShapeFile({{"RED ", 40, 20, kArtWhite}})}}));
    writeArt("global/other.fsh", plainShapeFile({{"RED ", 40, 20, kArtGreen}}));
    open(picture + layoutObject(FeType::Picture, "OTHR", {200, 100, 240, 120}, "FNAME=other.fsh|SNAME=RED"));
    EXPECT_EQ(colourAt(110, 110), kArtWhite);
    EXPECT_EQ(colourAt(210, 110), kArtGreen) << "a file that the archive does not hold";
}

// The art folder may change under a running front end, as it does for the pause menus.
TEST_F(Screens, LoadArtFromTheFolderLastSet) {
    writeArt("elsewhere/note.txt", asBytes("moved"));
    // The path is given with backslashes and a closing one, and still leads to the file written as
    // elsewhere/note.txt.
    FERES_setartpath("art\\elsewhere\\");
    EXPECT_EQ(FERES_loadtext(FeFolder::Art, "note.txt"), "moved");
    // Setting the path back also shows that nothing is kept from the other folder: the note is not
    // found here, and a file that is not found gives an empty text.
    FERES_setartpath("art\\");
    EXPECT_EQ(FERES_loadtext(FeFolder::Art, "note.txt"), "");
}

// The help line shows the focused object's help texts, stepped round in both directions.
TEST_F(Screens, StepThroughAnObjectsHelpTextsRoundAndRound) {
    // NONE has a text of its own but no help text, so it shows that TEXTID never stands in for a
    // missing HELPTEXTID.
    FEScreen& screen =
        open(layoutObject(FeType::Text, "HELP", {0, 400, 640, 420}) +
             button("ONE", 100, "HELPTEXTID=284|HELPTEXTID=2001|HELPTEXTID=2030") + button("NONE", 200, "TEXTID=284"));
    const FeWidget help(screen, "HELP");
    const auto text = [](int32_t id) { return std::string(KDLG_text(KDLG_textindex(id))); };
    moveTo(110, 110);
    EXPECT_EQ(help.text(), text(284)) << "the first, with the focus";
    FEObject* one = FEOBJ_find(screen, "ONE");
    // The line starts at 284. Three steps forward give 2001, 2030 and, past the end, 284 again;
    // one step back from the first wraps to 2030.
    for (const auto& [message, shown] : {std::pair{FeMsg::NextHelp, 2001},
                                         {FeMsg::NextHelp, 2030},
                                         {FeMsg::NextHelp, 284},
                                         {FeMsg::PreviousHelp, 2030}}) {
        FEOBJ_send(one, message);
        EXPECT_EQ(help.text(), text(shown));
    }
    // The line is emptied rather than left on the last text, even though the pointer still rests
    // on ONE.
    FEOBJ_send(FEOBJ_find(screen, "NONE"), FeMsg::PreviousHelp);
    EXPECT_EQ(help.text(), "") << "an object without help texts";
}

// A wired entry plays the sound it names when it fires, and one for another toggle state neither fires nor sounds.
TEST_F(Screens, PlayTheSoundThatAWiredEntryNames) {
    // The entries differ in parameter, toggle state and sound. The button is in state 0, so the
    // first fires with parameter 0, and the second, for state 1, stays silent.
    open(button("PLAY", 100,
                "MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,0,0,SOUND_MOVE|"
                "MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,1,1,SOUND_FOCUS"));
    moveTo(130, 110);
    // Cleared after the pointer has arrived, so the focus sound is not in the list. Select then
    // comes from the press and Move from the wired entry on release.
    frontEndRecord.sounds.clear();
    click(130, 110);
    frames();
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Select, FeSound::Move));
    EXPECT_THAT(heard(FeMsg::Activated), ElementsAre(HeardMessage{FeMsg::Activated, "PLAY"_id, 0}));
}

TEST_F(Screens, HearOfAClickOnceAndOfNoneThatEndsOutside) {
    open(button("PLAY", 100, "MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,5"));
    moveTo(130, 110);
    EXPECT_EQ(colourAt(105, 105), kArtGreen);
    holdButton(true);
    EXPECT_EQ(colourAt(105, 105), kArtWhite);
    // The press is carried off the button before it ends, so the button returns to red and its
    // release entry does not fire.
    moveTo(300, 300);
    holdButton(false);
    EXPECT_EQ(colourAt(105, 105), kArtRed);
    EXPECT_THAT(heard(FeMsg::Activated), IsEmpty());

    click(130, 110);
    // The extra frames give a repeated message time to appear; there must still be only one.
    frames(3);
    EXPECT_THAT(heard(FeMsg::Activated), ElementsAre(HeardMessage{FeMsg::Activated, "PLAY"_id, 5}));
    // The first pair comes from the press that ended outside: Select belongs to the press, so it
    // sounds even where no activation follows.
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Focus, FeSound::Select, FeSound::Focus, FeSound::Select));
}

// A click that comes in the same frame as the pointer's jump belongs to the object under the pointer now, not to the
// one lit before the jump.
TEST_F(Screens, GiveAClickThatComesWithAMoveToTheObjectNowUnderThePointer) {
    open(button("ONE", 100) + button("TWO", 200));
    moveTo(130, 110);
    ASSERT_EQ(colourAt(105, 105), kArtGreen);
    // Position and button arrive together here, unlike moveTo followed by holdButton, so no frame
    // has lit TWO before the press.
    controls.setPointer({230, 110, platform::kLeftButton});
    frames();
    holdButton(false);
    frames(2);
    EXPECT_THAT(heard(FeMsg::Activated), ElementsAre(HeardMessage{FeMsg::Activated, "TWO"_id, 0}));
}

// Only the object that took the press hears its release, and a locked one takes none.
TEST_F(Screens, ClickOnlyTheObjectThatWasPressedAndNeverALockedOne) {
    FEScreen& screen = open(button("PLAY", 100) + button("LOCK", 200));
    moveTo(300, 300);
    // The focus is given by hand while the pointer is far away, so the press that follows does not
    // land on PLAY. Moving onto PLAY then shows it pressed, but letting go must not activate it.
    FeWidget(screen, "PLAY").focus();
    FE_setinputstate(FeInputSource::Keys);
    holdButton(true);
    moveTo(130, 110);
    EXPECT_EQ(colourAt(105, 105), kArtWhite) << "the press follows the pointer back";
    holdButton(false);
    EXPECT_THAT(heard(FeMsg::Activated), IsEmpty()) << "pressed elsewhere";
    EXPECT_EQ(colourAt(105, 105), kArtRed);
    // After the release the button stays red until the pointer moves again; one pixel is enough.
    moveTo(131, 111);
    EXPECT_EQ(colourAt(105, 105), kArtGreen) << "lit again under the pointer";

    FEOBJ_send(FEOBJ_find(screen, "LOCK"), FeMsg::Lock);
    moveTo(230, 110);
    // A locked button still takes the focus, so the sounds of the move are dropped first and only
    // those of the press would count.
    frontEndRecord.sounds.clear();
    holdButton(true);
    EXPECT_EQ(colourAt(205, 105), kArtGreen) << "not pressed";
    holdButton(false);
    EXPECT_THAT(heard(FeMsg::Activated), IsEmpty());
    EXPECT_THAT(frontEndRecord.sounds, IsEmpty());
}

TEST_F(Screens, GiveTheFocusBackToTheHiliteObjectWhenAnOverlayCloses) {
    addScreen("base", "HILITEPANE=TWO\n" + layoutBackdrop() + button("ONE", 100) + button("TWO", 200));
    FE_gotoscreen("base");
    frames();
    FEScreen& screen = *FE_currentscreen();
    EXPECT_EQ(FE_focusedobject(), FEOBJ_find(screen, "TWO"));
    // The focus is moved off TWO before the overlay opens. Ending on TWO therefore shows that
    // HILITEPANE decides, not the object that had the focus last.
    FeWidget(screen, "ONE").focus();
    FEMSG_show(&screen, "Over everything");
    frames();
    FE_closeoverlay();
    frames();
    EXPECT_EQ(FE_focusedobject(), FEOBJ_find(screen, "TWO"));
    EXPECT_EQ(colourAt(205, 105), kArtGreen);
    EXPECT_EQ(colourAt(105, 105), kArtRed);
}

TEST_F(Screens, DrawnInZonesLookAsIfDrawnWhole) {
    writeArt("global/glass.fsh", plainShapeFile({{"GLAS", 200, 60, 0x404000, 128}}));
    FEScreen& screen = open(button("ONE", 100, "TEXTID=284") + button("TWO", 130) +
                            layoutObject(FeType::Picture, "GLAS", {120, 90, 320, 150}, "FNAME=glass.fsh|SNAME=GLAS") +
                            layoutObject(FeType::Text, "TEXT", {90, 105, 290, 125}, "TEXTID=277"));
    // The pointer runs over x 80 to 229 and y 92 to 197, crossing both buttons, the text and the
    // half-covering picture. At frame 30, for example, it is at (140, 132) as the message box
    // opens. The box closes at frame 60 and the picture shifts at frame 70, so zones under all of
    // them have to be drawn again.
    for (int frame = 0; frame < 100; ++frame) {
        if (frame == 30) FEMSG_show(&screen, "Over everything");
        if (frame == 60) FE_closeoverlay();
        if (frame == 70) FeWidget(screen, "GLAS").moveTo({110, 100});
        moveTo(80 + frame * 7 % 150, 92 + frame * 5 % 110);
    }
    const auto inZones = picture();
    // Everything is drawn afresh and compared with the picture built up zone by zone, so any pixel
    // left stale during the loop makes the two differ.
    FE_redraw(FeDrawPass::Invalidate);
    frames();
    EXPECT_TRUE(inZones == picture());
}

TEST_F(Screens, ApplyChangesQueuedWhileEntering) {
    addScreen("first", layoutBackdrop());
    addScreen("second", layoutBackdrop());
    // The change is asked for while "first" is still handling its own Enter. The test on the name
    // matters: without it the Enter of "second" would ask for "second" again.
    frontEndRecord.react = [](FEScreen& screen, const FeMessage& message) {
        if (message.kind == FeMsg::Enter && screen.name == "first") FE_gotoscreen("second");
    };
    FE_gotoscreen("first");
    frames();
    EXPECT_EQ(FE_currentscreenname(), "second");
    EXPECT_EQ(FE_getreturnscreen(), "first");
    EXPECT_FALSE(FE_changespending());

    // Overlays are piled on the same screen, and the number of open screens must end exactly at
    // kMaxOpenScreens.
    for (int overlays = 0; overlays < 8; ++overlays) {
        FE_gotoscreen("second", FeGoto::Overlay);
        frames();
    }
    EXPECT_EQ(FE_screencount(), kMaxOpenScreens);
}

TEST_F(Screens, MayCloseInsideTheirOwnEvent) {
    // Two equal entries answer the same release. The first closes the screen, so the second must
    // not fire on it: one message is heard, and the focus no longer points at the button that went
    // with the screen.
    open(button("GO", 100, kClickActivates + "|" + kClickActivates));
    frontEndRecord.react = [](FEScreen&, const FeMessage& message) {
        if (message.kind == FeMsg::Activated) FE_popcontext();
    };
    click(110, 110);
    EXPECT_EQ(FE_screencount(), 0);
    EXPECT_EQ(heard(FeMsg::Activated).size(), 1u);
    EXPECT_EQ(FE_focusedobject(), nullptr);
}

TEST_F(Screens, GetAHeldDirectionAgainAfterAPause) {
    open("");
    controls.setMenuController(kControllerDown);
    std::vector<int> pressFrames;
    for (int frame = 0; frame < 25; ++frame) {
        // Cleared before each frame, so a press found afterwards belongs to that frame.
        frontEndRecord.messages.clear();
        frames();
        if (!heard(FeMsg::InputPress).empty()) pressFrames.push_back(frame);
    }
    // The first press comes at once, the second after 15 frames, and then one every 4 frames: 15,
    // 19, 23.
    EXPECT_THAT(pressFrames, ElementsAre(0, 15, 19, 23));
}

// A button held for eight frames and then let go: what the screen hears, with the input word.
TEST_F(Screens, ReportEachButtonOnceWithItsOwnBitAndItsReleaseMessage) {
    open("");
    struct Case {
        int button;
        std::vector<HeardMessage> heard;
    };
    const auto press = [](uint32_t word) { return HeardMessage{FeMsg::InputPress, 0, static_cast<int32_t>(word)}; };
    const auto release = [](FeMsg kind, uint32_t word) { return HeardMessage{kind, 0, static_cast<int32_t>(word)}; };
    // Controller buttons and input bits are numbered differently: button 7 arrives as input button
    // 5, and button 2 as Select. Buttons 8 and 9 also end in their own messages, Back and Accept,
    // instead of InputRelease.
    const Case cases[] = {
        {0, {press(feInputButton(0)), release(FeMsg::InputRelease, feInputButton(0))}},
        {2, {press(kFeInputSelect), release(FeMsg::InputRelease, kFeInputSelect)}},
        {7, {press(feInputButton(5)), release(FeMsg::InputRelease, feInputButton(5))}},
        {6, {press(feInputButton(6)), release(FeMsg::InputRelease, feInputButton(6))}},
        {8, {press(kFeInputBack), release(FeMsg::Back, kFeInputBack)}},
        {9, {press(kFeInputAccept), release(FeMsg::Accept, kFeInputAccept)}},
    };
    for (const auto& [button, expected] : cases) {
        frontEndRecord.messages.clear();
        controls.setMenuController(controllerButton(button));
        frames(8);
        controls.setMenuController(0);
        frames(2);
        std::vector<HeardMessage> heardInput;
        for (const HeardMessage& message : frontEndRecord.messages) {
            if (message.kind == FeMsg::InputPress || message.kind == FeMsg::InputRelease ||
                message.kind == FeMsg::Back || message.kind == FeMsg::Accept) {
                // The id is set to 0, so the comparison rests on the kind and the input word
                // alone.
                heardInput.push_back({message.kind, 0, message.param});
            }
        }
        EXPECT_EQ(heardInput, expected) << "button " << button;
    }
}

TEST_F(Screens, PassTheFocusByDirectionThroughGroupsAndDisabledObjects) {
    FEScreen& screen = open(button("A", 100, "MESSAGE=RELEASE,0,DOWN,B,FOCUSGAINED,0,0") +
                            button("B", 200, "MESSAGE=RELEASE,0,DOWN,GRP1,FOCUSGAINED,0,0,0") +
                            button("C", 300, "GROUPID=GRP1") + button("D", 400, "GROUPID=GRP1"));
    FeWidget(screen, "B").disable();
    FeWidget(screen, "B").setToggled(true);  // its entries are for the state 0, which the passing gives it
    // D and then A get the focus, so D is the last of GRP1 to have had it. Down from A names B,
    // which is disabled and passes it on to the group, and the group gives it to D rather than to
    // its first member, C.
    FeWidget(screen, "D").focus();
    FeWidget(screen, "A").focus();
    controls.setMenuController(kControllerDown);
    frames();
    // The entries are wired to RELEASE, so Down is let go before the focus is checked.
    controls.setMenuController(0);
    frames();
    EXPECT_EQ(FE_focusedobject()->id, "D"_id);
    EXPECT_FALSE(FeWidget(screen, "A").focused());
}

TEST_F(Screens, PlayOnlyTheStrongestSoundOfAFrame) {
    FEScreen& screen = open(button("MUTE", 100, "SOUND=SOUND_ACCEPT"));
    // Back is the later of the two Wired requests and is the one played. Select, asked without a
    // priority, does not push it out, and the High request made for MUTE is not heard, so the
    // object counts as well as the priority.
    FESND_request(nullptr, FeSound::Move, FeSoundPriority::Wired);
    FESND_request(nullptr, FeSound::Back, FeSoundPriority::Wired);
    FESND_request(nullptr, FeSound::Select);
    FESND_request(FEOBJ_find(screen, "MUTE"), FeSound::Refused, FeSoundPriority::High);
    // A second frame runs so that a sound merely put off, rather than dropped, would show up in
    // the list.
    frames(2);
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Back));
}

}  // namespace

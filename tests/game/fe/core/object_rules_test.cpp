// What every object does with the common messages, how its layout's MESSAGE lines fire, and the keys that every
// type takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/fe/core/drawing.h"
#include "game/fe/core/event_table.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/layout.h"
#include "game/fe/core/sound.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using ObjectRules = FrontEndTest;

// What an object with a listening handler was sent.
struct ObjectHeard {
    FeId object;
    FeMsg kind;
    // Both arguments are kept as plain numbers, so a record can be compared with expected integers
    // whatever form the message carried them in.
    int32_t data;
    int32_t param;
    // Member-wise equality lets one EXPECT_EQ check receiver, kind and both arguments together.
    bool operator==(const ObjectHeard&) const = default;
};
// Shared by every test here and filled by listeningHandler. It outlives a single test, so a reader
// must start from listenTo, which empties it.
std::vector<ObjectHeard> objectsHeard;
// The handler that listenTo replaced, whatever the object's type. There is one slot, so one object
// can be listened to at a time, and only once: wrapping the same object twice would store
// listeningHandler here and make it call itself without end.
FeObjectHandler rectangleHandler = nullptr;

// Records the message first and then passes it to the real handler, so the object still behaves as
// usual and messages it causes in turn come later in the list. Draw, Update and DrawInto are
// passed on but not recorded, which keeps objectsHeard[0] meaningful to the tests that read it.
FeArg listeningHandler(FEObject& object, const FeMessage& message) {
    if (message.kind != FeMsg::Draw && message.kind != FeMsg::Update && message.kind != FeMsg::DrawInto) {
        objectsHeard.push_back({object.id, message.kind, message.data.number(), message.param.number()});
    }
    return rectangleHandler(object, message);
}

// Builds a filled rectangle from layout keys, as a layout would. The caller's keys are applied
// last and in order, so they can repeat a key such as MESSAGE or override the two set here.
FEObject& makeObject(FEScreen& screen, std::string_view id,
                     std::initializer_list<std::pair<const char*, const char*>> keys = {}) {
    FEObject* object = FE_createobject(screen, FeType::FilledRectangle);
    // A fatal ASSERT returns from the function without a value, which one that returns a reference
    // does not allow, so this check is an EXPECT.
    EXPECT_NE(object, nullptr);
    FEOBJ_setcommonkey(*object, LayItem{.key = "ID", .value = std::string(id)});
    // Without this the object may not take the focus, and a press on an object that takes no focus
    // is refused.
    FEOBJ_setcommonkey(*object, LayItem{.key = "ENABLEHILITE", .value = "1"});
    for (const auto& [key, value] : keys) FEOBJ_setcommonkey(*object, LayItem{.key = key, .value = value});
    // Comes after the keys, because the index has to be built from the id that the object ends up
    // with.
    FEOBJ_buildindex(screen);
    return *object;
}

// The old handler must be saved before it is replaced, since listeningHandler forwards to it.
// Clearing the list here means that messages from setting up the object do not count.
void listenTo(FEObject& object) {
    objectsHeard.clear();
    rectangleHandler = object.handler;
    object.handler = listeningHandler;
}

// Gives the values of the Activated messages heard, in the order they fired. The MESSAGE lines
// here use a different value for each entry, so the list shows which entries ran. It does not
// empty the record; a test that needs a fresh start clears frontEndRecord.messages itself.
std::vector<int32_t> activatedValues() {
    std::vector<int32_t> values;
    for (const HeardMessage& message : RunningFrontEnd::heard(FeMsg::Activated)) values.push_back(message.param);
    return values;
}

TEST(ObjectIds, PackFourCharactersAndPadWithBlanks) {
    // The first character goes in the highest byte: B is 0x42, T 0x54, N 0x4E and 1 0x31.
    EXPECT_EQ(FEOBJ_makeid("BTN1"), 0x42544E31u);
    EXPECT_EQ(FEOBJ_makeid("A"), FEOBJ_makeid("A   "));
    // One letter fills the top byte with 0x41 and the three missing ones become blanks, 0x20 each.
    EXPECT_EQ(FEOBJ_makeid("A"), 0x41202020u);
    EXPECT_EQ(FEOBJ_makeid(""), kNoFeId);
    // A lone 0 is not packed as a character but means no object, which is why the MESSAGE lines
    // write 0 for a target they do not name.
    EXPECT_EQ(FEOBJ_makeid("0"), kNoFeId);
    // Numbers are padded on the left with zeros to four digits, unlike short texts, which are
    // padded on the right with blanks.
    EXPECT_EQ(FEOBJ_findnumbered(0), "0000"_id);
    EXPECT_EQ(FEOBJ_findnumbered(7), "0007"_id);
    EXPECT_EQ(FEOBJ_findnumbered(42), "0042"_id);
    EXPECT_EQ(FEOBJ_findnumbered(1234), "1234"_id);
    EXPECT_EQ(FEOBJ_findnumbered(40), "0040"_id);
}

TEST_F(ObjectRules, FindingByIdMatchesTheWholeId) {
    FEScreen& screen = open("");
    // The screen that open gives already holds an object with the id BACK.
    EXPECT_EQ(FEOBJ_find(screen, "BACK")->id, "BACK"_id);
    // The shorter text is padded to "BAC " before it is compared, so it is a different id and not
    // a prefix that matches.
    EXPECT_EQ(FEOBJ_find(screen, "BAC"), nullptr);
    EXPECT_EQ(FEOBJ_find(screen, "BACX"), nullptr);
    // The three are added out of alphabetical order, and the index is rebuilt after each, so a
    // lookup cannot depend on the order of creation.
    makeObject(screen, "ZZZZ");
    makeObject(screen, "AAAA");
    makeObject(screen, "MMMM");
    for (const char* id : {"AAAA", "BACK", "MMMM", "ZZZZ"}) EXPECT_EQ(FEOBJ_find(screen, id)->id, FEOBJ_makeid(id));
    // CCCC would sort between BACK and MMMM, so this miss falls inside the range of ids present
    // and not beyond either end.
    EXPECT_EQ(FEOBJ_find(screen, "CCCC"), nullptr);
}

// A press runs the table once with the input word's buttons and once with its key code, each only when present.
TEST_F(ObjectRules, APressFiresOnlyTheEntriesOfItsOwnInput) {
    const struct {
        const char* name;
        std::optional<FeFlag> unusable;
        bool removeHilite;
        uint32_t input;
        // The values expected from the table, in firing order. 'A' is 65, the trigger value of the
        // second MESSAGE line, so select together with 'A' gives 1 and then 2.
        std::vector<int32_t> activated;
        // Kept apart from the activated values because a press can be taken while no entry
        // matches, as with two buttons held at once.
        bool pressed;
    } kCases[] = {
        {"button 2 alone", std::nullopt, false, kFeInputSelect, {1}, true},
        {"two buttons match neither", std::nullopt, false, kFeInputSelect | feInputButton(3), {}, true},
        {"a key", std::nullopt, false, 'A', {2}, true},
        {"a button with a key: buttons first", std::nullopt, false, kFeInputSelect | 'A', {1, 2}, true},
        {"the pointer", std::nullopt, false, kFeInputClick, {3}, true},
        {"hidden", FeFlag::Hidden, false, kFeInputSelect, {}, false},
        {"disabled", FeFlag::Disabled, false, kFeInputSelect, {}, false},
        {"takes no focus", std::nullopt, true, kFeInputSelect, {}, false},
    };
    FEScreen& screen = open("");
    int made = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own object, numbered 0000, 0001 and so on, so no flag or pressed
        // state carries over. In a MESSAGE line the first field is the trigger, the third its
        // value, the fourth the target, the fifth the message to send, and the sixth and seventh
        // that message's two arguments.
        FEObject& object = makeObject(screen, FEUTIL_idtotext(FEOBJ_findnumbered(made++)),
                                      {{"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,1"},
                                       {"MESSAGE", "PRESS,0,65,0,ACTIVATED,0,2"},
                                       {"MESSAGE", "PRESS,0,POINTER1,0,ACTIVATED,0,3"}});
        if (c.unusable) object.flags.set(*c.unusable);
        if (c.removeHilite) object.flags.clear(FeFlag::Hilitable);
        // Cleared just before the press, so that finding the flag set afterwards can only come
        // from the press.
        object.flags.clear(FeFlag::Redraw);
        frontEndRecord.messages.clear();
        // Goes through the object's full handling, with its checks for hidden, disabled and focus.
        // FEOBJ_sendbytable, used in other tests, runs the table directly.
        FEOBJ_send(&object, FeMsg::Press, {}, c.input);
        EXPECT_EQ(activatedValues(), c.activated);
        EXPECT_EQ(FEOBJ_ispressed(object), c.pressed);
        EXPECT_EQ(object.flags.has(FeFlag::Redraw), c.pressed) << "only a press that is taken redraws";
    }
}

TEST_F(ObjectRules, AnEntryWithAStateFiresOnlyInThatState) {
    FEScreen& screen = open("");
    // The eighth field is the toggle state an entry asks for. The four lines ask for 1, for 0, for
    // 2 and for nothing.
    FEObject& object = makeObject(screen, "STAT",
                                  {{"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,1,1"},
                                   {"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,0,0"},
                                   {"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,2,2"},
                                   {"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,3"}});
    // In state 0 the first line is passed over and the other three fire in table order, giving 0,
    // 2, 3. In state 1 the second is passed over, giving 1, 2, 3.
    for (const auto& [state, expected] :
         {std::pair{0, std::vector<int32_t>{0, 2, 3}}, std::pair{1, std::vector<int32_t>{1, 2, 3}}}) {
        SCOPED_TRACE(state);
        FEOBJ_send(&object, FeMsg::SetToggle, {}, state);
        // Emptied after the state is set, so that only the press that follows is counted.
        frontEndRecord.messages.clear();
        FEOBJ_sendbytable(object, FeMsg::Press, kFeInputSelect);
        EXPECT_EQ(activatedValues(), expected) << "a state other than 0 or 1, or none, means any state";
    }
}

TEST_F(ObjectRules, ANegativeTriggerValueMatchesOnlyItsNegative) {
    FEScreen& screen = open("");
    FEObject& object = makeObject(screen, "NEGV", {{"MESSAGE", "PRESS,0,-5,0,ACTIVATED,0,-7"}});
    // Fires nothing, so the record needs no clearing before the second send.
    FEOBJ_sendbytable(object, FeMsg::Press, 5);
    EXPECT_TRUE(activatedValues().empty());
    FEOBJ_sendbytable(object, FeMsg::Press, -5);
    EXPECT_EQ(activatedValues(), std::vector<int32_t>{-7});
}

TEST_F(ObjectRules, AReleasePassesTheFocusOnWithItsDirection) {
    FEScreen& screen = open("");
    // One line for each direction, to try the focus message, another message with its own
    // arguments, a target that does not exist, and the object itself as target.
    FEObject& source = makeObject(screen, "FROM",
                                  {{"MESSAGE", "RELEASE,0,DOWN,NEXT,FOCUSGAINED,0,0"},
                                   {"MESSAGE", "RELEASE,0,UP,NEXT,ENABLE,11,12"},
                                   {"MESSAGE", "RELEASE,0,LEFT,GONE,HIDE,0,0"},
                                   {"MESSAGE", "RELEASE,0,RIGHT,this,HIDE,0,0"}});
    FEObject& next = makeObject(screen, "NEXT");
    listenTo(next);
    // The entry's last argument is written as 0, yet NEXT receives the down input, so it can tell
    // which way the focus came. This replacement applies to FocusGained; the Enable entry below
    // keeps its 11 and 12.
    FEOBJ_sendbytable(source, FeMsg::Release, static_cast<int32_t>(kFeInputDown));
    ASSERT_FALSE(objectsHeard.empty());
    // Only the first record is compared, so whatever else the change of focus sends to NEXT does
    // not matter.
    EXPECT_EQ(objectsHeard[0], (ObjectHeard{"NEXT"_id, FeMsg::FocusGained, 0, static_cast<int32_t>(kFeInputDown)}))
        << "the release's own value replaces the entry's";
    objectsHeard.clear();
    FEOBJ_sendbytable(source, FeMsg::Release, static_cast<int32_t>(kFeInputUp));
    ASSERT_FALSE(objectsHeard.empty());
    EXPECT_EQ(objectsHeard[0], (ObjectHeard{"NEXT"_id, FeMsg::Enable, 11, 12})) << "any other message goes as written";
    FEOBJ_sendbytable(source, FeMsg::Release, static_cast<int32_t>(kFeInputLeft));  // its target is nowhere
    // Still usable, so a Hide whose target is not found does not fall back on the object that sent
    // it.
    EXPECT_TRUE(FEOBJ_isusable(source));
    FEOBJ_sendbytable(source, FeMsg::Release, static_cast<int32_t>(kFeInputRight));
    EXPECT_TRUE(FEOBJ_ishidden(source)) << "\"this\" is the object itself";
}

TEST_F(ObjectRules, AnEntryTargetsAGlobalObjectWhenTheScreenHasNone) {
    FEScreen& screen = open("");
    FEObject& source = makeObject(screen, "FROM", {{"MESSAGE", "PRESS,0,SELECTBUTTON,GRP3,HIDE,0,0"}});
    // GRP3 belongs to the global context and not to the opened screen, so the entry reaches it
    // only when the search goes on past the screen.
    FEObject* group = FEOBJ_find(FE_globalcontext(), "GRP3");
    ASSERT_NE(group, nullptr);
    listenTo(*group);
    FEOBJ_sendbytable(source, FeMsg::Press, static_cast<int32_t>(kFeInputSelect));
    ASSERT_FALSE(objectsHeard.empty());
    EXPECT_EQ(objectsHeard[0], (ObjectHeard{"GRP3"_id, FeMsg::Hide, 0, 0}));
}

// An entry's own sound is wired, and outbids the select sound of the press that fired it.
TEST_F(ObjectRules, AnEntrysSoundOutbidsThePressSound) {
    FEScreen& screen = open("");
    // The ninth field names a sound. The eighth has to be filled to reach it, and 2 serves because
    // it matches any state.
    FEObject& object = makeObject(screen, "LOUD", {{"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,1,2,SOUND_ACCEPT"}});
    FEOBJ_send(&object, FeMsg::SoundsOn);
    // A different sound from the entry's Accept, so the result shows which of the two won.
    FEOBJ_send(&object, FeMsg::SetEffectSound, {}, FeSound::Move);
    frontEndRecord.sounds.clear();
    FEOBJ_send(&object, FeMsg::Press, {}, kFeInputSelect);
    // The sounds are read after this call, which settles what is heard: one Accept, with no Move
    // beside it.
    FESND_play();
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Accept});
    EXPECT_EQ(activatedValues(), std::vector<int32_t>{1});
    FEObject& plain = makeObject(screen, "PLAI");
    FEOBJ_send(&plain, FeMsg::SoundsOn);
    FEOBJ_send(&plain, FeMsg::SetEffectSound, {}, FeSound::Move);
    // Select alone or a click alone gives the effect sound. Both bits in one input word give none,
    // as the word then equals neither input.
    for (const auto& [input, expected] : {std::pair{kFeInputSelect, std::vector<FeSound>{FeSound::Move}},
                                          std::pair{kFeInputClick, std::vector<FeSound>{FeSound::Move}},
                                          std::pair{kFeInputSelect | kFeInputClick, std::vector<FeSound>{}}}) {
        SCOPED_TRACE(input);
        frontEndRecord.sounds.clear();
        FEOBJ_send(&plain, FeMsg::Press, {}, input);
        FESND_play();
        EXPECT_EQ(frontEndRecord.sounds, expected) << "only a select press alone makes the effect sound";
    }
}

TEST_F(ObjectRules, HelpTextsStepRoundAndReachTheHelpObject) {
    FEScreen& screen = open("");
    // Help ids are front-end text ids, each turned into its language string.
    FEObject& object = makeObject(screen, "HLPD", {{"HELPTEXTID", "2"}, {"HELPTEXTID", "3"}, {"HELPTEXTID", "5"}});
    FEObject& bare = makeObject(screen, "BARE");
    // The id HELP is what the help messages are addressed to, so this object must exist before any
    // step is taken.
    FEObject& help = makeObject(screen, "HELP");
    listenTo(help);
    ASSERT_EQ(object.helpTexts, (std::vector{static_cast<LangString>(1398), static_cast<LangString>(2369),
                                             static_cast<LangString>(1667)}));
    // Returns the string ids sent to the help object since the last call and empties the list, so
    // each check covers just the steps between two calls.
    const auto helpHeard = [] {
        std::vector<int32_t> ids;
        for (const ObjectHeard& heard : objectsHeard) {
            if (heard.kind == FeMsg::SetString) ids.push_back(heard.param);
        }
        objectsHeard.clear();
        return ids;
    };
    const auto id = [&](size_t at) { return static_cast<int32_t>(object.helpTexts[at]); };
    // The index starts at 0, and with three texts one step back gives 2.
    FEOBJ_send(&object, FeMsg::PreviousHelp);
    EXPECT_EQ(object.currentHelp, 2u) << "back from the first goes round to the last";
    EXPECT_EQ(helpHeard(), std::vector<int32_t>{id(2)});
    FEOBJ_send(&object, FeMsg::NextHelp);
    EXPECT_EQ(object.currentHelp, 0u) << "on from the last goes round to the first";
    EXPECT_EQ(helpHeard(), std::vector<int32_t>{id(0)});
    // The list is not read after this step, so its own id(1) is the first of the three expected
    // below.
    FEOBJ_send(&object, FeMsg::NextHelp);
    FEOBJ_send(&object, FeMsg::FocusGained, &screen);
    // Gaining the focus with nothing focused tells the screen, which focuses it again: the help is shown twice.
    EXPECT_EQ(helpHeard(), (std::vector<int32_t>{id(1), id(1), id(1)}));
    // Losing the focus sends string id 0, which blanks the help.
    FEOBJ_send(&object, FeMsg::FocusLost);
    EXPECT_EQ(helpHeard(), std::vector<int32_t>{0});
    FEOBJ_send(&bare, FeMsg::PreviousHelp);
    EXPECT_EQ(bare.currentHelp, 0u);
    EXPECT_EQ(helpHeard(), std::vector<int32_t>{0}) << "without help texts the help is blanked";
}

// An object has room for sixteen help texts; a seventeenth is dropped, and stepping round never reaches it.
TEST_F(ObjectRules, AnObjectKeepsSixteenHelpTexts) {
    FEScreen& screen = open("");
    FEObject& object = makeObject(screen, "HLPS");
    // Ids 100 to 116 are offered. The first sixteen end at 115, so 116 is the one dropped.
    for (int text = 0; text < 17; ++text) {
        FEOBJ_setcommonkey(object, LayItem{.key = "HELPTEXTID", .value = std::to_string(100 + text)});
    }
    ASSERT_EQ(object.helpTexts.size(), 16u);
    EXPECT_EQ(object.helpTexts.back(), static_cast<LangString>(115)) << "the sixteenth, id 115, is its own string";
    makeObject(screen, "HELP");
    FEOBJ_send(&object, FeMsg::PreviousHelp);
    EXPECT_EQ(object.currentHelp, 15u) << "back from the first goes round to the sixteenth";
    FEOBJ_send(&object, FeMsg::NextHelp);
    EXPECT_EQ(object.currentHelp, 0u);
}

// The table's count is an 8-bit field: 255 MESSAGE lines are all kept, and a 256th (which no counted layout holds)
// is dropped rather than wrapping the count round to an empty table.
TEST_F(ObjectRules, AnEventTableHoldsTwoHundredAndFiftyFiveEntries) {
    FEScreen& screen = open("");
    FEObject& object = makeObject(screen, "MANY");
    for (int line = 1; line <= 256; ++line) {
        // Each entry carries its line number as its value, so the last value shows which line was
        // lost: 255 if the newest is dropped, 256 if it had pushed out an older one.
        const std::string entry = "PRESS,0,SELECTBUTTON,0,ACTIVATED,0," + std::to_string(line);
        FEOBJ_setcommonkey(object, LayItem{.key = "MESSAGE", .value = entry});
    }
    ASSERT_EQ(object.events.size(), 255u);
    EXPECT_EQ(object.events.back().value, 255) << "the 255th line is the last one kept";
}

TEST_F(ObjectRules, TogglingIsRefusedWhenUnusableOrLockedButTheTableStillRuns) {
    FEScreen& screen = open("");
    const struct {
        const char* name;
        // Sent before the toggle to put the object in the state under test. For the usable case
        // Redraw stands in, as it does not hinder toggling.
        FeMsg before;
        int32_t state;
        bool activated;
    } kCases[] = {
        {"usable", FeMsg::Redraw, 1, true},
        {"locked", FeMsg::Lock, 0, true},
        {"hidden", FeMsg::Hide, 0, true},
        {"disabled", FeMsg::Disable, 0, true},
    };
    int made = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEObject& object = makeObject(screen, FEUTIL_idtotext(FEOBJ_findnumbered(made++)),
                                      {{"MESSAGE", "TOGGLE,0,0,0,ACTIVATED,0,9"}});
        FEOBJ_send(&object, c.before);
        frontEndRecord.messages.clear();
        // Toggling starts from state 0, so a refusal leaves 0 and an accepted toggle gives 1.
        FEOBJ_send(&object, FeMsg::Toggle);
        EXPECT_EQ(object.toggleState, c.state);
        // The entry fires in all four cases, so an Activated from a TOGGLE line does not prove
        // that the state changed.
        EXPECT_EQ(activatedValues(), std::vector<int32_t>{9});
    }
}

// The common handling, which a rectangle's own hiding does not follow.
TEST_F(ObjectRules, DefocusingSwitchesOffOnlyUsableObjects) {
    FEScreen& screen = open("");
    FEObject& first = makeObject(screen, "ONE1", {{"MESSAGE", "FOCUSLOST,0,0,0,ACTIVATED,0,1"}});
    FEObject& second = makeObject(screen, "TWO2", {{"MESSAGE", "FOCUSLOST,0,0,0,ACTIVATED,0,2"}});
    FEObject& hidden = makeObject(screen, "HID3", {{"MESSAGE", "FOCUSLOST,0,0,0,ACTIVATED,0,3"}});
    FEObject& off = makeObject(screen, "OFF4", {{"MESSAGE", "FOCUSLOST,0,0,0,ACTIVATED,0,4"}});
    FEOBJ_send(&hidden, FeMsg::Hide);
    // SetToggle works on the hidden object too, where Toggle would be refused. OFF4 is left out on
    // purpose and stays at 0.
    for (FEObject* object : {&first, &second, &hidden}) FEOBJ_send(object, FeMsg::SetToggle, {}, 1);
    frontEndRecord.messages.clear();
    FE_defocusall(screen);
    EXPECT_EQ(first.toggleState, 0);
    EXPECT_EQ(second.toggleState, 0);
    EXPECT_EQ(hidden.toggleState, 1);
    EXPECT_EQ(off.toggleState, 0);
    // HID3 keeps its state because it is hidden, and OFF4 was already off, so neither runs its
    // FOCUSLOST entry.
    EXPECT_EQ(activatedValues(), (std::vector<int32_t>{1, 2}));
}

TEST_F(ObjectRules, ClipAndFlipMessagesSetTheirBits) {
    FEScreen& screen = open("");
    FEObject& object = makeObject(screen, "CLIP");
    const FePoint topLeft{5, 6};
    const FePoint bottomRight{50, 60};
    // The corners travel as pointers, top left first. Setting a clip this way also sets NoRepair.
    FEOBJ_send(&object, FeMsg::SetClip, &topLeft, &bottomRight);
    EXPECT_EQ(object.clip.x0, 5);
    EXPECT_EQ(object.clip.y0, 6);
    EXPECT_EQ(object.clip.x1, 50);
    EXPECT_EQ(object.clip.y1, 60);
    EXPECT_TRUE(object.flags.has(FeFlag::NoRepair));
    FEOBJ_send(&object, FeMsg::FlipHorizontally, {}, 1);
    FEOBJ_send(&object, FeMsg::FlipVertically, {}, 1);
    // Masked to the two flip bits, because the draw mode may hold other bits that are not under
    // test.
    EXPECT_EQ(object.drawMode & (kFeDrawFlipX | kFeDrawFlipY), kFeDrawFlipX | kFeDrawFlipY);
    FEOBJ_send(&object, FeMsg::FlipHorizontally, {}, 0);
    // Switching one flip off must leave the other as it was.
    EXPECT_EQ(object.drawMode & (kFeDrawFlipX | kFeDrawFlipY), kFeDrawFlipY);
    FEOBJ_send(&object, FeMsg::Mark, {}, 1);
    EXPECT_TRUE(object.flags.has(FeFlag::Marked));
    FEOBJ_send(&object, FeMsg::Mark, {}, 0);
    EXPECT_FALSE(object.flags.has(FeFlag::Marked));
}

// A clip rectangle is set only from both of its corners; a message that lacks one leaves the clip and the repair as
// they were.
TEST_F(ObjectRules, AClipNeedsBothCorners) {
    const FePoint topLeft{5, 6};
    const FePoint bottomRight{50, 60};
    const struct {
        const char* name;
        const FePoint* first;
        const FePoint* second;
    } kCases[] = {
        {"no top left", nullptr, &bottomRight},
        {"no bottom right", &topLeft, nullptr},
        {"neither", nullptr, nullptr},
    };
    FEScreen& screen = open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEObject& object = makeObject(screen, "CLIP");
        // A copy and not a reference, since the clip is compared with it after the message.
        const FeRect before = object.clip;
        FEOBJ_send(&object, FeMsg::SetClip, c.first, c.second);
        EXPECT_EQ(object.clip.x0, before.x0);
        EXPECT_EQ(object.clip.y0, before.y0);
        EXPECT_EQ(object.clip.x1, before.x1);
        EXPECT_EQ(object.clip.y1, before.y1);
        EXPECT_FALSE(object.flags.has(FeFlag::NoRepair));
    }
}

TEST_F(ObjectRules, AnObjectTouchesAnAreaThatSharesItsEdge) {
    FEScreen& screen = open("");
    // The object covers 10 to 30 both across and down.
    FEObject& object =
        makeObject(screen, "EDGE", {{"XPOSITION", "10"}, {"YPOSITION", "10"}, {"WIDTH", "20"}, {"HEIGHT", "20"}});
    // Only the corner point (30, 30) is shared, and that counts as touching; the next line does
    // the same at (10, 10).
    EXPECT_TRUE(FEOBJ_hittest(object, {30, 30, 40, 40}));
    EXPECT_TRUE(FEOBJ_hittest(object, {0, 0, 10, 10}));
    // Overlaps in height but starts at 31, one past the right edge. The line after overlaps in
    // width but ends at 9, one short of the top, so each axis is tested alone.
    EXPECT_FALSE(FEOBJ_hittest(object, {31, 10, 40, 20}));
    EXPECT_FALSE(FEOBJ_hittest(object, {10, 0, 20, 9}));
}

// Each common key, read on an object made in code. Flags take exactly 1 as on; any other number clears them.
TEST_F(ObjectRules, EachCommonKeySetsItsField) {
    using Check = bool (*)(const FEObject&);
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        Check check;
    } kCases[] = {
        {"x, y and z",
         {{"XPOSITION", "12.5"}, {"YPOSITION", "7"}, {"ZPOSITION", "3.25"}},
         [](const FEObject& o) { return o.x == 12.5f && o.y == 7 && o.z == 3.25f; }},
        {"width is the clip's right too",
         {{"WIDTH", "12.5"}},
         [](const FEObject& o) { return o.width == 12.5f && o.clip.x1 == 12.5f; }},
        {"height is the clip's bottom too",
         {{"HEIGHT", "20"}},
         [](const FEObject& o) { return o.height == 20 && o.clip.y1 == 20; }},
        {"an id keeps its case", {{"ID", "abcd"}}, [](const FEObject& o) { return o.id == "abcd"_id; }},
        {"the object name is the id", {{"OBJECTNAME", "BTN9"}}, [](const FEObject& o) { return o.id == "BTN9"_id; }},
        {"show 0 hides", {{"SHOW", "0"}}, [](const FEObject& o) { return FEOBJ_ishidden(o); }},
        {"show 2 leaves it shown", {{"SHOW", "2"}}, [](const FEObject& o) { return !FEOBJ_ishidden(o); }},
        {"show 1 does not show a hidden object",
         {{"SHOW", "0"}, {"SHOW", "1"}},
         [](const FEObject& o) { return FEOBJ_ishidden(o); }},
        {"a clip rectangle",
         {{"CLIPRECT", "1,2,3,4"}},
         [](const FEObject& o) {
             // The four numbers are left, top, right and bottom. The flag records that the clip
             // came from a key.
             return o.clip.x0 == 1 && o.clip.y0 == 2 && o.clip.x1 == 3 && o.clip.y1 == 4 &&
                    o.flags.has(FeFlag::ClipGiven);
         }},
        {"mode is the whole word", {{"MODE", "0x123"}}, [](const FEObject& o) { return o.drawMode == 0x123u; }},
        {"scalable", {{"SCALABLE", "1"}}, [](const FEObject& o) { return o.drawMode == kFeDrawScaled; }},
        {"scalable 2 is no flag",
         {{"SCALABLE", "1"}, {"SCALABLE", "2"}},
         [](const FEObject& o) { return o.drawMode == 0u; }},
        {"transparent", {{"TRANSPARENT", "1"}}, [](const FEObject& o) { return o.drawMode == kFeDrawTransparent; }},
        {"transparent, added",
         {{"TRANSPARENT_100_PLUS_100", "1"}},
         [](const FEObject& o) { return o.drawMode == kFeDrawTransparent; }},
        {"alpha blend", {{"ALPHABLEND", "1"}}, [](const FEObject& o) { return o.drawMode == kFeDrawAlpha; }},
        {"half and half",
         {{"TRANSPARENT_50_PLUS_50", "1"}},
         [](const FEObject& o) { return o.drawMode == kFeDrawAlpha; }},
        {"subtracted",
         {{"TRANSPARENT_100_MUNUS_100", "1"}},
         [](const FEObject& o) { return o.drawMode == kFeDrawSubtract; }},
        {"a quarter added",
         {{"TRANSPARENT_100_PLUS_25", "1"}},
         [](const FEObject& o) { return o.drawMode == kFeDrawAddQuarter; }},
        {"hit test by asking", {{"HITTEST", "1"}}, [](const FEObject& o) { return o.flags.has(FeFlag::AskHitTest); }},
        {"hit test 0",
         {{"HITTEST", "1"}, {"HITTEST", "0"}},
         [](const FEObject& o) { return !o.flags.has(FeFlag::AskHitTest); }},
        {"an effect sound by its name",
         {{"SFX", "SOUND_MOVE"}},
         [](const FEObject& o) { return o.effectSound == FeSound::Move; }},
        {"group and belonging",
         {{"GROUPID", "GRP2"}, {"BELONGID", "TEAM"}},
         [](const FEObject& o) { return o.groupId == "GRP2"_id && o.belongId == "TEAM"_id; }},
        {"one sound allowed", {{"SOUND", "SOUND_ACCEPT"}}, [](const FEObject& o) { return o.forbiddenSounds == 0xF7; }},
        {"the first sound, back, allowed",
         {{"SOUND", "SOUND_BACK"}},
         [](const FEObject& o) { return o.forbiddenSounds == 0xFE; }},
        {"two sounds allowed",
         {{"SOUND", "SOUND_FOCUS,SOUND_MOVE"}},
         [](const FEObject& o) { return o.forbiddenSounds == 0xED; }},
        {"silence allows none", {{"SOUND", "SOUND_NONE"}}, [](const FEObject& o) { return o.forbiddenSounds == 0xFF; }},
        {"an empty list allows none", {{"SOUND", ""}}, [](const FEObject& o) { return o.forbiddenSounds == 0xFF; }},
        {"silence ends the list",
         {{"SOUND", "SOUND_BACK,SOUND_NONE,SOUND_FOCUS"}},
         [](const FEObject& o) { return o.forbiddenSounds == 0xFF; }},
        {"hilite off", {{"DISABLEHILITE", "1"}}, [](const FEObject& o) { return !FEOBJ_ishilitable(o); }},
        {"hilite on again",
         {{"DISABLEHILITE", "1"}, {"ENABLEHILITE", "x"}},
         [](const FEObject& o) { return FEOBJ_ishilitable(o); }},
        {"hilite on again by 0",
         {{"DISABLEHILITE", "1"}, {"ENABLEHILITE", "0"}},
         [](const FEObject& o) { return FEOBJ_ishilitable(o); }},
        {"a message line",
         {{"MESSAGE", "PRESS,0,SELECTBUTTON,0,ACTIVATED,0,1"}},
         [](const FEObject& o) {
             // The line stops after its seventh field, so the entry has neither a required state
             // nor a sound.
             return o.events.size() == 1 && o.events[0].trigger == FeMsg::Press &&
                    o.events[0].triggerValue == static_cast<int32_t>(kFeInputSelect) && o.events[0].target == kNoFeId &&
                    o.events[0].message == FeMsg::Activated && o.events[0].value == 1 && !o.events[0].toggleState &&
                    o.events[0].sound == FeSound::None;
         }},
    };
    FEScreen& screen = open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Created directly because makeObject would first apply an ID and ENABLEHILITE of its own.
        FEObject* object = FE_createobject(screen, FeType::FilledRectangle);
        ASSERT_NE(object, nullptr);
        // Starts from nothing so that the checks can compare the whole word, which also catches a
        // key that sets a bit too many.
        object->drawMode = 0;
        // A set bit forbids a sound. The SOUND key starts from 0xFF and clears one bit for each
        // sound named: bit 3 for accept gives 0xF7, bits 1 and 4 for focus and move give 0xED.
        // SOUND_NONE forbids everything again, even a sound named before it, and ends the list.
        // Starting from 0 shows that the key sets the other bits itself.
        object->forbiddenSounds = 0;
        // Set beforehand so that DISABLEHILITE has something to clear. ENABLEHILITE sets it again
        // whatever its value, even 0.
        object->flags.set(FeFlag::Hilitable);
        // Keys are applied in order to one object, so in a case with two keys the second acts on
        // what the first left: SHOW 1 after SHOW 0 leaves it hidden.
        for (const auto& [key, value] : c.keys) {
            EXPECT_TRUE(FEOBJ_setcommonkey(*object, LayItem{.key = key, .value = value})) << key;
        }
        EXPECT_TRUE(c.check(*object));
    }
    FEObject* object = FE_createobject(screen, FeType::FilledRectangle);
    for (const char* key :
         {"NUMMESSAGETABLES", "VPATH", "FNAME", "SNAME", "TEXTID", "TEXTXY", "TEXTCOLOUR", "HELPPANEID"}) {
        // True means that the common handling accepts the key, so it is not reported as unknown;
        // no field is checked for these.
        EXPECT_TRUE(FEOBJ_setcommonkey(*object, LayItem{.key = key, .value = "3"})) << key << " is taken";
    }
    // False means that the key is not a common one. An unknown key gives the same answer, so the
    // result alone does not tell the two apart.
    EXPECT_FALSE(FEOBJ_setcommonkey(*object, LayItem{.key = "COLOUR", .value = "0xFF00FF00"}))
        << "a colour is the type's own";
    EXPECT_FALSE(FEOBJ_setcommonkey(*object, LayItem{.key = "BOGUS", .value = "3"}));
}

}  // namespace

// The multiplayer screen's answers, its directory buttons, the back keys and the connection waits, each driven as the
// screen receives them and checked by what it shows and what it stores.
#include "game/data/language_strings.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/multiplayer_files.h"
#include "game/screens/setup/multiplayer_screen.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string squeezed(std::string_view text) {
    std::string out(text);
    std::erase_if(out, [](char c) { return c == ' ' || c == '\n'; });
    return out;
}

// The text of the screen on top, without its line breaks.
std::string topText() {
    std::string shown;
    for (FEObject* object : FE_screenat(FE_screencount() - 1).objects) shown += std::string(FeWidget(object).text());
    return squeezed(shown);
}

std::optional<PhoneDirectory> storedDirectory() {
    const std::span<uint8_t> file = FERES_load(FeFolder::Save, kPhoneDirectoryFile);
    std::optional<PhoneDirectory> directory = readPhoneDirectory(file);
    if (file.data()) FERES_free(file.data());
    return directory;
}

// Entered from "title", which is then the screen that the back keys return to.
struct MultiplayerAnswers : FrontEndTest {
    MultiplayerAnswers() {
        writeText("mltiplyr/mltiplyr.lay", "[Screen]\n" + multiplayerLayout());
        addScreen("matchsel", layoutBackdrop());
        addScreen("title", layoutBackdrop());
        MLT_register();
        FE_gotoscreen("title");
        frames();
        FE_gotoscreen("mltiplyr");
        frames();
    }
    static FEScreen& screen() { return FE_screenat(0); }
    static bool onTheScreen() { return FE_currentscreenname() == "mltiplyr" && !FE_hasoverlay(); }
    void answer(int32_t reply, FeAnswer answer) {
        FE_sendscreen(&screen(), FeMsg::Answer, reply, answer);
        frames(2);
    }
    void activate(std::string_view id) {
        FE_sendscreen(&screen(), FeMsg::Activated, FEOBJ_find(screen(), FeName(id)));
        frames();
    }
    void change(std::string_view id) {
        FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), FeName(id)));
        frames();
    }
    // A click on the row's name cell selects the entry and edits it; the typed name is stored with Enter.
    void nameEntry(int row, std::string_view name) {
        click(100, 110 + 20 * row);
        type(name);
        type("\r");
    }
    void closeTheBox() {
        const FEObject* button = FEOBJ_find(FE_screenat(FE_screencount() - 1), "BTN1");
        ASSERT_NE(button, nullptr);
        click(static_cast<int>((button->bounds().x0 + button->bounds().x1) / 2),
              static_cast<int>((button->bounds().y0 + button->bounds().y1) / 2));
        frames(2);
    }
};

// Only a yes answers: a no leaves the screen, the result and the directory as they were, for every reply.
TEST_F(MultiplayerAnswers, ANoChangesNothing) {
    nameEntry(3, "Ana");
    ASSERT_TRUE(FeWidget(screen(), "SAVE").enabled());
    for (const int32_t reply : {0, 1, 2, 4, 9, 11}) {
        SCOPED_TRACE(reply);
        answer(reply, FeAnswer::No);
        EXPECT_TRUE(onTheScreen());
        EXPECT_EQ(FE_result(), FeResult::Running);
        EXPECT_TRUE(FeWidget(screen(), "SAVE").enabled());
        EXPECT_EQ(FeList(screen(), "NAML").cellText(3, 0), "Ana");
    }
    EXPECT_EQ(storedDirectory(), std::nullopt);  // never confirmed, never written
}

// Replies 1 and 9 answered yes go to the match selection; reply 0 quits the game.
TEST_F(MultiplayerAnswers, YesToLeaveGoesToTheMatchSelectionAndYesToQuitQuits) {
    constexpr struct {
        const char* name;
        int32_t reply;
        FeResult result;
        const char* screen;
    } kCases[] = {
        {"leave for the match selection", 1, FeResult::Running, "matchsel"},
        {"connected: on to the match selection", 9, FeResult::Running, "matchsel"},
        {"quit the game", 0, FeResult::Quit, "mltiplyr"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FE_gotoscreen("mltiplyr");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "mltiplyr");
        answer(c.reply, FeAnswer::Yes);
        EXPECT_EQ(FE_result(), c.result);
        if (c.result == FeResult::Running) {
            EXPECT_EQ(FE_currentscreenname(), c.screen);
        }
        if (c.result == FeResult::Quit) {
            break;  // nothing follows a quit
        }
    }
}

// "SAVE" asks; yes writes the directory, disables "SAVE" and says so; the next edit enables it again.
TEST_F(MultiplayerAnswers, SavingTheDirectoryWritesItAndSaysSo) {
    nameEntry(3, "Ana");
    EXPECT_TRUE(FeWidget(screen(), "SAVE").enabled());
    activate("SAVE");
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::AskAreYouSure))), std::string::npos);
    FE_closeoverlay();
    frames(2);
    answer(2, FeAnswer::Yes);
    const std::optional<PhoneDirectory> stored = storedDirectory();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)[3].name.view(), "Ana");
    EXPECT_EQ((*stored)[3].number.view(), KDLG_text(LangString::EmptySlot));
    EXPECT_EQ((*stored)[0].name.view(), KDLG_text(LangString::EmptySlot));
    EXPECT_FALSE(FeWidget(screen(), "SAVE").enabled());
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(topText(), squeezed(KDLG_text(LangString::DirectorySaved)) +
                             squeezed(FeWidget(FEOBJ_find(FE_screenat(FE_screencount() - 1), "BTN1")).text()));
    closeTheBox();
    EXPECT_TRUE(onTheScreen());
    nameEntry(4, "Bo");
    EXPECT_TRUE(FeWidget(screen(), "SAVE").enabled());
}

// "DELE" asks only with an entry selected; yes empties that entry's name and number and enables "SAVE".
TEST_F(MultiplayerAnswers, DeletingAnEntryAsksFirstAndEmptiesIt) {
    activate("DELE");
    EXPECT_FALSE(FE_hasoverlay()) << "no entry selected: nothing to delete";

    nameEntry(2, "Ana");
    answer(2, FeAnswer::Yes);  // saved, so "SAVE" is off again
    closeTheBox();
    ASSERT_FALSE(FeWidget(screen(), "SAVE").enabled());
    activate("DELE");
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::AskAreYouSure))), std::string::npos);
    FE_closeoverlay();
    frames(2);
    answer(4, FeAnswer::Yes);
    const std::string empty(KDLG_text(LangString::EmptySlot));
    EXPECT_EQ(FeList(screen(), "NAML").cellText(2, 0), empty);
    EXPECT_EQ(FeList(screen(), "NAML").cellText(2, 1), empty);
    EXPECT_TRUE(FeWidget(screen(), "SAVE").enabled());
    EXPECT_TRUE(onTheScreen());
    EXPECT_EQ((*storedDirectory())[2].name.view(), "Ana") << "a deletion is not written until it is saved";
}

// Both special keys go back to the screen that the multiplayer screen was entered from.
TEST_F(MultiplayerAnswers, TheBackKeysReturnToThePreviousScreen) {
    for (const FeMsg key : {FeMsg::Accept, FeMsg::Back}) {
        SCOPED_TRACE(static_cast<int>(key));
        FE_gotoscreen("title");
        frames();
        FE_gotoscreen("mltiplyr");
        frames(2);
        FE_sendscreen(&screen(), key);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "title");
    }
}

// Each wait shows its own text first; nobody answers here, so every wait ends in the failure box, whose answer
// leaves the screen open.
TEST_F(MultiplayerAnswers, EachConnectionWaitShowsItsTextThenTheFailure) {
    struct Wait {
        const char* name;
        int steps;  // of "BTL1" from the modem
        const char* button;
        LangString shown;
    };
    const Wait kCases[] = {
        {"answering a call", 0, "WAIT", LangString::WaitingForCall},
        {"dialling the selected entry", 0, "DIAL", LangString::Dialling},
        {"opening the cable", 1, "SERL", LangString::OpeningCable},
    };
    for (const Wait& c : kCases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.button) == "DIAL") {
            nameEntry(1, "Ana");
        }
        for (int step = 0; step < c.steps; ++step) click(40, 30);
        change(c.button);
        ASSERT_TRUE(FE_hasoverlay());
        EXPECT_EQ(topText(), squeezed(KDLG_text(c.shown)));
        frames(30);
        ASSERT_TRUE(FE_hasoverlay());
        EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::ConnectionFailed))), std::string::npos);
        closeTheBox();
        EXPECT_TRUE(onTheScreen());
        EXPECT_EQ(FE_result(), FeResult::Running);
    }
}

// Dialling needs a selected entry: without one no wait begins.
TEST_F(MultiplayerAnswers, DiallingWithoutAnEntryDoesNothing) {
    change("DIAL");
    EXPECT_TRUE(onTheScreen());
}

// Joining a listed game that nobody hosts fails with the failure box; its answer changes nothing.
TEST_F(MultiplayerAnswers, AFailedJoinSaysSoAndStaysUnjoined) {
    click(100, 30);  // on to the network
    ASSERT_TRUE(FeWidget(screen(), "JOIN").shown());
    change("JOIN");
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::ConnectionFailed))), std::string::npos);
    closeTheBox();
    EXPECT_TRUE(onTheScreen());
    EXPECT_EQ(FE_result(), FeResult::Running);
    EXPECT_TRUE(FeWidget(screen(), "BTL1").shown()) << "not joined: the mode arrows stay";
    EXPECT_TRUE(FeWidget(screen(), "GNAM").enabled());
}

// The back icon leaves at once while nothing would be lost; after a directory edit it asks first, and yes to that
// question (reply 5) leaves. The quit icon asks whether to quit.
TEST_F(MultiplayerAnswers, TheBackIconAsksOnlyWhenSomethingWouldBeLost) {
    activate("IC02");
    EXPECT_EQ(FE_currentscreenname(), "title") << "nothing to lose: back at once";

    FE_gotoscreen("mltiplyr");
    frames(2);
    nameEntry(5, "Ana");
    activate("IC02");
    ASSERT_TRUE(FE_hasoverlay()) << "the directory changed: a question first";
    EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::AskAreYouSure))), std::string::npos);
    EXPECT_EQ(FE_currentscreenname(), "mltiplyr");
    FE_closeoverlay();
    frames(2);
    answer(5, FeAnswer::Yes);
    EXPECT_EQ(FE_currentscreenname(), "title");
    EXPECT_EQ(FE_result(), FeResult::Running);

    FE_gotoscreen("mltiplyr");
    frames(2);
    activate("IC01");
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_NE(topText().find(squeezed(KDLG_text(LangString::AskQuit))), std::string::npos);
    EXPECT_EQ(FE_result(), FeResult::Running) << "only the answer quits";
}

}  // namespace

/*
 * Tests the multiplayer setup screen and the files it keeps. The first test works on bytes alone:
 * it writes settings and a phone directory, spoils them and reads them back. The others open the
 * screen in the fixture and drive it by clicks at layout positions, typed keys or messages sent
 * directly. What the screen saved is read with `storedSettings()` after `leave()`.
 */
#include "game/data/language_strings.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/multiplayer_files.h"
#include "game/screens/setup/multiplayer_screen.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/core/key_codes.h"
#include "tests/game/screens/setup/setup_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Empty when the file is refused. The bytes are parsed before the buffer is freed, as the span
// points into it; a load that gave no data has nothing to free.
std::optional<MultiplayerSettings> storedSettings() {
    const std::span<uint8_t> file = FERES_load(FeFolder::Save, kMultiplayerSettingsFile);
    std::optional<MultiplayerSettings> settings = readMultiplayerSettings(file);
    if (file.data()) FERES_free(file.data());
    return settings;
}

TEST(MultiplayerFiles, KeepTheirFieldsAndRefuseWhatCannotBe) {
    MultiplayerSettings settings{.mode = ConnectionMode::SerialCable, .serialPort = 7};
    settings.player.name.assign("Ana");
    settings.player.extra.assign("x1");
    settings.gameName.assign("Friday");
    Bytes bytes = multiplayerSettingsAsBytes(settings);
    ASSERT_EQ(bytes.size(), kMultiplayerSettingsBytes);
    const MultiplayerSettings back = readMultiplayerSettings(bytes).value();
    EXPECT_EQ(std::tuple(back.mode, back.player, back.gameName.view(), back.serialPort),
              std::tuple(settings.mode, settings.player, std::string_view("Friday"), uint8_t{7}));

    // A mode byte of 3 and a port byte of 8, one past the highest port 7, do not spoil the file:
    // they fall back to the modem and to port 0. A file one byte short is refused whole.
    bytes[0] = 3;
    bytes[103] = 8;
    const MultiplayerSettings defaulted = readMultiplayerSettings(bytes).value();
    EXPECT_EQ(defaulted.mode, ConnectionMode::Modem);
    EXPECT_EQ(defaulted.serialPort, 0);
    bytes.pop_back();
    EXPECT_EQ(readMultiplayerSettings(bytes), std::nullopt);

    PhoneDirectory directory{};
    // A high index makes the offset large, so an error in the entry size that entry 0 would hide
    // shows here.
    directory[98].name.assign("Club house");
    directory[98].number.assign("0161 555-0199");
    const Bytes phone = phoneDirectoryAsBytes(directory);
    ASSERT_EQ(phone.size(), kPhoneDirectoryBytes);
    EXPECT_EQ(readPhoneDirectory(phone).value()[98].number.view(), "0161 555-0199");
    EXPECT_EQ(readPhoneDirectory(ByteSpan(phone).first(100)), std::nullopt);

    // An empty number counts as dialable; letters make a number undialable.
    EXPECT_TRUE(isDialable("") && isDialable("0,1 #*-"));
    EXPECT_FALSE(isDialable("0161 call"));
}

// Opens the screen before each test body. The layout has to be written and the screens known
// before `FE_gotoscreen`, and the frames let the change of screen happen.
struct Multiplayer : FrontEndTest {
    Multiplayer() {
        writeText("mltiplyr/mltiplyr.lay", "[Screen]\n" + multiplayerLayout());
        addScreen("matchsel", layoutBackdrop());
        MLT_register();
        FE_gotoscreen("mltiplyr");
        frames();
    }
    static FEScreen& screen() { return *FE_currentscreen(); }
    void leave() {
        FE_gotoscreen("matchsel");
        frames();
    }
};

TEST_F(Multiplayer, StartsOnTheModemWithTheDefaultNamesAndAlwaysWritesItsSettings) {
    EXPECT_TRUE(MLT_isactive());
    EXPECT_TRUE(MLT_isidle());
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Multiplayer);
    EXPECT_EQ(FeEditField(screen(), "MNAM").text(), KDLG_text(LangString::DefaultPlayerName));
    EXPECT_TRUE(FeWidget(screen(), "NAML").shown() && FeWidget(screen(), "EDTB").shown());
    EXPECT_FALSE(FeWidget(screen(), "SERL").shown());
    // No modem exists here.
    EXPECT_FALSE(FeWidget(screen(), "WAIT").enabled());
    // Nothing was changed before leaving, yet the file must exist: `value()` would throw on an
    // empty result.
    leave();
    EXPECT_FALSE(MLT_isactive());
    const MultiplayerSettings stored = storedSettings().value();
    EXPECT_EQ(stored.mode, ConnectionMode::Modem);
    EXPECT_EQ(stored.gameName.view(), KDLG_text(LangString::DefaultGameName));
}

TEST_F(Multiplayer, StepsBackFromTheModemToTheCable) {
    // One step back lands on item 2, the cable; the two steps forward below pass the modem again
    // and end on the local network.
    click(40, 30);
    EXPECT_EQ(FeList(screen(), "MODT").cursor(), 2);
    EXPECT_TRUE(FeWidget(screen(), "SERL").shown());
    // The directory's edit button goes with the directory.
    EXPECT_FALSE(FeWidget(screen(), "NAML").shown() || FeWidget(screen(), "EDTB").shown());
    click(100, 30);
    click(100, 30);
    EXPECT_TRUE(FeWidget(screen(), "GAML").shown());
    EXPECT_FALSE(FeWidget(screen(), "EDTB").shown());
    leave();
    EXPECT_EQ(storedSettings().value().mode, ConnectionMode::LocalNetwork);
}

// The cable's port steps round its eight, and is what the settings keep.
TEST_F(Multiplayer, StepsTheCablesPortRoundItsEight) {
    const auto step = [](const char* arrow) { FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), arrow)); };
    EXPECT_EQ(FeList(screen(), "COMP").count(), 8);
    for (const char* arrow : {"AR01", "AR02", "AR02", "AR01", "AR01"}) step(arrow);  // ports 8, 1, 2, 1 and 8
    leave();
    // Port 8 is stored as 7, since the file counts ports from 0.
    EXPECT_EQ(storedSettings().value().serialPort, 7);
}

TEST_F(Multiplayer, StoresOnlyDialableNumbersAndNamesWithALetterOrDigit) {
    const FeList directory(screen(), "NAML");
    click(300, 110);  // the number of the first entry
    type("12a3\r");
    EXPECT_EQ(directory.cellText(0, 1), "123");  // the letter never got in
    EXPECT_FALSE(FeWidget(screen(), "ENUM").shown()) << "Enter ends the edit";
    EXPECT_FALSE(FeWidget(screen(), "DIAL").enabled()) << "a dialable number, but no modem";

    FeEditField name(screen(), "MNAM");
    // With no letter or digit the default name comes back. The 13 sent below is the carriage
    // return, the key that ends an edit.
    name.setText("?! ..");
    FE_sendscreen(&screen(), FeMsg::Changed, name.object(), 13);
    EXPECT_EQ(name.text(), KDLG_text(LangString::DefaultPlayerName));
    name.setText("Ana");
    FE_sendscreen(&screen(), FeMsg::Changed, name.object(), 13);
    leave();
    EXPECT_EQ(storedSettings().value().player.name.view(), "Ana");
}

// The edit button arms the directory with no cell open; the next click ends that, so the directory is never stuck.
TEST_F(Multiplayer, TheEditButtonNeverLocksTheDirectory) {
    const FeList directory(screen(), "NAML");
    FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), "EDTB"));
    click(300, 110);
    // Rows are 20 apart, so 130 is entry 1. Text landing there shows that the first click left the
    // directory free to open a cell.
    click(300, 130);  // the second entry's number
    type("56\r");
    EXPECT_EQ(directory.cellText(1, 1), "56");
}

// While a cell is edited, left and right move its cursor: the next key replaces the character the cursor stands on.
TEST_F(Multiplayer, TheArrowsMoveTheCursorOfTheEditedCell) {
    const FeList directory(screen(), "NAML");
    constexpr struct {
        const char* name;
        KeyCode key;
        const char* stored;
        int entry;
    } kCases[] = {{"left, onto the 3", kKeyLeft, "129", 0}, {"left, then right past it again", kKeyRight, "1239", 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own entry, at y 110 or 130, so no text is left from the other. After
        // 123 the cursor stands past the 3: left puts it on the 3, so 9 gives 129, while left and
        // right bring it back to the end, so 9 gives 1239.
        click(300, 110 + 20 * c.entry);
        type("123");
        FE_sendscreen(&screen(), FeMsg::Changed, directory.object(), kKeyLeft);
        if (c.key == kKeyRight) {
            FE_sendscreen(&screen(), FeMsg::Changed, directory.object(), kKeyRight);
        }
        type("9\r");
        EXPECT_EQ(directory.cellText(c.entry, 1), c.stored);
    }
}

TEST_F(Multiplayer, IgnoresAnEjectCodeForAPlayerThatIsNotThere) {
    for (const int32_t player : {0, 1, 5, 255}) {
        // The player number goes into the low bits, so 255 sends 0x300FF. The two frames let the
        // screen act on the message before the check for a box.
        NETSYNC_op(NetSyncOp::SendMessage, 0x30000 + player);
        frames(2);
        EXPECT_FALSE(FE_hasoverlay()) << player;
    }
}

// The text of the box on top, without its line breaks.
std::string boxText() {
    std::string shown;
    for (FEObject* object : FE_screenat(FE_screencount() - 1).objects) shown += std::string(FeWidget(object).text());
    // A wrapped line may break where the message has a space, so spaces go as well as breaks. The
    // expected text must be stripped the same way before comparing.
    std::erase_if(shown, [](char c) { return c == ' ' || c == '\n'; });
    return shown;
}

// A cable with nobody at its other end: once the wait's box has run out, the screen says that the connection failed.
TEST_F(Multiplayer, ACableWithNobodyOnItEndsInTheFailureBox) {
    click(40, 30);  // back from the modem to the cable
    ASSERT_TRUE(FeWidget(screen(), "SERL").shown());
    FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), "SERL"));
    // Enough frames for the wait's box to run out and the failure box to take its place.
    frames(30);
    std::string failed(KDLG_text(LangString::ConnectionFailed));
    std::erase_if(failed, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_EQ(boxText(), failed);
    // The user takes the box away with its button, which ends the wait.
    const FEObject* button = FEOBJ_find(FE_screenat(FE_screencount() - 1), "BTN1");
    ASSERT_NE(button, nullptr);
    // The middle of the button's bounds, so the click hits it wherever the box is laid out.
    click(static_cast<int>((button->bounds().x0 + button->bounds().x1) / 2),
          static_cast<int>((button->bounds().y0 + button->bounds().y1) / 2));
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "mltiplyr");
}

}  // namespace

// The multiplayer screen as two players use it on the local network: each machine is a process of its own with the
// shipped layout, they meet on the loopback interface, and the test looks at what each screen shows and what it
// writes to the save folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/random.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/multiplayer_screen.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "platform/settings.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net/machine_processes.h"

namespace {

constexpr unsigned kLongestMachineSeconds = 90;
// The screens refresh their lists every two seconds; a join and a name exchange take a few of those.
constexpr int32_t kLongestWaitTicks = 2000;

// The settings file as the screen keeps it: mode, player name, the name's extra field, game name, cable port.
Bytes settingsFile(uint8_t mode, std::string_view player, std::string_view extra, std::string_view game,
                   uint8_t port = 0) {
    Bytes file(104, 0);
    file[0] = mode;
    std::copy(player.begin(), player.end(), file.begin() + 1);
    std::copy(extra.begin(), extra.end(), file.begin() + 52);
    std::copy(game.begin(), game.end(), file.begin() + 71);
    file[103] = port;
    return file;
}

std::string zeroEnded(const Bytes& file, size_t offset, size_t size) {
    std::string text;
    for (size_t at = offset; at < offset + size && file[at] != 0; ++at) text += static_cast<char>(file[at]);
    return text;
}

// The network needs the real platform, whose window here is one that shows nothing.
struct WindowThatShowsNothing {
    WindowThatShowsNothing() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

// One player's machine: the front end with the multiplayer screen's own layout and art, on the loopback network.
class PlayerMachine : private WindowThatShowsNothing, public RunningFrontEnd {
public:
    explicit PlayerMachine(const std::string& network) {
        // Starting the front end read the settings file of its own new folder, where there was none yet; without
        // these the machines would meet every other such test on the computer's default discovery port. The network
        // takes them as its service starts, on the screen.
        writeFileBytes(platform::kSettingsFileName, asBytes(network));
        platform::loadSettings();
        // As the game starts its controls, and with them the network match layer whose answers the network asks
        // when somebody joins: news from the network, such as a host who left, resets the controller ports.
        CTRL_op(ControlsOp::Init);
        const std::filesystem::path art = gameFolder() / "data/feart";
        for (const char* shapes : {"editor", "menu"}) {
            writeArt(formattext("global/%s.fsh", shapes), readFileBytes(art / formattext("global/%s.fsh", shapes)));
        }
        writeArt("mltiplyr/mltiplyr.lay", readFileBytes(art / "mltiplyr/mltiplyr.lay"));
        MLT_register();
        addScreen("matchsel", layoutBackdrop());
        addScreen("before", layoutBackdrop());
    }

    ~PlayerMachine() { CTRL_op(ControlsOp::Exit); }

    static void keepSettings(const Bytes& file) { writeFileBytes("user/mltset.dat", file); }

    FEScreen& openScreen() {
        FE_gotoscreen("before");
        frames();
        FE_gotoscreen("mltiplyr");
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "mltiplyr");
        return screen();
    }
    static FEScreen& screen() { return FE_screenat(FE_screencount() - 1); }
    static FeWidget object(std::string_view id) { return FeWidget(screen(), FeName(id)); }
    static FeList list(std::string_view id) { return FeList(screen(), FeName(id)); }
    static std::string shownText(std::string_view id) { return std::string(object(id).text()); }

    // A click in the middle of the object, or of one row of a list.
    void clickOn(std::string_view id, int row = -1, int rowHeight = 24) {
        const FEObject* found = FEOBJ_find(screen(), FeName(id));
        ASSERT_NE(found, nullptr) << id;
        const FeRect box = found->bounds();
        const float y = row < 0 ? (box.y0 + box.y1) / 2 : box.y0 + static_cast<float>(row * rowHeight + rowHeight / 2);
        click(static_cast<int>((box.x0 + box.x1) / 2), static_cast<int>(y));
        frames();
    }

    // Frames until the condition holds; false after that many ticks.
    bool framesUntil(const std::function<bool()>& condition, int32_t ticks = kLongestWaitTicks) {
        const int32_t start = getticks();
        for (int frame = 0; frame < 100000 && !condition(); ++frame) {
            if (ticksince(start) > ticks) return false;
            frames();
        }
        return condition();
    }
    // Keeps the network going for the others' sake.
    void framesFor(int32_t ticks) {
        const int32_t start = getticks();
        for (int frame = 0; frame < 100000 && ticksince(start) < ticks; ++frame) frames();
    }
};

// The other player's machine, in a child process of its own, which tells the test as it reaches each point of a case.
class OtherMachine : public TellingMachine {
public:
    OtherMachine(const std::string& network, const std::function<void(PlayerMachine&)>& body)
        : TellingMachine(
              [&] {
                  PlayerMachine machine(network);
                  body(machine);
              },
              kLongestMachineSeconds) {}
};

std::string text(LangString string) {
    return std::string(KDLG_text(string));
}

std::vector<std::string> rows(std::string_view id) {
    const FeList list = PlayerMachine::list(id);
    std::vector<std::string> texts;
    for (int item = 0; item < list.count(); ++item) texts.push_back(list.cellText(item));
    return texts;
}

// What a machine shows before it hosts or joins, and while it does.
void expectGameListShown(std::string_view who) {
    SCOPED_TRACE(who);
    EXPECT_EQ(PlayerMachine::shownText("GAMS"), text(LangString::GamesToJoin));
    EXPECT_TRUE(PlayerMachine::object("GAML").shown());
    EXPECT_TRUE(PlayerMachine::object("BTL1").shown());
    EXPECT_TRUE(PlayerMachine::object("BTR1").shown());
    EXPECT_TRUE(PlayerMachine::object("INIT").enabled());
    EXPECT_TRUE(PlayerMachine::object("GNAM").enabled());
    EXPECT_TRUE(PlayerMachine::object("MNAM").enabled());
    EXPECT_FALSE(PlayerMachine::object("NAM2").shown());
    EXPECT_FALSE(PlayerMachine::object("CHAT").shown());
    EXPECT_FALSE(PlayerMachine::object("IC03").enabled()) << "nobody to start with";
    EXPECT_FALSE(PlayerMachine::object("EJCT").enabled());
}

void expectPlayerListShown(std::string_view who) {
    SCOPED_TRACE(who);
    EXPECT_EQ(PlayerMachine::shownText("GAMS"), text(LangString::PlayersInGame));
    EXPECT_FALSE(PlayerMachine::object("GAML").shown());
    EXPECT_FALSE(PlayerMachine::object("BTL1").shown()) << "the mode cannot change in a game";
    EXPECT_FALSE(PlayerMachine::object("BTR1").shown());
    EXPECT_FALSE(PlayerMachine::object("INIT").enabled());
    EXPECT_FALSE(PlayerMachine::object("GNAM").enabled());
    EXPECT_FALSE(PlayerMachine::object("MNAM").enabled());
    EXPECT_FALSE(PlayerMachine::object("JOIN").enabled());
    EXPECT_TRUE(PlayerMachine::object("NAM2").shown());
    EXPECT_TRUE(PlayerMachine::object("CHAT").shown());
}

// The text of the box on top, without its line breaks.
std::string boxText() {
    std::string shown;
    for (FEObject* object : PlayerMachine::screen().objects) shown += std::string(FeWidget(object).text());
    std::erase_if(shown, [](char c) { return c == ' ' || c == '\n'; });
    return shown;
}
std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

struct NetworkScreenTest : testing::Test {
    // The controller counts belong to the program, not to a machine, so a case that sets them leaves none behind.
    void TearDown() override { controllerports.sideCounts = {}; }

    const std::string network = loopbackSettings();
};

// The host's game is listed on the other machine with its player count, the other joins it, both list the two players
// with the host first, and the host's start takes both machines to the match selection.
TEST_F(NetworkScreenTest, HostedGameIsListedJoinedAndStartedOnBothMachines) {
    OtherMachine joiner(network, [](PlayerMachine& machine) {
        PlayerMachine::keepSettings(settingsFile(1, "Bea", "b2", "Bea's game"));
        machine.openScreen();
        expectGameListShown("joiner before joining");
        EXPECT_FALSE(PlayerMachine::object("JOIN").enabled()) << "no game chosen";

        // "name (players)" for each game found; only the host is in it yet.
        ASSERT_TRUE(machine.framesUntil([] { return rows("GAML") == std::vector<std::string>{"Ana's cup (1)"}; }))
            << testing::PrintToString(rows("GAML"));
        EXPECT_FALSE(PlayerMachine::object("JOIN").enabled()) << "listed but not chosen";
        machine.clickOn("GAML", 0);
        EXPECT_TRUE(PlayerMachine::object("JOIN").enabled()) << "a listed game is chosen";
        machine.clickOn("JOIN");
        expectPlayerListShown("joiner once joined");

        ASSERT_TRUE(machine.framesUntil([] { return rows("NAM2").size() == 2; }))
            << testing::PrintToString(rows("NAM2"));
        EXPECT_EQ(rows("NAM2"), (std::vector<std::string>{"Ana", "Bea"})) << "the host comes first";
        EXPECT_TRUE(PlayerMachine::object("CHT1").shown()) << "two players may chat";
        EXPECT_FALSE(PlayerMachine::object("EJCT").enabled()) << "nobody is chosen";
        machine.clickOn("NAM2", 1);
        EXPECT_FALSE(PlayerMachine::object("EJCT").enabled()) << "only the host ejects";

        // The start button is lit on every machine with two players, but only the host's starts the game.
        EXPECT_TRUE(PlayerMachine::object("IC03").enabled());
        machine.clickOn("IC03");
        machine.framesFor(150);
        EXPECT_EQ(FE_currentscreenname(), "mltiplyr") << "a joined machine cannot start the game";

        EXPECT_TRUE(machine.framesUntil([] { return FE_currentscreenname() == "matchsel"; }))
            << "the host's start reaches every machine";
    });

    PlayerMachine machine(network);
    PlayerMachine::keepSettings(settingsFile(1, "Ana", "a1", "Ana's cup"));
    machine.openScreen();
    expectGameListShown("host before hosting");
    machine.clickOn("INIT");
    expectPlayerListShown("host once hosting");

    ASSERT_TRUE(machine.framesUntil([] { return rows("NAM2").size() == 2; })) << testing::PrintToString(rows("NAM2"));
    EXPECT_EQ(rows("NAM2"), (std::vector<std::string>{"Ana", "Bea"}));
    EXPECT_TRUE(PlayerMachine::object("IC03").enabled()) << "two players, so the host may start";
    EXPECT_TRUE(PlayerMachine::object("CHT1").shown());

    machine.framesFor(500);  // while the other machine tries its own start button
    ASSERT_EQ(FE_currentscreenname(), "mltiplyr");
    machine.clickOn("IC03");
    const int32_t pressed = getticks();
    ASSERT_TRUE(machine.framesUntil([] { return FE_currentscreenname() == "matchsel"; }));
    EXPECT_GE(ticksince(pressed), 50) << "the start is sent half a second after the press";
}

// A game chosen in the list that then goes from the network is chosen no more: the list loses it and the join is
// taken away.
TEST_F(NetworkScreenTest, AChosenGameThatEndsCanNoLongerBeJoined) {
    OtherMachine joiner(network, [](PlayerMachine& machine) {
        PlayerMachine::keepSettings(settingsFile(1, "Bea", "b2", "Bea's game"));
        machine.openScreen();
        TellingMachine::tellTheTest();
        ASSERT_TRUE(machine.framesUntil([] { return rows("GAML").size() == 1; }));
        machine.clickOn("GAML", 0);
        ASSERT_TRUE(PlayerMachine::object("JOIN").enabled());
        TellingMachine::tellTheTest();
        ASSERT_TRUE(machine.framesUntil([] { return rows("GAML").empty(); }, 4000)) << "the host left his game";
        EXPECT_FALSE(PlayerMachine::object("JOIN").enabled());
        EXPECT_FALSE(PlayerMachine::object("JONT").enabled());
    });

    PlayerMachine machine(network);
    PlayerMachine::keepSettings(settingsFile(1, "Ana", "a1", "Short cup"));
    machine.openScreen();
    // A screen that opens tries the network by hosting for a moment on the discovery port, which two machines on one
    // computer share: the host waits for the other's screen, or his own game could find the port taken.
    ASSERT_TRUE(machine.framesUntil([&] { return joiner.hasTold(1); })) << "the other machine opened its screen";
    machine.clickOn("INIT");
    expectPlayerListShown("host once hosting");
    ASSERT_TRUE(machine.framesUntil([&] { return joiner.hasTold(2); })) << "the other machine chose the game";
    machine.clickOn("IC02");
    ASSERT_TRUE(FE_hasoverlay()) << "leaving the game asks first";
    machine.clickOn("BTN1");
    expectGameListShown("host after leaving");
    machine.framesFor(200);
}

// The host picks the other player and ejects him: both are asked, the ejected machine leaves the game and says so,
// and the host's list loses him, which also takes away the start.
TEST_F(NetworkScreenTest, EjectedPlayerLeavesTheGameAndTheHostListsHimNoMore) {
    OtherMachine joiner(network, [](PlayerMachine& machine) {
        PlayerMachine::keepSettings(settingsFile(1, "Bea", "b2", "Bea's game"));
        machine.openScreen();
        ASSERT_TRUE(machine.framesUntil([] { return rows("GAML").size() == 1; }));
        machine.clickOn("GAML", 0);
        machine.clickOn("JOIN");
        ASSERT_TRUE(machine.framesUntil([] { return rows("NAM2").size() == 2; }));

        ASSERT_TRUE(machine.framesUntil([] { return FE_hasoverlay(); })) << "everybody is asked about the eject";
        EXPECT_EQ(boxText(), withoutSpaces(KDLG_format(LangString::AskEject, "Bea")));
        machine.clickOn("BTN1");
        ASSERT_TRUE(FE_hasoverlay()) << "the ejected player is told";
        EXPECT_EQ(boxText(), withoutSpaces(text(LangString::YouWereEjected)));
        machine.clickOn("BTN1");
        ASSERT_FALSE(FE_hasoverlay());
        EXPECT_EQ(FE_currentscreenname(), "mltiplyr");
        expectGameListShown("the ejected player");
        EXPECT_TRUE(rows("NAM2").empty());
        machine.framesFor(300);
    });

    PlayerMachine machine(network);
    PlayerMachine::keepSettings(settingsFile(1, "Ana", "a1", "Ejecting cup"));
    machine.openScreen();
    machine.clickOn("INIT");
    ASSERT_TRUE(machine.framesUntil([] { return rows("NAM2").size() == 2; }));

    machine.clickOn("NAM2", 0);
    EXPECT_FALSE(PlayerMachine::object("EJCT").enabled()) << "the host cannot eject himself";
    machine.clickOn("NAM2", 1);
    ASSERT_TRUE(PlayerMachine::object("EJCT").enabled()) << "the other player is chosen";
    machine.clickOn("NAM2", 0);
    EXPECT_FALSE(PlayerMachine::object("EJCT").enabled()) << "choosing himself again takes the eject away";
    machine.clickOn("NAM2", 1);
    ASSERT_TRUE(PlayerMachine::object("EJCT").enabled());
    machine.clickOn("EJCT");
    ASSERT_TRUE(machine.framesUntil([] { return FE_hasoverlay(); })) << "the host is asked too";
    EXPECT_EQ(boxText(), withoutSpaces(KDLG_format(LangString::AskEject, "Bea")));
    machine.clickOn("BTN1");
    EXPECT_FALSE(FE_hasoverlay()) << "the host stays in his game";
    EXPECT_FALSE(PlayerMachine::object("EJCT").enabled());
    expectPlayerListShown("host after the eject");

    EXPECT_TRUE(machine.framesUntil([] { return rows("NAM2") == std::vector<std::string>{"Ana"}; }, 4000))
        << testing::PrintToString(rows("NAM2"));
    EXPECT_FALSE(PlayerMachine::object("IC03").enabled()) << "alone again, nobody to start with";
}

// While a network game is on, the controller screens show each side's count of controllers beside its label.
TEST_F(NetworkScreenTest, AHostedGameShowsEachSidesControllerCount) {
    PlayerMachine machine(network);
    PlayerMachine::keepSettings(settingsFile(1, "Ana", "a1", "Ana's cup"));
    machine.openScreen();
    machine.clickOn("INIT");
    ASSERT_TRUE(NETSYNC_isactive()) << "hosting";
    std::string counts;
    for (const char* id : {"TMM1", "TMM2", "TMM3", "TMM4"}) {
        counts += layoutObject(FeType::Text, id, FeRect::sized({40, 440}, {40, 16}), "FONTID=1");
    }
    PlayerMachine::addScreen("counts", layoutBackdrop() + counts);
    FE_gotoscreen("counts");
    machine.frames(2);
    ASSERT_EQ(FE_currentscreenname(), "counts");
    FEScreen& shown = *FE_currentscreen();
    ASSERT_TRUE(NETSYNC_isactive()) << "still hosting";
    controllerports.sideCounts = {2, 3, 0};
    for (const char* id : {"TMM1", "TMM2", "TMM3", "TMM4"}) FeWidget(shown, id).hide();
    CTRLSCR_showcounts(shown);
    for (const char* id : {"TMM1", "TMM2", "TMM3", "TMM4"}) EXPECT_TRUE(FeWidget(shown, id).shown()) << id;
    EXPECT_EQ(FeWidget(shown, "TMM2").text(), "2");
    EXPECT_EQ(FeWidget(shown, "TMM4").text(), "3");
}

// Each menu frame of a network game, away from the multiplayer screen, takes the sync value from the game's generator:
// one draw a frame, the same on every machine. A machine alone compares it with nobody, and draws nothing, so that the
// match that follows does not hang on how many menu frames went before it.
TEST_F(NetworkScreenTest, TheMenusDrawOneSyncValueAFrameOnlyInANetworkGame) {
    constexpr int kFrames = 5;
    constexpr uint32_t kSeed = 1234;
    for (const bool hosting : {false, true}) {
        SCOPED_TRACE(hosting ? "hosting" : "alone");
        PlayerMachine machine(network);
        if (hosting) {
            PlayerMachine::keepSettings(settingsFile(1, "Ana", "a1", "Ana's cup"));
            machine.openScreen();
            machine.clickOn("INIT");
        }
        ASSERT_EQ(NETSYNC_isactive(), hosting) << "set-up";
        PlayerMachine::addScreen("plain", layoutBackdrop());
        FE_gotoscreen("plain");
        machine.frames(2);
        ASSERT_EQ(FE_currentscreenname(), "plain");
        seedgamerandom(kSeed);
        machine.frames(kFrames);
        const uint16_t next = gamerandom();
        seedgamerandom(kSeed);
        for (int draw = 0; draw < (hosting ? kFrames : 0); ++draw) gamerandom();
        EXPECT_EQ(next, gamerandom());
    }
}

// Without a settings file the screen starts on the modem with the default names; a name of no letter or digit is
// refused; the mode steps back from the modem to the cable; and leaving the screen writes the settings whole.
TEST_F(NetworkScreenTest, SettingsStartAsDefaultsAndLeavingWritesThem) {
    PlayerMachine machine(network);
    machine.openScreen();
    EXPECT_TRUE(PlayerMachine::object("DIAL").shown()) << "the modem is the first mode";
    for (const char* button : {"DIAL", "WAIT", "ARRL", "ARRR"}) {
        EXPECT_FALSE(PlayerMachine::object(button).enabled()) << button << ": this computer has no modem";
    }
    EXPECT_FALSE(PlayerMachine::object("GAME").shown());
    EXPECT_FALSE(PlayerMachine::object("SERL").shown());

    machine.clickOn("BTR1");
    EXPECT_TRUE(PlayerMachine::object("GAME").shown()) << "the local network follows the modem";
    EXPECT_FALSE(PlayerMachine::object("DIAL").shown());
    const FeEditField gameName(PlayerMachine::screen(), "GNAM");
    EXPECT_EQ(gameName.text(), text(LangString::DefaultGameName));
    machine.clickOn("GNAM");
    gameName.clear();
    machine.type(" -!.\r");
    EXPECT_EQ(gameName.text(), text(LangString::DefaultGameName)) << "a name without a letter or digit is refused";
    machine.clickOn("GNAM");
    gameName.clear();
    machine.type("Cup 2\r");
    EXPECT_EQ(gameName.text(), "Cup 2");

    machine.clickOn("BTL1");
    machine.clickOn("BTL1");
    EXPECT_TRUE(PlayerMachine::object("SERL").shown()) << "back from the modem comes the cable";
    EXPECT_FALSE(PlayerMachine::object("DIAL").shown());
    EXPECT_FALSE(PlayerMachine::object("GAME").shown());

    machine.clickOn("IC02");
    EXPECT_EQ(FE_currentscreenname(), "before") << "nothing hosted and nothing edited: straight back";
    const Bytes kept = readFileBytes("user/mltset.dat");
    ASSERT_EQ(kept.size(), 104u);
    EXPECT_EQ(kept[0], 2) << "the cable";
    EXPECT_EQ(zeroEnded(kept, 1, 51), text(LangString::DefaultPlayerName));
    EXPECT_EQ(zeroEnded(kept, 71, 32), "Cup 2");
    EXPECT_EQ(kept[103], 0) << "the first port";
}

}  // namespace

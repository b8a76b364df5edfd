// The in-match chat screen: it shows the match's sides as every pause screen does, and the OK button or Esc ends the
// pause; nothing else does.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/names.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/present/ground/team_flags.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Both flags start blended, so that showing them as the pause screens do is seen in their draw mode.
const std::string kFlag = "FNAME=art.fsh|NSHAPEID=RED|DRAWMODE=137";
// Where every match reads its pause art, the team flags among it, as the game starts: put back for the cases that
// follow.
constexpr std::string_view kPauseArtAtStart = "data\\beart\\global";

// The folder of the built game's flags, which every match loads: each file in it by name, with its bytes.
using FolderBytes = std::map<std::string, Bytes>;
FolderBytes builtFlagsFolder() {
    FolderBytes files;
    std::error_code missing;  // an empty map, which the fixture refuses
    for (const auto& entry : std::filesystem::directory_iterator(gameFolder() / "data/beart/global", missing)) {
        files[entry.path().filename().string()] = readFileBytes(entry.path());
    }
    return files;
}

struct ChatScreen : FrontEndTest {
    ChatScreen() {
        restart(FeMode::Pause);
        addScreen("pmchat",
                  layoutBackdrop() +
                      layoutObject(FeType::Button, "BUT1", {40, 40, 120, 64}, "TEXTID=2001|" + kClickActivates) +
                      layoutObject(FeType::Button, "BUT2", {40, 80, 120, 104}, "TEXTID=2001|" + kClickActivates) +
                      layoutObject(FeType::Picture, "FLGH", {200, 40, 240, 60}, kFlag) +
                      layoutObject(FeType::Picture, "FLGA", {260, 40, 300, 60}, kFlag));
        EXPECT_FALSE(builtFlagsAtStart.empty()) << "the built game's flags, to see that they are left as they were";
        registerPauseScreens();
        startPausedMatch();
        // Two national sides, each shown by the flag named by its team id, in sizes that no built flag has. They are
        // read from this case's own folder: written into the game's, they would be every later match's flags.
        MDATA_setfolder(MatchFolder::PauseArt, "chatflags");
        writeFileBytes("chatflags/igsmflgs.fsh",
                       plainShapeFile({{"0001", 12, 6, kArtRed}, {"0002", 14, 8, kArtGreen}}));
        for (int side = 0; side < 2; ++side) {
            matchsettings.sides[side].national = true;
            matchsettings.sides[side].team.id = static_cast<TeamId>(side + 1);
        }
        MDATA_load(MatchFile::TeamFlags);
        R3DTFLAG_load();
    }
    ~ChatScreen() override {
        R3DTFLAG_free();
        MDATA_free(MatchFile::TeamFlags);
        MDATA_setfolder(MatchFolder::PauseArt, kPauseArtAtStart);
        endPausedMatch();
        EXPECT_EQ(R3DTFLAG_get(0), nullptr) << "no flag is left pointing into the freed file";
        EXPECT_EQ(R3DTFLAG_get(1), nullptr) << "no flag is left pointing into the freed file";
        EXPECT_EQ(builtFlagsFolder(), builtFlagsAtStart) << "the built game's flags are left as they were";
    }

    void openChat() {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        FE_gotoscreen("pmchat");
        frames(2);
    }
    static FEObject* object(std::string_view id) { return FEOBJ_find(*FE_currentscreen(), id); }

    const FolderBytes builtFlagsAtStart = builtFlagsFolder();
};

TEST_F(ChatScreen, OkOrEscEndsThePauseAndAnotherButtonDoesNot) {
    enum class Act { Ok, OtherButton, Esc, OtherKey };
    constexpr struct {
        const char* name;
        Act act;
        bool leaves;
    } kCases[] = {
        {"the OK button", Act::Ok, true},
        {"another button", Act::OtherButton, false},
        {"Esc", Act::Esc, true},
        {"another function key", Act::OtherKey, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startPausedMatch();
        openChat();
        ASSERT_EQ(FE_currentscreen()->name, "pmchat");
        switch (c.act) {
            case Act::Ok: FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object("BUT1")); break;
            case Act::OtherButton: FE_sendscreen(FE_currentscreen(), FeMsg::Activated, object("BUT2")); break;
            case Act::Esc:
                FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, static_cast<int32_t>(FunctionKey::Escape));
                break;
            case Act::OtherKey:
                FE_sendscreen(FE_currentscreen(), FeMsg::FunctionKey, {}, static_cast<int32_t>(FunctionKey::F1));
                break;
        }
        frames(2);
        EXPECT_EQ(PAUSE_ispaused() == PauseState::None, c.leaves);
    }
}

// The home flag cannot pass for the away one: each side has a flag of its own.
TEST_F(ChatScreen, ShowsEachSidesFlagUnblended) {
    ASSERT_NE(R3DTFLAG_get(0), nullptr);
    ASSERT_NE(R3DTFLAG_get(1), nullptr);
    ASSERT_EQ(R3DTFLAG_get(0)->width(), 12) << "set-up: the home side's flag";
    ASSERT_EQ(R3DTFLAG_get(1)->width(), 14) << "set-up: the away side's flag";
    openChat();
    for (const auto& [id, side] : {std::pair{"FLGH", 0}, std::pair{"FLGA", 1}}) {
        SCOPED_TRACE(id);
        const FePicture flag(*FE_currentscreen(), id);
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag.drawMode(), 137u & ~kFeDrawAlpha);
        EXPECT_EQ(flag.shape(), R3DTFLAG_get(side));
    }
}

}  // namespace

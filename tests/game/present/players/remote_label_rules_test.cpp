// The name labels over the players on a card: a player driven from another machine always shows that machine's
// player name and his shirt number; of the others only the ball holder shows his number. Each glyph of a label is a
// quad at the text's glyph depth, so a label is told by the quads drawn at that depth.
#include <algorithm>
#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/match_team.h"
#include "game/net/name_record.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/present/overlay/game_text.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "lib/font/text.h"
#include "lib/glavn/driver_interface.h"
#include "tests/game/present/players/figure_fixture.h"
#include "tests/support/folders.h"

namespace {

constexpr int kLabelled = 3;          // of side 0
constexpr float kTextDepth = 7;       // the label's own glyphs; its shadow lies behind at 8
constexpr int32_t kOtherMachine = 3;  // a machine that is not this one

std::vector<DriverVertex> quadCorners;

void keepQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    quadCorners.insert(quadCorners.end(), {a, b, c, d});
}

NameRecord named(std::string_view name) {
    NameRecord record;
    record.name.assign(name);
    return record;
}

class RemoteLabel : public FigureTest, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override {
        startDisplay(GetParam());
        loadFiles();
        loadFigures();
        {
            const ScratchFolder fonts;  // read from the built game's data, as the match loads them
            fonts.linkGameData();
            inittextstate();
            const ControlsMode mode = CTRL_mode();
            CTRL_setmode(ControlsMode::Match);
            IGTEXT_loadfonts();
            CTRL_setmode(mode);
        }
        ASSERT_FALSE(IGTEXT_fontdata(0).empty());
        R3DTEXT_makefont(0);
        real_ = glaven;
        glaven.drawquad = keepQuad;
    }
    void TearDown() override {
        glaven = real_;
        ball.holder = nullptr;
        OPTIONS_inforce().showPlayerNames = 0;
        matchclock.matchflags.clear(MatchFlag::TimeUp);
        R3DTEXT_free();
        IGTEXT_freefonts();
    }

    // The labelled player is driven by the first controller bound to a slot; the entry then says which machine that
    // controller belongs to.
    static void drivenFrom(int32_t machine) {
        controllerports.ports[0].entries[0].side = 0;
        CTRL_bindslots([](int32_t, int32_t, DeviceType) {});
        for (int32_t slot = 0; slot < kControlSlotCount; ++slot) {
            if (CTRL_slotport(slot) == &controllerports.ports[0].entries[0]) {
                controllerports.ports[0].entries[0].port = machine;
                MatchPlayer* driven = matchteams[0].players[kLabelled];
                controlslots[slot].player = driven;
                driven->controlSlot = &controlslots[slot];
                return;
            }
        }
        ADD_FAILURE() << "no slot for the first controller";
    }

    // The corners of the quads drawn at the label's glyph depth in one frame of the labelled player.
    size_t labelCorners(bool labels) {
        OPTIONS_inforce().showPlayerNames = labels ? 1 : 0;
        quadCorners.clear();
        filmFigure(kLabelled, 2500, "label");
        return static_cast<size_t>(std::ranges::count_if(
            quadCorners, [](const DriverVertex& v) { return std::abs(v.rhw - 1 / kTextDepth) < 1e-6f; }));
    }

private:
    GlavenInterface real_;
};

}  // namespace

// The frame marks the player of another machine as remote, with that machine's number, and of this machine's own
// controllers the controller number.
TEST_P(RemoteLabel, TheFrameMarksWhoseMachineDrivesThePlayer) {
    ASSERT_NE(NETSYNC_ownid(), kOtherMachine);
    drivenFrom(kOtherMachine);
    labelCorners(false);
    const FigureControl& control = figures.records[figureOf(0, kLabelled)].control;
    EXPECT_TRUE(control.human);
    EXPECT_TRUE(control.remote);
    EXPECT_EQ(control.number, kOtherMachine);
}

// With labels on, the remote player is labelled though he does not hold the ball, with the name of his machine's
// player: a name five letters longer gives five more glyphs. A local player without the ball has no label; labels
// off, or the match's time up, show none.
TEST_P(RemoteLabel, APlayerFromAnotherMachineShowsHisMachinesName) {
    const size_t elsewhere = labelCorners(false);  // glyphs of anything else at that depth

    drivenFrom(NETSYNC_ownid());
    ball.holder = nullptr;
    EXPECT_EQ(labelCorners(true), elsewhere) << "this machine's player without the ball";
    ball.holder = matchteams[0].players[kLabelled];
    const size_t holderLabel = labelCorners(true);
    EXPECT_GT(holderLabel, elsewhere) << "this machine's player with the ball shows his number";
    ball.holder = nullptr;

    drivenFrom(kOtherMachine);
    for (int32_t machine = 0; machine < 8; ++machine) {
        NETM_setslotrecord(machine, named("MARTINEZ"));
    }
    NETM_setslotrecord(kOtherMachine, named("KIM"));
    const size_t shortName = labelCorners(true);
    EXPECT_GT(shortName, holderLabel) << "the name and the number, without the ball";
    NETM_setslotrecord(kOtherMachine, named("KIMBERLY"));
    const size_t longName = labelCorners(true);
    EXPECT_EQ(longName - shortName, 5u * 4u) << "five more glyphs of four corners";

    EXPECT_EQ(labelCorners(false), elsewhere) << "labels off";
    matchclock.matchflags.set(MatchFlag::TimeUp);
    EXPECT_EQ(labelCorners(true), elsewhere) << "time up";
}

INSTANTIATE_TEST_SUITE_P(Cards, RemoteLabel, testing::Values(CardType::Direct3D, CardType::PowerVr));

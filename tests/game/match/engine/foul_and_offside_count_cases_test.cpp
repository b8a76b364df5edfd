// The statistics of fouls and offsides, counted from the referee's record of the last offence; read from the rules
// alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/attributes.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

class OffenceCountCases : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }
    static MatchPlayer& offender() { return *matchteams[0].players[5]; }
    static MatchPlayer& victim() { return *matchteams[1].players[7]; }
};

TEST_F(OffenceCountCases, AFoulCountsOnlyWithBothAnOffenderAndAVictim) {
    struct Row {
        const char* name;
        bool withOffender;
        bool withVictim;
        int32_t counted;
    };
    const Row rows[] = {
        {"both", true, true, 1},
        {"no victim", true, false, 0},
        {"no offender", false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        const PlayerAttributes offenderBefore = *offender().attributes;
        const PlayerAttributes victimBefore = *victim().attributes;
        const uint32_t foulsBefore[2] = {teamattributes[0].fouls, teamattributes[1].fouls};
        foulrecord = FoulRecord{};
        foulrecord.kind = FoulKind::Plain;
        foulrecord.offender = row.withOffender ? &offender() : nullptr;
        foulrecord.victim = row.withVictim ? &victim() : nullptr;
        EVLOG_foul();
        EXPECT_EQ(offender().attributes->foulstat, offenderBefore.foulstat + row.counted);
        EXPECT_EQ(offender().attributes->fouledstat, offenderBefore.fouledstat);
        EXPECT_EQ(victim().attributes->fouledstat, victimBefore.fouledstat + row.counted);
        EXPECT_EQ(victim().attributes->foulstat, victimBefore.foulstat);
        // The offender's team is charged, not the victim's.
        EXPECT_EQ(teamattributes[0].fouls, foulsBefore[0] + row.counted);
        EXPECT_EQ(teamattributes[1].fouls, foulsBefore[1]);
    }
}

TEST_F(OffenceCountCases, AnOffsideCountsForTheOffenderAndHisTeam) {
    struct Row {
        const char* name;
        bool withOffender;
        int32_t counted;
    };
    const Row rows[] = {{"an offender", true, 1}, {"nobody", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        const int32_t before = offender().attributes->offsidestat;
        const uint32_t offsidesBefore[2] = {teamattributes[0].offsides, teamattributes[1].offsides};
        foulrecord = FoulRecord{};
        foulrecord.kind = FoulKind::Offside;
        foulrecord.offender = row.withOffender ? &offender() : nullptr;
        EVLOG_offside();
        EXPECT_EQ(offender().attributes->offsidestat, before + row.counted);
        EXPECT_EQ(teamattributes[0].offsides, offsidesBefore[0] + row.counted);
        EXPECT_EQ(teamattributes[1].offsides, offsidesBefore[1]);
    }
}

}  // namespace

#include "game/match/control/control_slot.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/searches.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using Fouls = RulesTest;

TEST_F(Fouls, AreAPenaltyOnlyInTheOffendersOwnArea) {
    const struct {
        Vec3 where;
        PlayState restart;
        Vec3 spot;
    } cases[] = {
        {{200, 0, -2400}, PlayState::Penalty, {0, 0, -2256}},
        {{1500, 0, -2400}, PlayState::FreeKick, {1500, 0, -2400}},
        {{100, 0, -1750}, PlayState::FreeKick, {100, 0, -1750}},
        {{0, 0, 2822}, PlayState::FreeKick, {0, 0, 2544}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where.z);
        kickOff();
        foul(player(0, 3), FoulKind::Plain, each.where);
        ASSERT_TRUE(playResumes(40));
        EXPECT_EQ(enginestate.previousplaystate, each.restart);
        EXPECT_EQ(ball.restartspot, each.spot);
        EXPECT_EQ(ball.kicker->team->index, 1);
    }
}

TEST_F(Fouls, AreSeenAsOftenAsTheRefereeIsStrict) {
    startOpenPlay();
    for (const uint32_t strictness : {0, 50, 100}) {
        matchsettings.refereestrictness = strictness;
        int given = 0;
        for (int tackle = 0; tackle < 1000; ++tackle) {
            RULES_reportfoul(FoulKind::Bookable, &player(0, 3), &player(1, 5), std::nullopt, false);
            given += RULES_judgefoul();
        }
        EXPECT_NEAR(given, strictness * 10, strictness == 50 ? 50 : 0);
    }
}

TEST_F(Fouls, ALateTackleDoesNotWipeOutTheCard) {
    kickOff();
    foul(player(0, 3), FoulKind::Booking, {});
    RULES_event(RulesEvent::Foul, 0);
    ASSERT_TRUE(playResumes());
    EXPECT_TRUE(player(0, 3).attributes->attrflags.has(AttrFlag::Booked));
}

TEST_F(Fouls, ASecondBookingLeavesTenMenAndTheWaitingSubstitutionIsStillMade) {
    constexpr int kSubstitute = 12;
    kickOff();
    MatchTeam& team = matchteams[0];
    MatchPlayer& offender = *SIDE_takerforrole(team, TakerRole::FreeKick);
    const int32_t entry = offender.attributes->squadindex;
    foul(offender, FoulKind::Booking, {});
    ASSERT_TRUE(playResumes());

    ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    switchcontrol(controlslots[0].player, &offender);
    ASSERT_TRUE(SHEET_changeplayers(0, player(0, 2).attributes->squadindex, kSubstitute));
    SHEET_applychanges(0);
    foul(offender, FoulKind::Booking, {});
    ASSERT_TRUE(playResumes());

    EXPECT_EQ(team.playerCount, 10);
    EXPECT_TRUE(matchlog.cards[1].sendsOff);
    EXPECT_EQ(SIDE_findplayer(team, entry), nullptr);
    EXPECT_NE(SIDE_findplayer(team, kSubstitute), nullptr);
    EXPECT_LT(controlslots[0].player->number, team.playerCount);
    for (const uint16_t taker : team.teamsheet.takers) EXPECT_NE(SIDE_findplayer(team, taker), nullptr);
}

TEST_F(Fouls, ATeamReducedToSixForfeits) {
    kickOff();
    matchlog.score = {3, 1};
    while (matchteams[0].playerCount > 7) {
        foul(player(0, 3), FoulKind::SendingOff, {});
        ASSERT_TRUE(playResumes());
    }
    foul(player(0, 3), FoulKind::SendingOff, {});
    ASSERT_TRUE(playUntil(hasStopped));
    EXPECT_TRUE(isOver());
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{0, 2}));
    EXPECT_EQ(enginestate.resultSide, 1);
}

}  // namespace

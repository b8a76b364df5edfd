// Whether a player who has left the pitch may still come on: a substituted or sent-off player may not, unless he
// left where leaving costs nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/match_setup.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine_state.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kEntry = 3;

class Availability : public MatchTest {
protected:
    void SetUp() override { startMatch(); }

    static Flags<AttrFlag>& flagsOf(int team) { return teamattributes[team].players[kEntry].attrflags; }
};

}  // namespace

TEST_F(Availability, ASubstitutedPlayerIsGoneUnlessLeavingCostNothing) {
    struct Row {
        std::string rule;
        GameType type;
        uint32_t limit;
        uint32_t played;  // seconds
        bool available;
        uint32_t playedThisPeriod = played;  // seconds
        uint32_t settingAfterKickOff = limit;
    };
    const Row rows[] = {
        {"a friendly with three substitutes after a minute", GameType::Friendly, 3, 60, false},
        {"a second of play is match time", GameType::Friendly, 3, 1, false},
        {"before the kick-off he may come back", GameType::Friendly, 3, 0, true},
        {"in training he may come back", GameType::Training, 3, 60, true},
        {"with unlimited substitutes he may come back", GameType::Friendly, kUnlimitedSubstitutions, 60, true},
        {"one short of unlimited is a limit", GameType::Friendly, kUnlimitedSubstitutions - 1, 60, false},
        {"a league match counts as any other", GameType::Season, 3, 60, false},
        // The whole match's time counts, not the period's: at half time the new period has not started.
        {"at the start of the second half he is gone", GameType::Friendly, 3, 2700, false, 0},
        // The limit that counts is the one his side's sheet took at the start: the options may change the setting in
        // a pause, and the sheet still counts its substitutions down.
        {"the setting made unlimited after the kick-off frees nobody", GameType::Friendly, 3, 60, false, 60,
         kUnlimitedSubstitutions},
        {"the setting limited after an unlimited kick-off still frees him", GameType::Friendly, kUnlimitedSubstitutions,
         60, true, 60, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // The limit is the one that the match started with.
        matchsettings.sublimit = row.limit;
        startMatch();
        for (int team = 0; team < 2; ++team) {
            flagsOf(team) = {};
        }
        matchsettings.gametype = row.type;
        matchsettings.sublimit = row.settingAfterKickOff;
        matchclock.matchseconds = row.played;
        matchclock.periodseconds = row.playedThisPeriod;
        markplayersubstituted(1, kEntry);
        EXPECT_EQ(playerisavailable(1, kEntry), row.available);
        EXPECT_EQ(flagsOf(1).has(AttrFlag::Substituted), !row.available);
        // The other team's player of the same entry is untouched.
        EXPECT_TRUE(playerisavailable(0, kEntry));
    }
}

TEST_F(Availability, OnlyASubstitutionOrASendingOffMakesHimUnavailable) {
    struct Row {
        std::string rule;
        Flags<AttrFlag> flags;
        bool available;
    };
    Flags<AttrFlag> substituted;
    substituted.set(AttrFlag::Substituted);
    Flags<AttrFlag> sentOff;
    sentOff.set(AttrFlag::SentOff);
    Flags<AttrFlag> others;
    others.set(AttrFlag::Injured, AttrFlag::Booked, AttrFlag::Unpunished, AttrFlag::RedCard, AttrFlag::Exhausted);
    const Row rows[] = {
        {"nothing marked", {}, true},
        {"substituted", substituted, false},
        {"sent off", sentOff, false},
        {"injured, booked, shown red and exhausted he is still available", others, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        flagsOf(0) = row.flags;
        EXPECT_EQ(playerisavailable(0, kEntry), row.available);
    }
}

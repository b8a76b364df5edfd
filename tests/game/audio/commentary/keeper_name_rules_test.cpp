// After a fine save the commentator may name the keeper with his count of saves, on a chance and not twice running.

#include <algorithm>

#include "game/match/ai/team_frame.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

constexpr int kSeeds = 20;
constexpr int32_t kNamedSave = 56;

class KeeperName : public CommentaryMatch {
protected:
    KeeperName() { matchsettings.commentaryVariants = {false, false}; }

    static MatchPlayer& keeper() { return player(1, 0); }
    static MatchPlayer& striker() { return player(0, 9); }

    struct Save {
        uint32_t matchSaves = 1;    // the side's, in the match record, this one counted
        int32_t countedBefore = 0;  // the commentary's count of the side's saves before this one
        bool namedLast = false;
        bool hasName = true;
        bool national = false;  // his side's kind of team, which chooses the place of his record that counts
        uint8_t clubPlace = kGoalkeeperPlace;
        uint8_t nationalPlace = kGoalkeeperPlace;
        bool opponentsScored = false;
        bool strikerUpfield = true;  // in his attacking third
        SaveType type = SaveType::RushDive;
        int32_t kind = 1;
    };

    // The phrases heard for the save, and whether the keeper's naming is remembered after it.
    std::pair<std::vector<int32_t>, bool> hear(const Save& save, int seed) {
        listenToOpenPlay();
        srnd(static_cast<uint32_t>(seed) * 2654435761u);
        keeper().team->attributes().saves = save.matchSaves;
        commentary.stats[1].saves = save.countedBefore;
        commentary.keeperNamedLast = save.namedLast;
        // The plain match's players have no spoken names (as if renamed): a keeper to be named gets his own, as a
        // player of the database keeps his id for it.
        spoken_ = *keeper().info;
        spoken_.nameId = save.hasName ? spoken_.id : kNoPlayerId;
        spoken_.clubPosition = save.clubPlace;
        spoken_.nationalPosition = save.nationalPlace;
        keeper().team->setup().national = save.national;
        keeper().info = &spoken_;
        matchlog.score[0] = save.opponentsScored ? 1 : 0;
        striker().mover.pos = {
            0, 0, save.strikerUpfield ? opposingGoalLine(*striker().team) - 600 * striker().team->forward() : 0};
        TOUCHLOG_record(striker(), TouchKind::Possession);
        ball.holder = nullptr;
        ball.lastholder = &striker();
        ball.speed = 0;
        commentary.strike = {.striker = &striker(), .from = striker().pos(), .kind = StrikeKind::Shot};
        commentary.shotInFlight = true;
        TOUCHLOG_newtouch(keeper());
        ball.holder = &keeper();
        COMMENT_onkeepersave(keeper(), save.type, save.kind);
        return {heard.phrases, commentary.keeperNamedLast};
    }

private:
    KddbPlayerInfo spoken_;
};

bool isCountLine(int32_t phrase) {
    return phrase >= 725 && phrase <= 740;
}

TEST_F(KeeperName, IsSaidOnAChanceWithHisCountOfSaves) {
    struct Row {
        const char* name;
        Save save;
        int32_t countLine;
    };
    const Row rows[] = {
        {"his first save", {.matchSaves = 1}, 731},
        {"his ninth", {.matchSaves = 9, .countedBefore = 8}, 739},
        {"his tenth", {.matchSaves = 10, .countedBefore = 9}, 725},
        {"his fifteenth", {.matchSaves = 15, .countedBefore = 14}, 730},
        {"his sixteenth", {.matchSaves = 16, .countedBefore = 15}, 740},
        {"his second, the commentary's first", {.matchSaves = 2}, 732},
        {"a tip over the bar", {.type = SaveType::TipOver, .kind = 0}, 731},
        {"a fine catch", {.type = SaveType::Catch, .kind = 1}, 731},
        {"a club's keeper who plays outfield for his country", {.nationalPlace = 2}, 731},
        {"a country's keeper who plays outfield for his club", {.national = true, .clubPlace = 2}, 731},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int named = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            SCOPED_TRACE(seed);
            const auto [phrases, remembered] = hear(row.save, seed);
            // 56 may also follow another save line; with his count of saves it names him.
            const bool saidIt = std::ranges::count_if(phrases, isCountLine) > 0;
            named += saidIt;
            EXPECT_EQ(remembered, saidIt);
            if (saidIt) {
                EXPECT_EQ(phrases, (std::vector<int32_t>{row.countLine, kNamedSave}));
            }
        }
        // Three times in ten: over the seeds some saves are named and most are not.
        EXPECT_GT(named, 0);
        EXPECT_LT(named, kSeeds / 2);
    }
}

TEST_F(KeeperName, IsNotSaidWhenAnyConditionFails) {
    struct Row {
        const char* name;
        Save save;
    };
    const Row rows[] = {
        {"named after the last save", {.namedLast = true}},
        {"a keeper without a spoken name", {.hasName = false}},
        {"no save in the match record", {.matchSaves = 0}},
        {"his first, the commentary's second", {.matchSaves = 1, .countedBefore = 1}},
        {"the opponents have scored", {.opponentsScored = true}},
        {"a striker short of his attacking third", {.strikerUpfield = false}},
        {"a claim is no real save", {.type = SaveType::Claim, .kind = 0}},
        {"a plain catch is no real save", {.type = SaveType::Catch, .kind = 0}},
        {"an outfielder of the club in goal", {.clubPlace = 2, .nationalPlace = kGoalkeeperPlace}},
        {"an outfielder of the country in goal", {.national = true, .clubPlace = kGoalkeeperPlace, .nationalPlace = 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int seed = 0; seed < kSeeds; ++seed) {
            SCOPED_TRACE(seed);
            const auto [phrases, remembered] = hear(row.save, seed);
            EXPECT_EQ(std::ranges::count_if(phrases, isCountLine), 0);
            if (!phrases.empty()) {
                EXPECT_NE(phrases.front(), kNamedSave);
            }
            EXPECT_FALSE(remembered) << "forgotten after a save that was not named";
        }
    }
}

}  // namespace

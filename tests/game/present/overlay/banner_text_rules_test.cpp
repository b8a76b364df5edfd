// The banner's words that come from the match set-up and the statistics: the competition's name, the leg of a tie,
// the stage, and each side's figure on the statistics banners.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/match/engine/attributes.h"
#include "game/match/rules/shootout.h"
#include "game/present/overlay/banner_text.h"
#include "tests/game/present/overlay/recorded_scene.h"
#include "tests/support/filmed_match/filmed_match.h"
#include "tests/support/folders.h"

namespace {

// Looks up the expected wording by its number in the loaded index, so it gives real words only
// after SetUp has filled that index. A null text marks the test as failed under that number but
// lets it go on with an empty string, since a std::string must not be built from a null pointer.
std::string language(int number) {
    const char* text = KDLG_getstring(static_cast<LangString>(number));
    EXPECT_NE(text, nullptr) << number;
    return text ? text : "";
}

// Runs each test against the real English text file, so expected and shown words come from the
// same index and the tables need only text numbers.
class BannerTextRules : public FilmedMatchTest {
protected:
    // The order matters: the file's bytes are read first, then the index is set up for its full
    // count, then filled. A failed ASSERT here ends the set-up, and the test body is then skipped.
    void SetUp() override {
        recordedScene = {};
        const std::optional<std::string> name = KDLG_filename(Language::English);
        ASSERT_TRUE(name.has_value());
        std::ifstream in(gameFolder() / "data" / "cmn" / "fe" / *name, std::ios::binary);
        ASSERT_TRUE(in.good()) << *name;
        strings_.assign(std::istreambuf_iterator<char>(in), {});
        KDLG_initindex(kLanguageStringCount);
        ASSERT_TRUE(KDLG_fillindex(strings_));
        ASSERT_NE(KDLG_getstring(static_cast<LangString>(890)), nullptr) << "the language's texts are loaded";
    }
    void TearDown() override { KDLG_freeindex(); }
    // Runs after TearDown and empties the shared scene record, so nothing noted by one test is
    // left for the next.
    ~BannerTextRules() override { recordedScene = {}; }

    // Asks for one text as a banner would. The code goes in twice, in the object and as the last
    // argument, and the two must agree. Of the request only the slot is set, so a test that
    // depends on the slot has to pass it; the others take Score.
    static std::string textOf(PopupText code, PopupSlot slot = PopupSlot::Score) {
        const PopupRequest request{.slot = slot};
        const PopupObject object{.type = PopupObjectType::Text, .code = code};
        return IGBANNER_text(request, object, code);
    }

private:
    // A member rather than a local of SetUp, so the bytes last until after TearDown has freed the
    // index.
    std::vector<uint8_t> strings_;
};

// Four game types have a name of their own; the last three rows share text 890, the fallback.
TEST_F(BannerTextRules, CompetitionNameByGameType) {
    const struct {
        const char* name;
        GameType type;
        int text;
    } kCases[] = {
        {"training", GameType::Training, 2604},
        {"super league", GameType::SuperLeague, 836},
        {"season", GameType::Season, 2136},
        {"target score", GameType::TargetScore, 1072},
        {"friendly: any other", GameType::Friendly, 890},
        {"shoot-out: any other", GameType::ShootOut, 890},
        {"demonstration: any other", GameType::Demonstration, 890},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.type;
        EXPECT_EQ(textOf(PopupText::Competition), language(c.text));
    }
}

// A side's name on the standings banner is fitted into 76 pixels, and on every other banner into 86; the name of the
// request's own side is always fitted into 86.
TEST_F(BannerTextRules, ATeamsNameIsFittedToItsBannersRoom) {
    const struct {
        const char* name;
        PopupText code;
        PopupSlot slot;
        int width;
    } kCases[] = {
        {"the home side on the standings", PopupText::HomeTeam, PopupSlot::Standings, 76},
        {"the away side on the standings", PopupText::AwayTeam, PopupSlot::Standings, 76},
        {"the home side on the score", PopupText::HomeTeam, PopupSlot::Score, 86},
        {"the away side on the teams", PopupText::AwayTeam, PopupSlot::Teams, 86},
        {"the request's side on the standings", PopupText::SideTeam, PopupSlot::Standings, 86},
        {"the request's side on a card", PopupText::SideTeam, PopupSlot::YellowCard, 86},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so the comparison below also proves that the name was fitted
        // exactly once, at that row's width.
        recordedScene.nameWidths.clear();
        EXPECT_FALSE(textOf(c.code, c.slot).empty());
        EXPECT_EQ(recordedScene.nameWidths, std::vector<int>{c.width});
    }
}

TEST_F(BannerTextRules, LegOfTheTie) {
    // The table is built inside the test because language() needs the filled index. The last row
    // casts 3 to reach the branch for a value that is none of the named legs.
    const struct {
        const char* name;
        TieLeg leg;
        std::string text;
    } kCases[] = {
        {"first leg", TieLeg::First, language(144)},
        {"second leg", TieLeg::Later, language(166)},
        {"not a tie: empty", TieLeg::NotATie, ""},
        {"any other value: none", static_cast<TieLeg>(3), ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.leg = c.leg;
        EXPECT_EQ(textOf(PopupText::Leg), c.text);
    }
}

// Where a stage has no name and where its name is empty, the banner shows nothing alike.
TEST_F(BannerTextRules, StageOfTheCompetition) {
    // Game type, competition and stage decide together. A final in a custom league is text 910 in
    // the super league but empty in a season; a custom cup final is 910 in a season but empty in a
    // friendly.
    const struct {
        const char* name;
        GameType type;
        CompetitionType kind;
        StageType stage;
        std::string text;
    } kCases[] = {
        {"super league semi-final", GameType::SuperLeague, CompetitionType::CustomLeague, StageType::SemiFinal,
         language(2180)},
        {"super league final", GameType::SuperLeague, CompetitionType::CustomLeague, StageType::Final, language(910)},
        {"super league league stage: empty", GameType::SuperLeague, CompetitionType::CustomLeague, StageType::League,
         ""},
        {"super league quarter-final: none", GameType::SuperLeague, CompetitionType::CustomLeague,
         StageType::QuarterFinal, ""},
        {"custom cup semi-final", GameType::Season, CompetitionType::CustomCup, StageType::SemiFinal, language(2180)},
        {"custom cup final", GameType::Season, CompetitionType::CustomCup, StageType::Final, language(910)},
        {"custom cup quarter-final", GameType::Season, CompetitionType::CustomCup, StageType::QuarterFinal,
         language(1862)},
        {"custom cup group", GameType::Season, CompetitionType::CustomCup, StageType::League, language(1309)},
        {"custom cup last 32", GameType::Season, CompetitionType::CustomCup, StageType::RoundOf32, language(145)},
        {"custom cup qualifying: none", GameType::Season, CompetitionType::CustomCup, StageType::QualifyingTie, ""},
        {"custom league final: empty", GameType::Season, CompetitionType::CustomLeague, StageType::Final, ""},
        {"league final: empty", GameType::Season, CompetitionType::League, StageType::Final, ""},
        {"friendly: empty", GameType::Friendly, CompetitionType::CustomCup, StageType::Final, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // All three fields are set in every round, because matchsettings is global and would
        // otherwise carry over the previous row's values.
        matchsettings.gametype = c.type;
        matchsettings.competitionType = c.kind;
        matchsettings.stage = c.stage;
        EXPECT_EQ(textOf(PopupText::Stage), c.text);
    }
}

// Side 1 gets figures of 100 and more to show where the count wraps: 105 corners give "5" and 100
// shots give "0", without a leading zero, while 103 shoot-out goals stay whole.
TEST_F(BannerTextRules, EachSidesFigureOnTheStatisticsBanners) {
    teamattributes[0].corners = 7;
    teamattributes[1].corners = 105;
    recordedScene.shots = {12, 100};
    shootout.goals = {4, 103};
    const struct {
        const char* name;
        PopupSlot slot;
        std::string home, away;  // side 0, side 1
    } kCases[] = {
        {"corners, modulo 100", PopupSlot::Corners, "7", "5"},
        {"shots, modulo 100", PopupSlot::Shots, "12", "0"},
        {"shoot-out goals, whole", PopupSlot::Penalties, "4", "103"},
        {"possession in per cent", PopupSlot::Possession, "60%", "40%"},
        {"another banner: no figure", PopupSlot::Score, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both calls use the same slot and set no side in the request, so the text code alone
        // picks the side.
        EXPECT_EQ(textOf(PopupText::HomeFigure, c.slot), c.home);
        EXPECT_EQ(textOf(PopupText::AwayFigure, c.slot), c.away);
    }
}

}  // namespace

// The editors' shared model, checked against what the user of the team and player editors must see: the points that a
// player may spend, the hidden name that lifts the limit, shirt numbers that no two team mates share, the stadium
// picker's order and every edit kept in the custom lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

class EditorModel : public FrontEndTest {
protected:
    void SetUp() override {
        writeText("plyredit/plyredit.lay", "[Screen]\n" + playerEditorLayout());
        writeText("teamedit/teamedit.lay", "[Screen]\n" + teamEditorLayout());
        addScreen("tmmenu", layoutBackdrop());
        addScreen("matchsel", layoutBackdrop());
        TEAMEDIT_register();
        PLYREDIT_register();
        FESETUP_defaultteams();
        // The hidden name lasts as long as the program runs; each case starts as the program does, without it.
        EDITOR_state().unlimited = false;
    }

    FEScreen& enter(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), name);
        return *FE_currentscreen();
    }

    // The player under the cursor, with skills the test chose: 5 in each, 15 in the temperament that costs nothing.
    // The sixteen that cost points sum to 80.
    void givePlayer(FEScreen& screen, uint16_t allowance) {
        const PlayerId id = EDITOR_state().player;
        ASSERT_NE(id, kNoPlayerId);
        KddbPlayerInfo player = *KDDB_getplayer(id);
        player.skills.values.fill(5);
        player.skills[PlayerSkill::Aggression] = 15;
        player.rating = allowance;
        ASSERT_TRUE(KDDB_putplayer(player, id));
        // The squad rows were read on entry: read them again, the cursor on the same row.
        EDITOR_refreshteam(screen);
        ASSERT_EQ(EDITOR_state().player, id);
        EDITOR_loadplayer(screen);
        // The database keeps the shipped allowance and the two skills that cannot be edited, so the working record
        // is given them here.
        KddbPlayerInfo& working = EDITOR_state().playerRecord;
        working.skills[PlayerSkill::PassBias] = 5;
        working.skills[PlayerSkill::Composure] = 5;
        working.rating = allowance;
        EDITOR_showpoints(screen);
    }

    static void setRow(const FEScreen& screen, const char* row, int value) { FeList(screen, row).setCursor(value); }
    // The message box's lines, joined again where they were wrapped.
    static std::string boxText() {
        const FEScreen& box = FE_screenat(FE_screencount() - 1);
        std::string text;
        for (const char* id : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
            const FeWidget widget(box, id);
            if (!widget || widget.text().empty()) continue;
            std::string line(widget.text());
            while (!line.empty() && line.back() == ' ') line.pop_back();
            while (!line.empty() && line.front() == ' ') line.erase(0, 1);
            if (!text.empty()) text += ' ';
            text += line;
        }
        return text;
    }
    static uint8_t storedSkill(PlayerSkill skill) { return KDDB_getplayer(EDITOR_state().player)->skills[skill]; }
};

// Row "TXT1" shows the speed, "TXT4" the acceleration (the attribute columns of the team screens).
TEST_F(EditorModel, AttributeRowsShowTheWrongSkill) {
    constexpr PlayerSkill kRows[kAttributeRows] = {
        PlayerSkill::Speed,    PlayerSkill::ShotPower, PlayerSkill::ShotAccuracy, PlayerSkill::Acceleration,
        PlayerSkill::Tackling, PlayerSkill::Heading,   PlayerSkill::BallControl,  PlayerSkill::Agility,
        PlayerSkill::Stamina,  PlayerSkill::Creativity};
    for (int row = 0; row < kAttributeRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(EDITOR_attributeskill(row), kRows[row]);
    }
}

TEST_F(EditorModel, PointsCapLetsARowBeRaisedOrRefusesALowering) {
    constexpr struct {
        const char* name;
        uint16_t allowance;
        int remaining;
        bool capped;
        int tryValue;  // of the speed row, which holds 5
        uint8_t stored;
        int remainingAfter;
        bool cappedAfter;
    } kCases[] = {
        {"every point spent: a raise is refused", 80, 0, true, 6, 5, 0, true},
        {"every point spent: a lowering is kept and frees a point", 80, 0, true, 4, 4, 1, false},
        {"one point left: a raise spends it and caps the rows", 81, 1, false, 6, 6, 0, true},
        // Over the allowance (raised under the hidden name in an earlier run) counts as spent, else he could be
        // raised further without it; lowering still works, so he is never stuck.
        {"overspent: a raise is refused", 79, -1, true, 6, 5, -1, true},
        {"overspent: a lowering is kept", 79, -1, true, 4, 4, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = enter("plyredit");
        givePlayer(screen, c.allowance);
        // The temperament costs nothing, and the two skills that cannot be edited still count.
        EXPECT_EQ(EDITOR_state().remainingPoints, c.remaining);
        EXPECT_EQ(FeWidget(screen, "PNT2").text(), std::to_string(c.remaining));
        EXPECT_EQ(EDITOR_state().capped, c.capped);

        setRow(screen, "TXT1", c.tryValue);
        EDITOR_stepplayerfield(screen, PlayerField::FirstAttribute);
        EXPECT_EQ(EDITOR_state().playerRecord.skills[PlayerSkill::Speed], c.stored);
        EXPECT_EQ(storedSkill(PlayerSkill::Speed), c.stored);
        EXPECT_EQ(EDITOR_state().remainingPoints, c.remainingAfter);
        EXPECT_EQ(FeWidget(screen, "PNT2").text(), std::to_string(c.remainingAfter));
        EXPECT_EQ(EDITOR_state().capped, c.cappedAfter);
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

TEST_F(EditorModel, HiddenNameDoesNotLiftThePointsCap) {
    for (const char* name : {"MOLTRIX", "moltrix"}) {
        SCOPED_TRACE(name);
        FEScreen& screen = enter("plyredit");
        EDITOR_state().unlimited = false;  // nothing clears it between visits
        givePlayer(screen, 80);
        ASSERT_TRUE(EDITOR_state().capped);
        FeEditField(screen, "PLNM").setText(name);
        EXPECT_EQ(EDITOR_acceptname(screen, "PLNM"), 0);
        EXPECT_TRUE(EDITOR_state().unlimited);
        EXPECT_FALSE(EDITOR_state().capped);
        EXPECT_EQ(EDITOR_state().playerRecord.name.view(), name);

        setRow(screen, "TXT1", 6);
        EDITOR_stepplayerfield(screen, PlayerField::FirstAttribute);
        EXPECT_EQ(storedSkill(PlayerSkill::Speed), 6);
        EXPECT_FALSE(EDITOR_state().capped) << "spending past the allowance stays open";
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

TEST_F(EditorModel, NameNearTheHiddenOneOrEmptyIsMistaken) {
    FEScreen& screen = enter("plyredit");
    givePlayer(screen, 80);
    const std::string before(EDITOR_state().playerRecord.name.view());
    FeEditField(screen, "PLNM").setText("");
    EXPECT_EQ(EDITOR_acceptname(screen, "PLNM"), 1) << "an empty name asks for the stored one back";
    EXPECT_EQ(EDITOR_state().playerRecord.name.view(), before);

    FeEditField(screen, "PLNM").setText("Moltrix");  // neither stored form
    EXPECT_EQ(EDITOR_acceptname(screen, "PLNM"), 0);
    EXPECT_FALSE(EDITOR_state().unlimited);
    EXPECT_TRUE(EDITOR_state().capped);
    EXPECT_EQ(EDITOR_state().playerRecord.name.view(), "Moltrix");
}

TEST_F(EditorModel, ShirtNumberTakenByATeamMateIsKept) {
    // Two team mates wear 7 and 8; the others wear `others`, nought (cleared) unless a row says otherwise.
    constexpr struct {
        const char* name;
        int shown;
        bool back;
        uint8_t number;
        uint8_t others = 0;
    } kCases[] = {
        {"a mate's number steps on past both", 7, false, 9},
        {"a mate's number steps back past both", 8, true, 6},
        {"nought is skipped going on", 0, false, 1},
        {"nought is skipped going back, round to the top", 0, true, 99},
        {"a free number is kept", 20, false, 20},
        {"nought is skipped even when no mate wears it", 0, false, 1, 40},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = enter("plyredit");
        auto& numbers = EDITOR_state().shirtNumbers;
        const PlayerId self = EDITOR_state().player;
        ASSERT_GE(numbers.size(), 3u);
        int mates = 0;
        for (auto& [player, number] : numbers) {
            if (player == self)
                number = 30;
            else
                number = mates++ == 0 ? 7 : mates == 2 ? 8 : c.others;
        }
        setRow(screen, "TEX2", c.shown);
        EDITOR_stepplayerfield(screen, PlayerField::ShirtNumber, c.back);
        EXPECT_EQ(FeList(screen, "TEX2").cursor(), c.number);
        EXPECT_EQ(EDITOR_state().playerRecord.shirtNumber, c.number);
        const auto own =
            std::ranges::find(EDITOR_state().shirtNumbers, self, [](const auto& entry) { return entry.first; });
        ASSERT_NE(own, EDITOR_state().shirtNumbers.end());
        EXPECT_EQ(own->second, c.number) << "the squad's list of numbers follows";
        EXPECT_EQ(KDDB_getplayer(self)->shirtNumber, c.number) << "the number is stored at once";
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

TEST_F(EditorModel, LongNamesAreNotCutToTenWhenLoaded) {
    FEScreen& players = enter("plyredit");
    KddbPlayerInfo player = *KDDB_getplayer(EDITOR_state().player);
    player.name.assign("Maximilianus");
    ASSERT_TRUE(KDDB_putplayer(player, EDITOR_state().player));
    EDITOR_refreshteam(players);
    EDITOR_loadplayer(players);
    EXPECT_EQ(FeEditField(players, "PLNM").text(), "Maximilian");

    FE_gotoscreen("matchsel");
    frames(2);
    FEScreen& teams = enter("teamedit");
    KddbTeamInfo team = *KDDB_getteaminfo(EDITOR_state().team);
    team.fullName.assign("Porthavenshire Rovers");
    ASSERT_TRUE(KDDB_putteaminfo(team, EDITOR_state().team));
    EDITOR_loadteam(teams);
    EXPECT_EQ(FeEditField(teams, "TMNM").text(), "Porthavens");
}

// Stadium code c is on picker row order[c]; the rows are the stadium names in their own order.
TEST_F(EditorModel, StadiumPickerShowsAnotherGround) {
    constexpr int kOrder[kStadiumCodeCount] = {8, 11, 18, 12, 10, 0, 14, 2, 9, 16, 7, 15, 13, 4, 3, 6, 5, 17, 1};
    for (int code = 0; code < kStadiumCodeCount; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(EDITOR_stadiumrow(code), kOrder[code]);
        EXPECT_EQ(EDITOR_stadiumcode(kOrder[code]), code);
    }
    FEScreen& screen = enter("teamedit");
    const FeList stadiums(screen, "STDB");
    ASSERT_EQ(stadiums.count(), 19);
    EXPECT_EQ(stadiums.cellText(0), KDLG_text(LangString::BeaconPark));
    EXPECT_EQ(stadiums.cellText(18), KDLG_text(LangString::TwoCrownsPark));

    const TeamId team = EDITOR_state().team;
    KddbTeamInfo record = *KDDB_getteaminfo(team);
    record.stadium = 2;
    ASSERT_TRUE(KDDB_putteaminfo(record, team));
    EDITOR_loadteam(screen);
    EXPECT_EQ(stadiums.cursor(), 18) << "code 2 is on the last row";

    stadiums.setCursor(0);  // the row of code 5
    EDITOR_stepteamfield(screen, TeamField::Stadium);
    EXPECT_EQ(EDITOR_state().teamRecord.stadium, 5);
    EXPECT_EQ(KDDB_getteaminfo(team)->stadium, 5);
}

// Loading a team sets each of the three style pickers from its own part of the home kit.
TEST_F(EditorModel, LoadingATeamShowsItsShirtShortsAndSocksStyles) {
    FEScreen& screen = enter("teamedit");
    const TeamId team = EDITOR_state().team;
    KddbTeamInfo record = *KDDB_getteaminfo(team);
    record.homeKit.shirtPattern = record.homeKit.shirtPattern == 7 ? 6 : 7;
    record.homeKit.shortsStyle = record.homeKit.shortsStyle == 3 ? 2 : 3;
    record.homeKit.socksStyle = record.homeKit.socksStyle == 1 ? 2 : 1;
    ASSERT_TRUE(KDDB_putteaminfo(record, team));
    EDITOR_state().side = KitSide::Home;
    EDITOR_loadteam(screen);
    EXPECT_EQ(FeList(screen, "PL01").cursor(), record.homeKit.shirtPattern);
    EXPECT_EQ(FeList(screen, "PL02").cursor(), record.homeKit.shortsStyle);
    EXPECT_EQ(FeList(screen, "PL03").cursor(), record.homeKit.socksStyle);
}

// Shorts and socks have two colours; loading a team makes their third nought, which the third colour list then shows.
TEST_F(EditorModel, LoadingATeamGivesShortsAndSocksANoughtThirdColour) {
    FEScreen& screen = enter("teamedit");
    for (const KitPart part : {KitPart::Shorts, KitPart::Socks}) {
        SCOPED_TRACE(static_cast<int>(part));
        EDITOR_state().side = KitSide::Home;
        EDITOR_state().part = part;
        FeList(screen, "CL03").setCursor(5);
        EDITOR_loadteam(screen);
        EXPECT_EQ(FeList(screen, "CL03").cursor(), 0);
    }
}

// Each colour box shows its colour through the first entry of its picture's palette: white (19) and black (22) here,
// where the pictures' own shape is red.
TEST_F(EditorModel, TheColourBoxesShowTheKitsColours) {
    std::string boxes;
    for (int box = 1; box <= 3; ++box) {
        boxes += layoutObject(FeType::Picture, formattext("CBX%d", box),
                              FeRect::sized({500, 300.f + 30 * box}, {40, 20}), "FNAME=art.fsh|SNAME=RED");
    }
    writeText("teamedit/teamedit.lay", "[Screen]\n" + teamEditorLayout() + boxes);
    FEScreen& screen = enter("teamedit");
    EDITOR_state().side = KitSide::Home;
    EDITOR_state().part = KitPart::Shirt;
    EDITOR_state().colours[0][0] = {19, 22, 19};
    EDITOR_showkitcolours(screen);
    frames(1);
    EXPECT_EQ(colourAt(510, 340), 0xFFFFFFu);
    EXPECT_EQ(colourAt(510, 370), 0x000000u);
    EXPECT_EQ(colourAt(510, 400), 0xFFFFFFu);
}

// A list of n copies holds n rows, each the caption: none for nought, one for one.
TEST_F(EditorModel, CopiesFillAListWithExactlyTheirCount) {
    FEScreen& screen = enter("plyredit");
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        EDITOR_fillcopies(screen, "TEX3", LangString::HairStyleCaption, count);
        const FeList list(screen, "TEX3");
        ASSERT_EQ(list.count(), count);
        for (int row = 0; row < count; ++row) EXPECT_EQ(list.cellText(row), KDLG_text(LangString::HairStyleCaption));
    }
}

// The positions list holds the caption beside each of the 17 places' names, from the goalkeeper's on.
TEST_F(EditorModel, PositionsFillAListWithEveryPlace) {
    FEScreen& screen = enter("plyredit");
    EDITOR_fillpositions(screen, "TEX1", LangString::HairStyleCaption);
    const FeList list(screen, "TEX1");
    ASSERT_EQ(list.count(), 17);
    for (const int place : {0, 1, 16}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(list.cellText(place),
                  formattext("%s   %s", KDLG_text(LangString::HairStyleCaption), KDLG_text(TMSCR_positiontext(place))));
    }
}

TEST_F(EditorModel, KitColourEditIsLost) {
    FEScreen& screen = enter("teamedit");
    const TeamId team = EDITOR_state().team;
    EDITOR_clearunsaved();
    EDITOR_state().changedThisVisit = false;
    EDITOR_state().side = KitSide::Away;
    EDITOR_state().part = KitPart::Shorts;
    const uint8_t colour = KDDB_getteaminfo(team)->awayKit.shortsColours[1] == 9 ? 10 : 9;
    FeList(screen, "CL02").setCursor(colour);
    EDITOR_stepteamfield(screen, TeamField::SecondColour);
    const KddbTeamInfo stored = *KDDB_getteaminfo(team);
    EXPECT_EQ(stored.awayKit.shortsColours[1], colour);
    EXPECT_EQ(stored.homeKit, EDITOR_state().teamRecord.homeKit) << "the home kit is untouched";
    EXPECT_TRUE(KDDB_listfind(KDDB_list(KddbListId::CustomTeams), team).has_value());
    EXPECT_TRUE(EDITOR_state().teamsUnsaved);
    EXPECT_TRUE(EDITOR_state().changedThisVisit);
    EXPECT_TRUE(FeWidget(screen, "IC05").enabled());
    EXPECT_TRUE(FeWidget(screen, "IC17").enabled());
}

// The first and the last colour of a colour list are kit colours like any other: each is stored as picked.
TEST_F(EditorModel, AColourAtEitherEndOfItsListIsStoredAsPicked) {
    FEScreen& screen = enter("teamedit");
    const TeamId team = EDITOR_state().team;
    EDITOR_state().side = KitSide::Home;
    EDITOR_state().part = KitPart::Shirt;
    for (const int colour : {0, kKitColourCount - 1}) {
        SCOPED_TRACE(colour);
        FeList(screen, "CL01").setCursor(colour);
        EDITOR_stepteamfield(screen, TeamField::FirstColour);
        EXPECT_EQ(KDDB_getteaminfo(team)->homeKit.shirtColours[0], colour);
    }
}

// The viewer is shown the kit again after its own control and after each colour and style, not after the kit part
// or the name.
TEST_F(EditorModel, TheViewerFollowsEachColourAndStyleOfTheKit) {
    const struct {
        const char* name;
        TeamField field;
        const char* list;
        bool refreshed;
    } cases[] = {
        {"the viewer's own control", TeamField::Viewer, nullptr, true},
        {"the kit part", TeamField::KitPart, nullptr, false},
        {"the first colour", TeamField::FirstColour, "CL01", true},
        {"the second colour", TeamField::SecondColour, "CL02", true},
        {"the third colour", TeamField::ThirdColour, "CL03", true},
        {"the shirt style", TeamField::ShirtStyle, "PL01", true},
        {"the shorts style", TeamField::ShortsStyle, "PL02", true},
        {"the socks style", TeamField::SocksStyle, "PL03", true},
        {"the name", TeamField::Name, nullptr, false},
    };
    FEScreen& screen = enter("teamedit");
    const TeamId team = EDITOR_state().team;
    ASSERT_NE(team, kNoTeamId);
    FeEditField(screen, "TMNM").setText("Harbourside");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.list) FeList(screen, c.list).setCursor(1);
        EDITOR_state().view.identity = kNoTeamId;
        EDITOR_stepteamfield(screen, c.field);
        EXPECT_EQ(EDITOR_state().view.identity, c.refreshed ? team : kNoTeamId);
    }
}

// An empty name is refused in both editors, and the field shows the stored name again.
TEST_F(EditorModel, AnEmptyNameShowsTheStoredNameAgain) {
    FEScreen& players = enter("plyredit");
    const std::string player(FeEditField(players, "PLNM").text());
    ASSERT_FALSE(player.empty());
    FeEditField(players, "PLNM").setText("");
    EDITOR_stepplayerfield(players, PlayerField::Name);
    EXPECT_EQ(FeEditField(players, "PLNM").text(), player);

    FE_gotoscreen("matchsel");
    frames(2);
    FEScreen& teams = enter("teamedit");
    const std::string team(FeEditField(teams, "TMNM").text());
    ASSERT_FALSE(team.empty());
    FeEditField(teams, "TMNM").setText("");
    EDITOR_stepteamfield(teams, TeamField::Name);
    EXPECT_EQ(FeEditField(teams, "TMNM").text(), team);
}

// Stands in front of a name field's own handler while it lives, and keeps the edit messages that the field was sent,
// in order: a clear, or the text it was given. A handler is a plain function, so it finds the one live tap through a
// pointer that is empty outside the tap's life.
class NameFieldTap {
public:
    explicit NameFieldTap(FEObject& field) : field_(field), ownHandler_(field.handler) {
        live = this;
        field.handler = listen;
    }
    ~NameFieldTap() {
        field_.handler = ownHandler_;
        live = nullptr;
    }
    NameFieldTap(const NameFieldTap&) = delete;
    NameFieldTap& operator=(const NameFieldTap&) = delete;

    std::vector<std::string> heard;

private:
    static FeArg listen(FEObject& object, const FeMessage& message) {
        if (message.kind == FeMsg::ClearEdit) live->heard.emplace_back("clear");
        if (message.kind == FeMsg::SetEditText) live->heard.emplace_back(message.data.text());
        return live->ownHandler_(object, message);
    }

    static inline NameFieldTap* live = nullptr;
    FEObject& field_;
    FeObjectHandler ownHandler_;
};

// A name is shown in its field by clearing the field and then giving it the text, so that a character chosen by
// stepping in the field before is not kept into the record read next; each of the four places that show a name.
TEST_F(EditorModel, ANameIsShownInAClearedField) {
    enum class Show { LoadTeam, LoadPlayer, TeamNameBack, PlayerNameBack };
    constexpr struct {
        const char* name;
        const char* screen;
        const char* field;
        Show show;
    } kCases[] = {
        {"a team read again", "teamedit", "TMNM", Show::LoadTeam},
        {"a player read again", "plyredit", "PLNM", Show::LoadPlayer},
        {"an empty team name put back", "teamedit", "TMNM", Show::TeamNameBack},
        {"an empty player name put back", "plyredit", "PLNM", Show::PlayerNameBack},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = enter(c.screen);
        const std::string shown(FeEditField(screen, c.field).text());
        ASSERT_FALSE(shown.empty());
        if (c.show == Show::TeamNameBack || c.show == Show::PlayerNameBack) FeEditField(screen, c.field).setText("");
        FEObject* field = FEOBJ_find(screen, c.field);
        ASSERT_NE(field, nullptr);
        std::vector<std::string> heard;
        {
            NameFieldTap tap(*field);
            switch (c.show) {
                case Show::LoadTeam: EDITOR_loadteam(screen); break;
                case Show::LoadPlayer: EDITOR_loadplayer(screen); break;
                case Show::TeamNameBack: EDITOR_stepteamfield(screen, TeamField::Name); break;
                case Show::PlayerNameBack: EDITOR_stepplayerfield(screen, PlayerField::Name); break;
            }
            heard = std::move(tap.heard);
        }
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0], "clear");
        // A name cut to ten characters may end in a blank, which the field does not give back.
        EXPECT_EQ(heard[1].substr(0, heard[1].find_last_not_of(' ') + 1), shown);
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

TEST_F(EditorModel, FullCustomPlayersListClaimsTheEditWasKept) {
    FEScreen& screen = enter("plyredit");
    EDITOR_clearunsaved();
    EDITOR_state().changedThisVisit = false;
    KddbList& list = KDDB_list(KddbListId::CustomPlayers);
    const int capacity = list.capacity;
    list.capacity = list.count;
    const uint8_t speed = EDITOR_state().playerRecord.skills[PlayerSkill::Speed];
    ASSERT_GT(speed, 0);
    setRow(screen, "TXT1", speed - 1);
    EDITOR_stepplayerfield(screen, PlayerField::FirstAttribute);
    frames(2);
    EXPECT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), KDLG_text(LangString::CustomPlayersFull));
    EXPECT_FALSE(EDITOR_state().playersUnsaved);
    EXPECT_FALSE(EDITOR_state().changedThisVisit);
    EXPECT_EQ(storedSkill(PlayerSkill::Speed), speed) << "the shipped value stays";
    list.capacity = capacity;
}

// A full list still takes a change to a player who already has his own record there.
TEST_F(EditorModel, FullCustomPlayersListTakesAnEditOfAPlayerAlreadyInIt) {
    FEScreen& screen = enter("plyredit");
    const uint8_t speed = EDITOR_state().playerRecord.skills[PlayerSkill::Speed];
    ASSERT_GT(speed, 1);
    setRow(screen, "TXT1", speed - 1);
    EDITOR_stepplayerfield(screen, PlayerField::FirstAttribute);
    frames(2);
    ASSERT_EQ(storedSkill(PlayerSkill::Speed), speed - 1) << "the first edit gives him a record of his own";
    EDITOR_clearunsaved();
    EDITOR_state().changedThisVisit = false;
    KddbList& list = KDDB_list(KddbListId::CustomPlayers);
    const int capacity = list.capacity;
    list.capacity = list.count;
    setRow(screen, "TXT1", speed - 2);
    EDITOR_stepplayerfield(screen, PlayerField::FirstAttribute);
    frames(2);
    EXPECT_TRUE(EDITOR_state().playersUnsaved);
    EXPECT_TRUE(EDITOR_state().changedThisVisit);
    EXPECT_EQ(storedSkill(PlayerSkill::Speed), speed - 2);
    list.capacity = capacity;
}

TEST_F(EditorModel, ForgettingAllPlayersLosesTheUnsavedMark) {
    FEScreen& screen = enter("plyredit");
    givePlayer(screen, 80);
    EDITOR_clearunsaved();
    EDITOR_state().changedThisVisit = true;
    EDITOR_revertall();
    EXPECT_EQ(KDDB_list(KddbListId::CustomPlayers).count, 0);
    EXPECT_FALSE(EDITOR_state().changedThisVisit);
    EXPECT_TRUE(EDITOR_state().playersUnsaved) << "an emptied list still has to be saved";
    EXPECT_FALSE(EDITOR_state().teamsUnsaved);
}

TEST_F(EditorModel, SaveQuestionCountsTheWrongFreePlaces) {
    FEScreen& screen = enter("plyredit");
    KddbList& list = KDDB_list(KddbListId::CustomPlayers);
    const int free = KDDB_listspace(list);
    ASSERT_GT(free, 0);
    EDITOR_asksave(screen);
    frames(2);
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), KDLG_format(LangString::AskSavePlayers, free));
    FEMSG_defaultanswer();
    frames(2);

    const int capacity = list.capacity;
    list.capacity = list.count;  // no place left: the plain question
    EDITOR_asksave(screen);
    frames(2);
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), KDLG_text(LangString::AskSaveChanges));
    list.capacity = capacity;
}

}  // namespace

// Undoing the edit of the current player drops his custom record and marks the list unsaved, even on a layout that
// gives the editor no team list to refresh.
TEST_F(EditorModel, RevertingAPlayerWithoutATeamListDropsHisEdit) {
    enter("plyredit");
    const PlayerId id = EDITOR_state().player;
    ASSERT_NE(id, kNoPlayerId);
    ASSERT_TRUE(KDDB_listinsert(KDDB_list(KddbListId::CustomPlayers), id).has_value());
    EDITOR_freeteamlist();
    EDITOR_clearunsaved();
    EDITOR_revertcurrent();
    EXPECT_FALSE(KDDB_listfind(KDDB_list(KddbListId::CustomPlayers), id).has_value());
    EXPECT_TRUE(EDITOR_state().playersUnsaved);
}

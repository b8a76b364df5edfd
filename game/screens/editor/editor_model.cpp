/*
 * Holds the one state that both editors work on and moves records between the database, that state
 * and the widgets. Loading reads the team or player under the list's cursor into the state and
 * sets the widgets from it. A step goes the other way: the value is read from its widget, put into
 * the record, stored in the database and, if that worked, noted as a change. The state's kind
 * decides whether teams or players are meant, so it must be set first, and a load has to come
 * before a step.
 */
#include "game/screens/editor/editor_model.h"

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/host.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/save_with_status.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"

namespace {

EditorState editor;

constexpr std::array<PlayerSkill, kAttributeRows> kAttributeSkills = {
    PlayerSkill::Speed,    PlayerSkill::ShotPower,  PlayerSkill::ShotAccuracy, PlayerSkill::Acceleration,
    PlayerSkill::Tackling, PlayerSkill::Heading,    PlayerSkill::BallControl,  PlayerSkill::Agility,
    PlayerSkill::Stamina,  PlayerSkill::Creativity,
};

// The stadiums in the order of the list, and where each home stadium code stands in it.
constexpr std::array<LangString, kStadiumCodeCount> kStadiumNames = {
    LangString::BeaconPark,      LangString::CopperBowl,      LangString::DroversField,   LangString::GarlandRoad,
    LangString::GlasshouseArena, LangString::IronworksGround, LangString::KestrelHeights, LangString::LanternStadium,
    LangString::LarkspurLane,    LangString::LighthousePark,  LangString::MarbleRing,     LangString::MeridianStadium,
    LangString::MillraceMeadow,  LangString::MonsoonArena,    LangString::NorthQuay,      LangString::PioneerField,
    LangString::RivermouthOval,  LangString::TwinBridges,     LangString::TwoCrownsPark};
// Must hold each row exactly once, since EDITOR_stadiumcode searches it to undo EDITOR_stadiumrow.
// Code 0 stands at row 8, LarkspurLane, and row 0, BeaconPark, belongs to code 5. A name put into
// the list shifts the rows after it, so the numbers here have to change with it.
constexpr std::array<int, kStadiumCodeCount> kStadiumRowOfCode = {8, 11, 18, 12, 10, 0, 14, 2,  9, 16,
                                                                  7, 15, 13, 4,  3,  6, 5,  17, 1};

constexpr std::array<std::string_view, kAttributeRows> kAttributeRowIds = {"TXT1", "TXT2", "TXT3", "TXT4", "TXT5",
                                                                           "TXT6", "TXT7", "TXT8", "TXT9", "TX10"};
constexpr std::array<std::string_view, 3> kColourLists = {"CL01", "CL02", "CL03"};
constexpr std::array<std::string_view, 3> kColourBoxes = {"CBX1", "CBX2", "CBX3"};
constexpr std::array<std::string_view, 3> kStyleLists = {"PL01", "PL02", "PL03"};
// The colour that a part without a third colour shows in its third box.
constexpr int kNoThirdColour = 23;

// The player editor's cheat: this name lifts the attribute cap.
constexpr std::array<std::string_view, 2> kUnlimitedNames = {"MOLTRIX", "moltrix"};

KddbList& customList() {
    return KDDB_list(editor.kind == EditorKind::Team ? KddbListId::CustomTeams : KddbListId::CustomPlayers);
}
uint16_t currentId() {
    return editor.kind == EditorKind::Team ? editor.team : editor.player;
}
bool hasCustomRecord() {
    return KDDB_listfind(customList(), currentId()).has_value();
}
bool& unsavedFlag() {
    return editor.kind == EditorKind::Team ? editor.teamsUnsaved : editor.playersUnsaved;
}

Language shownLanguage() {
    return static_cast<Language>(OPTIONS_current().language);
}

TeamKit& kitOf(KddbTeamInfo& team, int side) {
    return side == 0 ? team.homeKit : team.awayKit;
}

// Unpacks both kits into arrays indexed by side, part and colour. Shorts and socks have two
// colours, so their third is filled with 0, and putKit leaves it out again on the way back.
void takeKit(const KddbTeamInfo& team) {
    for (int side = 0; side < 2; ++side) {
        const TeamKit& kit = side == 0 ? team.homeKit : team.awayKit;
        editor.colours[side] = {{kit.shirtColours,
                                 {kit.shortsColours[0], kit.shortsColours[1], 0},
                                 {kit.socksColours[0], kit.socksColours[1], 0}}};
        editor.styles[side] = {kit.shirtPattern, kit.shortsStyle, kit.socksStyle};
    }
}

void putKit(KddbTeamInfo& team) {
    for (int side = 0; side < 2; ++side) {
        TeamKit& kit = kitOf(team, side);
        const auto& colours = editor.colours[side];
        kit.shirtColours = colours[0];
        kit.shortsColours = {colours[1][0], colours[1][1]};
        kit.socksColours = {colours[2][0], colours[2][1]};
        kit.shirtPattern = editor.styles[side][0];
        kit.shortsStyle = editor.styles[side][1];
        kit.socksStyle = editor.styles[side][2];
    }
}

int sideIndex() {
    return static_cast<int>(editor.side);
}
int partIndex() {
    return static_cast<int>(editor.part);
}

std::string_view shownName(std::string_view name) {
    return name.substr(0, kNameShown);
}

// Both editors mark a change only when the custom list could hold it.
void noteStoredChange(const FEScreen& screen) {
    if (KDDB_listspace(customList()) <= 0 && !hasCustomRecord()) return;
    editor.changedThisVisit = true;
    unsavedFlag() = true;
    EDITOR_icons(screen);
}

// A player has two positions; the team he is being edited in decides which one is written.
uint8_t& positionByte(KddbPlayerInfo& player) {
    return editor.teamRecord.isClub ? player.clubPosition : player.nationalPosition;
}

PlayerId playerUnderCursor() {
    const PlayListRow* row = editor.teams ? TMLIST_currentrow(*editor.teams) : nullptr;
    return row ? row->player.id : kNoPlayerId;
}

bool squadRowText(TeamListController&, int32_t, const PlayListRow& row, std::string& text) {
    // A custom player is shown without his initial, because the editor changes the name and not
    // the initial, and an old letter would otherwise stand before a new name. Others with a usable
    // initial, say K, get "K. " in front.
    const bool custom = KDDB_listfind(KDDB_list(KddbListId::CustomPlayers), row.player.id).has_value();
    const char initial = row.player.initial;
    text = custom || initial == 0 || initial == ' ' ? std::string(row.player.name.view())
                                                    : formattext("%c. %s", initial, row.player.name.view());
    return true;
}

void fetchTeam() {
    const ChosenTeam current = editor.teams ? TMLIST_current(*editor.teams) : ChosenTeam{};
    editor.team = current.team;
    editor.teamRecord = KDDB_getteaminfo(current.team).value_or(KddbTeamInfo{});
}

// A shirt number is free when no other member of the squad wears it.
bool numberTaken(int number) {
    return std::ranges::any_of(
        editor.shirtNumbers, [&](const auto& entry) { return entry.first != editor.player && entry.second == number; });
}

// The arrow has already moved the cursor; this moves it on in the same direction past 0 and past
// numbers in use. If others wear 7 and 8, a step from 6 lands on 7, then goes to 8 and to 9, which
// is kept. The limit of kMaxShirtNumber + 1 moves ends the loop even when no number is free.
void stepShirtNumber(const FEScreen& screen, bool back) {
    const FeList numbers(screen, "TEX2");
    int32_t number = numbers.cursor();
    for (int tries = 0; (number <= 0 || numberTaken(number)) && tries <= kMaxShirtNumber; ++tries) {
        numbers.send(back ? FeMsg::CursorLeft : FeMsg::CursorRight);
        number = numbers.cursor();
    }
    editor.playerRecord.shirtNumber = static_cast<uint8_t>(std::clamp<int32_t>(number, 0, kMaxShirtNumber));
    // The squad's numbers must follow, so that his old number is free and the new one taken for
    // the players edited after him.
    for (auto& entry : editor.shirtNumbers) {
        if (entry.first == editor.player) entry.second = editor.playerRecord.shirtNumber;
    }
}

void storeAndNote(FEScreen& screen) {
    if (EDITOR_storeplayer(screen)) noteStoredChange(screen);
}

}  // namespace

EditorState& EDITOR_state() {
    return editor;
}

void EDITOR_clearunsaved() {
    editor.playersUnsaved = false;
    editor.teamsUnsaved = false;
}

PlayerSkill EDITOR_attributeskill(int row) {
    return kAttributeSkills.at(row);
}

int EDITOR_stadiumrow(int code) {
    return kStadiumRowOfCode.at(std::clamp(code, 0, kStadiumCodeCount - 1));
}

int EDITOR_stadiumcode(int row) {
    const auto found = std::ranges::find(kStadiumRowOfCode, row);
    return found == kStadiumRowOfCode.end() ? 0 : static_cast<int>(found - kStadiumRowOfCode.begin());
}

void EDITOR_createteamlist(FEScreen& screen) {
    // Frees the previous list first, since the pointer is about to be overwritten. Creation may
    // give null, which is why the functions here test editor.teams before they use it.
    EDITOR_freeteamlist();
    editor.teams = TMLIST_create(screen, "LEAG", "TEAM", "FLG1", FESETUP_kit(0), FESETUP_team(0), TeamListKind::Groups,
                                 nullptr, false);
    if (editor.teams) {
        TMLIST_bindsquad(screen, *editor.teams, "PLYR", squadRowText, nullptr, nullptr, false, SquadOrder::LineUp);
        TMLIST_refresh(*editor.teams);
    }
}

void EDITOR_freeteamlist() {
    // std::exchange clears the pointer before the list is freed, so a second call can't free the
    // same list twice.
    TMLIST_free(std::exchange(editor.teams, nullptr));
}

void EDITOR_refresh(FEScreen&) {
    if (editor.teams) TMLIST_refresh(*editor.teams);
}

void EDITOR_refreshteam(FEScreen&) {
    if (editor.teams) TMLIST_refreshteam(*editor.teams);
}

void EDITOR_refreshgroup(FEScreen&) {
    if (editor.teams) TMLIST_refreshgroup(*editor.teams);
}

void EDITOR_listnumbers() {
    editor.shirtNumbers.clear();
    // Fills the shared PlayerIds list that the loop reads, so nothing else that fills this list
    // may come between the two.
    KDDB_listteamplayers(editor.team);
    for (const uint16_t id : KDDB_listids(KDDB_list(KddbListId::PlayerIds))) {
        if (const std::optional<KddbPlayerInfo> member = KDDB_getsquadplayer(id, editor.team)) {
            editor.shirtNumbers.emplace_back(id, member->shirtNumber);
        }
    }
}

void EDITOR_loadteam(FEScreen& screen) {
    fetchTeam();
    editor.player = playerUnderCursor();
    EDITOR_listnumbers();
    const int64_t funds = KDDB_convertmoney(editor.teamRecord.balance, shownLanguage());
    FeWidget(screen, "BNK2").setText(KDLG_format(LangString::FundsFormat, formattext("%d", funds)));
    EDITOR_icons(screen);
    FeList(screen, "STDB").setCursor(EDITOR_stadiumrow(editor.teamRecord.stadium));
    FeEditField(screen, "TMNM").replaceText(shownName(editor.teamRecord.fullName.view()));
    // Has to run before the calls below, which read the styles and colours from the state's arrays
    // and not from the record.
    takeKit(editor.teamRecord);
    EDITOR_showstyles(screen);
    EDITOR_showcolours(screen);
    EDITOR_showkitcolours(screen);
    EDITOR_showviewer(screen);
}

void EDITOR_loadplayer(FEScreen& screen) {
    // The rows are set back to their full length below, so the cap counts as lifted until
    // EDITOR_showpoints works it out for this player.
    editor.capped = false;
    fetchTeam();
    const PlayListRow* row = editor.teams ? TMLIST_currentrow(*editor.teams) : nullptr;
    editor.playerRecord = row ? KDDB_getplayer(row->player.id).value_or(row->player) : KddbPlayerInfo{};
    editor.player = editor.playerRecord.id;
    // The shirt number is that of the squad shown, so it is taken from the row even when the rest
    // comes from the player's own record.
    if (row) editor.playerRecord.shirtNumber = row->player.shirtNumber;
    EDITOR_icons(screen);
    const KddbPlayerInfo& player = editor.playerRecord;
    FeEditField(screen, "PLNM").replaceText(shownName(player.name.view()));
    FeList(screen, "TEX2").setCursor(player.shirtNumber);
    FeList(screen, "TEX1").setCursor(editor.teamRecord.isClub ? player.clubPosition : player.nationalPosition);
    FeList(screen, "TEX3").setCursor(player.appearance.hairStyle);
    FeList(screen, "TEX4").setCursor(player.appearance.hairColour);
    FeList(screen, "TEX5").setCursor(player.appearance.skin);
    FeList(screen, "TEX6").setCursor(player.appearance.face);
    FeList(screen, "TEX7").setCursor(player.appearance.facialHair);
    for (int row = 0; row < kAttributeRows; ++row) {
        const FeList attribute(screen, kAttributeRowIds[row]);
        // The full length is set before the cursor, because a row shortened by a cap may not reach
        // up to this player's value.
        attribute.setItemsPerRow(kSkillSteps);
        attribute.setCursor(player.skills[kAttributeSkills[row]]);
    }
    FeSlider(screen, "SLID").setValue(player.skills[PlayerSkill::Aggression]);
    EDITOR_showpoints(screen);
    EDITOR_showviewer(screen);
}

// Shows what is left of the allowance and locks the rows when nothing is. With a rating of 60 and
// skills that come to 57, 3 points remain; at 60 the cap starts, and at 62 the field shows -2.
void EDITOR_showpoints(const FEScreen& screen) {
    const KddbPlayerInfo& player = editor.playerRecord;
    const int sum = player.skills.rating();
    editor.remainingPoints = player.rating - sum;
    FeWidget(screen, "PNT2").setText(formattext("%d", editor.remainingPoints));
    // Over the allowance (a record raised under the hidden name, then the flag gone) is capped as well: with
    // "equal" only, he could be raised on without the hidden name. Lowering stays open, so he is never stuck.
    const bool cap = sum >= player.rating && !editor.unlimited;
    // Goes on when a cap applies and also when one has just ended, as the shortened rows must then
    // get their full length back.
    if (!cap && !editor.capped) return;
    for (int row = 0; row < kAttributeRows; ++row) {
        const FeList attribute(screen, kAttributeRowIds[row]);
        const int value = player.skills[kAttributeSkills[row]];
        // A row of value + 1 items ends at the present value: with a skill of 5 the items are 0 to
        // 5, so it can go down but not up.
        attribute.setItemsPerRow(cap ? value + 1 : kSkillSteps);
        attribute.setCursor(value);
    }
    editor.capped = cap;
}

// Brings a changed widget into the record, stores it and refreshes what shows it. Viewer and
// KitPart return early, because they change what is looked at and not the record.
void EDITOR_stepteamfield(FEScreen& screen, TeamField field) {
    const int side = sideIndex();
    const int part = partIndex();
    switch (field) {
        case TeamField::Viewer: return EDITOR_showviewer(screen);
        case TeamField::KitPart: return;
        case TeamField::Stadium:
            editor.teamRecord.stadium = static_cast<uint8_t>(EDITOR_stadiumcode(FeList(screen, "STDB").cursor()));
            break;
        case TeamField::FirstColour:
        case TeamField::SecondColour:
        case TeamField::ThirdColour: {
            // Counts the colours from FirstColour, so the three enumerators must stay consecutive;
            // the same holds for the styles below.
            const int colour = static_cast<int>(field) - static_cast<int>(TeamField::FirstColour);
            const int32_t value = FeList(screen, kColourLists[colour]).cursor();
            // The clamp comes before the narrowing to a byte: a cursor of -1 would otherwise
            // become 255.
            editor.colours[side][part][colour] = static_cast<uint8_t>(std::clamp(value, 0, kKitColourCount - 1));
            EDITOR_showcolours(screen);
            EDITOR_showkitcolours(screen);
            break;
        }
        case TeamField::ShirtStyle:
        case TeamField::ShortsStyle:
        case TeamField::SocksStyle: {
            const int style = static_cast<int>(field) - static_cast<int>(TeamField::ShirtStyle);
            editor.styles[side][style] = static_cast<uint8_t>(std::max(FeList(screen, kStyleLists[style]).cursor(), 0));
            break;
        }
        case TeamField::Name:
            if (EDITOR_acceptname(screen, "TMNM") != 0) {
                FeEditField(screen, "TMNM").replaceText(shownName(editor.teamRecord.fullName.view()));
            }
            break;
    }
    if (EDITOR_storeteam(screen)) noteStoredChange(screen);
    EDITOR_refreshgroup(screen);
    if (field != TeamField::Stadium && field != TeamField::Name) EDITOR_showviewer(screen);
    if (field == TeamField::Stadium) EDITOR_refreshteam(screen);
}

void EDITOR_stepplayerfield(FEScreen& screen, PlayerField field, bool back) {
    KddbPlayerInfo& player = editor.playerRecord;
    const int number = static_cast<int>(field);
    // Attributes come first among the fields, so their number is also their row; the other fields
    // go on to the switch.
    if (number <= static_cast<int>(PlayerField::LastAttribute)) {
        const PlayerSkill skill = kAttributeSkills[number];
        const int32_t value = FeList(screen, kAttributeRowIds[number]).cursor();
        // With the cap on, only a lower value passes: at a skill of 6, 5 is taken and 7 is not.
        // EDITOR_showpoints sets the cursors back to the values held while the cap lasts.
        const bool allowed = value >= 0 && value < kSkillSteps && (!editor.capped || value < player.skills[skill]);
        if (allowed && value != player.skills[skill]) {
            player.skills[skill] = static_cast<uint8_t>(value);
            storeAndNote(screen);
        }
        return EDITOR_showpoints(screen);
    }
    const auto pick = [&](std::string_view list, int count) {
        return static_cast<uint8_t>(std::clamp<int32_t>(FeList(screen, list).cursor(), 0, count - 1));
    };
    switch (field) {
        case PlayerField::Aggression:
            player.skills[PlayerSkill::Aggression] =
                static_cast<uint8_t>(std::clamp<int32_t>(FeSlider(screen, "SLID").value(), 0, kMaxPlayerSkill));
            break;
        case PlayerField::Position: positionByte(player) = pick("TEX1", kFormationPlaceCount); break;
        // The only field for which the direction counts, as the search for a free number has to go
        // on the same way.
        case PlayerField::ShirtNumber: stepShirtNumber(screen, back); break;
        case PlayerField::HairStyle: player.appearance.hairStyle = pick("TEX3", kHairStyleCount); break;
        case PlayerField::HairColour: player.appearance.hairColour = pick("TEX4", kHairColourCount); break;
        case PlayerField::SkinTone: player.appearance.skin = pick("TEX5", kSkinToneCount); break;
        case PlayerField::Face: player.appearance.face = pick("TEX6", kFaceCount); break;
        case PlayerField::FacialHair: player.appearance.facialHair = pick("TEX7", kFacialHairCount); break;
        case PlayerField::Name:
            if (EDITOR_acceptname(screen, "PLNM") != 0) {
                FeEditField(screen, "PLNM").replaceText(shownName(player.name.view()));
            }
            storeAndNote(screen);
            if (editor.teams) TMLIST_refreshsquad(*editor.teams, true);
            return;
        default: return;
    }
    storeAndNote(screen);
    if (field != PlayerField::Aggression) EDITOR_showviewer(screen);
}

bool EDITOR_storeteam(FEScreen& screen) {
    // The kit is edited in separate arrays, and without this copy the record would be stored with
    // its old kit.
    putKit(editor.teamRecord);
    if (KDDB_putteaminfo(editor.teamRecord, editor.team)) return true;
    // The reply comes back with the box's answer, and the screen then drops the edit; the caller
    // sees false and marks no change.
    FEMSG_show(&screen, KDLG_text(LangString::CustomTeamsFull),
               {.reply = static_cast<int32_t>(EditorReply::StoreFailed)});
    return false;
}

bool EDITOR_storeplayer(FEScreen& screen) {
    if (KDDB_putplayer(editor.playerRecord, editor.player)) return true;
    FEMSG_show(&screen, KDLG_text(LangString::CustomPlayersFull),
               {.reply = static_cast<int32_t>(EditorReply::StoreFailed)});
    return false;
}

void EDITOR_dropteam(FEScreen& screen) {
    KDDB_listremove(KDDB_list(KddbListId::CustomTeams), editor.team);
    EDITOR_refreshteam(screen);
    EDITOR_loadteam(screen);
}

void EDITOR_dropplayer(FEScreen& screen) {
    KDDB_listremove(KDDB_list(KddbListId::CustomPlayers), editor.player);
    if (editor.teams) TMLIST_refreshsquad(*editor.teams, true);
    EDITOR_loadplayer(screen);
}

void EDITOR_revertcurrent() {
    KDDB_listremove(customList(), currentId());
    if (editor.teams && editor.kind == EditorKind::Team) TMLIST_refreshteam(*editor.teams);
    if (editor.teams && editor.kind == EditorKind::Player) TMLIST_refreshsquad(*editor.teams, true);
    // Taking a record out is itself a change to be saved, since a file saved earlier may still
    // hold the record.
    unsavedFlag() = true;
}

void EDITOR_revertall() {
    KDDB_listclear(customList());
    if (editor.teams) TMLIST_refresh(*editor.teams);
    // Leaving straight after this asks nothing, while the unsaved flag keeps the save icon
    // enabled.
    editor.changedThisVisit = false;
    unsavedFlag() = true;
}

void EDITOR_save(FEScreen& screen) {
    // The flags aren't cleared here; that waits for the Saved message, which tells whether writing
    // worked.
    SAVE_savewithmessage(screen, editor.kind == EditorKind::Team ? SaveKind::CustomTeams : SaveKind::CustomPlayers);
}

void EDITOR_asksave(FEScreen& screen) {
    const int places = KDDB_listspace(customList());
    const LangString format = editor.kind == EditorKind::Team ? LangString::AskSaveTeams : LangString::AskSavePlayers;
    const std::string question =
        places > 0 ? KDLG_format(format, places) : std::string(KDLG_text(LangString::AskSaveChanges));
    FEMSG_show(&screen, question, {.kind = FeBoxKind::YesNo, .reply = static_cast<int32_t>(EditorReply::Save)});
}

// Has to be called after the custom list, the current record or the unsaved flag changes, as the
// icons keep no link to them.
void EDITOR_icons(const FEScreen& screen) {
    FeWidget(screen, "IC17").enable(hasCustomRecord());
    FeWidget(screen, "IC14").enable(customList().count > 0);
    FeWidget(screen, "IC05").enable(unsavedFlag());
}

void EDITOR_hidelabels(const FEScreen& screen) {
    for (const char* label : {"IL17", "IL14", "IL05", "IL01", "IL02", "IL03"}) FeWidget(screen, label).hide();
}

void EDITOR_setupviewer(const FEScreen& screen) {
    const FeViewer viewer(screen, "PLY1");
    const FeViewerCallbacks callbacks{PLYVIEW_create, PLYVIEW_destroy, PLYVIEW_nothing, PLYVIEW_draw,
                                      PLYVIEW_setplayer};
    viewer.start(callbacks, editor.kind == EditorKind::Player ? kViewerJogging : kViewerTurning);
    // The view is sent once more after the start, because the one sent while the record was loaded
    // came before the viewer was started.
    EDITOR_showviewer(screen);
}

void EDITOR_showviewer(const FEScreen& screen) {
    PlayerViewDesc& view = editor.view;
    view.identity = editor.team;
    view.keeperKitSource = editor.player;
    PlayerAppearance looks;
    // For a team the kit comes from the edited arrays, so a change shows at once and for the
    // chosen side. For a player it is the home kit of his team as the database gives it, worn with
    // his own edited looks.
    if (editor.kind == EditorKind::Team) {
        view.secondIdentity = sideIndex();
        view.goalkeeper = false;
        view.kit = editor.styles[sideIndex()][0];
        view.shortsStyle = editor.styles[sideIndex()][1];
        view.socksStyle = editor.styles[sideIndex()][2];
        const auto& colours = editor.colours[sideIndex()];
        view.kitColours = {colours[0][0], colours[0][1], colours[0][2], colours[1][0],
                           colours[1][1], colours[2][0], colours[2][1]};
        looks = KDDB_getplayer(editor.player).value_or(KddbPlayerInfo{}).appearance;
    } else {
        view.secondIdentity = 0;
        // Place 0 is the goalkeeper's, so changing the position can change the figure too.
        view.goalkeeper = positionByte(editor.playerRecord) == 0;
        const TeamKit kit = KDDB_getteaminfo(editor.team).value_or(KddbTeamInfo{}).homeKit;
        view.kit = kit.shirtPattern;
        view.shortsStyle = kit.shortsStyle;
        view.socksStyle = kit.socksStyle;
        view.kitColours = {kit.shirtColours[0],  kit.shirtColours[1], kit.shirtColours[2], kit.shortsColours[0],
                           kit.shortsColours[1], kit.socksColours[0], kit.socksColours[1]};
        looks = editor.playerRecord.appearance;
    }
    view.skinTone = looks.skin;
    view.face = looks.face;
    view.facialHair = looks.facialHair;
    view.hairColour = looks.hairColour;
    view.hairStyle = looks.hairStyle;
    FeViewer(screen, "PLY1").setView(view);
}

void EDITOR_showkitcolours(const FEScreen& screen) {
    const auto& colours = editor.colours[sideIndex()][partIndex()];
    for (int colour = 0; colour < 3; ++colour) {
        const bool third = colour == 2;
        if (!third) FeList(screen, kColourLists[colour]).setCursor(colours[colour]);
        if (third && editor.part == KitPart::Shirt) FeList(screen, kColourLists[colour]).setCursor(colours[colour]);
        // Shorts and socks hold 0 as their third colour, which is a palette entry of its own, so
        // the box gets the entry for a missing colour instead.
        const int shown = third && editor.part != KitPart::Shirt ? kNoThirdColour : colours[colour];
        FePicture(screen, kColourBoxes[colour]).setPaletteEntry(0, kitcolours.at(shown));
    }
}

void EDITOR_showstyles(const FEScreen& screen) {
    // Styles have one list per part, so all three are set; the colour lists are shared by the
    // parts and show the current one.
    for (int part = 0; part < kKitParts; ++part)
        FeList(screen, kStyleLists[part]).setCursor(editor.styles[sideIndex()][part]);
}

void EDITOR_showcolours(const FEScreen& screen) {
    const auto& colours = editor.colours[sideIndex()][partIndex()];
    for (int colour = 0; colour < 3; ++colour) FeList(screen, kColourLists[colour]).setCursor(colours[colour]);
}

// Gives 1 for an empty field and 0 otherwise, also when nothing changed. The name is put into the
// record here, while storing it is left to the caller.
int EDITOR_acceptname(FEScreen& screen, FeName edit) {
    const std::string text = FeEditField(screen, edit).text();
    if (text.empty()) return 1;
    const bool team = editor.kind == EditorKind::Team;
    const std::string_view stored = team ? editor.teamRecord.fullName.view() : editor.playerRecord.name.view();
    // The field starts with the name cut short; left as it was, it must not cut the stored name.
    const std::string_view shown = shownName(stored);
    // The cut may end in spaces, which are trimmed before comparing. For a name of spaces alone
    // find_last_not_of gives npos, and npos + 1 wraps to 0, so the comparison is with an empty
    // text.
    if (text == shown.substr(0, shown.find_last_not_of(' ') + 1)) return 0;
    if (team) {
        editor.teamRecord.fullName.assign(text);
        return 0;
    }
    if (std::ranges::find(kUnlimitedNames, text) != kUnlimitedNames.end()) {
        // The flag is kept in the state and not with the player, so it goes on lifting the cap for
        // players loaded later. The name typed is also put into his record.
        editor.unlimited = true;
        EDITOR_showpoints(screen);
    }
    editor.playerRecord.name.assign(text);
    return 0;
}

// Lists filled by this and the functions below are read by their cursor: the item's index is the
// value, so the count sets the range. With a count of 4 the cursor can stand at 0 to 3.
void EDITOR_fillcopies(const FEScreen& screen, FeName list, LangString text, int count) {
    const FeList items(screen, list);
    items.clear();
    for (int item = 0; item < count; ++item) items.append(text);
}

void EDITOR_fillpositions(const FEScreen& screen, FeName list, LangString text) {
    const FeList items(screen, list);
    items.clear();
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        items.append(formattext("%s   %s", KDLG_text(text), KDLG_text(TMSCR_positiontext(place))));
    }
}

void EDITOR_fillblanks(const FEScreen& screen, FeName list, int count) {
    const FeList items(screen, list);
    items.clear();
    for (int item = 0; item < count; ++item) items.append(" ");
}

void EDITOR_fillnumbers(const FEScreen& screen, FeName list, LangString text, int count) {
    const FeList items(screen, list);
    items.clear();
    for (int item = 0; item < count; ++item) items.append(formattext("%s   %d", KDLG_text(text), item));
}

void EDITOR_fillstadiums(const FEScreen& screen, FeName list) {
    const FeList items(screen, list);
    items.clear();
    // Goes in the order of kStadiumNames, to which the row numbers of kStadiumRowOfCode refer.
    for (const LangString name : kStadiumNames) items.append(name);
}

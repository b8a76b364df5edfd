// "teamedit" and "plyredit": the screens over the editor model. They turn arrows, lists, icons, keys and answers
// into the model's operations, and save the custom teams or players when the user asks.

#include <cctype>

#include "game/data/database/database.h"
#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/text_format.h"

namespace {

enum class KitButtonValue : int32_t { FocusStyle = 4 };
// What the lists of the team editor send as they are left by a key.
enum class ListExit : int32_t { Up = 1, Down = 3, ToStyle = 4, ShowBar = 5 };
enum class NameEdit : int32_t { TeamEntered = 0, PlayerEntered = 1, Cancelled = 2 };
enum class PageButton : int32_t { Ignored = 2 };

// Indexed by KitPart, like the captions below, so the order has to stay shirt, shorts, socks.
constexpr std::array<std::string_view, kKitParts> kStyleLists = {"PL01", "PL02", "PL03"};
constexpr std::array<LangString, kKitParts> kPartCaptions = {LangString::ShirtCaption, LangString::ShortsCaption,
                                                             LangString::SocksCaption};

// Widgets of the player editor's first page. Some ids, such as AR01, also occur in the team
// editor, where teamFieldOf gives them another meaning. The arrows AR01 to AR12 here step the six
// fields from ShirtNumber on.
constexpr std::string_view kDetailsPage[] = {"TEX1", "TEX2", "TEX3", "TEX4", "TEX5", "TEX6", "TEX7", "ARRL", "ARRR",
                                             "AR01", "AR02", "AR03", "AR04", "AR05", "AR06", "AR07", "AR08", "AR09",
                                             "AR10", "AR11", "AR12", "BRS1", "CALM", "NUTR", "AGGR", "SLID", "PLNM"};
// AR15 to AR34 are ten pairs of arrows, one for each attribute row. A widget of this page that was
// missing here would stay visible on the other page.
constexpr std::string_view kAttributesPage[] = {"TXT1", "TXT2", "TXT3", "TXT4", "TXT5", "TXT6", "TXT7", "TXT8", "TXT9",
                                                "TX10", "AR15", "AR16", "AR17", "AR18", "AR19", "AR20", "AR21", "AR22",
                                                "AR23", "AR24", "AR25", "AR26", "AR27", "AR28", "AR29", "AR30", "AR31",
                                                "AR32", "AR33", "AR34", "PNTS", "PNT2", "BARS"};
// Row order is the sole link to the skills: it must match kAttributeSkills in the model, or a
// label would stand beside another skill's value.
constexpr std::array<LangString, kAttributeRows> kAttributeLabels = {
    LangString::SpeedLabel,    LangString::PowerLabel,   LangString::AimLabel,     LangString::AccelerationLabel,
    LangString::TacklingLabel, LangString::HeadingLabel, LangString::ControlLabel, LangString::AgilityLabel,
    LangString::FitnessLabel,  LangString::FlairLabel};

struct EditingScreens {
    bool attributesPage = false;
};
EditingScreens pages;

EditorState& model() {
    return EDITOR_state();
}

bool isTeamEditor() {
    return model().kind == EditorKind::Team;
}

void reload(FEScreen& screen) {
    isTeamEditor() ? EDITOR_loadteam(screen) : EDITOR_loadplayer(screen);
}

void refreshAfterRevert(FEScreen& screen) {
    reload(screen);
    EDITOR_icons(screen);
    if (isTeamEditor()) EDITOR_refreshgroup(screen);
}

// Carries out the answer to a question. The reply was handed to the box when it was opened and
// comes back with the Answer message, so one function can serve them all. A no to a yes-or-no
// question changes nothing and just hides the icon labels again.
void answered(FEScreen& screen, EditorReply reply, bool yes) {
    switch (reply) {
        case EditorReply::RevertCurrent:
            if (!yes) break;
            EDITOR_revertcurrent();
            refreshAfterRevert(screen);
            break;
        case EditorReply::RevertAll:
            if (!yes) break;
            EDITOR_revertall();
            refreshAfterRevert(screen);
            break;
        // This box comes from a failed store, and either answer leads here: the edit could not be
        // kept, so the name field leaves its typing state and the record is dropped and read
        // again.
        case EditorReply::StoreFailed:
            FeWidget(screen, isTeamEditor() ? "TMNM" : "PLNM").setToggled(false);
            isTeamEditor() ? EDITOR_dropteam(screen) : EDITOR_dropplayer(screen);
            return;
        case EditorReply::Save:
            if (!yes) break;
            EDITOR_save(screen);
            EDITOR_icons(screen);
            break;
        case EditorReply::DiscardAndLeave:
            if (!yes) break;
            // Goes back to the last commit, which enterCommon makes on entry and a successful save
            // makes again, so edits saved earlier in the visit survive.
            KDDB_listrevert(KDDB_list(isTeamEditor() ? KddbListId::CustomTeams : KddbListId::CustomPlayers));
            FE_gotoscreen("matchsel");
            break;
        case EditorReply::Quit:
            if (yes) FE_setresult(FeResult::Quit);
            break;
    }
    EDITOR_hidelabels(screen);
}

// Asks first if an edit was noted during this visit; the unsaved flags don't count here, since
// they may stem from an earlier visit.
void leaveBack(FEScreen& screen) {
    if (!model().changedThisVisit) return FE_gotoscreen("matchsel");
    FEMSG_show(&screen, KDLG_text(LangString::AskDiscardChanges),
               {.kind = FeBoxKind::YesNo, .reply = static_cast<int32_t>(EditorReply::DiscardAndLeave)});
}

void ask289(FEScreen& screen, EditorReply reply) {
    FEMSG_ask289(screen, static_cast<int32_t>(reply));
}

// What both editors do alike; false for what is left to each.
bool handleCommon(FEScreen& screen, const FeMessage& message) {
    // True ends the message's handling in the calling editor. Leave frees the list yet gives
    // false, so that the default handler still gets the message.
    switch (message.kind) {
        case FeMsg::Leave: EDITOR_freeteamlist(); return false;
        case FeMsg::Answer:
            answered(screen, message.data.as<EditorReply>(), message.param.as<FeAnswer>() == FeAnswer::Yes);
            return true;
        // Accept keeps the edits without writing them out: they stay in the custom list, and the
        // unsaved flag stays as it is.
        case FeMsg::Accept: FE_gotoscreen("matchsel"); return true;
        case FeMsg::Back: leaveBack(screen); return true;
        case FeMsg::Saved:
            // A number other than 0 means that the save failed; the flags then stay as they are,
            // and with them the save icon, so the user can try again.
            if (message.data.number() == 0) {
                (isTeamEditor() ? model().teamsUnsaved : model().playersUnsaved) = false;
                // What is on disk is no longer a change to forget: backing out must not ask, and a yes must not
                // revert the list to what it was before the save.
                KDDB_listcommit(KDDB_list(isTeamEditor() ? KddbListId::CustomTeams : KddbListId::CustomPlayers));
                model().changedThisVisit = false;
                debugprintf("IORESULT - OK'\n");
            } else {
                debugprintf("IORESULT - FAILURE\n");
            }
            EDITOR_icons(screen);
            return true;
        case FeMsg::Activated:
            switch (message.senderId()) {
                case "IC03"_id: FE_gotoscreen("matchsel"); return true;
                case "IC02"_id: leaveBack(screen); return true;
                case "IC01"_id: FEMSG_ask284(screen, static_cast<int32_t>(EditorReply::Quit)); return true;
                default: return false;
            }
        case FeMsg::Changed:
            switch (message.senderId()) {
                case "IC05"_id: EDITOR_asksave(screen); return true;
                case "IC14"_id: ask289(screen, EditorReply::RevertAll); return true;
                case "IC17"_id: ask289(screen, EditorReply::RevertCurrent); return true;
                default: return false;
            }
        default: return false;
    }
}

// The kind has to be set before the rest of the model is used, as customList, currentId and
// unsavedFlag pick teams or players by it. The commit sets the point to which DiscardAndLeave goes
// back.
void enterCommon(FEScreen&, EditorKind kind) {
    FESETUP_defaultteams();
    model().kind = kind;
    KDDB_listcommit(KDDB_list(kind == EditorKind::Team ? KddbListId::CustomTeams : KddbListId::CustomPlayers));
    model().changedThisVisit = false;
}

// Team editor.

void showPartCaption(const FEScreen& screen) {
    FeWidget(screen, "KITT").setText(kPartCaptions[static_cast<size_t>(model().part)]);
}

// Order matters: the team list is created before EDITOR_loadteam, which reads the current team
// from it, and the stadium list is filled before that call sets its cursor.
void enterTeamEditor(FEScreen& screen) {
    enterCommon(screen, EditorKind::Team);
    // The name field starts out of its typing state, as after a refused name.
    FeWidget(screen, "TMNM").setToggled(false);
    model().side = KitSide::Home;
    FeWidget(screen, "HMAW").setText(LangString::HomeKitCaption);
    // Stepping on from the socks gives (2 + 1) % 3 = 0, the shirt, and TEAMEDIT_nextkitpart then
    // sets the caption and shows the arrows of the third colour as well.
    model().part = KitPart::Socks;
    TEAMEDIT_nextkitpart(screen);
    EDITOR_createteamlist(screen);
    EDITOR_fillstadiums(screen, "STDB");
    EDITOR_loadteam(screen);
    FeWidget(screen, "STYL").setText(LangString::ShirtStyleCaption);
    FeWidget(screen, "BNK1").setText(LangString::FundsCaption);
    // These lists are filled after EDITOR_loadteam has run, and filling clears them, so the calls
    // that set their cursors are made again below.
    for (const char* list : {"CL01", "CL02", "CL03"}) EDITOR_fillblanks(screen, list, kKitColourCount);
    EDITOR_fillblanks(screen, "PL01", kShirtPatternCount);
    EDITOR_fillblanks(screen, "PL02", kShortsStyleCount);
    EDITOR_fillblanks(screen, "PL03", kSocksStyleCount);
    EDITOR_showstyles(screen);
    EDITOR_showcolours(screen);
    EDITOR_showkitcolours(screen);
    EDITOR_refreshgroup(screen);
    EDITOR_setupviewer(screen);
}

// Both arrows of a pair give the same field: the direction is not needed, because
// EDITOR_stepteamfield reads the new value from the list's cursor. AR01 and AR02, for example,
// both lead to the cursor of CL02.
std::optional<TeamField> teamFieldOf(FeId sender) {
    switch (sender) {
        case "AR11"_id:
        case "AR12"_id: return TeamField::Stadium;
        case "ARRL"_id:
        case "ARRR"_id: return TeamField::FirstColour;
        case "AR01"_id:
        case "AR02"_id: return TeamField::SecondColour;
        case "AR03"_id:
        case "AR04"_id: return TeamField::ThirdColour;
        case "AR05"_id:
        case "AR06"_id: return TeamField::ShirtStyle;
        case "AR07"_id:
        case "AR08"_id: return TeamField::ShortsStyle;
        case "AR09"_id:
        case "AR10"_id: return TeamField::SocksStyle;
        default: return std::nullopt;
    }
}

// The empty result for an unknown id serves teamChanged as its test for whether the sender is a
// list.
std::string_view barOfList(FeId list) {
    switch (list) {
        case "CL01"_id: return "CBAR";
        case "CL02"_id: return "CBR1";
        case "CL03"_id: return "CBR2";
        case "LEAG"_id: return "LGBR";
        case "PL01"_id: return "PBR1";
        case "PL02"_id: return "PBR2";
        case "PL03"_id: return "PBR3";
        case "STDB"_id: return "STAX";
        case "TEAM"_id: return "TMBR";
        default: return {};
    }
}

void focusStyleList(const FEScreen& screen) {
    FeWidget(screen, kStyleLists[static_cast<size_t>(model().part)]).focus();
}

// Moves the focus when a key leaves a list. CL03 holds the third colour, which only the shirt has,
// so with shorts or socks the way up goes to CL02 and the way down to STDB instead.
void leaveTeamList(const FEScreen& screen, FeId list, ListExit exit) {
    const bool shirt = model().part == KitPart::Shirt;
    switch (exit) {
        case ListExit::Up: return FeWidget(screen, shirt ? "CL03" : "CL02").focus();
        case ListExit::Down: return FeWidget(screen, shirt ? "CL03" : "STDB").focus();
        case ListExit::ToStyle: return focusStyleList(screen);
        case ListExit::ShowBar: return FE_showlistnumber(screen, list, barOfList(list));
    }
}

void teamChanged(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    if (const std::optional<TeamField> field = teamFieldOf(sender)) return EDITOR_stepteamfield(screen, *field);
    if (!barOfList(sender).empty()) return leaveTeamList(screen, sender, message.param.as<ListExit>());
    switch (sender) {
        // Viewer makes EDITOR_stepteamfield redraw the figure and return without storing, as
        // turning to the other kit changes no record.
        case "HOME"_id: TEAMEDIT_togglehome(screen); return EDITOR_stepteamfield(screen, TeamField::Viewer);
        case "KITB"_id:
            // With this value the button hands the focus to the style list of the current part;
            // other values step the part.
            if (message.param.as<KitButtonValue>() == KitButtonValue::FocusStyle) return focusStyleList(screen);
            TEAMEDIT_nextkitpart(screen);
            return EDITOR_stepteamfield(screen, TeamField::KitPart);
        // The first pair of buttons refreshes the whole list, the second just the team; both then
        // reload, since another team may now be current.
        case "BTL1"_id:
        case "BTR1"_id: EDITOR_refresh(screen); return EDITOR_loadteam(screen);
        case "BTL2"_id:
        case "BTR2"_id: EDITOR_refreshteam(screen); return EDITOR_loadteam(screen);
        case "TMNM"_id:
            if (message.param.as<NameEdit>() == NameEdit::TeamEntered) {
                EDITOR_stepteamfield(screen, TeamField::Name);
                return EDITOR_refreshgroup(screen);
            }
            if (message.param.as<NameEdit>() == NameEdit::Cancelled) EDITOR_loadteam(screen);
            return;
        default: return;
    }
}

// One caption, STYL, serves all three style lists, so it follows the focus, whether that is on a
// list or on one of its arrows.
void teamFocus(const FEScreen& screen, FeId sender) {
    switch (sender) {
        case "AR05"_id:
        case "AR06"_id:
        case "PL01"_id: return FeWidget(screen, "STYL").setText(LangString::ShirtStyleCaption);
        case "AR07"_id:
        case "AR08"_id:
        case "PL02"_id: return FeWidget(screen, "STYL").setText(LangString::ShortsStyleCaption);
        case "AR09"_id:
        case "AR10"_id:
        case "PL03"_id: return FeWidget(screen, "STYL").setText(LangString::SocksStyleCaption);
        default: return;
    }
}

void handleTeamEditor(FEScreen& screen, const FeMessage& message) {
    // Enter skips handleCommon but still goes on to the default handler, while a Changed message
    // that handleCommon leaves ends with teamChanged, even for an unknown sender.
    if (message.kind == FeMsg::Enter) enterTeamEditor(screen);
    if (message.kind != FeMsg::Enter && handleCommon(screen, message)) return;
    if (message.kind == FeMsg::Changed) return teamChanged(screen, message);
    if (message.kind == FeMsg::Focus) teamFocus(screen, message.senderId());
    FE_defaulthandler(screen, message);
}

// Player editor.

void enterPlayerEditor(FEScreen& screen) {
    enterCommon(screen, EditorKind::Player);
    // Resets the flag without touching the widgets, so the layout has to start with the details
    // page shown.
    pages.attributesPage = false;
    EDITOR_createteamlist(screen);
    EDITOR_fillpositions(screen, "TEX1", LangString::PositionCaption);
    // One item more than the highest number, because item 0 counts too: the cursor then equals the
    // shirt number.
    EDITOR_fillnumbers(screen, "TEX2", LangString::ShirtNumberCaption, kMaxShirtNumber + 1);
    EDITOR_fillcopies(screen, "TEX3", LangString::HairStyleCaption, kHairStyleCount);
    EDITOR_fillcopies(screen, "TEX4", LangString::HairColourCaption, kHairColourCount);
    EDITOR_fillcopies(screen, "TEX5", LangString::SkinCaption, kSkinToneCount);
    EDITOR_fillcopies(screen, "TEX6", LangString::FaceCaption, kFaceCount);
    EDITOR_fillcopies(screen, "TEX7", LangString::FacialHairCaption, kFacialHairCount);
    for (int row = 0; row < kAttributeRows; ++row) {
        // Ids have four characters, so the tenth row can't be TXT10: row 8 gives TXT9 and row 9
        // gives TX10.
        const std::string id = row < 9 ? formattext("TXT%d", row + 1) : std::string("TX10");
        EDITOR_fillnumbers(screen, id, kAttributeLabels[row], kSkillSteps);
    }
    FeWidget(screen, "ATTR").setText(LangString::DetailsCaption);
    FeWidget(screen, "PNTS").setText(LangString::PointsCaption);
    FeWidget(screen, "AGGR").setText(LangString::AggressionCaption);
    FeWidget(screen, "CALM").setText(LangString::CalmCaption);
    FeWidget(screen, "NUTR").setText(LangString::FieryCaption);
    // Comes after the filling, since it sets the cursors of these lists, and before
    // EDITOR_listnumbers, which needs the team it fetches.
    EDITOR_loadplayer(screen);
    EDITOR_listnumbers();
    EDITOR_setupviewer(screen);
}

// Works the field out from the arrow's number. AR15 and AR16 give (15 - 15) / 2 and (16 - 15) / 2,
// both 0, the first attribute; AR33 and AR34 give 9, the last. AR01 to AR12 cover six fields from
// ShirtNumber on, so those enumerators must stay consecutive and in the order of the arrows.
std::optional<PlayerField> playerFieldOf(FeId sender) {
    const std::string id = FEUTIL_idtotext(sender);
    if (id == "ARRL" || id == "ARRR") return PlayerField::Position;
    if (id == "SLID") return PlayerField::Aggression;
    if (id.size() != 4 || !id.starts_with("AR") || !std::isdigit(id[2]) || !std::isdigit(id[3])) return std::nullopt;
    const int arrow = (id[2] - '0') * 10 + (id[3] - '0');
    if (arrow >= 15 && arrow <= 34) return static_cast<PlayerField>((arrow - 15) / 2);
    if (arrow >= 1 && arrow <= 12)
        return static_cast<PlayerField>(static_cast<int>(PlayerField::ShirtNumber) + (arrow - 1) / 2);
    return std::nullopt;
}

// The first arrow of each pair steps back.
bool stepsBack(FeId sender) {
    // The id has four characters here, because playerChanged calls this after playerFieldOf has
    // found a field. AR15 ends in an odd digit and steps back, AR16 steps forward; the slider
    // gives false.
    const std::string id = FEUTIL_idtotext(sender);
    return id == "ARRL" || (id.starts_with("AR") && std::isdigit(id[3]) && (id[3] - '0') % 2 == 1);
}

void playerChanged(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    if (const std::optional<PlayerField> field = playerFieldOf(sender)) {
        return EDITOR_stepplayerfield(screen, *field, stepsBack(sender));
    }
    switch (sender) {
        case "ATED"_id:
            if (message.param.as<PageButton>() != PageButton::Ignored) PLYREDIT_togglepage(screen);
            return;
        case "BTL1"_id:
        case "BTR1"_id:
        case "BTL2"_id:
        case "BTR2"_id:
            sender == "BTL1"_id || sender == "BTR1"_id ? EDITOR_refresh(screen) : EDITOR_refreshteam(screen);
            EDITOR_loadplayer(screen);
            return EDITOR_listnumbers();
        // The team is still the same, so the squad's numbers gathered before hold and are not
        // listed again.
        case "BTL3"_id:
        case "BTR3"_id: return EDITOR_loadplayer(screen);
        case "PLNM"_id:
            if (message.param.as<NameEdit>() == NameEdit::PlayerEntered)
                EDITOR_stepplayerfield(screen, PlayerField::Name);
            if (message.param.as<NameEdit>() != NameEdit::TeamEntered) EDITOR_loadplayer(screen);
            return;
        default: return;
    }
}

void handlePlayerEditor(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) enterPlayerEditor(screen);
    if (message.kind != FeMsg::Enter && handleCommon(screen, message)) return;
    if (message.kind == FeMsg::Changed) return playerChanged(screen, message);
    FE_defaulthandler(screen, message);
}

}  // namespace

void TEAMEDIT_nextkitpart(FEScreen& screen) {
    model().part = static_cast<KitPart>((static_cast<int>(model().part) + 1) % kKitParts);
    showPartCaption(screen);
    EDITOR_showcolours(screen);
    EDITOR_showkitcolours(screen);
    const bool shirt = model().part == KitPart::Shirt;
    // The third colour belongs to the shirt alone, so its two arrows go when another part is
    // shown.
    FeWidget(screen, "AR03").show(shirt);
    FeWidget(screen, "AR04").show(shirt);
}

void TEAMEDIT_togglehome(FEScreen& screen) {
    model().side = model().side == KitSide::Home ? KitSide::Away : KitSide::Home;
    FeWidget(screen, "HMAW")
        .setText(model().side == KitSide::Home ? LangString::HomeKitCaption : LangString::AwayKitCaption);
    // The model holds the colours and styles of both sides, so changing sides needs no reading
    // from the database.
    EDITOR_showstyles(screen);
    EDITOR_showcolours(screen);
    EDITOR_showkitcolours(screen);
}

void PLYREDIT_togglepage(FEScreen& screen) {
    pages.attributesPage = !pages.attributesPage;
    for (const std::string_view id : kDetailsPage) FeWidget(screen, id).show(!pages.attributesPage);
    for (const std::string_view id : kAttributesPage) FeWidget(screen, id).show(pages.attributesPage);
    FeWidget(screen, "ATTR").setText(pages.attributesPage ? LangString::AttributesCaption : LangString::DetailsCaption);
}

bool PLYREDIT_attributespage() {
    return pages.attributesPage;
}

void TEAMEDIT_register() {
    FE_registerscreen("teamedit", handleTeamEditor);
}

void PLYREDIT_register() {
    FE_registerscreen("plyredit", handlePlayerEditor);
}

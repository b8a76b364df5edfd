/*
 * Builds the layouts of the competition screens that the tests run on. Each screen function
 * returns a list of objects with a type, an id, a short wiring string and layout keys; allScreens
 * gathers them and competitionScreens keeps the one shared list. installCompetitionScreens turns
 * each screen into layout text through layoutOf, where objectKeys completes the keys and wire
 * expands the wiring into message lines. An object's place isn't stored but follows from its index
 * in its screen, so layoutOf and centreOf agree as long as both go through placeOf.
 */
#include "tests/game/screens/competition/competition_layouts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/screens/competition/competition_screens.h"
#include "lib/cmn/core/text_format.h"

namespace {

using enum FeType;

// The objects are 56 x 20, so a cell leaves a gap of 6 across and 4 down and neighbours never
// overlap. The tenth object of a row ends at x = 8 + 9 x 62 + 56 = 622.
constexpr int kCellWidth = 62;
constexpr int kCellHeight = 24;
constexpr int kPerRow = 10;

const std::string kButton = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|DRAWMODE=0";

// For "01" this gives the button IC01 and then the text IL01. Only the button gets the wiring; the
// default "31" becomes ACTIVATED on release.
std::vector<FixtureObject> icons(std::initializer_list<std::string_view> numbers, std::string_view wiring = "31") {
    std::vector<FixtureObject> objects;
    for (const std::string_view number : numbers) {
        objects.push_back({Button, formattext("IC%s", number), std::string(wiring), {}});
        objects.push_back({Text, formattext("IL%s", number), {}, {}});
    }
    return objects;
}

void add(std::vector<FixtureObject>& to, const std::vector<FixtureObject>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A picker: a one-cell list and its two arrows, which step it and then tell the screen.
void picker(std::vector<FixtureObject>& to, std::string_view list, std::string_view back, std::string_view forward,
            int items = 32, std::string_view listWiring = {}) {
    // The doubled percent sign comes out of formattext as a single one, so the layout holds the
    // field format {%s} for the list to fill later.
    to.push_back(
        {List, std::string(list), std::string(listWiring),
         formattext("NUMITEMSH=%d|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=56|ITEMHEIGHT=16|FORMAT=\"{%%s}\"",
                    items)});
    // For LST1 the wiring is "->LST1:123 18": on release CURSORLEFT goes to the list, then CHANGED
    // to target 0. The tokens keep this order in the layout, so the step is listed before the
    // report.
    to.push_back({Button, std::string(back), formattext("->%s:123 18", list), {}});
    to.push_back({Button, std::string(forward), formattext("->%s:122 18", list), {}});
}

// The prefix and two digits.
std::vector<FixtureObject> texts(std::string_view prefix, int first, int last) {
    std::vector<FixtureObject> objects;
    // Both ends are included: "GA" from 0 to 9 gives the ten texts GA00 to GA09.
    for (int number = first; number <= last; ++number) {
        objects.push_back({Text, formattext("%s%02d", prefix, number), {}, {}});
    }
    return objects;
}

std::string fieldsFormat(int fields) {
    std::string format;
    // The placeholders are plain text here and reach tableKeys as an argument, not as its format
    // string, so they need no doubled percent sign.
    for (int field = 0; field < fields; ++field) format += "{%s}";
    return format;
}

// A table whose items have `fields` fields each, `across` items to a row.
std::string tableKeys(int fields, int rows, int lines, int across = 1) {
    // The same number goes into NUMITEMSH and NUMCOLUMNS, so a table has as many columns as items
    // across; only rows and lines can differ.
    return formattext(
        "NUMITEMSH=%d|NUMITEMSV=%d|NUMCOLUMNS=%d|NUMLINES=%d|ITEMWIDTH=20|ITEMHEIGHT=8|ITEMTEXTLENGTH=160|"
        "FORMAT=\"%s\"",
        across, rows, across, lines, fieldsFormat(fields));
}

std::string listKeys(int rows, int lines) {
    return formattext("NUMITEMSH=1|NUMITEMSV=%d|NUMCOLUMNS=1|NUMLINES=%d|ITEMWIDTH=56|ITEMHEIGHT=8|FORMAT=\"{%%s}\"",
                      rows, lines);
}

FixtureScreen seasonMenu() {
    FixtureScreen screen{"seasmenu", {}};
    // Two tokens: a release sends ACTIVATED, and gaining the focus sends FOCUS.
    for (const char* id : {"CUP1", "CUP2", "LEG1", "LEG2"}) screen.objects.push_back({Button, id, "31 f19", {}});
    add(screen.objects, {{Text, "ILO1", {}, {}}, {Text, "ILO2", {}, {}}});
    add(screen.objects, icons({"01", "02"}));
    return screen;
}

FixtureScreen cupCreation() {
    FixtureScreen screen{"scpcreat", {}};
    // The arrows are numbered in pairs: LST1 has AR01 and AR02, LST9 has AR17 and AR18.
    for (int picker_ = 1; picker_ <= 9; ++picker_) {
        picker(screen.objects, formattext("LST%d", picker_), formattext("AR%02d", 2 * picker_ - 1),
               formattext("AR%02d", 2 * picker_));
    }
    screen.objects.push_back({EditField, "LS10", {}, "FONTID=1|TEXTLENGTH=19"});
    // On this screen IC01 reports CHANGED, unlike the other icons, which send ACTIVATED.
    add(screen.objects, icons({"01"}, "18"));
    add(screen.objects, icons({"02", "03", "04"}));
    return screen;
}

FixtureScreen leagueCreation() {
    FixtureScreen screen{"slecreat", {}};
    for (int picker_ = 1; picker_ <= 4; ++picker_) {
        picker(screen.objects, formattext("LST%d", picker_), formattext("AR%02d", 2 * picker_ - 1),
               formattext("AR%02d", 2 * picker_));
    }
    screen.objects.push_back({EditField, "CPNM", {}, "FONTID=1|TEXTLENGTH=19"});
    add(screen.objects, icons({"01"}, "18"));
    add(screen.objects, icons({"02", "03", "04"}));
    return screen;
}

FixtureScreen teamChoice(const std::string& name) {
    FixtureScreen screen{name, {}};
    for (int row = 1; row <= 9; ++row) {
        screen.objects.push_back({Text, formattext("TX%02d", row), {}, {}});
        // The token s96 makes two messages on release, NEXTFRAME to the button itself and CHANGED
        // to target 0; f19 adds FOCUS when the focus is gained.
        screen.objects.push_back({Button, formattext("BTN%d", row), "s96 f19", {}});
        screen.objects.push_back({Picture, formattext("FLG%d", row), {}, "FNAME=art.fsh|SHAPEID=RED"});
    }
    for (const char* bar : {"ALL1", "DEF1", "SHT1", "PAS1", "SPD1"}) {
        screen.objects.push_back({Bar, bar, {}, "FNAME=art.fsh|SHAPEID=GRN"});
    }
    screen.objects.push_back({Slider, "SBAR", {}, "MINVALUE=0|MAXVALUE=0|DIRECTION=1"});
    // The part after the slash is the value sent with the message, so the two arrows send
    // STEPSLIDER to SBAR with -1 and with 1.
    screen.objects.push_back({Button, "AR03", "->SBAR:177/-1", {}});
    screen.objects.push_back({Button, "AR04", "->SBAR:177/1", {}});
    picker(screen.objects, "LI01", "BTL1", "BTR1");
    screen.objects.push_back({Picture, "LEG1", {}, "FNAME=art.fsh|SHAPEID=RED"});
    // The objects added by name come before the icons and so shift them: IC01 has index 41 on
    // eteam, 43 on steam and 39 on spfteam. Tests should ask centreOf for a place instead of
    // assuming one.
    if (name == "eteam") {
        screen.objects.push_back({Picture, "BRON", {}, "FNAME=art.fsh|SHAPEID=RED"});
        screen.objects.push_back({Text, "TXT2", {}, {}});
    }
    if (name == "steam") {
        screen.objects.push_back({List, "LST1", {}, listKeys(32, 8)});
        add(screen.objects, {{Text, "NB01", {}, {}}, {Text, "NB02", {}, {}}, {Button, "CPUS", "18", {}}});
    }
    add(screen.objects, icons({"01", "02", "03", "04"}));
    return screen;
}

FixtureScreen groupDraw(const std::string& name) {
    FixtureScreen screen{name, {}};
    screen.objects.push_back({Button, "RND1", "18", {}});
    // egroup returns early with its own icons, all wired to ACTIVATED; on the other two screens
    // IC01 sends CHANGED.
    if (name == "egroup") {
        add(screen.objects, texts("GA", 0, 9));
        add(screen.objects, texts("GB", 0, 9));
        add(screen.objects, icons({"01", "02", "03", "04"}));
        return screen;
    }
    if (name == "scgroup") {
        screen.objects.push_back({List, "GRA1", {}, tableKeys(2, 16, 16)});
        screen.objects.push_back({List, "GRE5", {}, tableKeys(2, 16, 16)});
    } else {
        screen.objects.push_back({List, "TXT1", {}, listKeys(16, 16)});
        screen.objects.push_back({List, "TXT2", {}, listKeys(16, 16)});
        add(screen.objects, texts("BR", 1, 16));
    }
    add(screen.objects, icons({"01"}, "18"));
    add(screen.objects, icons({"02", "03", "04"}));
    return screen;
}

FixtureScreen standings(const std::string& name) {
    FixtureScreen screen{name, {}};
    picker(screen.objects, "GRUP", "AR03", "AR04");
    screen.objects.push_back({List, "STAT", {}, tableKeys(8, 32, 10)});
    // With empty wiring these buttons get only the common button keys and no message line.
    for (const char* id : {"ARUP", "ARDN", "AR01", "AR02", "TAB1"}) screen.objects.push_back({Button, id, {}, {}});
    screen.objects.push_back({ScrollBar, "SCRO", {}, {}});
    add(screen.objects, icons({"01", "04", "05", "08", "10", "11", "12", "13"}));
    // IC03 is added apart from the others because its release sends ACCEPT.
    add(screen.objects, icons({"03"}, "15"));
    return screen;
}

FixtureScreen playOff(const std::string& name) {
    FixtureScreen screen{name, {}};
    add(screen.objects, texts("TM", 1, 6));
    add(screen.objects, texts("SC", 1, 10));
    screen.objects.push_back({Text, "KNCK", {}, {}});
    add(screen.objects, icons({"01", "03", "04", "05", "08", "10", "11", "12", "13"}));
    return screen;
}

FixtureScreen knockOut(const std::string& name) {
    FixtureScreen screen{name, {}};
    // The bubble file named here is written by installCompetitionScreens, and its shape has to
    // keep the name BUBL in both places.
    screen.objects.push_back({BracketTree, "TREE", {}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"});
    screen.objects.push_back({Picture, "TRP1", {}, "FNAME=art.fsh|SHAPEID=RED"});
    add(screen.objects, icons({"01", "03", "04", "05", "08", "10", "12", "13"}));
    return screen;
}

FixtureScreen fixtureList(const std::string& name) {
    FixtureScreen screen{name, {}};
    // The table shows ten lines, and the ten check boxes CK01 to CK10 match them in number.
    screen.objects.push_back({List, "LIST", {}, tableKeys(5, 1985, 10)});
    for (int box = 1; box <= 10; ++box) {
        screen.objects.push_back(
            {CheckBox, formattext("CK%02d", box), "18", "FNAME=art.fsh|ONSHAPEID=GRN|OFFSHAPEID=RED"});
    }
    screen.objects.push_back({Text, "NEXT", {}, {}});
    screen.objects.push_back({Button, "SIMU", "31", {}});
    add(screen.objects, icons({"01", "02", "03", "04"}));
    return screen;
}

FixtureScreen charts(const std::string& name) {
    FixtureScreen screen{name, {}};
    picker(screen.objects, "LEAG", "ALG1", "ALG2");
    picker(screen.objects, "GLTX", "ALG3", "ALG4");
    // The team picker has room for 64 items, twice the default of 32 that the two pickers above
    // use.
    picker(screen.objects, "TEAM", "ALG5", "ALG6", 64);
    screen.objects.push_back({Picture, "TMBR", {}, "FNAME=art.fsh|SHAPEID=RED"});
    // Room for more lines than a chart may hold, so that the chart's own limit shows.
    for (const char* column : {"NMBR", "PLY1", "TEM1", "YCRD", "RCRD"}) {
        screen.objects.push_back({List, column, {}, listKeys(24, 9)});
    }
    for (const char* heading : {"PLY2", "REDD", "YELO", "TEM2"}) screen.objects.push_back({Text, heading, {}, {}});
    screen.objects.push_back({ScrollBar, "SCRO", {}, {}});
    add(screen.objects, icons({"01"}, "18"));
    add(screen.objects, icons({"03", "04"}));
    return screen;
}

FixtureScreen results(const std::string& name) {
    FixtureScreen screen{name, {}};
    if (name == "eresults") {
        screen.objects.push_back({List, "TEAM", {}, tableKeys(12, 20, 20)});
        add(screen.objects, texts("TM", 1, 10));
        // This list has its two items below each other, where picker sets them side by side, so
        // the list and its arrows are written out.
        screen.objects.push_back({List, "GRUP", {}, listKeys(2, 1)});
        screen.objects.push_back({Button, "AR03", "->GRUP:123 18", {}});
        screen.objects.push_back({Button, "ARO4", "->GRUP:122 18", {}});
    } else {
        screen.objects.push_back({List, "TM03", {}, tableKeys(1, 96, 10, 24)});
        screen.objects.push_back({List, "TM02", {}, tableKeys(1, 96, 10)});
        screen.objects.push_back({List, "TM01", {}, tableKeys(1, 1, 1, 24)});
    }
    add(screen.objects, icons({"01", "03"}));
    return screen;
}

std::vector<FixtureScreen> allScreens() {
    // Screens are looked up by name and the first match wins, so each name may appear only once in
    // this list.
    std::vector<FixtureScreen> screens = {seasonMenu(), cupCreation(), leagueCreation()};
    for (const char* name : {"eteam", "spfteam", "steam"}) screens.push_back(teamChoice(name));
    for (const char* name : {"egroup", "scgroup", "scpbrack"}) screens.push_back(groupDraw(name));
    for (const char* name : {"estand", "efinstnd", "scupstnd", "scpfstnd", "sleastnd", "sflestnd"}) {
        screens.push_back(standings(name));
    }
    for (const char* name : {"estdplay", "efstplay"}) screens.push_back(playOff(name));
    for (const char* name : {"scpknoc", "scpfknoc"}) screens.push_back(knockOut(name));
    for (const char* name : {"efixture", "sfixture"}) screens.push_back(fixtureList(name));
    for (const char* name : {"epchart", "spcharts"}) screens.push_back(charts(name));
    for (const char* name : {"eresults", "sresults"}) screens.push_back(results(name));
    return screens;
}

FeRect placeOf(int index) {
    // The whole-number division comes before the multiplication, which gives the row: index 23 is
    // column 3 of row 2, with its corner at x = 8 + 186 = 194 and y = 8 + 48 = 56.
    const FePoint corner{8.f + static_cast<float>(index % kPerRow * kCellWidth),
                         8.f + static_cast<float>(index / kPerRow * kCellHeight)};
    return FeRect::sized(corner, {56, 20});
}

// Gives the layout's name for a message number used in the wiring. A number that isn't in the
// table comes back unchanged, as a view of the caller's text, which must outlive the result.
std::string_view messageName(std::string_view number) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kNames = {{{"31", "ACTIVATED"},
                                                                                      {"18", "CHANGED"},
                                                                                      {"15", "ACCEPT"},
                                                                                      {"19", "FOCUS"},
                                                                                      {"96", "NEXTFRAME"},
                                                                                      {"123", "CURSORLEFT"},
                                                                                      {"122", "CURSORRIGHT"},
                                                                                      {"177", "STEPSLIDER"}}};
    const auto found = std::ranges::find(kNames, number, &std::pair<std::string_view, std::string_view>::first);
    return found == kNames.end() ? number : found->second;
}

// Only a RELEASE names POINTER1. For target 0 and message 18 the line reads
// MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0.
std::string messageLine(std::string_view trigger, std::string_view target, std::string_view message, int value) {
    return formattext("MESSAGE=%s,0,%s,%s,%s,0,%d", trigger, trigger == "RELEASE" ? "POINTER1" : "0", target,
                      messageName(message), value);
}

// One wiring token as layout lines.
std::string wire(std::string_view token, std::string_view ownId) {
    // Without an arrow or a slash these defaults stay: target 0 and value 0.
    int value = 0;
    std::string_view message = token;
    std::string target = "0";
    if (token.starts_with("->")) {
        // "->SBAR:177/-1" gives the target SBAR and leaves "177/-1" as the message. The 2 taken
        // off the colon's position is the length of the arrow, and a token with an arrow must have
        // a colon.
        const size_t colon = token.find(':');
        target = std::string(token.substr(2, colon - 2));
        message = token.substr(colon + 1);
    }
    // This runs after the target is split off, so it sees the message part alone: "177/-1" becomes
    // message 177 with value -1. What follows the slash must be a number, or std::stoi throws.
    if (const size_t slash = message.find('/'); slash != message.npos) {
        value = std::stoi(std::string(message.substr(slash + 1)));
        message = message.substr(0, slash);
    }
    // The shorthands f19, p19 and s96 choose their own trigger and target; any other token is sent
    // on RELEASE.
    if (message == "f19") return messageLine("FOCUSGAINED", "0", "19", 0);
    if (message == "p19") return messageLine("PRESS", "0", "19", 0);
    if (message == "s96") return messageLine("RELEASE", ownId, "96", 0) + "|" + messageLine("RELEASE", "0", "18", 0);
    return messageLine("RELEASE", target, message, value);
}

std::string objectKeys(const FixtureObject& object) {
    std::string keys = object.keys;
    // The common button keys come first and the object's own keys follow them.
    if (object.type == Button) keys = kButton + (keys.empty() ? "" : "|" + keys);
    if (object.type == Text || object.type == List || object.type == EditField) {
        // The font is added only where the keys don't name one, so the edit fields keep the FONTID
        // they bring and don't get it twice.
        if (keys.find("FONTID") == keys.npos) keys += std::string(keys.empty() ? "" : "|") + "FONTID=1";
    }
    size_t start = 0;
    // Cuts the wiring at spaces. For "31 f19" the tokens are at 0 to 2 and 3 to 6; the last one
    // ends at the string's size, and start then lies beyond it, which ends the loop.
    while (start < object.wiring.size()) {
        size_t end = object.wiring.find(' ', start);
        if (end == std::string::npos) end = object.wiring.size();
        // An empty piece between two spaces is skipped. The bar is put in front without a test, so
        // a wired object must have some keys by now; buttons always do, and the check boxes bring
        // their own.
        if (end > start) keys += "|" + wire(std::string_view(object.wiring).substr(start, end - start), object.id);
        start = end + 1;
    }
    return keys;
}

std::string layoutOf(const FixtureScreen& screen) {
    std::string layout = layoutBackdrop();
    for (int at = 0; at < std::ssize(screen.objects); ++at) {
        const FixtureObject& object = screen.objects[at];
        layout += layoutObject(object.type, object.id, placeOf(at), objectKeys(object));
    }
    return layout;
}

}  // namespace

const std::vector<FixtureScreen>& competitionScreens() {
    // Built on the first call and kept to the end of the program, so the references that
    // competitionScreen returns stay valid.
    static const std::vector<FixtureScreen> screens = allScreens();
    return screens;
}

// The name must be one that allScreens lists, such as "spcharts".
const FixtureScreen& competitionScreen(std::string_view name) {
    const auto& screens = competitionScreens();
    return *std::ranges::find(screens, name, &FixtureScreen::name);
}

void installCompetitionScreens() {
    // The knock-out screens name this file in their BracketTree keys.
    RunningFrontEnd::writeArt("global/bubble.fsh", plainShapeFile({{"BUBL", 160, 24, kArtWhite}}));
    for (const FixtureScreen& screen : competitionScreens()) RunningFrontEnd::addScreen(screen.name, layoutOf(screen));
    registerCompetitionScreens();
}

void installNeighbourScreens() {
    // These screens are only a backdrop, enough for a competition screen to have somewhere to go.
    for (const char* name : {"matchsel", "sstadium", "estadium", "savegame", "tmmenu", "foption", "efload", "sfload"}) {
        RunningFrontEnd::addScreen(name, layoutBackdrop());
    }
}

FePoint centreOf(const FixtureScreen& screen, std::string_view id) {
    const auto found = std::ranges::find(screen.objects, id, &FixtureObject::id);
    // The index in the screen is the one layoutOf used, so a click at this point meets the object.
    // The first object spans 8 to 64 and 8 to 28, with its centre at 36, 18. The id must exist on
    // the screen.
    const FeRect place = placeOf(static_cast<int>(found - screen.objects.begin()));
    return {(place.x0 + place.x1) / 2, (place.y0 + place.y1) / 2};
}

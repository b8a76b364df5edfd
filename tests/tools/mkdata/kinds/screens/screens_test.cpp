#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/support/folders.h"
#include "tests/support/source_edits.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/core/error.h"

namespace mkdata {
void buildScreens(Build& build);
}

namespace {

using BadEdit = SourceEdit;

const BadEdit kBadEdits[] = {
    {"an object that the code finds by id", "feart/screens/title.toml", "id = \"PRES\", ", "",
     "\"title\" has no object \"PRES\""},
    {"a wire that the code waits for", "feart/screens/message.toml", "string = \"OK\", click = 31", "string = \"OK\"",
     "\"BTN1\" on \"message\" lacks the wire"},
    {"a wire to the wrong message", "feart/screens/message.toml", "string = \"OK\", click = 31",
     "string = \"OK\", click = 18", "\"BTN1\" on \"message\" lacks the wire"},
    {"a message with no symbol", "feart/screens/message.toml", "string = \"OK\", click = 31",
     "string = \"OK\", click = 31, wires = [\"RELEASE,0,POINTER1,0,NOSUCH,0,0\"]",
     "\"NOSUCH\" is no message that layouts know"},
    {"a number with no symbol", "feart/screens/message.toml", "click = 31", "click = 7", "message 7 has no name"},
    {"a picture that no art file has", "feart/screens/title.toml", "shape = \"LOGO\"", "shape = \"LOGX\"",
     "no picture is called \"LOGX\""},
    {"a button style that no art file has", "feart/screens/message.toml", "style = \"ICN\", string = \"OK\"",
     "style = \"XYZ\", string = \"OK\"", "no button style is called \"XYZ\""},
    {"a text too wide for its place", "feart/screens/title.toml", "text = [160, 362, 320]", "text = [160, 362, 80]",
     "is wider than its 80 pixels"},
    {"an object beyond the screen", "feart/screens/title.toml", "picture = [140, 96]", "picture = [400, 96]",
     "reaches beyond the screen"},
    {"two objects with one id", "feart/screens/message.toml", "id = \"LIN5\"", "id = \"LIN4\"",
     "already has an object \"LIN4\""},
    {"a button frame of another size", "feart/screens/competition/eteam.toml", "frames = [\"MK1\"]",
     "frames = [\"RND\"]", "a button's frames have one size"},
    {"words that would be set in the machine's fonts", "feart/art/logo.svg", "<g id=\"logo\">",
     "<g id=\"logo\"><text>VANT</text>", "set the picture's words with `texts`"},
    {"a picker whose arrow no longer steps its list", "feart/screens/team/fteam.toml", "\"click CURSORLEFT -> LI02\", ",
     "", "\"BTL1\" on \"fteam\" lacks the wire"},
    {"a selector that no longer turns its own frame", "feart/screens/team/fstadium.toml",
     "string = 2152, wires = [\"click NEXTFRAME -> this\", ", "string = 2152, wires = [",
     "\"DAY1\" on \"fstadium\" lacks the wire"},
    {"a team screen without the team's flag", "feart/screens/team/tteam.toml", "id = \"FLG1\", ", "",
     "\"tteam\" has no object \"FLG1\""},
    {"a screen that the code opens", "needs/setup.toml", "[title]", "[titles]", "there is no screen \"titles\""},
    {"a picture that a code selects", "needs/setup.toml", "ids = [\"PRES\"]",
     "shapes = { BACK = [\"BACK\", \"NOPE\"] }", "lack \"NOPE\""},
    {"a club badge that the team choice's picture does not list", "feart/screens/competition/eteam.toml", ", \"0537\"]",
     "]", "the pictures of \"BRON\" (badges.fsh) lack \"0537\""},
    {"a league picker too narrow for the longest league", "feart/screens/team/fteam.toml",
     "at = [72, 136, 192, 32], keys = { NUMITEMSH = 20, NUMITEMSV = 1, NUMCOLUMNS = 1, NUMLINES = 1, ITEMWIDTH = 192",
     "at = [72, 136, 192, 32], keys = { NUMITEMSH = 20, NUMITEMSV = 1, NUMCOLUMNS = 1, NUMLINES = 1, ITEMWIDTH = 120",
     "is wider than the 120 pixels of \"LI02\" on \"fteam\""},
    {"a palette that no file defines", "beart/art/controllers.toml", "palette = \"match\"", "palette = \"nosuch\"",
     "no art file of this folder defines the palette \"nosuch\""},
    {"a place that must stay free", "needs/setup.toml", "[title]\nfree = [[0, 416, 360, 64]]",
     "[title]\nfree = [[200, 370, 10, 10]]", "covers a place that \"title\" must keep free"},
    {"a bracket whose scores run into the longest club name", "feart/screens/competition/scpknoc.toml",
     "HLINEXOFFSET = 200", "HLINEXOFFSET = 160", "runs into the scores of \"TREE\" on \"scpknoc\""},
    {"a bracket whose second leg's score leaves its bubble", "feart/art/competition.toml", "size = [200, 28]",
     "size = [180, 28]", "beyond the 180 pixels of its bubble"},
    {"a part's shift without both of its numbers", "beart/screens/team/pmkickrs.toml", "shift = [0, 24]",
     "shift = [24]", "give the shift as [x, y]"},
    {"an arrow that points nowhere", "feart/art/competition.toml", "arrow = \"up\"", "arrow = \"left\"",
     "an arrow points \"up\" or \"down\""},
    {"the main menu's quit under the network game's chat box", "feart/screens/matchsel.toml", "button = [504, 16]",
     "button = [16, 432]", "covers a place that \"matchsel\" must keep free"},
    {"the foot's back icon under the chat box", "feart/parts/shared.toml", "id = \"IC02\"\nbutton = [504, 400]",
     "id = \"IC02\"\nbutton = [144, 432]", "covers a place that \"seasmenu\" must keep free"},
    {"a league table's icon under the chat box", "feart/parts/competition.toml", "id = \"IC08\"\nbutton = [500, 400]",
     "id = \"IC08\"\nbutton = [217, 432]", "covers a place that \"estand\" must keep free"},
    {"a pause slider with no pictures to draw", "beart/screens/team/pmoption.toml",
     "show = false, keys = { FNAME = \"team.fsh\", NBARSHAPEID = \"SLDB\", HBARSHAPEID = \"SLDH\", THUMBSHAPEID = "
     "\"SLDT\", MINVALUE = 0, MAXVALUE = 100",
     "show = false, keys = { MINVALUE = 0, MAXVALUE = 100", "the pictures of \"SLI2\" (none) lack \"SLDB\""},
    {"pause options tabs that cannot show the open page", "beart/screens/team/pmoption.toml",
     "{ id = \"GAME\", button = [224, 120], style = \"TAB\", string = 2157",
     "{ id = \"GAME\", object = \"button\", at = [224, 120, 176, 24], keys = { TEXTID = 2157 }",
     "the pictures of \"GAME\" (none) lack \"TABN\""},
    {"a pause pitch whose two-digit numbers run into the markers' rim", "beart/parts/team.toml", "FONTXY = \"2,1\", ",
     "", "shirt number 12 on \"pmteam1\" leaves 2 and 6 pixels beside it"},
    {"a pitch whose numbers stand low on the markers", "feart/screens/team/tmmenu.toml", "FONTXY = \"2,1\"",
     "FONTXY = \"2,3\"", "and 8 and 4 above and below"},
    {"a pause pitch font whose numbers stand low on every other marker", "beart/parts/team.toml", "FONTID = 4, FONTXY",
     "FONTID = 2, FONTXY", "7 and 4 above and below on PMRK at an odd corner"},
    {"a pitch whose numbers move half a pixel up", "beart/parts/team.toml", "FONTXY = \"2,1\"", "FONTXY = \"2,0.5\"",
     "5 and 7 above and below on PMRK at an odd corner"},
    {"a pitch whose numbers' offset is not two numbers", "beart/parts/team.toml", "FONTXY = \"2,1\"",
     "FONTXY = \"2;1\"", "give FONTXY as \"a,b\""},
    {"a bracket's scroll bar with no track for its thumb", "feart/screens/competition/scpknoc.toml",
     "POSBAR = \"0,0\", DIMBAR = \"16,276\", ", "", "the thumb of \"SCRV\" has no track to move along"},
    {"a skill's short name wider than its column of the skills table", "../strings/football.toml", "ita = \"Est.\"",
     "ita = \"Estro\"", "\"Estro\" (ita) is wider than the 24 pixels of a cell of \"ATTR\" on \"tmkickrs\""},
    {"a skill's short name whose last letter reaches past its cell", "../strings/football.toml", "ita = \"Est.\"",
     "ita = \"Estof\"", "\"Estof\" (ita) is wider than the 24 pixels of a cell of \"ATTR\" on \"tmkickrs\""},
};

void copySources() {
    copyAssetFolders({"screens", "strings", "fonts", "ground", "database"});
}

TEST(ScreenSources, TheGameSourcesBuild) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    for (const char* file : {"feart/femsg.bin", "beart/femsg.bin", "feart/global/fecursor.fsh",
                             "beart/global/mouse.fsh", "feart/message/message.lay", "beart/message/message.lay"}) {
        EXPECT_TRUE(files.contains(file)) << file;
    }
    // A list's format keeps its '%' only inside quotes.
    const std::string load(asText(files.at("feart/fload/fload.lay")));
    EXPECT_THAT(load, testing::HasSubstr("FORMAT=\"{%s}\""));
}

// The lines of the object with that id, up to the next object.
std::vector<std::string> objectLines(const Bytes& layout, std::string_view id) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(asText(layout))};
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[Object]") inside = false;
        if (line == "OBJECTNAME=" + std::string(id)) inside = true;
        if (inside) lines.push_back(line);
    }
    return lines;
}

TEST(ScreenSources, ButtonFramesAndListedKeysReachTheLayout) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    const auto count = [](const std::vector<std::string>& lines, std::string_view key) {
        return std::ranges::count_if(lines, [&](const std::string& line) { return line.starts_with(key); });
    };
    const std::vector<std::string> mark = objectLines(files.at("feart/steam/steam.lay"), "BTN1");
    EXPECT_EQ(count(mark, "FNAME="), 3) << "three frames";
    EXPECT_THAT(mark, testing::Contains("NSHAPEID=MK2N"));
    const std::vector<std::string> bar = objectLines(files.at("feart/spcharts/spcharts.lay"), "SCRO");
    EXPECT_EQ(count(bar, "TARGETID="), 5) << "the scroll bar drives all five columns";
}

// The pause's kick takers screen shows the table and bars of the one before a match from the same group of objects,
// a row lower: each object the same but for its height on the screen.
TEST(ScreenSources, APartUsedWithAShiftStandsThatMuchFurtherOn) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    for (const char* id : {"ATTR", "LST1", "LAT1", "BARS", "BRS2"}) {
        SCOPED_TRACE(id);
        std::vector<std::string> before = objectLines(files.at("feart/tmkickrs/tmkickrs.lay"), id);
        std::vector<std::string> pause = objectLines(files.at("beart/pmkickrs/pmkickrs.lay"), id);
        ASSERT_GE(before.size(), 3u);
        ASSERT_EQ(pause.size(), before.size());
        const auto height = [](const std::string& line) { return std::stoi(line.substr(line.find('=') + 1)); };
        ASSERT_TRUE(before[2].starts_with("YPOSITION=") && pause[2].starts_with("YPOSITION="));
        EXPECT_EQ(height(pause[2]), height(before[2]) + 24);
        before.erase(before.begin() + 2);
        pause.erase(pause.begin() + 2);
        EXPECT_EQ(pause, before);
    }
}

// The value of a key among an object's lines.
std::string keyOf(const std::vector<std::string>& lines, std::string_view key) {
    const std::string prefix = std::string(key) + "=";
    const auto found = std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(prefix); });
    return found == lines.end() ? "" : found->substr(prefix.size());
}

// A screen that a button opens is headed with that button's words, so that nobody wonders where he has landed: the
// season menu with the main menu's "Season", and the statistics with the words of the menus, during the match and
// after the final whistle, which suit both.
TEST(ScreenSources, AScreenIsHeadedAsTheButtonThatOpensIt) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    struct Road {
        const char* menu;
        const char* button;
        const char* screen;
    };
    for (const Road road : {Road{"feart/matchsel/matchsel.lay", "SEBN", "feart/seasmenu/seasmenu.lay"},
                            Road{"beart/pmpausg/pmpausg.lay", "MATC", "beart/pmmatch/pmmatch.lay"},
                            Road{"beart/pmpostg/pmpostg.lay", "MATC", "beart/pmmatch/pmmatch.lay"}}) {
        SCOPED_TRACE(road.screen);
        const std::string words = keyOf(objectLines(files.at(road.menu), road.button), "TEXTID");
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(keyOf(objectLines(files.at(road.screen), "HEAD"), "TEXTID"), words);
    }
}

// The screens that manage a side during a match show every picture in their backdrop's palette, into whose top
// entries the game paints the sides' colours.
TEST(ScreenSources, PicturesThatShareTheBackdropsPaletteLeaveTheSidesEntriesFree) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    std::map<std::string, Bytes> files;
    for (const char* name : {"beart/global/match.fsh", "beart/global/team.fsh", "beart/pmcntrl/controllers.fsh"})
        files[name] = build.output.files().at(name);
    std::optional<std::vector<uint8_t>> backdrop;
    int shapes = 0;
    for (auto& [name, bytes] : files) {
        ShapeFile* const file = asShapeFile(bytes);
        ASSERT_NE(file, nullptr) << name;
        for (int index = 0; index < shapecount(file); ++index, ++shapes) {
            SCOPED_TRACE(std::string(getshapename(file, index)));
            ShapeRecord* const shape = getshape(file, index);
            ASSERT_EQ(shape->type(), ShapeType::Indexed8);
            const ShapeRecord* const table = getshapeclut(shape);
            ASSERT_NE(table, nullptr);
            const std::vector<uint8_t> entries(table->pixels(), table->pixels() + 256 * 4);
            if (!backdrop) backdrop = entries;
            EXPECT_EQ(entries, *backdrop) << "one palette for all";
            const int rowBytes = shaperowbytes(*shape);
            for (int y = 0; y < shape->height(); ++y) {
                for (int x = 0; x < shape->width(); ++x) {
                    const uint8_t pixel = shape->pixels()[y * rowBytes + x];
                    ASSERT_TRUE(pixel < 239 || pixel == 255) << x << "," << y << " is " << int(pixel);
                }
            }
        }
    }
    EXPECT_EQ(shapes, 24) << "BACK, BKGD, the pitch and its five markers, the formation mark, the strategy bar's "
                             "five steps, the sliders' two tracks and thumb, six controllers and the small keyboard";
}

// The colour of a picture's pixel, as red, green and blue.
std::array<int, 3> colourAt(const ShapeRecord& shape, int x, int y) {
    const uint8_t* const pixel = shape.pixels() + y * shaperowbytes(shape);
    switch (shape.type()) {
        case ShapeType::Argb8888: return {pixel[4 * x + 2], pixel[4 * x + 1], pixel[4 * x]};
        case ShapeType::Indexed8: {
            const uint8_t* const entry = getshapeclut(&shape)->pixels() + 4 * pixel[x];
            return {entry[2], entry[1], entry[0]};
        }
        default: ADD_FAILURE() << "a marker in a kind of picture that this test does not read"; return {};
    }
}

// Relative luminance and the contrast ratio of two colours, as the usual guidance on legible text measures them.
double luminance(std::array<int, 3> colour) {
    double sum = 0;
    constexpr std::array<double, 3> kWeights = {0.2126, 0.7152, 0.0722};
    for (size_t i = 0; i < colour.size(); ++i) {
        const double c = colour[i] / 255.0;
        sum += kWeights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}
double contrast(std::array<int, 3> a, std::array<int, 3> b) {
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The ink of that number, from the colours a layout lists at its head.
std::optional<std::array<int, 3>> inkOf(const Bytes& layout, int ink) {
    std::istringstream in{std::string(asText(layout))};
    for (std::string line; std::getline(in, line);) {
        int number = 0, alpha = 0;
        std::array<int, 3> colour{};
        if (std::sscanf(line.c_str(), "TEXTCOLOUR=%d,%d,%d,%d,%d", &number, &alpha, &colour[0], &colour[1],
                        &colour[2]) == 5 &&
            number == ink) {
            return colour;
        }
    }
    return std::nullopt;
}

// The squad numbers on the formation pitch of every team screen, before and during a match, read on the discs
// under them: the plain, the chosen and both keeper's markers.
TEST(ScreenSources, TheSquadNumbersOnTheFormationPitchReadOnEveryMarker) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    constexpr double kLegible = 4.5;
    std::map<std::string, int> pitches;
    for (const auto& [name, layout] : files) {
        if (!name.ends_with(".lay")) continue;
        const std::vector<std::string> pitch = objectLines(layout, "FELD");
        if (keyOf(pitch, "NUMBERS") != "1") continue;
        SCOPED_TRACE(name);
        const std::string art = name.substr(0, name.find('/'));
        ++pitches[art];
        Bytes shapes = files.at(art + "/global/" + keyOf(pitch, "FNAME"));
        ShapeFile* const file = asShapeFile(shapes);
        ASSERT_NE(file, nullptr);
        for (const auto& [marker, colourKey] : {std::pair{"PID", "COLOR"}, std::pair{"GID", "COLOR"},
                                                std::pair{"PHLID", "COLORHL"}, std::pair{"GHLID", "COLORHL"}}) {
            SCOPED_TRACE(marker);
            const std::string ink = keyOf(pitch, colourKey);
            ASSERT_FALSE(ink.empty()) << colourKey << " is left to the default ink";
            const std::optional<std::array<int, 3>> text = inkOf(layout, std::stoi(ink));
            ASSERT_TRUE(text.has_value()) << "no ink " << ink;
            const ShapeRecord* const disc = findshape(file, keyOf(pitch, marker));
            ASSERT_NE(disc, nullptr);
            const auto under = colourAt(*disc, disc->width() / 2, disc->height() / 2);
            EXPECT_GE(contrast(*text, under), kLegible)
                << "ink " << ink << " on " << under[0] << "," << under[1] << "," << under[2];
        }
    }
    EXPECT_EQ(pitches["feart"], 5) << "the team screens before a match";
    EXPECT_GT(pitches["beart"], 0) << "the team screens of the pause";
}

// The controllers' second button goes back and undoes nothing, during a match as before it: a controller that was
// pushed to a side stays there. It must not promise to cancel.
TEST(ScreenSources, ThePauseControllersSayBackAsTheFrontEndsDo) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    const std::string back = keyOf(objectLines(files.at("feart/fcontrol/fcontrol.lay"), "IC02"), "TEXTID");
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(keyOf(objectLines(files.at("beart/pmcntrl/pmcntrl.lay"), "IC02"), "TEXTID"), back);
}

// The chat panel of the multiplayer screen shows as many lines as it has room for above the line being typed, and
// not one more.
TEST(ScreenSources, TheNetworkChatFillsItsPanel) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const std::vector<std::string> chat = objectLines(build.output.files().at("feart/mltiplyr/mltiplyr.lay"), "CHAT");
    constexpr int kLineHeight = 16;  // the chat box's own, which no layout changes
    const std::string shown = keyOf(chat, "NUMDISPBOXLINES");
    ASSERT_FALSE(shown.empty()) << "the three lines of the box's default";
    const int typed = keyOf(chat, "NUMEDITBOXLINES").empty() ? 1 : std::stoi(keyOf(chat, "NUMEDITBOXLINES"));
    const int height = std::stoi(keyOf(chat, "HEIGHT"));
    const int used = (std::stoi(shown) + typed) * kLineHeight;
    EXPECT_LE(used, height);
    EXPECT_GT(used + kLineHeight, height) << "a line's room left empty";
}

// Every object of a layout, as its keys and their values in order; a key given more than once keeps each value.
using LayoutObject = std::multimap<std::string, std::string>;

std::vector<LayoutObject> objectsOf(const Bytes& layout) {
    std::vector<LayoutObject> objects;
    std::istringstream in{std::string(asText(layout))};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[Object]") objects.emplace_back();
        const size_t equals = line.find('=');
        if (!objects.empty() && equals != std::string::npos)
            objects.back().emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return objects;
}

std::string valueOf(const LayoutObject& object, const std::string& key) {
    const auto found = object.find(key);
    return found == object.end() ? "" : found->second;
}

const LayoutObject* objectNamed(const std::vector<LayoutObject>& objects, std::string_view id) {
    const auto found =
        std::ranges::find_if(objects, [&](const LayoutObject& o) { return valueOf(o, "OBJECTNAME") == id; });
    return found == objects.end() ? nullptr : &*found;
}

struct Place {
    int x0, y0, x1, y1;  // the last column and row are outside
    bool overlaps(const Place& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    bool inside(const Place& other) const {
        return x0 >= other.x0 && y0 >= other.y0 && x1 <= other.x1 && y1 <= other.y1;
    }
    bool operator==(const Place&) const = default;
};

Place placeOf(const LayoutObject& object) {
    const auto number = [&](const char* key) { return std::stoi(valueOf(object, key)); };
    return {number("XPOSITION"), number("YPOSITION"), number("XPOSITION") + number("WIDTH"),
            number("YPOSITION") + number("HEIGHT")};
}

// In a network game the menus of the match say whose they are, under the score line: inside its box and clear of
// its title, names and score. The training screens give the same place to the scene's title.
TEST(ScreenSources, TheMenusOfAMatchHaveRoomForWhoseTheyAre) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const Place scoreLine{112, 24, 528, 104};
    for (const char* name : {"pmpausg", "pmpostg", "pmhalf", "pmfull", "pmmatch", "pmtie", "pmquit", "pmexit", "pmchat",
                             "pmcomm1", "pmcomm2", "pmcomm3", "pmscore", "pmboksum", "pmcamera", "pmgold", "pmsave"}) {
        SCOPED_TRACE(name);
        const std::vector<LayoutObject> objects =
            objectsOf(build.output.files().at(formattext("beart/%s/%s.lay", name, name)));
        const LayoutObject* owner = objectNamed(objects, "SUBT");
        ASSERT_NE(owner, nullptr);
        EXPECT_TRUE(placeOf(*owner).inside(scoreLine));
        for (const char* other : {"TITL", "TMHM", "TMAW", "HMSC", "AWSC"}) {
            const LayoutObject* shown = objectNamed(objects, other);
            ASSERT_NE(shown, nullptr) << other;
            EXPECT_FALSE(placeOf(*owner).overlaps(placeOf(*shown))) << other;
        }
    }
}

// A button that the game hides on one machine (restart, replay and camera in a network game or without a recording,
// saving a replay that was loaded) takes the box and frame drawn under it along, and brings them back with it.
TEST(ScreenSources, AButtonThatTheGameHidesTakesItsFrameWithIt) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    constexpr int kBox = 12;
    constexpr int kFrame = 13;
    const struct {
        const char* screen;
        const char* button;
        int under;  // rectangles at the button's place
    } kHidden[] = {{"pmpausg", "REST", 1},
                   {"pmpausg", "INST", 1},
                   {"pmpausg", "CAMS", 1},
                   {"pmpostg", "INST", 1},
                   {"pmreplay", "BUT2", 2}};
    for (const auto& c : kHidden) {
        SCOPED_TRACE(formattext("%s %s", c.screen, c.button));
        const std::vector<LayoutObject> objects =
            objectsOf(build.output.files().at(formattext("beart/%s/%s.lay", c.screen, c.screen)));
        const LayoutObject* button = objectNamed(objects, c.button);
        ASSERT_NE(button, nullptr);
        std::vector<std::string> messages;
        for (auto [at, end] = button->equal_range("MESSAGE"); at != end; ++at) messages.push_back(at->second);
        int under = 0;
        for (const LayoutObject& object : objects) {
            const int type = std::stoi(valueOf(object, "TYPE"));
            if ((type != kBox && type != kFrame) || !(placeOf(object) == placeOf(*button))) continue;
            ++under;
            const std::string id = valueOf(object, "OBJECTNAME");
            ASSERT_FALSE(id.empty());
            EXPECT_THAT(messages, testing::Contains("HIDE,0,0," + id + ",HIDE,0,0"));
            EXPECT_THAT(messages, testing::Contains("SHOW,0,0," + id + ",SHOW,0,0"));
        }
        EXPECT_EQ(under, c.under);
    }
}

// The strategy page shows a formation's strategy as a number that falls as the value rises ("BUT1" adds one to the
// value and so takes two off the number). Each button's sign says what it does to the number shown, not to the value
// behind it: "+" is "BUT2", and it stands on the side towards which the bar's lit blocks grow.
TEST(ScreenSources, TheStrategyButtonsSayWhatTheyDoToTheNumberShown) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    constexpr const char* kPlus = "2345";
    constexpr const char* kMinus = "2346";
    for (const char* layout : {"beart/pmstrat/pmstrat.lay", "feart/tmstratg/tmstratg.lay"}) {
        SCOPED_TRACE(layout);
        const std::vector<LayoutObject> objects = objectsOf(build.output.files().at(layout));
        const LayoutObject* raises = objectNamed(objects, "BUT2");
        const LayoutObject* lowers = objectNamed(objects, "BUT1");
        const LayoutObject* bar = objectNamed(objects, "BAR1");
        ASSERT_TRUE(raises != nullptr && lowers != nullptr && bar != nullptr);
        EXPECT_EQ(valueOf(*raises, "TEXTID"), kPlus) << "the button that raises the number";
        EXPECT_EQ(valueOf(*lowers, "TEXTID"), kMinus) << "the button that lowers the number";
        EXPECT_GE(placeOf(*raises).x0, placeOf(*bar).x1) << "\"+\" right of the bar, where its blocks grow";
        EXPECT_LE(placeOf(*lowers).x1, placeOf(*bar).x0) << "\"-\" left of the bar";
    }
}

// The scorers' and the bookings' lists scroll with arrows that stand on the lists' own panel, not off it.
TEST(ScreenSources, TheGoalsAndCardsListsScrollFromInsideTheirPanel) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    constexpr int kBox = 12;
    for (const char* name : {"pmscore", "pmboksum"}) {
        SCOPED_TRACE(name);
        const std::vector<LayoutObject> objects =
            objectsOf(build.output.files().at(formattext("beart/%s/%s.lay", name, name)));
        const LayoutObject* times = objectNamed(objects, "TAB1");
        ASSERT_NE(times, nullptr);
        std::optional<Place> panel;
        for (const LayoutObject& object : objects) {
            if (std::stoi(valueOf(object, "TYPE")) == kBox && placeOf(*times).inside(placeOf(object)))
                panel = placeOf(object);
        }
        ASSERT_TRUE(panel.has_value()) << "no box under the lists";
        for (const char* arrow : {"UAR1", "DAR1"}) {
            const LayoutObject* button = objectNamed(objects, arrow);
            ASSERT_NE(button, nullptr) << arrow;
            EXPECT_TRUE(placeOf(*button).inside(*panel)) << arrow;
        }
    }
}

// The super league's team choice has one category, which no league's or cup's number picks a picture for: it shows the
// super league's own badge, not the first league's emblem that stands first in the other team choices.
TEST(ScreenSources, TheSuperLeaguesTeamChoiceShowsNoOtherCompetitionsEmblem) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    const auto& files = build.output.files();
    const auto shapes = [&](const char* layout) {
        std::vector<std::string> ids;
        const auto objects = objectsOf(files.at(layout));
        const LayoutObject* picture = objectNamed(objects, "LEG1");
        if (picture) {
            for (auto [at, end] = picture->equal_range("SHAPEID"); at != end; ++at) ids.push_back(at->second);
        }
        return ids;
    };
    const std::vector<std::string> own = shapes("feart/eteam/eteam.lay");
    ASSERT_EQ(own.size(), 1u);
    const std::vector<std::string> others = shapes("feart/spfteam/spfteam.lay");
    ASSERT_EQ(others.size(), 18u) << "the leagues' emblems, the national teams' and the three cups'";
    EXPECT_THAT(others, testing::Not(testing::Contains(own.front())));
}

// A league or group table of ten teams or fewer is disabled so that it takes no focus and needs no scrolling; its
// lines still read as those of a longer table do, not in the dim ink of a button that cannot be pressed.
TEST(ScreenSources, AShortTableReadsAsALongOne) {
    const ScratchFolder scratch;
    copySources();
    mkdata::Build build(scratch.path());
    mkdata::buildScreens(build);
    constexpr int kListNormalInk = 0;  // a list's own, where its layout gives none
    constexpr int kListDisabledInk = 3;
    for (const char* name : {"estand", "efinstnd", "scupstnd", "scpfstnd", "sleastnd", "sflestnd"}) {
        SCOPED_TRACE(name);
        const Bytes& layout = build.output.files().at(formattext("feart/%s/%s.lay", name, name));
        const std::vector<std::string> table = objectLines(layout, "STAT");
        ASSERT_FALSE(table.empty());
        const auto inkNumber = [&](const char* key, int fallback) {
            const std::string given = keyOf(table, key);
            return given.empty() ? fallback : std::stoi(given);
        };
        const std::optional<std::array<int, 3>> normal = inkOf(layout, inkNumber("NORMALTEXTCOLOURID", kListNormalInk));
        const std::optional<std::array<int, 3>> disabled =
            inkOf(layout, inkNumber("DISABLEDTEXTCOLOURID", kListDisabledInk));
        ASSERT_TRUE(normal.has_value());
        ASSERT_TRUE(disabled.has_value());
        EXPECT_EQ(*disabled, *normal);
    }
}

TEST(ScreenSources, ALayoutThatLacksWhatTheCodeNeedsStopsTheBuild) {
    expectEachEditStopsTheBuild(kBadEdits, copySources, mkdata::buildScreens, "screens");
}

}  // namespace

// What the game's code finds in its screens by name: the objects, the wires that lead to its handlers, the pictures
// that it selects and the places that it keeps free. A layout that lacks one of them stops the build.
#include <algorithm>
#include <cmath>
#include <optional>

#include "game/data/player_info.h"
#include "game/fe/core/render.h"
#include "game/fe/objects/object_types.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/database/world.h"
#include "tools/mkdata/kinds/fonts/fonts.h"
#include "tools/mkdata/kinds/screens/screens.h"

namespace mkdata {
namespace {

constexpr std::pair<std::string_view, int> kNeededTypes[] = {
    {"picture", 0}, {"text", 1},          {"button", 2}, {"list", 4},      {"bar", 5},
    {"slider", 9},  {"check-box", 10},    {"box", 12},   {"frame", 13},    {"edit-field", 14},
    {"pitch", 15},  {"bracket-tree", 17}, {"video", 18}, {"chat-box", 21},
};

std::string describe(const Wire& wire) {
    return formattext("message %d with value %d sends %d/%d", wire.trigger, wire.triggerValue, wire.message,
                      wire.value);
}

// The names of the leagues and other groups that the team choice offers, in every language, as a list shows them.
using GroupNames = std::vector<std::string>;

GroupNames listedGroupNames(Sources& sources) {
    const World world = loadWorld(sources);
    GroupNames names;
    for (const auto& [id, group] : world.groups) {
        if (!group.listed) continue;
        names.emplace_back(group.name.view());
        if (const auto translated = world.groupNames.find(id); translated != world.groupNames.end())
            names.insert(names.end(), translated->second.begin(), translated->second.end());
    }
    return names;
}

// Every club's and country's full name, as a bracket writes it.
GroupNames teamNames(Sources& sources) {
    const World world = loadWorld(sources);
    GroupNames names;
    for (const auto& [id, team] : world.teams) names.emplace_back(team.info.fullName.view());
    return names;
}

struct NamesToFit {
    GroupNames groups;
    GroupNames teams;
};

class ScreenNeeds {
public:
    ScreenNeeds(const LaidScreen& screen, const ScreenArt& art, const ScreenMaterials& materials,
                const NamesToFit& names, const Node& needs)
        : screen_(screen), art_(art), materials_(materials), names_(names), needs_(needs) {}

    void check() const {
        needs_.allowOnly({"folder", "ids", "wires", "shapes", "types", "free", "group-names", "bracket-names",
                          "centred-numbers", "cell-strings"});
        for (const Node& id : needs_.itemsOrNone("group-names")) checkGroupNames(id);
        if (const Node* cells = needs_.find("cell-strings")) {
            for (const Node& list : cells->items()) checkCellStrings(list);
        }
        for (const Node& id : needs_.itemsOrNone("bracket-names")) checkBracketNames(id);
        for (const Node& id : needs_.itemsOrNone("centred-numbers")) checkCentredNumbers(id);
        for (const Node& id : needs_.itemsOrNone("ids")) object(id, id.text());
        for (const Node& wire : needs_.itemsOrNone("wires")) checkWire(wire);
        if (const Node* shapes = needs_.find("shapes")) {
            for (const Node& holder : shapes->items()) checkShapes(holder);
        }
        if (const Node* types = needs_.find("types")) {
            for (const Node& type : types->items()) checkType(type);
        }
        for (const Node& area : needs_.itemsOrNone("free")) checkFree(area);
    }

private:
    const LaidObject& object(const Node& blame, std::string_view id) const {
        const LaidObject* found = screen_.find(id);
        if (!found) blame.fail("\"", screen_.name, "\" has no object \"", id, "\"");
        return *found;
    }

    void checkWire(const Node& need) const {
        const std::string& written = need.text();
        const size_t blank = written.find(' ');
        if (blank == std::string::npos) need.fail("write a wire as \"ID click 31\"");
        const std::string id = written.substr(0, blank);
        const LaidObject& holder = object(need, id);
        const Wire wanted = readWire(expandWire(written.substr(blank + 1), need.where()).front(), id, need.where());
        if (std::ranges::count(holder.wires, wanted) == 0) {
            need.fail("\"", id, "\" on \"", screen_.name, "\" lacks the wire: ", describe(wanted));
        }
    }

    void checkShapes(const Node& holderNeed) const {
        const LaidObject& holder = object(holderNeed, holderNeed.key());
        // A picture knows only the shapes that its layout lists.
        const std::vector<std::string> present =
            holder.shapes.empty() ? art_.shapesIn(screen_.name, holder.file) : holder.shapes;
        for (const Node& shape : holderNeed.items()) {
            if (std::ranges::count(present, shape.text()) == 0) {
                shape.fail("the pictures of \"", holderNeed.key(), "\" (", holder.file.empty() ? "none" : holder.file,
                           ") lack \"", shape.text(), "\"");
            }
        }
    }

    void checkType(const Node& type) const {
        const LaidObject& holder = object(type, type.key());
        const auto found = std::ranges::find(kNeededTypes, type.text(), &std::pair<std::string_view, int>::first);
        if (found == std::end(kNeededTypes)) type.fail("\"", type.text(), "\" is no type of object");
        if (holder.type != found->second) type.fail("\"", type.key(), "\" must be a ", type.text());
    }

    void checkFree(const Node& area) const {
        const std::vector<int> box = area.integers(0, kScreenWidth);
        if (box.size() != 4) area.fail("give the free place as [x, y, width, height]");
        for (const LaidObject& laid : screen_.objects) {
            // The backdrop lies under everything.
            if (laid.width == kScreenWidth && laid.height == kScreenHeight) continue;
            const bool apart = laid.x >= box[0] + box[2] || laid.x + laid.width <= box[0] ||
                               laid.y >= box[1] + box[3] || laid.y + laid.height <= box[1];
            if (!apart) fail(laid.where, "the object covers a place that \"", screen_.name, "\" must keep free");
        }
    }

    int key(const Node& need, const LaidObject& holder, std::string_view name, std::optional<int> fallback = {}) const {
        const auto found = holder.keys.find(name);
        if (found != holder.keys.end()) return std::stoi(found->second);
        if (!fallback) need.fail("\"", need.text(), "\" on \"", screen_.name, "\" has no ", name);
        return *fallback;
    }

    const Bytes& fontFile(const Node& need, int font) const {
        if (font < 0 || font >= static_cast<int>(kFeFontFiles.size())) need.fail("font ", font, " does not exist");
        const std::string_view file = kFeFontFiles[font];
        return materials_.fonts.at(std::string(file.substr(0, file.find('.'))));
    }

    // As a list measures the text of a cell.
    static int cellWidthOf(const Bytes& faces, std::string_view text) { return textBoxesIn(faces, text).measuredWidth; }

    // A list that shows the leagues' names must hold the longest in one cell.
    void checkGroupNames(const Node& need) const {
        const LaidObject& list = object(need, need.text());
        const int room = key(need, list, "ITEMWIDTH");
        const Bytes& faces = fontFile(need, key(need, list, "FONTID"));
        for (const std::string& name : names_.groups) {
            if (cellWidthOf(faces, name) > room)
                fail(list.where, "the league \"", name, "\" is wider than the ", room, " pixels of \"", need.text(),
                     "\" on \"", screen_.name, "\"");
        }
    }

    // A list that the code fills with these texts, one to a cell, must hold each of them in every language.
    void checkCellStrings(const Node& need) const {
        const LaidObject& list = object(need, need.key());
        const int room = key(need, list, "ITEMWIDTH");
        const Bytes& faces = fontFile(need, key(need, list, "FONTID"));
        std::string tooWide;
        for (const Node& string : need.items()) {
            const int number = materials_.strings.numberOf(string);
            for (int language = 0; language < kLanguageCount; ++language) {
                const std::string text = materials_.strings.text(number, static_cast<Language>(language));
                if (cellWidthOf(faces, text) > room)
                    tooWide += concat(tooWide.empty() ? "" : ", ", "\"", text, "\" (", kLanguageCodes[language], ")");
            }
        }
        if (!tooWide.empty()) {
            need.fail(tooWide, " ", tooWide.find(',') == std::string::npos ? "is" : "are", " wider than the ", room,
                      " pixels of a cell of \"", need.key(), "\" on \"", screen_.name, "\"");
        }
    }

    // A bracket writes each team's name on its bubble and the scores of both legs to the right of it, in the plain
    // text font: the longest name must end before the first score, and the second leg's score within the bubble.
    // The offsets that a layout leaves out are the tree's own.
    void checkBracketNames(const Node& need) const {
        const LaidObject& tree = object(need, need.text());
        const auto bubbleName = tree.keys.find("BUBBLESHAPE");
        if (bubbleName == tree.keys.end()) need.fail("\"", need.text(), "\" on \"", screen_.name, "\" has no bubble");
        const ScreenShape* bubble = art_.find(screen_.name, bubbleName->second);
        if (!bubble) need.fail("no picture is called \"", bubbleName->second, "\"");
        const Bytes& faces = fontFile(need, 1);
        const int nameStart = key(need, tree, "TEXTXOFFSET", 10);
        const int firstScore = key(need, tree, "HLINEXOFFSET", 160) + key(need, tree, "SCOREXSPACING", 3);
        const int secondScoreEnd =
            firstScore + key(need, tree, "BETWEENSCOREOFFSET", 20) + textWidthIn(faces, formattext("%2d", 10));
        if (secondScoreEnd > bubble->width) {
            fail(tree.where, "the second leg's score on \"", screen_.name, "\" ends at ", secondScoreEnd,
                 ", beyond the ", bubble->width, " pixels of its bubble");
        }
        for (const std::string& name : names_.teams) {
            if (nameStart + textWidthIn(faces, name) >= firstScore)
                fail(tree.where, "the team \"", name, "\" runs into the scores of \"", need.text(), "\" on \"",
                     screen_.name, "\"");
        }
    }

    // A formation pitch sets each shirt number a little up and left of the middle of its marker, and then by its
    // FONTXY, and draws it at the pixel nearest to that point. The widest number must stand in the middle of every
    // marker, to the pixel, or a number of two digits runs into the marker's rim. A marker's corner may be even or
    // odd, and where the number's place ends in a half, the two round to different pixels: both must pass.
    void checkCentredNumbers(const Node& need) const {
        const LaidObject& pitch = object(need, need.text());
        const Bytes& faces = fontFile(need, key(need, pitch, "FONTID"));
        const auto [offsetX, offsetY] = numberPairIn(pitch, "FONTXY", pitch.where);
        int widest = 1;
        const auto inkWidth = [&](int number) {
            const TextBoxes text = textBoxesIn(faces, concat(number));
            return text.inkRight - text.inkLeft;
        };
        for (int number = 1; number <= kMaxShirtNumber; ++number) {
            if (inkWidth(number) > inkWidth(widest)) widest = number;
        }
        const TextBoxes text = textBoxesIn(faces, concat(widest));
        for (const char* marker : {"PID", "PHLID", "GID", "GHLID"}) {
            const auto name = pitch.keys.find(marker);
            if (name == pitch.keys.end()) need.fail("\"", need.text(), "\" on \"", screen_.name, "\" has no ", marker);
            const ScreenShape* picture = art_.find(screen_.name, name->second);
            if (!picture) need.fail("no picture is called \"", name->second, "\"");
            for (const int corner : {0, 1}) {
                // In the game's own order and precision, from the marker's corner.
                const auto at = [corner](double offset, int room, int measured) {
                    const float centring = static_cast<float>(room - measured) / 2 + kPitchNumberNudge;
                    return static_cast<int>(
                               std::lrint(static_cast<float>(corner) + static_cast<float>(offset) + centring)) -
                           corner;
                };
                const int x = at(offsetX, picture->width, text.measuredWidth);
                const int y = at(offsetY, picture->height, text.measuredHeight);
                const int leftRoom = x + text.inkLeft;
                const int rightRoom = picture->width - (x + text.inkRight);
                const int topRoom = y + text.inkTop;
                const int bottomRoom = picture->height - (y + text.inkBottom);
                if (std::abs(leftRoom - rightRoom) > 1 || std::abs(topRoom - bottomRoom) > 1) {
                    fail(pitch.where, "shirt number ", widest, " on \"", screen_.name, "\" leaves ", leftRoom, " and ",
                         rightRoom, " pixels beside it and ", topRoom, " and ", bottomRoom, " above and below on ",
                         name->second, corner == 0 ? "" : " at an odd corner");
                }
            }
        }
    }

    const LaidScreen& screen_;
    const ScreenArt& art_;
    const ScreenMaterials& materials_;
    const NamesToFit& names_;
    const Node& needs_;
};

}  // namespace

void checkNeeds(Build& build, const ScreenMaterials& materials, const std::vector<LaidScreen>& screens,
                const ScreenArt& feart, const ScreenArt& beart) {
    const NamesToFit names{listedGroupNames(build.sources), teamNames(build.sources)};
    for (const std::string& path : build.sources.list("screens/needs", ".toml")) {
        const Node file = build.sources.toml(path);
        for (const Node& needs : file.items()) {
            const std::string folder = needs.textOr("folder", "feart");
            const auto screen = std::ranges::find_if(
                screens, [&](const LaidScreen& laid) { return laid.name == needs.key() && laid.folder == folder; });
            if (screen == screens.end()) needs.fail("there is no screen \"", needs.key(), "\" in ", folder);
            ScreenNeeds(*screen, folder == "beart" ? beart : feart, materials, names, needs).check();
        }
    }
}

}  // namespace mkdata

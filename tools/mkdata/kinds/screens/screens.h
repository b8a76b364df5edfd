// The front end's screens: their layouts, their pictures, and the checks that a layout holds what the game's code
// relies on. The menus before a match and those during one each have a folder of their own (feart and beart), with
// the same sources under assets/screens/FOLDER/.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/fonts/fonts.h"
#include "tools/mkdata/kinds/strings/string_table.h"
#include "tools/mkdata/picture/look.h"

namespace mkdata {

inline constexpr std::array<std::string_view, 2> kScreenFolders = {"feart", "beart"};
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// One picture that a layout may name, and the file that holds it.
struct ScreenShape {
    std::string file;  // as a layout's FNAME names it
    int width = 0;
    int height = 0;
};

// The pictures of one folder. Shared ones serve every screen; a screen's own only that screen.
struct ScreenArt {
    std::map<std::string, ScreenShape, std::less<>> shared;
    std::map<std::string, std::map<std::string, ScreenShape, std::less<>>, std::less<>> own;  // by screen

    const ScreenShape* find(std::string_view screen, std::string_view shape) const;
    // The names of the shapes in a file, as the screen sees it.
    std::vector<std::string> shapesIn(std::string_view screen, std::string_view file) const;
};

// Draws and writes every shape file of a folder.
ScreenArt buildScreenArt(Build& build, std::string_view folder);
// Draws the badges of the super league's clubs into the shared pictures of the front end.
void addClubBadges(Build& build, ScreenArt& art);

// One event-table entry, its names resolved to numbers. The target is 0 for the screen.
struct Wire {
    int32_t trigger = 0;
    int32_t triggerData = 0;
    int32_t triggerValue = 0;
    uint32_t target = 0;
    int32_t message = 0;
    int32_t data = 0;
    int32_t value = 0;

    bool operator==(const Wire&) const = default;
};

// A wire as a source writes it: a MESSAGE value of the layout format, or one of the short forms "click 31",
// "click 18/1", "press 18/0", "focus 19", each optionally followed by "-> ID" or "-> this" for another target.
// Returns the MESSAGE values that it stands for.
std::vector<std::string> expandWire(std::string_view written, const Location& where);
// Fails on a name that the game's symbol file does not hold.
Wire readWire(std::string_view message, std::string_view ownId, const Location& where);

// What the layout writer leaves for the checks: each object's id, type, place, wires and pictures.
struct LaidObject {
    std::string id;
    int type = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string file;
    std::vector<std::string> shapes;  // that a picture can show: it finds no other in its file
    std::vector<Wire> wires;
    std::map<std::string, std::string, std::less<>> keys;  // its layout keys as written, the last of each
    Location where;
};

// A key of two numbers, "x,y" or "width,height", which the game reads as two reals; one that the object leaves out is
// 0,0.
std::pair<double, double> numberPairIn(const LaidObject& object, std::string_view key, const Location& where);

struct LaidScreen {
    std::string folder;
    std::string name;
    std::vector<LaidObject> objects;
    Location where;

    const LaidObject* find(std::string_view id) const;
};

struct ScreenMaterials {
    Look look;
    StringTable strings;
    FontFiles fonts;
};

// Reads assets/screens/FOLDER/screens/*.toml and writes each as FOLDER/NAME/NAME.lay.
std::vector<LaidScreen> buildLayouts(Build& build, const ScreenMaterials& materials, std::string_view folder,
                                     const ScreenArt& art);

// Fails unless every screen named in assets/screens/needs/*.toml exists and holds what is listed there.
void checkNeeds(Build& build, const ScreenMaterials& materials, const std::vector<LaidScreen>& screens,
                const ScreenArt& feart, const ScreenArt& beart);

}  // namespace mkdata

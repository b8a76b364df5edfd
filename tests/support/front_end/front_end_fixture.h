// Runs the front end on a 16-bit display with art that the test writes itself. Input goes through the real controls
// exchange. A program that uses it NEEDS game_data_database and game_data_strings. As tests_support_front_end it also
// stands for the screens' registrations (game/fe/core/host.h), so that only the test's own screens exist; as
// tests_support_front_end_running, with game_screens, the game's menu screens are registered.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/fe/core/front_end.h"
#include "game/fe/core/host.h"
#include "game/fe/objects/widgets.h"
#include "game/shell/controls/controls_record.h"
#include "platform/virtual/simulation.h"
#include "tests/support/drawing.h"
#include "tests/support/football_data/started_football_data.h"

// Colours that a 16-bit display shows exactly.
constexpr uint32_t kArtRed = 0xFF0000;
constexpr uint32_t kArtGreen = 0x00FF00;
constexpr uint32_t kArtBlue = 0x0000FF;
constexpr uint32_t kArtWhite = 0xFFFFFF;

// An 8-bit shape in one colour.
struct PlainShape {
    std::string name;
    int width = 0;
    int height = 0;
    uint32_t colour = 0;
    uint32_t alpha = 255;
};
Bytes plainShapeFile(const std::vector<PlainShape>& shapes);
// A shape file of any shapes, by their names, in this order.
Bytes shapeFileOf(const std::vector<std::pair<std::string, TestShape>>& shapes);

// An object's section. Its keys are separated by "|".
std::string layoutObject(FeType type, std::string_view id, FeRect bounds, std::string_view keys = {});
// A blue one over the whole screen.
std::string layoutBackdrop();
inline const std::string kClickActivates = "MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,0";

struct HeardMessage {
    FeMsg kind{};
    int32_t data = 0;  // or the sender's id
    int32_t param = 0;

    bool operator==(const HeardMessage&) const = default;
};

// What the screens have been told, and, for tests that link tests_support_formation_markers, the formation data.
struct FrontEndRecord {
    std::vector<HeardMessage> messages;
    std::vector<FeSound> sounds;
    std::function<void(FEScreen&, const FeMessage&)> react;  // before the default handling
    FormationMarkers markers;
    std::vector<std::array<int32_t, 3>> movedSlots;
    std::map<int32_t, int32_t> squadNumbers;  // by slot, where a test sets one; any other slot has its number + 1
    std::vector<std::array<int32_t, 2>> pitchSizes;   // told by a pitch
    std::vector<std::array<int32_t, 4>> pitchPlaces;  // likewise
};
inline FrontEndRecord frontEndRecord;

// Every font is the library's own, whose characters are 8 pixels wide. "global\art.fsh" holds the 40 x 20 shapes RED,
// GRN and WHT.
class RunningFrontEnd {
public:
    RunningFrontEnd();
    ~RunningFrontEnd();

    static void restart(FeMode mode);
    static void writeArt(const std::string& path, ByteSpan bytes);
    // Line feeds become line ends.
    static void writeText(const std::string& path, std::string_view text);
    // Writes its layout, behind the first line, and registers it with a handler that records.
    static void addScreen(const std::string& name, const std::string& layout);
    // Adds a screen with a backdrop and switches to it.
    FEScreen& open(const std::string& objects);

    // Each is drawn and presented.
    void frames(int count = 1);
    void moveTo(int x, int y);
    void holdButton(bool down);
    void click(int x, int y);
    // A key in each frame, and then a frame without one.
    void type(std::string_view keys);

    static std::vector<HeardMessage> heard(FeMsg kind);
    static platform::simulation::Screenshot picture() { return platform::simulation::screenshot(); }
    static uint32_t colourAt(int x, int y) { return picture().at(x, y); }

    // As after a restart of the program: everything but the user's files is forgotten.
    SaveResult restartData() { return data_.restart(); }

    ControlsRecord controls;

private:
    StartedFootballData data_;
};

struct FrontEndTest : testing::Test, RunningFrontEnd {};

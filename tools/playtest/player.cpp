#include "tools/playtest/player.h"

#include <SDL_keyboard.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/core/utilities.h"
#include "game/fe/objects/button.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/simple_objects.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/random.h"
#include "game/match/engine/state_hash.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "platform/process.h"
#include "platform/sdl_keys.h"
#include "platform/virtual/simulation.h"
#include "tools/playtest/steered/steered_play.h"

namespace playtest {
namespace {

using platform::MessageId;

constexpr uint32_t kPollMs = 10;
constexpr uint32_t kPressMs = 100;  // long enough for a few input frames to see it
constexpr uint32_t kPatienceMs = 900'000;
constexpr int kPad = 0;  // the joystick number of the pad that --pad plugs in
constexpr int kMostPadButtons = 32;
constexpr uint16_t kStickLow = 0;
constexpr uint16_t kStickHigh = 0xFFFF;

// Who played, how many people played for each side, the score, the simulation generator's last draw, and the
// fingerprint of every step, which is whole only when the first step seen was the match's first.
struct MatchPlayed {
    std::array<TeamId, kTeamCount> teams{};
    std::array<int32_t, kTeamCount> players{};
    std::array<uint32_t, kTeamCount> score{};
    uint32_t randstate = 0;
    MatchStateHash course;
    uint32_t steps = 0;
    bool fromKickOff = false;
    SteeredPlay steered;
};

// In kB, as the kernel counts the process's pages: those in memory now, and the most there have been; and what the
// allocator has handed out and not had back, which, unlike the pages, does not depend on when ended threads go or
// on how the allocator's arenas happen to be trimmed.
struct Resident {
    long now = 0;
    long peak = 0;
    long heap = 0;
};

Resident residentMemory() {
    Resident resident;
    const struct mallinfo2 allocator = mallinfo2();
    resident.heap = static_cast<long>((allocator.uordblks + allocator.hblkhd) / 1024);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) resident.now = std::atol(line.c_str() + 6);
        if (line.starts_with("VmHWM:")) resident.peak = std::atol(line.c_str() + 6);
    }
    return resident;
}

struct Run {
    std::vector<Command> script;
    std::filesystem::path pictureFolder;
    ThreadRecord thread;
    uint32_t startMs = 0;
    std::vector<std::string> screens;
    std::string topScreen;
    std::vector<MatchPlayed> matches;
    bool inMatch = false;
    std::vector<int32_t> menuFreeBytes;  // the largest free block, on each visit to the main menu, when last seen
    std::vector<Resident> menuResident;  // and what the process holds in memory then
    platform::JoystickState pad;
};

Run run;

void hashStep(MatchEvent) {
    if (run.matches.empty()) return;
    MatchPlayed& match = run.matches.back();
    if (match.steps++ == 0) match.fromKickOff = matchclock.ticks == static_cast<uint32_t>(matchclock.stepticks);
    match.course.addStep();
    watchSteeredPlay(match.steered);
}

void watchGame() {
    const std::string top(FE_currentscreenname());
    if (top != run.topScreen && !top.empty()) run.screens.push_back(top);
    if (top == "matchsel" && run.topScreen != top) {
        run.menuFreeBytes.push_back(0);
        run.menuResident.emplace_back();
    }
    if (top == "matchsel" && !FE_changespending()) {
        run.menuFreeBytes.back() = availmem();
        run.menuResident.back() = residentMemory();
    }
    run.topScreen = top;

    const bool inMatch = FE_ispausemode();
    if (inMatch && !run.inMatch) {
        run.matches.push_back({.teams = {matchsettings.sides[0].team.id, matchsettings.sides[1].team.id},
                               .players = {CTRL_sideport(0), CTRL_sideport(1)}});
    }
    // The engine forgets its handlers when it sets up a match, which is long before the kick-off.
    if (inMatch && !EVT_isregistered(MatchEvent::StepEnds, hashStep)) EVT_register(MatchEvent::StepEnds, hashStep);
    if (inMatch && MATCH_tickcount() > 0) {
        run.matches.back().score = matchlog.score;
        run.matches.back().randstate = MATCH_randstate();
    }
    run.inMatch = inMatch;
}

void printSummary() {
    std::string screens;
    for (const std::string& name : run.screens) screens += formattext("%s\"%s\"", screens.empty() ? "" : ", ", name);
    std::string matches;
    for (const MatchPlayed& match : run.matches) {
        matches += formattext(
            "%s{\"home\": %u, \"away\": %u, \"home_players\": %d, \"away_players\": %d, \"home_goals\": %u, "
            "\"away_goals\": %u, \"randstate\": %u, \"steps\": %u, \"steered_distance\": %lld, "
            "\"steered_passes\": %u, \"steered_shots\": %u, \"state_hash\": \"%s\"}",
            matches.empty() ? "" : ", ", match.teams[0], match.teams[1], match.players[0], match.players[1],
            match.score[0], match.score[1], match.randstate, match.steps,
            static_cast<long long>(match.steered.distance), match.steered.passes, match.steered.shots,
            match.fromKickOff ? formattext("%016llx", static_cast<unsigned long long>(match.course.value)).c_str()
                              : "incomplete");
    }
    std::string freeBytes;
    for (const int32_t bytes : run.menuFreeBytes) freeBytes += formattext("%s%d", freeBytes.empty() ? "" : ", ", bytes);
    std::string resident;
    for (const auto& [now, peak, heap] : run.menuResident)
        resident +=
            formattext("%s{\"now\": %ld, \"peak\": %ld, \"heap\": %ld}", resident.empty() ? "" : ", ", now, peak, heap);
    std::printf(
        "{\"game_seconds\": %.2f, \"cpu_seconds\": %.2f, \"frames\": %llu, \"screens\": [%s], \"matches\": [%s], "
        "\"menu_free_bytes\": [%s], \"menu_resident_kb\": [%s]}\n",
        (getmilliseconds() - run.startMs) / 1000.0, static_cast<double>(std::clock()) / CLOCKS_PER_SEC,
        static_cast<unsigned long long>(platform::simulation::framesShown()), screens.c_str(), matches.c_str(),
        freeBytes.c_str(), resident.c_str());
}

// False when the time ran out first.
bool waitUntil(const std::function<bool()>& done, uint32_t limitMs) {
    for (uint32_t waited = 0; !done(); waited += kPollMs) {
        if (waited >= limitMs) return false;
        sleepms(kPollMs);
        watchGame();
    }
    return true;
}

void pass(uint32_t ms) {
    waitUntil([] { return false; }, ms);
}

void until(const std::string& what) {
    constexpr std::string_view kScreen = "screen ";
    std::function<bool()> happened;
    if (what.starts_with(kScreen)) {
        happened = [&] { return equalignoringcase(run.topScreen, what.substr(kScreen.size())); };
    } else if (what == "match") {
        happened = [] { return run.inMatch && MATCH_islive(); };
    } else if (what == "exit") {
        happened = [] { return false; };
    } else {
        throw std::runtime_error("nothing of that name can be waited for");
    }
    if (!waitUntil(happened, kPatienceMs)) throw std::runtime_error("it never happened");
}

// The objects of the screen on top that a player can see and that may take the focus, in drawing order.
std::vector<const FEObject*> objectsToPick() {
    std::vector<const FEObject*> objects;
    const FEScreen* const screen = FE_currentscreen();
    if (!screen) return objects;
    for (const FEObject* const object : screen->objects) {
        const bool shown = !object->flags.has(FeFlag::Hidden) && !object->flags.has(FeFlag::Destroyed);
        if (object->flags.has(FeFlag::Hilitable) && shown && object->width > 0 && object->height > 0) {
            objects.push_back(object);
        }
    }
    return objects;
}

void click(const std::string& target) {
    int x = 0;
    int y = 0;
    constexpr std::string_view kSome = "some ";
    if (target.starts_with(kSome)) {
        const std::vector<const FEObject*> objects = objectsToPick();
        if (objects.empty()) return pass(3 * kPressMs);
        const FEObject& object = *objects[std::stoul(target.substr(kSome.size())) % objects.size()];
        std::fprintf(stderr, "%s: %s\n", run.topScreen.c_str(), FEUTIL_idtotext(object.id).c_str());
        x = static_cast<int>(object.x + object.width / 2);
        y = static_cast<int>(object.y + object.height / 2);
    } else if (!(std::istringstream(target) >> x >> y)) {
        const FEScreen* const screen = FE_currentscreen();
        const FEObject* const object = screen ? FEOBJ_find(*screen, std::string_view(target)) : nullptr;
        if (!object) throw std::runtime_error("the screen has no such object");
        x = static_cast<int>(object->x + object->width / 2);
        y = static_cast<int>(object->y + object->height / 2);
    }
    for (const MessageId id : {MessageId::PointerMove, MessageId::LeftDown, MessageId::LeftUp}) {
        platform::postMessage(
            platform::pointerMessage(id, x, y, id == MessageId::LeftDown ? platform::kLeftButton : 0));
        pass(kPressMs);
    }
}

void key(std::string name) {
    const bool downOnly = name.ends_with(" down");
    const bool upOnly = name.ends_with(" up");
    if (downOnly || upOnly) name.erase(name.rfind(' '));
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    const platform::KeyPlace place = platform::placeOfKey(scancode);
    if (place.code == platform::ScanCode::None) throw std::runtime_error("the game has no such key");

    if (!upOnly) {
        platform::postMessage(platform::keyMessage(MessageId::KeyDown, place.code, place.extended));
        // The text that a window gets with the key: the space bar types a space.
        const char typed = name.size() == 1                 ? static_cast<char>(std::tolower(name[0]))
                           : scancode == SDL_SCANCODE_SPACE ? ' '
                                                            : place.control;
        if (typed != 0) platform::postMessage(platform::charMessage(static_cast<uint8_t>(typed), place.code));
    }
    if (!downOnly && !upOnly) pass(kPressMs);
    if (!downOnly) platform::postMessage(platform::keyMessage(MessageId::KeyUp, place.code, place.extended));
    if (!downOnly && !upOnly) pass(kPressMs);
}

// The pad's stick, pushed the ways named ("up left"), or let go ("centre").
void stick(const std::string& ways) {
    platform::JoystickState& pad = run.pad;
    pad.axes[0] = pad.axes[1] = platform::kAxisCentre;
    std::istringstream words(ways);
    for (std::string way; words >> way;) {
        if (way == "left")
            pad.axes[0] = kStickLow;
        else if (way == "right")
            pad.axes[0] = kStickHigh;
        else if (way == "up")
            pad.axes[1] = kStickLow;
        else if (way == "down")
            pad.axes[1] = kStickHigh;
        else if (way != "centre")
            throw std::runtime_error("a stick goes up, down, left or right, or to the centre");
    }
    platform::simulation::moveJoystick(kPad, pad);
}

// A button of the pad, numbered from 1 as on the pad, tapped, pressed ("3 down") or released ("3 up").
void button(const std::string& name) {
    std::istringstream words(name);
    int number = 0;
    std::string how;
    words >> number >> how;
    if (number < 1 || number > kMostPadButtons || !(how.empty() || how == "down" || how == "up")) {
        throw std::runtime_error("the pad has no such button");
    }
    const uint32_t bit = 1u << (number - 1);
    if (how != "up") {
        run.pad.buttons |= bit;
        platform::simulation::moveJoystick(kPad, run.pad);
    }
    if (how.empty()) pass(kPressMs);
    if (how != "down") {
        run.pad.buttons &= ~bit;
        platform::simulation::moveJoystick(kPad, run.pad);
    }
    if (how.empty()) pass(kPressMs);
}

void type(const std::string& text) {
    for (const char character : text) {
        platform::postMessage(platform::charMessage(static_cast<uint8_t>(character)));
        pass(kPressMs);
    }
}

// What the screen on top says, as a player reads it: a line for each shown text, button label and list row, after the
// object's id; the cells of a row are parted by " | ", and the row under a list's cursor has a star after the id. A
// list row that has not been drawn yet is left out.
std::vector<std::string> shownTexts(FEObject& object) {
    std::vector<std::string> lines;
    const auto keep = [&](std::string_view text, bool atCursor = false) {
        if (!text.empty()) {
            lines.push_back(formattext("%s%s %s", FEUTIL_idtotext(object.id), atCursor ? "*" : "", text));
        }
    };
    if (const auto* text = objectAs<TextObject>(&object)) keep(text->caption.text());
    if (const auto* button = objectAs<ButtonObject>(&object)) keep(button->label.caption.text());
    if (auto* list = objectAs<ListObject>(&object)) {
        for (int32_t item = 0; item < list->count; ++item) {
            const ListItem* const row = list->itemAt(item);
            if (!row) continue;
            std::string cells;
            for (const ListCell& cell : row->cells) cells += (cells.empty() ? "" : " | ") + cell.text;
            if (cells.find_first_not_of(" |") != std::string::npos) keep(cells, item == list->cursor);
        }
    }
    return lines;
}

void texts(const std::string& file) {
    std::ofstream out(run.pictureFolder / file, std::ios::app);
    out << "screen " << run.topScreen << '\n';
    if (FEScreen* const screen = FE_currentscreen()) {
        for (FEObject* const object : screen->objects) {
            if (object->flags.has(FeFlag::Hidden) || object->flags.has(FeFlag::Destroyed)) continue;
            for (const std::string& line : shownTexts(*object)) out << line << '\n';
        }
    }
    if (!out) throw std::runtime_error("the texts cannot be written");
}

void shot(const std::string& file) {
    if (!platform::simulation::writePng(platform::simulation::screenshot(), run.pictureFolder / file)) {
        throw std::runtime_error("the picture cannot be written");
    }
}

void perform(const Command& command) {
    if (command.verb == "wait") return pass(static_cast<uint32_t>(std::stod(command.argument) * 1000));
    if (command.verb == "until") return until(command.argument);
    if (command.verb == "click") return click(command.argument);
    if (command.verb == "key") return key(command.argument);
    if (command.verb == "type") return type(command.argument);
    if (command.verb == "stick") return stick(command.argument);
    if (command.verb == "button") return button(command.argument);
    if (command.verb == "shot") return shot(command.argument);
    if (command.verb == "texts") return texts(command.argument);
    throw std::runtime_error("there is no such command");
}

// The game is stopped in mid-stride, so nothing of it is shut down.
[[noreturn]] void finish(int exitCode) {
    printSummary();
    platform::exitImmediately(exitCode);
}

void playScript() {
    for (const Command& command : run.script) {
        try {
            perform(command);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "line %d: %s %s: %s\n", command.line, command.verb.c_str(), command.argument.c_str(),
                         failure.what());
            finish(1);
        }
    }
    finish(0);
}

}  // namespace

void startPlaying(std::vector<Command> script, std::filesystem::path pictureFolder) {
    run.script = std::move(script);
    run.pictureFolder = std::move(pictureFolder);
    run.startMs = getmilliseconds();
    std::atexit(printSummary);
    createthread(playScript, 0, ThreadPriority::Normal, run.thread);
}

}  // namespace playtest

// A pad that SDL makes up plays a match in the whole program, read as a player's pad is: the game runs on SDL's dummy
// display, the pad is pushed to the home side on the controller screen, and the match's own state shows that the
// player it steers ran the way the stick pointed, passed to a team-mate and shot at the goal that his side attacks.
// The test steers from the main thread, as a task of the game's wait loops and a listener to the match's steps, so it
// reads the game between its frames and steps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/shell/app/game_main.h"
#include "game/shell/app/match_loop.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "platform/clock.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "tests/support/folders.h"
#include "tests/support/fresh_program.h"

namespace {

#ifdef SDL_JOYSTICK_VIRTUAL
constexpr bool kSdlHasVirtualPads = true;
#else
constexpr bool kSdlHasVirtualPads = false;
#endif

constexpr uint8_t kPadId = 2;  // after the keyboard and the mouse
constexpr int kPadButtons = 12;
// The pad's second and third buttons stand for S and D: pass and shoot. SDL numbers them from 0.
constexpr int kPassButton = 1;
constexpr int kShootButton = 2;
constexpr Sint16 kStickLow = -32768;
constexpr Sint16 kStickHigh = 32767;

constexpr uint32_t kScreenSettleMs = 1000;  // a screen takes its clicks once it has been drawn
constexpr uint32_t kPressMs = 100;
// Only a hang runs out of this: the match runs in real time, and the pad does all it has to do in a few minutes of it.
constexpr uint32_t kPatienceMs = 600'000;

// In the simulation's ticks, 60 a second.
constexpr uint32_t kTapTicks = 6;     // well short of the fifth of a second that makes a press a hold
constexpr uint32_t kKickWindow = 90;  // a kick that comes this soon after a press is the press's
constexpr uint32_t kRetryTicks = 60;  // between presses of the pad's buttons
constexpr uint32_t kTurnTicks = 20;   // for him to turn and get going before his run is measured
constexpr uint32_t kRunTicks = 60;
constexpr int32_t kLeastRun = 100;  // pitch units in a second; a player held up by another runs less
constexpr int kMostRunTries = 30;
constexpr int64_t kCloseEnough = 64;  // pitch units from the ball, or from where it is going

class VirtualPad {
public:
    void attach() {
        SDL_VirtualJoystickDesc pad = {};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = 2;
        pad.nbuttons = kPadButtons;
        pad.name = "Virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        instance_ = index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
    }

    void detach() {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == instance_) SDL_JoystickDetachVirtual(index);
        }
        instance_ = -1;
    }

    bool attached() const { return instance_ >= 0; }

    // The window thread opens the pad and reads it; these only move it. A move that SDL refuses (a pad that is not
    // open) ends the run at once with SDL's reason, rather than leaving the match to wait for a pad that never moves.
    void stick(Sint16 x, Sint16 y) const {
        moved("the stick across", SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(instance_), 0, x));
        moved("the stick up and down", SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(instance_), 1, y));
    }

    void button(int number, bool down) const {
        moved(down ? "a button down" : "a button up",
              SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(instance_), number, down));
    }

private:
    static void moved(const char* what, int result) {
        EXPECT_EQ(result, 0) << "SDL did not move " << what << ": " << SDL_GetError();
        if (result != 0) {
            leaveTheFreshProgram();
        }
    }

    SDL_JoystickID instance_ = -1;
};

// One stage of the way through the menus: done once it returns true, given the milliseconds since it began.
struct Step {
    std::string what;
    std::function<bool(uint32_t)> done;
};

// A push of the stick, as the side camera shows the pitch: its length runs across the screen, and a push to the right
// is towards +z; a push up the screen, to the far touchline, is towards -x.
struct Push {
    Sint16 x = 0;
    Sint16 y = 0;
};

// A run that the stick asks for, along one axis of the pitch.
struct Leg {
    const char* name = "";
    Push push;
    bool alongZ = false;
    int sign = 0;
};

// What the pad has made its player do.
struct Play {
    int32_t slot = -1;
    int tapButton = -1;
    uint32_t tapEnds = 0;
    uint32_t nextPress = 0;
    // Of the last press in open play with the ball at his feet; others only get play going again.
    std::optional<uint32_t> passPressed;
    std::optional<uint32_t> shotPressed;
    // Whom the pad steered then: a pass hands the pad to the player who is to get it.
    const MatchPlayer* presser = nullptr;
    int32_t launches = 0;
    const MatchPlayer* passer = nullptr;  // of a pass on its way
    bool passed = false;
    bool shot = false;
    size_t legsRun = 0;
    const MatchPlayer* runner = nullptr;
    Leg leg;
    uint32_t legStart = 0;
    bool measuring = false;
    Vec3 from;
    int runTries = 0;

    bool done() const;
};

struct Trial {
    VirtualPad pad;
    uint32_t startMs = 0;
    std::vector<Step> road;
    size_t next = 0;
    uint32_t stepStartMs = 0;
    bool stepStarted = false;
    int x = 0;
    int y = 0;  // of the click under way
    bool sawHalfTime = false;
    Play play;
    std::string story;  // what the pad did, for a failure's message
};

Trial trial;

// Tick counts wrap.
bool reached(uint32_t now, uint32_t when) {
    return static_cast<int32_t>(now - when) >= 0;
}

constexpr size_t kLegCount = 2;

bool Play::done() const {
    return passed && shot && legsRun == kLegCount;
}

// Side 0 attacks +z.
int attackSign(const MatchPlayer& player) {
    return player.team->side == 0 ? 1 : -1;
}

Push towardsGoal(const MatchPlayer& player) {
    return {attackSign(player) > 0 ? kStickHigh : kStickLow, 0};
}

// The first run is towards the goal, the second across the pitch, away from the nearer touchline.
Leg legOf(size_t number, const MatchPlayer& player) {
    if (number == 0) return {"towards the goal that his side attacks", towardsGoal(player), true, attackSign(player)};
    if (player.pos().x >= 0) return {"up the screen, to the far touchline", {0, kStickLow}, false, -1};
    return {"down the screen, to the near touchline", {0, kStickHigh}, false, 1};
}

// The stick pushed the way that comes nearest to the direction from one to the other, of the eight that it has.
Push pushTowards(const Vec3& from, const Vec3& to) {
    const int32_t dx = to.x - from.x;
    const int32_t dz = to.z - from.z;
    const auto way = [](int32_t along, int32_t across, Sint16 low, Sint16 high) -> Sint16 {
        if (2 * std::abs(along) < std::abs(across)) return 0;
        return along > 0 ? high : low;
    };
    return {way(dz, dx, kStickLow, kStickHigh), way(dx, dz, kStickLow, kStickHigh)};
}

int64_t distanceOnGround(const Vec3& from, const Vec3& to) {
    const int64_t dx = to.x - from.x;
    const int64_t dz = to.z - from.z;
    return static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dz * dz)));
}

// The nearest team-mate on his feet, apart from the goalkeeper, who is to get the pass.
const MatchPlayer* receiverFor(const MatchPlayer& player) {
    const MatchPlayer* nearest = nullptr;
    int64_t nearestDistance = 0;
    const MatchTeam& team = *player.team;
    for (int32_t number = 0; number < team.playerCount; ++number) {
        const MatchPlayer* const mate = team.players[number];
        if (!mate || mate == &player || mate->isGoalkeeper() || !mate->isAvailable()) continue;
        const int64_t distance = distanceOnGround(player.pos(), mate->pos());
        if (!nearest || distance < nearestDistance) {
            nearest = mate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void tell(const std::string& line) {
    trial.story += line + "\n";
}

// The menus.

bool screenIsUp(std::string_view name) {
    return equalignoringcase(FE_currentscreenname(), name) && !FE_changespending() && !FE_changingscreens();
}

void untilScreen(const std::string& name) {
    trial.road.push_back({"the screen " + name, [name](uint32_t) { return screenIsUp(name); }});
    trial.road.push_back({"a moment on " + name, [](uint32_t ms) { return ms >= kScreenSettleMs; }});
}

void pause(uint32_t ms) {
    trial.road.push_back({"a pause", [ms](uint32_t since) { return since >= ms; }});
}

void post(platform::MessageId id, uint32_t buttons) {
    trial.road.push_back({"a click", [id, buttons](uint32_t) {
                              platform::postMessage(platform::pointerMessage(id, trial.x, trial.y, buttons));
                              return true;
                          }});
    pause(kPressMs);
}

// A click where `place` puts the pointer, once it finds the place.
void click(const std::string& what, std::function<bool()> place) {
    trial.road.push_back({what, [place = std::move(place)](uint32_t) { return place(); }});
    post(platform::MessageId::PointerMove, 0);
    post(platform::MessageId::LeftDown, platform::kLeftButton);
    post(platform::MessageId::LeftUp, 0);
}

// Where the object is when the click begins.
void clickOn(const std::string& name) {
    click("the object " + name, [name] {
        const FEScreen* const screen = FE_currentscreen();
        const FEObject* const object = screen ? FEOBJ_find(*screen, name) : nullptr;
        if (!object) return false;
        trial.x = static_cast<int>(object->x + object->width / 2);
        trial.y = static_cast<int>(object->y + object->height / 2);
        return true;
    });
}

void clickAt(int x, int y) {
    click("a click", [x, y] {
        trial.x = x;
        trial.y = y;
        return true;
    });
}

void stickTo(Sint16 x) {
    trial.road.push_back({"a push of the stick", [x](uint32_t) {
                              trial.pad.stick(x, 0);
                              return true;
                          }});
}

// Pads are drawn on the controller screen only once they are pushed to a side; the keyboard stays in the middle.
void expectThePadOnTheHomeSide() {
    const FEScreen* const screen = FE_currentscreen();
    ASSERT_TRUE(screen);
    const FePicture icon(*screen, "CN00");
    EXPECT_TRUE(icon.shown()) << "the home side shows no controller";
    EXPECT_EQ(icon.shapeId(), "GRAV"_id) << "the home side does not show a pad";
    const ControllerPortEntry& entry = controllerports.ports[NETSYNC_ownid()].entries[0];
    EXPECT_EQ(entry.side, 0);
    EXPECT_EQ(entry.deviceId, kPadId);
    EXPECT_EQ(entry.deviceType, DeviceType::TenButtonPad);
    EXPECT_EQ(CTRL_sideport(0), 1);
    EXPECT_EQ(CTRL_sideport(1), 0);
}

void planTheRoad() {
    untilScreen("title");
    clickAt(320, 240);
    untilScreen("matchsel");
    clickOn("QKBN");
    untilScreen("fcontrol");
    stickTo(kStickLow);
    pause(kScreenSettleMs);
    stickTo(0);
    pause(kScreenSettleMs);
    trial.road.push_back({"the pad on the home side", [](uint32_t) {
                              expectThePadOnTheHomeSide();
                              return true;
                          }});
    clickOn("IC03");
    trial.road.push_back({"the kick-off", [](uint32_t) { return FE_ispausemode() && MATCH_islive(); }});
}

// Half time's screens go on to the second half.
void planTheSecondHalf() {
    untilScreen("pmhalf");
    clickAt(320, 240);
    untilScreen("pmpausg");
    clickOn("RESM");
}

// The match, steered from the side camera's view.

void tap(int button, const MatchPlayer& player, uint32_t now) {
    Play& play = trial.play;
    play.presser = &player;
    trial.pad.button(button, true);
    play.tapButton = button;
    play.tapEnds = now + kTapTicks;
    play.nextPress = now + kRetryTicks;
    play.runner = nullptr;
    const bool openPlay = enginestate.playstate == PlayState::InPlay && !ball.isHeld();
    (button == kPassButton ? play.passPressed : play.shotPressed) = openPlay ? std::optional(now) : std::nullopt;
}

bool findThePadsSlot() {
    for (int32_t number = 0; number < kControlSlotCount; ++number) {
        const ControllerPortEntry* const entry = CTRL_slotport(number);
        if (!entry || !controlslots[number].player) continue;
        EXPECT_EQ(entry->deviceId, kPadId);
        EXPECT_EQ(controlslots[number].player->team->index, 0) << "the pad plays for the away side";
        trial.play.slot = number;
        return true;
    }
    return false;
}

bool passing(StrikeKind kind) {
    return kind == StrikeKind::GroundPass || kind == StrikeKind::Lofted;
}

bool soonAfter(const std::optional<uint32_t>& press, uint32_t now) {
    return press && now - *press <= kKickWindow;
}

// A run with the ball is a string of touches of the pass's kind, so a pass is a launch that names a team-mate to get
// it. It has reached a team-mate when the next player to take the ball is on the passer's side, before play stops.
void watchKicks(uint32_t now) {
    Play& play = trial.play;
    const bool launched = std::exchange(play.launches, ball.launchcount) != ball.launchcount;
    const MatchPlayer* const kicker = ball.kicker;
    if (launched && kicker && kicker == play.presser) {
        const MatchPlayer* const receiver = enginestate.lastplayer;
        const bool toAMate = receiver && receiver != kicker && receiver->team == kicker->team;
        if (passing(ball.kickkind) && toAMate && soonAfter(play.passPressed, now)) {
            play.passer = kicker;
            tell(formattext("tick %u: number %d passed to number %d", now, kicker->number, receiver->number));
        }
        if (ball.kickkind == StrikeKind::Shot && soonAfter(play.shotPressed, now)) {
            const int32_t towardsGoal = ball.path.launchvelocity.z * attackSign(*kicker);
            tell(formattext("tick %u: number %d shot from z %d, the ball going z %d", now, kicker->number,
                            ball.path.launchposition.z >> 16, ball.path.launchvelocity.z));
            EXPECT_GT(towardsGoal, 0) << "the shot went away from the goal that his side attacks\n" << trial.story;
            play.shot = true;
        }
    }
    if (!play.passer) return;
    if (enginestate.playstate != PlayState::InPlay && enginestate.playstate != PlayState::KickOff) {
        tell("the pass went out of play");
        play.passer = nullptr;
    } else if (ball.holder && ball.holder != play.passer) {
        play.passed = ball.holder->team == play.passer->team;
        tell(formattext("tick %u: taken by number %d of the %s", now, ball.holder->number,
                        play.passed ? "same side" : "other side"));
        play.passer = nullptr;
    }
}

// He runs as the stick points when he runs free or with the ball at his feet; he goes for a loose ball, meets a pass
// or tackles by himself.
bool runsAsSteered(const MatchPlayer& player) {
    return player.action == ACT_POSITION || player.action == ACT_DRIBBLE;
}

// He runs as the stick points for a second, once he has turned. A run that is held up, or that he breaks off to play
// the ball, is tried again; one that goes another way fails.
void runLeg(const MatchPlayer& player, uint32_t now) {
    Play& play = trial.play;
    if (!runsAsSteered(player)) {
        play.runner = nullptr;
        return;
    }
    if (play.runner != &player) {
        play.leg = legOf(play.legsRun, player);
        trial.pad.stick(play.leg.push.x, play.leg.push.y);
        play.runner = &player;
        play.legStart = now;
        play.measuring = false;
        return;
    }
    if (now - play.legStart < kTurnTicks) return;
    if (!play.measuring) {
        play.measuring = true;
        play.from = player.pos();
        play.legStart = now;
        return;
    }
    if (now - play.legStart < kRunTicks) return;
    const int32_t dx = player.pos().x - play.from.x;
    const int32_t dz = player.pos().z - play.from.z;
    play.runner = nullptr;
    const Leg& leg = play.leg;
    tell(formattext("tick %u: number %d ran %s by x %d, z %d", now, player.number, leg.name, dx, dz));
    if (std::max(std::abs(dx), std::abs(dz)) < kLeastRun) {
        EXPECT_LT(++play.runTries, kMostRunTries) << "he never got going\n" << trial.story;
        return;
    }
    const int32_t along = (leg.alongZ ? dz : dx) * leg.sign;
    const int32_t across = std::abs(leg.alongZ ? dx : dz);
    EXPECT_GT(along, across) << "he ran another way than " << leg.name << "\n" << trial.story;
    ++play.legsRun;
}

// With the ball he makes for the goal; without it he goes for it, unless a team-mate has it.
Push wayToGo(const MatchPlayer& player) {
    if (ball.holder == &player) return towardsGoal(player);
    const bool aMateHasIt = ball.holder && ball.holder->team == player.team;
    if (aMateHasIt || distanceOnGround(player.pos(), ball.position) <= kCloseEnough) return {};
    return pushTowards(player.pos(), ball.position);
}

// After each step of the simulation: first a pass, whenever he has the ball; runs in open play; then a shot.
void steer(MatchEvent) {
    Play& play = trial.play;
    if (MATCH_inactionreplay() || play.done()) return;
    if (play.slot < 0 && !findThePadsSlot()) return;
    const ControlSlot& slot = controlslots[play.slot];
    const uint32_t now = matchclock.ticks;
    watchKicks(now);
    if (play.tapButton >= 0) {
        if (reached(now, play.tapEnds)) trial.pad.button(std::exchange(play.tapButton, -1), false);
        return;
    }
    const MatchPlayer* const player = slot.player;
    if (!player) return;
    if (play.passer) {
        // The player who is to get it, once the pass hands him the pad, goes to meet it, as a player would have him.
        const bool meeting = player != play.passer && distanceOnGround(player->pos(), ball.target) > kCloseEnough;
        const Push push = meeting ? pushTowards(player->pos(), ball.target) : Push{};
        return trial.pad.stick(push.x, push.y);
    }
    const bool inPlay = enginestate.playstate == PlayState::InPlay;
    const bool mayPress = ball.holder == player && reached(now, play.nextPress);
    if (mayPress && !play.passed) {
        const MatchPlayer* const receiver = receiverFor(*player);
        const Push push = receiver ? pushTowards(player->pos(), receiver->pos()) : Push{};
        trial.pad.stick(push.x, push.y);
        return tap(kPassButton, *player, now);
    }
    if (mayPress && inPlay && play.legsRun == kLegCount && !play.shot) {
        trial.pad.stick(towardsGoal(*player).x, 0);
        return tap(kShootButton, *player, now);
    }
    const bool sideView = MATCH_camera && MATCH_camera->kind == CameraKind::Side;
    if (play.legsRun < kLegCount && inPlay && sideView && player->isAvailable()) return runLeg(*player, now);
    play.runner = nullptr;
    const Push push = wayToGo(*player);
    trial.pad.stick(push.x, push.y);
}

// The trial.

std::string awaited() {
    if (trial.next < trial.road.size()) return trial.road[trial.next].what;
    const Play& play = trial.play;
    return formattext("the pad's play (%s, %zu of %zu runs, %s)", play.passed ? "passed" : "no pass yet", play.legsRun,
                      kLegCount, play.shot ? "shot" : "no shot yet");
}

void followTheRoad(uint32_t now) {
    while (trial.next < trial.road.size()) {
        if (!std::exchange(trial.stepStarted, true)) trial.stepStartMs = now;
        if (!trial.road[trial.next].done(now - trial.stepStartMs)) return;
        ++trial.next;
        trial.stepStarted = false;
    }
}

int32_t drive(intptr_t, int32_t) {
    const uint32_t now = platform::milliseconds();
    if (testing::Test::HasFailure()) leaveTheFreshProgram();
    if (trial.play.done()) leaveTheFreshProgram();
    if (now - trial.startMs > kPatienceMs) {
        ADD_FAILURE() << "still waiting for " << awaited() << "\n" << trial.story;
        leaveTheFreshProgram();
    }
    if (FE_ispausemode() && !EVT_isregistered(MatchEvent::StepEnds, steer)) {
        // The engine forgets its listeners when it sets up a match, before the kick-off.
        EXPECT_TRUE(EVT_register(MatchEvent::StepEnds, steer));
    }
    if (trial.next == trial.road.size()) {
        if (screenIsUp("pmfull")) {
            ADD_FAILURE() << "the match ended before " << awaited() << "\n" << trial.story;
            leaveTheFreshProgram();
        }
        if (screenIsUp("pmhalf") && !std::exchange(trial.sawHalfTime, true)) planTheSecondHalf();
    }
    followTheRoad(now);
    return 0;
}

bool sdlMakesAVirtualPad(std::string& why) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    VirtualPad pad;
    pad.attach();
    const bool made = pad.attached();
    if (!made) why = SDL_GetError();
    pad.detach();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return made;
}

// The whole game, from the start: the pad is plugged in first, as the game looks for its controllers when it starts.
[[noreturn]] void playWithThePad() {
    ScratchFolder folder;
    platform::setEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    platform::setEnvironmentValue("SDL_AUDIODRIVER", "dummy");
    platform::setProgramFolder(gameFolder().string());
    writeFileBytes(platform::kSettingsFileName, asBytes("Language = english\nCD Drive = " + gameFolder().string() +
                                                        "/\nHardware Acceleration = 0\n"));
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    trial.pad.attach();
    if (!trial.pad.attached()) {
        ADD_FAILURE() << "SDL made no pad: " << SDL_GetError();
        leaveTheFreshProgram();
    }
    planTheRoad();
    trial.startMs = platform::milliseconds();
    addsystemtask(drive, 1, 0);
    runGame({});
}

TEST(RealGamepadMatch, PadPushedToTheHomeSideRunsPassesAndShoots) {
    if (std::string why; !sdlMakesAVirtualPad(why)) {
        // Only an SDL built without virtual joysticks has a reason to make no pad.
        if (kSdlHasVirtualPads) {
            FAIL() << "this SDL is built with virtual pads, yet made none: " << why;
        }
        GTEST_SKIP() << "this SDL is built without virtual pads: " << why;
    }
    inAFreshProgram(playWithThePad);
}

}  // namespace

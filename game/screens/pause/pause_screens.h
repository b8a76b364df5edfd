// What every pause screen shares: the set-up on entry, the way back, the questions and how each answer ends the match,
// and the registration of the screens with the front end in its pause mode. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/fe/core/screen.h"

class ShapeRecord;

// The reply codes of the questions that a pause screen asks in "pmover2".
enum class PauseQuestion : int32_t {
    ExitProgram = 0,
    QuitMatch = 1,
    LeaveTraining = 2,
    RestartMatch = 3,
    RestartTraining = 4,
    RestartScene = 5,
};

// The ways in which a network match ends for the machine whose menus are up.
enum class NetQuit : int32_t { Quit = 0, Exit = 1, Comms = 2 };

// Each screen calls it on entry; objects that its layout lacks are passed over.
void PAUSE_setupscreen(FEScreen& screen);
// The same for a screen that shows its own backdrop picture in place of the stopped match.
void PAUSE_setupdarkscreen(const FEScreen& screen);
// The longest of the side's names that fits in `width` pixels of the current font; a negative width takes the full
// name.
std::string PAUSE_teamname(int side, int width);
// Ends a pause that the user asked for; otherwise goes to the pause's return screen.
void PAUSE_back();
void PAUSE_ask(FEScreen& screen, PauseQuestion question);
// Whether an answer message is yes to that question.
bool PAUSE_answeredyes(const FeMessage& message, PauseQuestion question);
void PAUSE_redrawoverlay();
// At most 32 characters a line. The first line breaks at the separator, the others at blanks.
using PauseLines = std::array<std::string, 4>;
PauseLines PAUSE_splittext(std::string_view text, char separator);
// Ends a network match from the pause menu, on every machine at the same answer: the machine whose player asked
// leaves, and the others leave with it when he owned the game or when only two were playing.
void PAUSE_netquit(NetQuit mode);
struct NetQuitOutcome {
    bool leavesMatch = false;
    bool stopsSession = false;
    bool operator==(const NetQuitOutcome&) const = default;
};
// Machines by their ids: the one whose player has the menus, this one and the one that owns the game.
NetQuitOutcome PAUSE_netquitoutcome(NetQuit mode, int32_t menuOwner, int32_t own, int32_t master, int32_t machines);
// From the half-time and full-time screens on to the pause or post-match menu.
void PAUSE_continue();
// A time of the match log, in seconds, as the match clock shows it: 45 minutes a half, 15 a half of extra time.
int32_t PAUSE_matchclock(int32_t loggedSeconds);
// The 8-bit display shows the pointer and these shapes in the match's colours; the pointer in the colours of a
// backdrop picture when the display has its palette.
void PAUSE_refreshpointer(const ShapeRecord* backdrop = nullptr);
void PAUSE_remapshapes(const FEScreen& screen, std::initializer_list<std::string_view> ids);
// Every look of every picture, button and bar of the screen.
void PAUSE_remapallshapes(const FEScreen& screen);
// The keyboard's Enter let go: the keyboard has no accept button, so it comes only as a typed key.
bool PAUSE_isenterkey(const FeMessage& message);
// Esc, with which a screen backs out.
bool PAUSE_iscancelkey(const FeMessage& message);

// The replay's camera: 0..7 a preset, 8 the camera that the pointer steers.
void PAUSE_setreplaycamera(FEScreen& screen, int32_t choice);
// Back from the replay to the screen it was opened from, or out of the pause.
void PAUSE_leavereplay();
void PAUSE_gotoreplay();

// Where PAUSE_back leads when the pause is not the user's own.
void PAUSE_setreturnscreen(std::string_view name);
std::string_view PAUSE_returnscreen();

void PAUSE_registermain();
void PAUSE_registerover();
void PAUSE_registerchat();
void PAUSE_registercomms();
void PAUSE_registerscore();
void PAUSE_registerperiod();
void PAUSE_registertie();
void PAUSE_registergold();
void PAUSE_registerscene();
void PAUSE_registernumber();
void PAUSE_registerobjectives();
void PAUSE_registercamera();
void PAUSE_registerreplay();
void PAUSE_registersave();
// The screens that manage a side, the controllers and the options during a match.
void PAUSE_registerteam();

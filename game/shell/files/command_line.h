// The command line: words after "-" or "/", matched by prefix and without regard to case, whose remainder is their
// value ("-gamma1.5"). It is parsed on the main thread before anything starts, and only read after that.
#pragma once

#include <string_view>

enum class CmdOptionId {
    Ignored,        // ":"
    VersionReport,  // "MVER"
    SoftwareOnly,   // "NO3DX"
    Gamma,          // "GAMMA"
    AllowDirect3D,  // "D3D"
    Allow3DSound,   // "DS3D"
    PlayerScale,    // "SPH"
};

// The title heads the help text.
void CMD_init(std::string_view title);
void CMD_exit();

// A bad argument, or "-?", ends the program with the help text.
void CMD_parse(std::string_view argument);

bool CMD_isset(CmdOptionId option);

// Leaves `value` alone when the option was not given with a number.
void CMD_getfloat(CmdOptionId option, float& value);

// Shows the help and ends the program: as a failure when there is a complaint.
void CMD_usage(std::string_view complaint);

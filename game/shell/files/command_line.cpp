/*
 * Keeps the program's options in one table and fills it from the arguments, one call of CMD_parse
 * for each. CMD_init comes first, because it replaces the whole table and would wipe anything
 * already parsed. The readers then look options up by their place in the table, and mistakes go
 * through CMD_usage to a fatal message.
 */
#include "game/shell/files/command_line.h"

#include <array>
#include <cstdlib>
#include <string>

#include "game/shell/files/fatal_message.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr size_t kLongestValue = 99;

struct CmdOption {
    std::string_view name;
    std::string_view description;  // an option without one is left out of the help
    std::string value;
    bool set = false;
};

struct CommandLine {
    std::string title;
    // Must stay in the order of CmdOptionId, whose value is the index.
    std::array<CmdOption, 7> options = {{{":"}, {"MVER"}, {"NO3DX"}, {"GAMMA"}, {"D3D"}, {"DS3D"}, {"SPH"}}};
} commandLine;

const CmdOption& optionOf(CmdOptionId id) {
    return commandLine.options[static_cast<size_t>(id)];
}

CmdOption* longestMatch(std::string_view word) {
    CmdOption* best = nullptr;
    for (CmdOption& option : commandLine.options) {
        // The word may run on past the name but not stop short of it: "gamma1.5" matches GAMMA,
        // "gam" does not.
        const bool matches = equalignoringcase(word.substr(0, option.name.size()), option.name);
        if (matches && (!best || option.name.size() > best->name.size())) best = &option;
    }
    return best;
}

}  // namespace

void CMD_init(std::string_view title) {
    commandLine = {.title = std::string(title)};
}

void CMD_exit() {
    commandLine = {};
}

void CMD_parse(std::string_view argument) {
    if (!argument.starts_with('-') && !argument.starts_with('/')) {
        return CMD_usage("Command line parameters must be prefixed by '-' \n");
    }
    const std::string_view word = argument.substr(1);
    if (word.starts_with('?')) return CMD_usage({});
    CmdOption* const option = longestMatch(word);
    if (!option) return CMD_usage("ERROR: Invalid command line parameter\n");
    // For "-gamma1.5" this leaves "1.5". A value of 99 characters passes and one of 100 is
    // refused. Giving an option again replaces its value.
    const std::string_view value = word.substr(option->name.size());
    if (value.size() > kLongestValue) return CMD_usage("ERROR: Command line parameters too long \n");
    option->set = true;
    option->value = value;
}

bool CMD_isset(CmdOptionId option) {
    return optionOf(option).set;
}

void CMD_getfloat(CmdOptionId option, float& value) {
    const char* const text = optionOf(option).value.c_str();
    char* end = nullptr;
    const float number = std::strtof(text, &end);
    // strtof leaves end at the start when it reads no number. Text after a number is ignored, so
    // "1.5x" gives 1.5.
    if (end != text) value = number;
}

void CMD_usage(std::string_view complaint) {
    std::string text = commandLine.title + "\n\n";
    if (!complaint.empty()) text += std::string(complaint) + "\n";
    text += "Command Line Parameters : \n";
    for (const CmdOption& option : commandLine.options) {
        if (option.description.empty()) continue;
        text += formattext(" \t-%s\t: %s            \n", option.name, option.description);
    }
    // A mistake ends as a failure, so that whoever started the game learns that it did not run; asking for the help
    // is none.
    fatalmessage(text, complaint.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}

/*
 * Splits each script line, up to any #, into a verb and its argument; a line without a verb gives
 * no command.
 */
#include "tools/playtest/script.h"

#include <sstream>

namespace playtest {

std::vector<Command> readScript(std::istream& text) {
    std::vector<Command> commands;
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        // Skipped lines count too, so messages name the right line.
        Command command{.line = ++number};
        std::istringstream words(line.substr(0, line.find('#')));
        if (!(words >> command.verb)) continue;
        std::getline(words >> std::ws, command.argument);
        command.argument.erase(command.argument.find_last_not_of(" \t\r") + 1);
        commands.push_back(command);
    }
    return commands;
}

}  // namespace playtest

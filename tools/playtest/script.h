// A script of things that a player does, one command a line. README.md lists the commands.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace playtest {

struct Command {
    int line = 0;
    std::string verb;
    std::string argument;  // the rest of the line
};

std::vector<Command> readScript(std::istream& text);

}  // namespace playtest

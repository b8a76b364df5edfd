// What mkdata was asked to do.
#pragma once

#include <string>
#include <vector>

namespace mkdata {

struct Request {
    std::string assetsFolder;
    std::string dataFolder;
    std::string sheetsFolder;    // empty for no contact sheets
    std::string dependencyFile;  // empty for none
    std::vector<std::string> kinds;
};

// Ends the program after printing the help, or what is wrong with the arguments.
Request parseCommandLine(int argumentCount, char** arguments, const std::vector<std::string>& knownKinds);

}  // namespace mkdata

/*
 * Turns the program's arguments into a Request with CLI11, which writes each value straight into
 * the field bound to it.
 */
#include "tools/mkdata/driver/command_line.h"

#include <CLI/CLI.hpp>

namespace mkdata {

Request parseCommandLine(int argumentCount, char** arguments, const std::vector<std::string>& knownKinds) {
    Request request;
    CLI::App app("Builds the game's data files from their sources. Kinds that are up to date are left alone.");
    app.add_option("ASSETS", request.assetsFolder, "The sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("OUT", request.dataFolder, "The game's data folder")->required();
    // Without allow_extra_args(false), an option bound to a vector would also swallow the folders
    // that follow it.
    app.add_option("--only", request.kinds, "Build just this kind; may be repeated")
        ->allow_extra_args(false)
        ->check(CLI::IsMember(knownKinds));
    app.add_option("--sheets", request.sheetsFolder, "Also draw contact sheets into this folder")->type_name("DIR");
    app.add_option("--depfile", request.dependencyFile,
                   "When done, write this file as a rule that names every file and folder whose change can make the "
                   "kinds out of date, for make and ninja")
        ->type_name("FILE");
    try {
        app.parse(argumentCount, arguments);
    } catch (const CLI::ParseError& error) {
        // exit() prints the help or the error and returns the matching exit code, which is 0 for
        // the help.
        std::exit(app.exit(error));
    }
    // From here on an empty list cannot mean "all", so the callers just walk the kinds.
    if (request.kinds.empty()) request.kinds = knownKinds;
    return request;
}

}  // namespace mkdata

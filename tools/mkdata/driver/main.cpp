// mkdata starts the program of every kind that is out of date. The build puts those programs, and the list of the
// kinds, into the folder mkdata.d beside it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/mkdata/core/files.h"
#include "tools/mkdata/core/manifest.h"
#include "tools/mkdata/driver/command_line.h"

namespace mkdata {
namespace {

// Goes by the real place of the running program, so the working directory does not matter. An
// empty name gives the folder itself, with a slash at its end.
std::string programPath(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mkdata.d" / name;
}

// Starts a program and waits for it to end. The arguments are taken by value because the new
// process is given pointers to writable characters.
void run(const std::string& program, const std::string& kind, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {program, kind});
    std::vector<char*> pointers;
    // Collected only after the insertion above, which may move the strings and leave earlier
    // pointers dangling.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    // posix_spawn returns its error number, while waitpid below sets errno.
    if (const int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, pointers.data(), environ)) {
        fail({program}, std::strerror(error), "; build the target mkdata");
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) fail({program}, std::strerror(errno));
    // Tested before the exit status, which means something only for a process that ended by
    // itself.
    if (WIFSIGNALED(status)) fail({program}, strsignal(WTERMSIG(status)));
    if (WEXITSTATUS(status) != EXIT_SUCCESS) fail({}, "stopped at ", kind);
}

void buildKind(const Request& request, const std::string& kind) {
    const std::string program = programPath("build_" + kind);
    // runKind() gives install() the hash of its own executable, and this is the hash of that same
    // file.
    if (isUpToDate(request.assetsFolder, request.dataFolder, kind, hashOfProgram(program))) return;
    run(program, kind, {request.assetsFolder, request.dataFolder});
}

void drawSheets(const Request& request, const std::string& kind) {
    const std::vector<std::string> folders{request.assetsFolder, request.dataFolder, request.sheetsFolder};
    run(programPath("picture_sheets"), kind, folders);
    const std::string ownProgram = programPath("sheets_" + kind);
    // A kind need not have a sheet program of its own; the shared one above runs for each kind
    // asked for.
    if (std::filesystem::exists(ownProgram)) run(ownProgram, kind, folders);
}

// In make's syntax, which ninja reads too. Written last, the file is newer than everything that the kinds wrote.
void writeDependencyFile(const Request& request) {
    const auto escaped = [](const std::string& path) {
        std::string text;
        for (const char c : path) {
            if (c == '$') text += '$';
            if (c == ' ' || c == '#') text += '\\';
            text += c;
        }
        return text;
    };
    std::string rule = escaped(request.dependencyFile) + ':';
    for (const std::string& kind : request.kinds) {
        // The kind's program is named too, since a newly linked one can put the kind out of date
        // with no source changed.
        rule += concat(" \\\n  ", escaped(programPath("build_" + kind)));
        for (const std::string& path : watchedPaths(request.assetsFolder, request.dataFolder, kind)) {
            rule += concat(" \\\n  ", escaped(path));
        }
    }
    writeFile(request.dependencyFile, rule + '\n');
}

std::vector<std::string> knownKinds() {
    std::vector<std::string> kinds;
    // lines() leaves out lines without words, so front() has a word to return.
    for (const SourceLine& line : Sources(programPath("")).lines("kinds.txt")) kinds.push_back(line.words.front());
    return kinds;
}

// The known kinds come first because the command line is checked against them. Sheets are drawn in
// a second round, after the builds, since their programs are also given the data folder.
void buildData(int argumentCount, char** arguments) {
    const std::vector<std::string> known = knownKinds();
    const Request request = parseCommandLine(argumentCount, arguments, known);
    // Takes the known kinds, not the requested ones, so that --only does not mark the rest as
    // strangers.
    uninstallOthers(request.dataFolder, known);
    parallelFor(request.kinds.size(), [&](size_t index) { buildKind(request, request.kinds[index]); });
    if (!request.dependencyFile.empty()) writeDependencyFile(request);
    if (request.sheetsFolder.empty()) return;
    parallelFor(request.kinds.size(), [&](size_t index) { drawSheets(request, request.kinds[index]); });
    std::printf("Contact sheets are in %s\n", request.sheetsFolder.c_str());
}

}  // namespace
}  // namespace mkdata

int main(int argumentCount, char** arguments) {
    try {
        mkdata::buildData(argumentCount, arguments);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}

/*
 * Runs one kind's function inside a program of its own, either to build the kind's files or to
 * draw its sheets. Both forms of runKind() check the argument count, do their work and turn an
 * exception into a message and a failing exit code, which the program that started this one reads.
 */
#include "tools/mkdata/driver/kind_program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tools/mkdata/core/manifest.h"
#include "tools/mkdata/core/sheets.h"

namespace mkdata {
namespace {

// Positions in the argument array, where 0 is the program itself. The last one needed also gives
// the count: DataFolder is 3, so a build expects 4.
enum Argument { Kind = 1, AssetsFolder, DataFolder, SheetsFolder };

int runReportingErrors(int argumentCount, Argument lastArgument, const std::function<void()>& work) {
    try {
        if (argumentCount != lastArgument + 1) fail({}, "this program is a part of mkdata; run that instead");
        work();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}

void printSummary(const char* kind, const Output& output, std::chrono::duration<double> taken) {
    size_t bytes = 0;
    for (const auto& [path, contents] : output.files()) bytes += contents.size();
    // Rounded up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB.
    std::printf("%s: %zu files, %zu KB, %.1f s\n", kind, output.files().size(), (bytes + 1023) / 1024, taken.count());
}

}  // namespace

int runKind(int argumentCount, char** arguments, void (*build)(Build&)) {
    return runReportingErrors(argumentCount, DataFolder, [&] {
        const auto start = std::chrono::steady_clock::now();
        Build work(arguments[AssetsFolder]);
        build(work);
        // Reached only when build() has not thrown, so a failed build installs nothing.
        install(work, arguments[DataFolder], arguments[Kind], hashOfProgram("/proc/self/exe"));
        printSummary(arguments[Kind], work.output, std::chrono::steady_clock::now() - start);
    });
}

int runKind(int argumentCount, char** arguments, void (*draw)(Sheets&)) {
    return runReportingErrors(argumentCount, SheetsFolder, [&] {
        Sheets sheets{.sources = Sources(arguments[AssetsFolder]),
                      .kind = arguments[Kind],
                      .dataFolder = arguments[DataFolder],
                      .sheetsFolder = arguments[SheetsFolder]};
        draw(sheets);
    });
}

}  // namespace mkdata

// Turns credits.toml into the credits screen's text file: a line for each credit, led by its heading's text number,
// or 0 for a line that goes on with the block above. The game reads it back here, so what it shows is checked.
#include "game/screens/editor/credits_file.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/strings/string_table.h"

namespace mkdata {

void buildCredits(Build& build) {
    const StringTable strings(build.sources);
    const Node file = build.sources.toml("credits/credits.toml");
    const std::span<const Node> blocks = file["blocks"].items();
    if (blocks.empty() || blocks.size() > kMaxCreditBlocks)
        file.fail("the credits need 1 to ", kMaxCreditBlocks, " blocks");
    std::string text;
    for (const Node& block : blocks) {
        block.allowOnly({"heading", "lines"});
        const int heading = strings.numberOf(block["heading"]);
        const std::span<const Node> lines = block["lines"].items();
        if (lines.empty() || lines.size() > kMaxCreditLines)
            block.fail("a block holds 1 to ", kMaxCreditLines, " lines");
        for (size_t line = 0; line < lines.size(); ++line) {
            const std::string words = lines[line].latin1(kLongestCreditLine);
            if (words.empty() || words.find_first_of("\t\n") != std::string::npos)
                lines[line].fail("an empty line or a tab");
            text += concat(line == 0 ? heading : 0, "\t-\t", words, "\n");
        }
    }
    if (parseCredits(text).size() != blocks.size()) file.fail("the credits do not read back as they were written");
    build.output.write("feart/credits.txt", Bytes(text.begin(), text.end()));
}

}  // namespace mkdata

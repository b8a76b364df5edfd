// The credits as "credits.txt" of the art folder gives them: blocks of lines, each under a heading. A line of the file
// is a heading's text id (0 to go on with the block before), a tab, a field that is not read, a tab and the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMaxCreditBlocks = 130;
constexpr size_t kMaxCreditLines = 100;  // of a block
constexpr size_t kLongestCreditToken = 179;
constexpr size_t kLongestCreditLine = 127;

struct CreditBlock {
    int32_t heading = 0;  // a front-end text id
    std::vector<std::string> lines;
};

// What lies beyond the limits is left out, and so are lines before the first heading.
std::vector<CreditBlock> parseCredits(std::string_view file);

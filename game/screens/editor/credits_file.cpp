#include "game/screens/editor/credits_file.h"

#include <charconv>

namespace {

constexpr int kTokensPerLine = 3;

bool isSeparator(char character) {
    return character == '\t' || character == '\n';
}

// A token longer than the longest is split, its rest starting the next one; the record of three that follows is
// therefore out of step, as with any file that breaks the limit.
std::vector<std::string_view> tokensOf(std::string_view file) {
    std::vector<std::string_view> tokens;
    size_t start = 0;
    for (size_t at = 0; at <= file.size(); ++at) {
        if (at == file.size() || isSeparator(file[at])) {
            if (at < file.size() || at > start) tokens.push_back(file.substr(start, at - start));
            start = at + 1;
        } else if (at - start == kLongestCreditToken) {
            tokens.push_back(file.substr(start, at - start));
            start = at;
        }
    }
    return tokens;
}

int32_t headingOf(std::string_view token) {
    int32_t heading = 0;
    std::from_chars(token.data(), token.data() + token.size(), heading);
    return heading;
}

}  // namespace

std::vector<CreditBlock> parseCredits(std::string_view file) {
    std::vector<CreditBlock> blocks;
    const std::vector<std::string_view> tokens = tokensOf(file);
    bool full = false;
    for (size_t at = 0; at + kTokensPerLine <= tokens.size(); at += kTokensPerLine) {
        if (const int32_t heading = headingOf(tokens[at]); heading != 0) {
            full = blocks.size() == kMaxCreditBlocks;
            if (!full) blocks.push_back({.heading = heading});
        }
        if (blocks.empty() || full || blocks.back().lines.size() == kMaxCreditLines) continue;
        blocks.back().lines.emplace_back(tokens[at + 2].substr(0, kLongestCreditLine));
    }
    return blocks;
}

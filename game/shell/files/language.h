// The languages of the game's texts, as the settings file chooses one and as the texts' files are named.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class Language : uint8_t { Dutch, English, French, German, Italian, Portuguese, Spanish, Swedish };
constexpr int kLanguageCount = 8;

// As they appear in file names.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {"dut", "eng", "fre", "ger",
                                                                                "ita", "brp", "spa", "swe"};

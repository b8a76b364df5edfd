// Builds archives in the wide ("BIGF") layout of big_archive.h, for the data builder and for tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct BigMember {
    std::string name;
    std::vector<uint8_t> data;
};

// Entries are numbered in the order given. Each one's data starts on a multiple of 8, so that it can be used in place.
std::vector<uint8_t> writebigfile(std::span<const BigMember> members);

// The `name=value,value` words of which the lines of the motion sources are made.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/core/error.h"

namespace mkdata::motion {

struct Field {
    std::string name;
    std::string value;
    Location where;

    std::vector<double> numbers(size_t least, size_t most) const;
    double number() const { return numbers(1, 1)[0]; }
    // The value's position among the names.
    int choice(std::initializer_list<std::string_view> names) const;
};

std::vector<Field> parseFields(std::span<const std::string> words, const Location& where);
std::vector<std::string> splitAt(std::string_view text, char separator);
double parseNumber(std::string_view text, const Location& where);

}  // namespace mkdata::motion

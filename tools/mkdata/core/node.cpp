/*
 * Implements the checked access to parsed values. The accessors test the type held in value_ and
 * either return the value or throw through fail, which adds the node's own file and line. The
 * larger accessors rest on the smaller ones: the Or methods and operator[] go through find, and
 * lists go through items, so the type checks sit in a few places. Tables and arrays both keep
 * their children in items_, and value_ tells which of the two a node is.
 */
#include "tools/mkdata/core/node.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/mkdata/core/bytes.h"

namespace mkdata {
namespace {

std::string listOf(std::span<const std::string_view> names) {
    std::string list;
    for (const std::string_view name : names) list += concat(list.empty() ? "" : ", ", name);
    return list;
}

}  // namespace

void Node::failExpecting(std::string_view what) const {
    fail("'", key_, "' must be ", what);
}

int64_t Node::wideInteger() const {
    if (!isInteger()) failExpecting("a whole number");
    return std::get<int64_t>(value_);
}

int Node::integer(int least, int most) const {
    const int64_t value = wideInteger();
    // The range is tested on the 64-bit value, before the cast. Cast first, 4294967301 would
    // typically turn into 5 and pass a range of 0 to 10.
    if (value < least || value > most) failExpecting(concat("from ", least, " to ", most, ", not ", value));
    return static_cast<int>(value);
}

double Node::number() const {
    if (isInteger()) return static_cast<double>(wideInteger());
    // TOML allows inf and nan. A nan must be stopped here, because both comparisons in the ranged
    // number() are false for it and would let it through.
    if (!isNumber() || !std::isfinite(std::get<double>(value_))) failExpecting("a number");
    return std::get<double>(value_);
}

double Node::number(double least, double most) const {
    const double value = number();
    if (value < least || value > most) failExpecting(concat("from ", least, " to ", most));
    return value;
}

bool Node::boolean() const {
    if (!isBoolean()) failExpecting("true or false");
    return std::get<bool>(value_);
}

const std::string& Node::text() const {
    if (!isText()) failExpecting("a text in quotes");
    return std::get<std::string>(value_);
}

std::string Node::latin1(size_t longest) const {
    std::string converted = toLatin1(text(), where_);
    // The limit counts Latin-1 bytes, one for each character, so "é" counts once although it takes
    // two bytes in the source.
    if (converted.size() > longest) fail('"', text(), "\" is longer than ", longest, " characters");
    return converted;
}

int Node::choice(std::span<const std::string_view> names) const {
    const auto found = std::ranges::find(names, text());
    if (found == names.end()) failExpecting(concat("one of ", listOf(names), "; not \"", text(), '"'));
    // The result is an index from 0: with the names "left" and "right", the text "right" gives 1.
    // If a name is listed twice, the first position wins.
    return static_cast<int>(found - names.begin());
}

int Node::choice(std::initializer_list<std::string_view> names) const {
    return choice(std::span(names.begin(), names.size()));
}

int Node::integerKey(int least, int most) const {
    int value = 0;
    const char* last = key_.data() + key_.size();
    const auto [end, error] = std::from_chars(key_.data(), last, value);
    // The whole key must be used up: "12a" stops at the "a" and is refused. Leading zeros pass, so
    // the separate keys "7" and "07" both give 7.
    if (error != std::errc{} || end != last || value < least || value > most) {
        fail("the key '", key_, "' must be a number from ", least, " to ", most);
    }
    return value;
}

std::span<const Node> Node::items() const {
    if (!isArray() && !isTable()) failExpecting("a list or a table");
    return items_;
}

std::span<const Node> Node::items(size_t exactCount) const {
    // items() checks the type first, so a plain value is reported as not being a list rather than
    // as a list of 0.
    if (items().size() != exactCount) failExpecting(concat("a list of ", exactCount, ", not of ", items_.size()));
    return items_;
}

std::vector<int> Node::integers(int least, int most) const {
    std::vector<int> values;
    for (const Node& item : items()) values.push_back(item.integer(least, most));
    return values;
}

std::vector<double> Node::numbers() const {
    std::vector<double> values;
    for (const Node& item : items()) values.push_back(item.number());
    return values;
}

const Node* Node::find(std::string_view key) const {
    if (!isTable()) failExpecting("a table");
    const auto found = std::ranges::find(items_, key, &Node::key_);
    // The pointer leads into items_, so it is good only while this node lives and is not changed.
    return found == items_.end() ? nullptr : &*found;
}

const Node& Node::operator[](std::string_view key) const {
    const Node* member = find(key);
    // A missing member has no line of its own, so the error points at the table that lacks it.
    if (!member) fail("'", key, "' is missing");
    return *member;
}

int Node::integerOr(std::string_view key, int fallback, int least, int most) const {
    const Node* member = find(key);
    // The fallback is returned without a range check, so it may lie outside `least` to `most` to
    // mark an absent key. A member that is there but wrong still stops the build.
    return member ? member->integer(least, most) : fallback;
}

double Node::numberOr(std::string_view key, double fallback) const {
    const Node* member = find(key);
    return member ? member->number() : fallback;
}

bool Node::booleanOr(std::string_view key, bool fallback) const {
    const Node* member = find(key);
    return member ? member->boolean() : fallback;
}

std::string Node::textOr(std::string_view key, std::string_view fallback) const {
    const Node* member = find(key);
    return member ? member->text() : std::string(fallback);
}

std::span<const Node> Node::itemsOrNone(std::string_view key) const {
    const Node* member = find(key);
    // A missing key gives an empty span, so a loop over the result simply does nothing.
    return member ? member->items() : std::span<const Node>{};
}

void Node::allowOnly(std::span<const std::string_view> keys) const {
    if (!isTable()) failExpecting("a table");
    for (const Node& member : items_) {
        if (std::ranges::find(keys, member.key_) == keys.end()) {
            // Failing through the member puts the error at the line of the unknown key, not at the
            // start of the table.
            member.fail("unknown key '", member.key_, "'; the keys here are ", listOf(keys));
        }
    }
}

void Node::allowOnly(std::initializer_list<std::string_view> keys) const {
    allowOnly(std::span(keys.begin(), keys.size()));
}

}  // namespace mkdata

// A value in a TOML source, which remembers its file and line. Every accessor checks the type and the range, and
// stops the build at that line when they are wrong, so a kind reads its sources without any error handling.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/mkdata/core/error.h"

namespace mkdata {

class Node {
public:
    static constexpr int kLeast = std::numeric_limits<int>::min();
    static constexpr int kMost = std::numeric_limits<int>::max();

    // `file` is only what errors call the text.
    static Node parse(std::string_view toml, const std::string& file);

    const Location& where() const { return where_; }
    // The key of a table's member; an array's items have the array's key.
    const std::string& key() const { return key_; }

    bool isTable() const { return std::holds_alternative<Table>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isInteger() const { return std::holds_alternative<int64_t>(value_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(value_); }
    bool isBoolean() const { return std::holds_alternative<bool>(value_); }

    int integer(int least = kLeast, int most = kMost) const;
    int64_t wideInteger() const;
    double number() const;  // an integer will do
    double number(double least, double most) const;
    bool boolean() const;
    const std::string& text() const;  // UTF-8
    std::string latin1(size_t longest = std::string::npos) const;
    // The position of this text among `names`.
    int choice(std::span<const std::string_view> names) const;
    int choice(std::initializer_list<std::string_view> names) const;
    // For tables keyed by number.
    int integerKey(int least, int most) const;

    // An array's items, or a table's members in the order of the file.
    std::span<const Node> items() const;
    std::span<const Node> items(size_t exactCount) const;
    std::vector<int> integers(int least = kLeast, int most = kMost) const;
    std::vector<double> numbers() const;

    // A table's member that must be there.
    const Node& operator[](std::string_view key) const;
    // Members that may be left out.
    const Node* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    int integerOr(std::string_view key, int fallback, int least = kLeast, int most = kMost) const;
    double numberOr(std::string_view key, double fallback) const;
    bool booleanOr(std::string_view key, bool fallback) const;
    std::string textOr(std::string_view key, std::string_view fallback) const;
    std::span<const Node> itemsOrNone(std::string_view key) const;

    // Refuses any other key, so that a misspelt optional one does not pass unnoticed.
    void allowOnly(std::span<const std::string_view> keys) const;
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    template <typename... Pieces>
    [[noreturn]] void fail(const Pieces&... problem) const {
        mkdata::fail(where_, problem...);
    }

private:
    friend struct NodeConverter;
    struct Table {};
    struct Array {};

    [[noreturn]] void failExpecting(std::string_view what) const;

    Location where_;
    std::string key_;
    std::variant<Table, Array, std::string, int64_t, double, bool> value_;
    std::vector<Node> items_;
};

}  // namespace mkdata

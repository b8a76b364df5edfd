// The only file that includes toml++, which is slow to compile.
#include <toml++/toml.h>

#include <algorithm>

#include "tools/mkdata/core/node.h"

namespace mkdata {

// Turns a toml++ tree into Nodes by recursion: convert handles one value and calls itself for an
// array's items, or membersInFileOrder for a table's members. It holds only a reference to the
// file name, so it must not outlive that string.
struct NodeConverter {
    const std::string& file;

    Node convert(const toml::node& from, std::string_view key) const {
        Node node;
        node.where_ = {file, static_cast<int>(from.source().begin.line)};
        node.key_ = key;
        if (const auto* table = from.as_table()) {
            // value_ needs no assignment here, since a new variant holds its first alternative,
            // Table.
            node.items_ = membersInFileOrder(*table);
        } else if (const auto* array = from.as_array()) {
            node.value_ = Node::Array{};
            for (const toml::node& item : *array) node.items_.push_back(convert(item, key));
        } else if (const auto* text = from.as_string()) {
            node.value_ = text->get();
        } else if (const auto* integer = from.as_integer()) {
            node.value_ = integer->get();
        } else if (const auto* number = from.as_floating_point()) {
            node.value_ = number->get();
        } else if (const auto* boolean = from.as_boolean()) {
            node.value_ = boolean->get();
        } else {
            node.fail("dates and times are not used; put '", key, "' in quotes");
        }
        return node;
    }

    std::vector<Node> membersInFileOrder(const toml::table& table) const {
        std::vector<std::pair<const toml::key*, const toml::node*>> members;
        for (const auto& [key, value] : table) members.emplace_back(&key, &value);
        // A toml::table iterates in the order of its keys, so the members are sorted by their
        // place in the source. With "b = 1" above "a = 2", b comes first.
        std::ranges::sort(members, [](const auto& left, const auto& right) {
            return left.first->source().begin < right.first->source().begin;
        });
        std::vector<Node> nodes;
        for (const auto& [key, value] : members) nodes.push_back(convert(*value, key->str()));
        return nodes;
    }
};

Node Node::parse(std::string_view toml, const std::string& file) {
    try {
        // Only syntax errors reach the catch below; a BuildError thrown by convert passes through
        // with its own line.
        return NodeConverter{file}.convert(toml::parse(toml), "");
    } catch (const toml::parse_error& error) {
        mkdata::fail({file, static_cast<int>(error.source().begin.line)}, error.description());
    }
}

}  // namespace mkdata

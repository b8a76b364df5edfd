// Small tables of named numbers: the symbols that layouts use, and the variables of an animation script. Names are
// compared with case. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cmn/core/byte_reader.h"

class FeVariableTable {
public:
    explicit FeVariableTable(size_t capacity) : capacity_(capacity) {}

    // The first of that name, or null.
    int32_t* find(std::string_view name);
    // A full table takes no more.
    void add(std::string_view name, int32_t value);
    void remove(std::string_view name);
    void clear() { variables_.clear(); }
    size_t count() const { return variables_.size(); }

    // A line for each variable.
    std::string listing() const;

private:
    struct Variable {
        std::string name;
        int32_t value = 0;
    };

    size_t capacity_;
    std::vector<Variable> variables_;
};

// The whole records of a symbol file that are in use.
FeVariableTable readFeSymbolFile(ByteSpan file);

// The layouts' symbols. Without the file in the art folder there are none.
void FEVAR_load();
void FEVAR_free();
const int32_t* FEVAR_find(std::string_view name);
std::optional<int32_t> FEVAR_value(std::string_view name);
// Writes them to "listenum.txt".
bool FEVAR_dump();

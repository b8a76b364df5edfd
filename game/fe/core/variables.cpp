/*
 * Keeps named numbers in a plain list that is searched from the front, and holds one such list for
 * the layouts' symbols. FEVAR_load replaces that list with the records of the symbol file, and the
 * lookups read it until FEVAR_free empties it.
 */
#include "game/fe/core/variables.h"

#include "game/fe/core/resources.h"
#include "game/fe/core/symbols.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/load_file.h"

namespace {

FeVariableTable symbols(kMaxFeSymbols);

}  // namespace

int32_t* FeVariableTable::find(std::string_view name) {
    const auto found = std::ranges::find(variables_, name, &Variable::name);
    // The pointer leads into the vector, so adding, removing or reloading can invalidate it.
    return found == variables_.end() ? nullptr : &found->value;
}

void FeVariableTable::add(std::string_view name, int32_t value) {
    // A repeated name is not refused, but find keeps giving the earlier one until that is removed.
    if (variables_.size() < capacity_) variables_.push_back({std::string(name), value});
}

void FeVariableTable::remove(std::string_view name) {
    const auto found = std::ranges::find(variables_, name, &Variable::name);
    if (found != variables_.end()) variables_.erase(found);
}

std::string FeVariableTable::listing() const {
    std::string text;
    int index = 0;
    // A value of 31 is listed as "31:0000001f".
    for (const auto& [name, value] : variables_) text += formattext("(%d)%s = %d:%08x\n", index++, name, value, value);
    return text;
}

FeVariableTable readFeSymbolFile(ByteSpan file) {
    FeVariableTable table(kMaxFeSymbols);
    ByteReader in(file);
    for (size_t record = 0; record < kMaxFeSymbols; ++record) {
        const bool inUse = in.u8() != 0;
        const std::string_view name = in.fixedText(kFeSymbolNameBytes);
        const int32_t value = in.i32();
        // A record cut short by the end of the file is dropped, while the whole ones before it
        // stay.
        if (!in.ok()) break;
        // An unused record is skipped only after all its fields are read, so that the next one
        // starts at the right byte.
        if (inUse && !name.empty()) table.add(name, value);
    }
    return table;
}

void FEVAR_load() {
    symbols = readFeSymbolFile(asBytes(FERES_loadtext(FeFolder::Art, kFeSymbolFile)));
}

void FEVAR_free() {
    symbols.clear();
}

const int32_t* FEVAR_find(std::string_view name) {
    return symbols.find(name);
}

std::optional<int32_t> FEVAR_value(std::string_view name) {
    const int32_t* value = FEVAR_find(name);
    // Copies the number, so unlike the pointer from FEVAR_find it stays valid after a reload.
    return value ? std::optional(*value) : std::nullopt;
}

bool FEVAR_dump() {
    return savefileadrquiet("listenum.txt", asBytes(symbols.listing()));
}

// Event-table entries as the sources write them, and the same entries as the game will read them.
#include <algorithm>
#include <charconv>

#include "game/fe/core/symbols.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/screens/screens.h"

namespace mkdata {
namespace {

// Positions in a MESSAGE split at its commas, so the order here must match the order in which
// expandWire writes them. kFieldsRead comes last and is therefore their count, 7.
enum Field { kTrigger, kTriggerData, kTriggerValue, kTarget, kMessage, kData, kValue, kFieldsRead };

// The tables are searched in the order messages, inputs, sounds, and the first match wins, so a
// name found in two of them takes the earlier table's value.
std::optional<int32_t> symbolValue(std::string_view name) {
    for (const std::span<const FeSymbol> table :
         {std::span<const FeSymbol>(kFeMessageSymbols), std::span<const FeSymbol>(kFeInputSymbols),
          std::span<const FeSymbol>(kFeSoundSymbols)}) {
        const auto found = std::ranges::find(table, name, &FeSymbol::name);
        if (found != table.end()) return found->value;
    }
    return std::nullopt;
}

std::optional<int64_t> numberIn(std::string_view text) {
    int base = 10;
    bool negative = text.starts_with('-');
    // The sign comes off before the prefix is looked for, so "-0x10" reads as -16.
    if (negative) text.remove_prefix(1);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number must take up the whole text: "31" gives 31, while "31a", a bare "0x" and an empty
    // text give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

// The result starts with one empty field, so callers may take front() even for an empty line.
// Blanks are dropped, also inside a field, and an empty field keeps its place: "a, ,b" gives "a",
// "" and "b".
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields(1);
    for (const char character : line) {
        if (character == ',') {
            fields.emplace_back();
        } else if (character != ' ' && character != '\t') {
            fields.back() += character;
        }
    }
    return fields;
}

// A message that the layout sends must have a name in the symbol file, since the game looks it up by name.
std::string messageName(std::string_view written, const Location& where) {
    if (symbolValue(written)) return std::string(written);
    const std::optional<int64_t> number = numberIn(written);
    if (!number) fail(where, "\"", written, "\" is no message that layouts know");
    // Turns the number back into a name; where several names share the value, the first in the
    // table is taken.
    const auto found = std::ranges::find(kFeMessageSymbols, static_cast<int32_t>(*number), &FeSymbol::value);
    if (found == kFeMessageSymbols.end()) {
        fail(where, "message ", *number, " has no name in game/fe/core/symbols.h, so a layout cannot send it");
    }
    return std::string(found->name);
}

int32_t symbolOrNumber(std::string_view text, const Location& where) {
    if (text.empty()) return 0;
    const bool negative = text.starts_with('-');
    const std::string_view bare = negative ? text.substr(1) : text;
    // The name is looked up without its sign, so "-NAME" gives the negated value of NAME. A text
    // such as "-5" matches no symbol and goes on to numberIn with its sign still on.
    if (const std::optional<int32_t> value = symbolValue(bare)) return negative ? -*value : *value;
    const std::optional<int64_t> number = numberIn(text);
    if (!number) fail(where, "\"", text, "\" is neither a number nor a name that layouts know");
    return static_cast<int32_t>(*number);
}

}  // namespace

std::vector<std::string> expandWire(std::string_view written, const Location& where) {
    // A comma marks a full MESSAGE, which is passed on unchanged; its fields are not checked here.
    if (written.find(',') != std::string_view::npos) return {std::string(written)};

    std::string target = "0";
    if (const size_t arrow = written.find("->"); arrow != std::string_view::npos) {
        target = fieldsOf(written.substr(arrow + 2)).front();
        // Cutting "click 31 -> this" at the arrow leaves a blank at the end. It has to go, or the
        // message would be "31 ", which numberIn rejects.
        written = written.substr(0, arrow);
        while (written.ends_with(' ')) written.remove_suffix(1);
    }
    const size_t blank = written.find(' ');
    if (blank == std::string_view::npos) fail(where, "\"", written, "\" is no wire");
    const std::string_view form = written.substr(0, blank);
    std::string_view sent = written.substr(blank + 1);
    std::string value = "0";
    if (const size_t slash = sent.find('/'); slash != std::string_view::npos) {
        value = std::string(sent.substr(slash + 1));
        sent = sent.substr(0, slash);
    }
    const std::string message = messageName(sent, where);
    // Writes the seven fields that readWire expects. "click 18/1 -> this" becomes
    // "RELEASE,0,POINTER1,this,NAME,0,1", where NAME is the message whose value is 18.
    const auto line = [&](std::string_view trigger, std::string_view input) {
        return concat(trigger, ",0,", input, ",", target, ",", message, ",0,", value);
    };
    if (form == "click") return {line("RELEASE", "POINTER1")};
    if (form == "press") return {line("PRESS", "POINTER1")};
    if (form == "focus") return {line("FOCUSGAINED", "0")};
    fail(where, "\"", form, "\" is no kind of wire: click, press or focus");
}

Wire readWire(std::string_view message, std::string_view ownId, const Location& where) {
    std::vector<std::string> fields = fieldsOf(message);
    if (fields.size() < kFieldsRead) fail(where, "a MESSAGE needs seven fields: \"", message, "\"");
    const auto named = [&](Field field) {
        const std::optional<int32_t> value = symbolValue(fields[field]);
        if (!value) fail(where, "\"", fields[field], "\" is no message that layouts know");
        return *value;
    };
    const std::string& target = fields[kTarget];
    // The length is tested before "this" is replaced by the owner's id; the word has four letters
    // itself, so it passes.
    if (target.size() > 4) fail(where, "\"", target, "\" is longer than an id");
    const std::string targetId = target == "this" ? std::string(ownId) : target;
    const bool toScreen = targetId.empty() || targetId == "0";
    // Fields beyond the seventh are optional and do not enter the Wire. The ninth, at index 8,
    // must name a known symbol if present; the eighth is passed over.
    if (fields.size() > kFieldsRead + 1 && !symbolValue(fields[kFieldsRead + 1])) {
        fail(where, "\"", fields[kFieldsRead + 1], "\" is no sound that layouts know");
    }
    return {.trigger = named(kTrigger),
            .triggerData = symbolOrNumber(fields[kTriggerData], where),
            .triggerValue = symbolOrNumber(fields[kTriggerValue], where),
            .target = toScreen ? 0 : FEOBJ_makeid(targetId),
            .message = named(kMessage),
            .data = symbolOrNumber(fields[kData], where),
            .value = symbolOrNumber(fields[kValue], where)};
}

}  // namespace mkdata

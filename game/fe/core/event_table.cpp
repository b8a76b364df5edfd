/*
 * Parses the event lines of a layout and fires them. parseEventEntry turns a line into an entry
 * once, at load; FEOBJ_sendbytable later walks the object's entries and sends the message of each
 * match to another object or to the screen. The place in the walk is kept in the object itself, so
 * nested walks of one object share it.
 */
#include "game/fe/core/event_table.h"

#include "game/fe/core/dispatch.h"
#include "game/fe/core/screen.h"
#include "game/fe/core/sound.h"
#include "game/fe/core/variables.h"

namespace {

// The order is that of the fields in the line, as the names serve as indices into it.
enum Field { kTrigger, kTriggerData, kTriggerValue, kTarget, kMessage, kData, kValue, kToggleState, kSound, kFields };

// The minus is taken off before the lookup, so a symbol can be negated too: if X stands for 5,
// "-X" gives -5. Subtracting unsigned keeps the smallest integer from overflowing.
int32_t symbolOrNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const auto value = static_cast<uint32_t>(FEVAR_value(text).value_or(FEUTIL_number(text)));
    return static_cast<int32_t>(negative ? 0 - value : value);
}

std::optional<int32_t> toggleFilter(std::string_view text) {
    const int32_t state = FEUTIL_number(text);
    return !text.empty() && (state == 0 || state == 1) ? std::optional(state) : std::nullopt;
}

// If firing an entry starts another walk of the same object, that walk begins at 0 and leaves the
// cursor at the end, so the outer one finds nothing more. The entry is returned as a copy, so it
// stays valid if the table changes while it fires.
std::optional<FeEventEntry> nextMatch(FEObject& object, FeMsg message, int32_t value) {
    while (object.eventCursor < object.events.size() && !object.flags.has(FeFlag::Destroyed)) {
        const FeEventEntry& entry = object.events[object.eventCursor++];
        const bool inState = !entry.toggleState || entry.toggleState == object.toggleState;
        if (entry.trigger == message && entry.triggerValue == value && inState) return entry;
    }
    return std::nullopt;
}

void fire(FEObject& object, const FeEventEntry& entry) {
    FESND_request(&object, entry.sound, FeSoundPriority::Wired);
    // Without a target the screen gets the message, with the object itself in place of the entry's
    // data.
    if (entry.target == kNoFeId) return FE_sendscreen(object.screen, entry.message, &object, entry.value);

    // The object's own screen comes first; a global object with the same id is found only if the
    // screen has none.
    FEObject* target = FEOBJ_find(*object.screen, entry.target);
    if (!target) target = FEOBJ_find(FE_globalcontext(), entry.target);
    // The direction travels with the focus, so that a target that cannot take it can pass it further.
    const bool passesFocus = entry.trigger == FeMsg::Release && entry.message == FeMsg::FocusGained;
    FEOBJ_send(target, entry.message, passesFocus ? 0 : entry.data, passesFocus ? entry.triggerValue : entry.value);
}

}  // namespace

std::optional<FeEventEntry> parseEventEntry(std::string_view line, FeId ownId) {
    std::vector<std::string_view> fields = FEUTIL_fields(line);
    // Seven fields are required. The resize then leaves a missing toggle state or sound as empty
    // text.
    if (fields.size() <= kValue) return std::nullopt;
    fields.resize(kFields);
    const std::optional<int32_t> trigger = FEVAR_value(fields[kTrigger]);
    const std::optional<int32_t> message = FEVAR_value(fields[kMessage]);
    if (!trigger || !message) return std::nullopt;

    FeEventEntry entry{.toggleState = toggleFilter(fields[kToggleState]),
                       .trigger = static_cast<FeMsg>(*trigger),
                       .triggerValue = symbolOrNumber(fields[kTriggerValue]),
                       .target = fields[kTarget] == "this" ? ownId : FEOBJ_makeid(fields[kTarget]),
                       .message = static_cast<FeMsg>(*message),
                       .data = FEUTIL_number(fields[kData]),
                       .value = symbolOrNumber(fields[kValue])};
    // The sound counts only if the toggle field is filled and has no leading minus; with "-1"
    // there, the entry keeps its default sound.
    const bool stateIsWord = !fields[kToggleState].empty() && !fields[kToggleState].starts_with('-');
    const std::optional<int32_t> sound = FEVAR_value(fields[kSound]);
    if (stateIsWord && sound) entry.sound = static_cast<FeSound>(*sound);
    return entry;
}

void FEOBJ_sendbytable(FEObject& object, FeMsg message, int32_t value) {
    // Keeps the object in memory until the walk ends, even if one of its own entries closes its
    // screen.
    const FeDispatchScope scope;
    object.eventCursor = 0;
    while (const std::optional<FeEventEntry> entry = nextMatch(object, message, value)) fire(object, *entry);
}

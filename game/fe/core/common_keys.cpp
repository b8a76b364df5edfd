/*
 * Applies one layout item to the fields that objects of all types share. FEOBJ_setcommonkey offers
 * it to four setters in turn, for place, look, names and behaviour, and the first that knows the
 * key stores the value and ends the search. Items take effect in the order they arrive, so a later
 * one can overwrite or build on what an earlier one left in the object.
 */
#include <algorithm>

#include "game/fe/core/event_table.h"
#include "game/fe/core/layout.h"
#include "game/fe/core/variables.h"

namespace {

constexpr size_t kMaxEventEntries = 255;
constexpr size_t kMaxHelpTexts = 16;
constexpr uint8_t kAllSounds = 0xFF;

constexpr std::pair<std::string_view, uint32_t> kDrawModeKeys[] = {
    {"SCALABLE", kFeDrawScaled},
    {"TRANSPARENT", kFeDrawTransparent},
    {"TRANSPARENT_100_PLUS_100", kFeDrawTransparent},
    {"ALPHABLEND", kFeDrawAlpha},
    {"TRANSPARENT_50_PLUS_50", kFeDrawAlpha},
    {"TRANSPARENT_100_MUNUS_100", kFeDrawSubtract},
    {"TRANSPARENT_100_PLUS_25", kFeDrawAddQuarter},
};

// Starts with every bit set and clears one for each sound named: if the names stand for 0 and 2,
// both below Silence, 0xFF becomes 0xFA. An empty list therefore forbids all.
uint8_t soundsForbiddenBy(std::string_view allowedList) {
    uint8_t forbidden = kAllSounds;
    for (const std::string_view name : FEUTIL_fields(allowedList)) {
        const int32_t sound = FEVAR_value(name).value_or(static_cast<int32_t>(FeSound::None));
        // Silence wins over the other names, wherever it stands in the list.
        if (sound == static_cast<int32_t>(FeSound::Silence)) return kAllSounds;
        if (sound >= 0 && sound < static_cast<int32_t>(FeSound::Silence)) forbidden &= ~(1 << sound);
    }
    return forbidden;
}

bool setPlaceKey(FEObject& object, const LayItem& item) {
    if (item.is("XPOSITION")) {
        object.x = item.real();
    } else if (item.is("YPOSITION")) {
        object.y = item.real();
    } else if (item.is("ZPOSITION")) {
        object.z = item.real();
    } else if (item.is("WIDTH")) {
        // The size also moves the far edge of the clip, so a CLIPRECT keeps its own edges only if
        // it comes after WIDTH and HEIGHT.
        object.width = object.clip.x1 = item.real();
    } else if (item.is("HEIGHT")) {
        object.height = object.clip.y1 = item.real();
    } else if (item.is("CLIPRECT")) {
        object.clip = {item.realAt(0), item.realAt(1), item.realAt(2), item.realAt(3)};
        object.flags.set(FeFlag::ClipGiven);
    } else {
        return false;
    }
    return true;
}

bool setLookKey(FEObject& object, const LayItem& item) {
    for (const auto& [key, bit] : kDrawModeKeys) {
        if (!item.is(key)) continue;
        // Any number but 1 clears the bit. Keys that share a bit undo each other: TRANSPARENT 1
        // and then TRANSPARENT_100_PLUS_100 0 leaves it clear.
        object.drawMode = item.number() == 1 ? object.drawMode | bit : object.drawMode & ~bit;
        return true;
    }
    if (item.is("MODE")) {
        // Replaces the whole mask, with the bits that earlier keys have set.
        object.drawMode = item.number();
    } else if (item.is("SHOW")) {
        if (item.number() == 0) object.flags.set(FeFlag::Hidden);
    } else {
        return false;
    }
    return true;
}

bool setNameKey(FEObject& object, const LayItem& item) {
    if (item.is("ID", "OBJECTNAME")) {
        object.id = item.id();
    } else if (item.is("GROUPID")) {
        object.groupId = item.id();
    } else if (item.is("BELONGID")) {
        object.belongId = item.id();
    } else {
        return false;
    }
    return true;
}

bool setBehaviourKey(FEObject& object, const LayItem& item) {
    if (item.is("MESSAGE")) {
        // A target of "this" becomes the id the object has now, so ID must come before MESSAGE.
        const std::optional<FeEventEntry> entry = parseEventEntry(item.value, object.id);
        if (entry && object.events.size() < kMaxEventEntries) object.events.push_back(*entry);
    } else if (item.is("HELPTEXTID")) {
        if (object.helpTexts.size() < kMaxHelpTexts) object.helpTexts.push_back(item.string());
    } else if (item.is("HITTEST")) {
        object.flags.assign(FeFlag::AskHitTest, item.number() == 1);
    } else if (item.is("ENABLEHILITE", "DISABLEHILITE")) {
        // The key alone decides; its value is not read.
        object.flags.assign(FeFlag::Hilitable, item.is("ENABLEHILITE"));
    } else if (item.is("SFX")) {
        if (const auto sound = FEVAR_value(item.value)) object.effectSound = static_cast<FeSound>(*sound);
    } else if (item.is("SOUND")) {
        object.forbiddenSounds = soundsForbiddenBy(item.value);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool FEOBJ_setcommonkey(FEObject& object, const LayItem& item) {
    // The keys in the last list are accepted but store nothing here.
    return setPlaceKey(object, item) || setLookKey(object, item) || setNameKey(object, item) ||
           setBehaviourKey(object, item) ||
           item.is("NUMMESSAGETABLES", "VPATH", "FNAME", "SNAME", "TEXTID", "TEXTXY", "TEXTCOLOUR", "HELPPANEID");
}

/*
 * Builds a screen's objects from layout text. LAY_loadscreen finds or pushes the screen, loads its
 * layout and the two overlay texts, and hands them to a ScreenBuilder, which applies the header
 * keys first and then creates the objects one section at a time. Each object gets the keys of its
 * own section and then those that the overlays hold under its id, so where a key sets a value the
 * last text wins. Included layouts go through the same builder, but without overlays.
 */
#include "game/fe/core/layout.h"

#include <algorithm>
#include <array>

#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr FeId kOverlayHeader = "scrn"_id;
// For one screen in all, which also ends a layout that includes itself.
constexpr int32_t kMostIncludes = 32;

// The texts of the ".inc" and the ".vis" file, in the order in which they apply.
using Overlays = std::array<std::string, 2>;

// Takes nine numbers: the one that the pair is set for, then two colours of four channels, the
// first channel in the highest byte. 255,128,0,64 gives 0xFF800040. A shorter list changes
// nothing.
void setTextColour(std::string_view value) {
    const std::vector<std::string_view> fields = FEUTIL_fields(value);
    constexpr size_t kChannels = 4;
    if (fields.size() < 1 + 2 * kChannels) return;
    const auto colourFrom = [&](size_t first) {
        uint32_t colour = 0;
        for (size_t at = first; at < first + kChannels; ++at) colour = colour << 8 | (FEUTIL_number(fields[at]) & 0xFF);
        return colour;
    };
    FER_settextcolourpair(FEUTIL_number(fields[0]), {colourFrom(1), colourFrom(1 + kChannels)});
}

// Calls `use` for each key up to the next section header, which is read too.
template <typename Use>
void forEachKey(LayReader& reader, Use use) {
    for (auto item = LAY_nextitem(reader); item && !item->section; item = LAY_nextitem(reader)) use(*item);
}

class ScreenBuilder {
public:
    explicit ScreenBuilder(FEScreen& screen) : screen_(screen) {}

    // A screen's own layout opens with a line that names it; an included layout starts with its header keys.
    void read(std::string_view layout, const Overlays& overlays, bool named) {
        LayReader reader(layout);
        // The line with the name reads as a section, which would end the header before its first
        // key.
        if (named) LAY_nextitem(reader);
        LAY_readheader(reader);
        for (const std::string& overlay : overlays) {
            if (auto section = LAY_findsection(overlay, kOverlayHeader)) LAY_readheader(*section);
        }
        while (LAY_readobject(reader, overlays)) {
        }
    }

    // A layout that includes itself is read 32 more times, and then the count stops it.
    void include(std::string_view name) {
        if (includes_++ < kMostIncludes) read(FERES_loadtext(FeFolder::Art, formattext("%s.LAY", name)), {}, false);
    }

private:
    void LAY_readheader(LayReader& reader) {
        auto item = LAY_nextitem(reader);
        while (item && !item->section && applyHeaderKey(*item)) item = LAY_nextitem(reader);
    }

    // False ends the header, and the key that caused it is used up. An INCLUDE is carried out on
    // the spot, so its objects are created before those of the layout that names it.
    bool applyHeaderKey(const LayItem& item) {
        if (item.is("HILITEPANE")) {
            FE_sendscreen(&screen_, FeMsg::SetHiliteId, {}, item.id());
        } else if (item.is("TEXTCOLOUR")) {
            setTextColour(item.value);
        } else if (item.is("INCLUDE")) {
            include(item.value);
        } else if (item.is("HOTKEYS")) {
            screen_.hotkeys = item.number();
        } else {
            return item.is("ISPOPUP", "NUMOBJECTS");
        }
        return true;
    }

    // False at the end of the text. The section of an unknown type is passed over.
    bool LAY_readobject(LayReader& reader, const Overlays& overlays) {
        const std::optional<LayItem> typeLine = LAY_nextitem(reader);
        if (!typeLine) return false;
        // A header straight after a header: the first section was empty. This one is now read, so
        // the next call starts at its type line.
        if (typeLine->section) return true;
        FEObject* object = FE_createobject(screen_, static_cast<FeType>(typeLine->number()));
        const auto apply = [&](const LayItem& item) {
            if (object) applyObjectKey(*object, item);
        };
        // Runs without an object too, since the reader must still get past the section.
        forEachKey(reader, apply);
        for (const std::string& overlay : overlays) {
            // Overlays find an object by its id, which is looked at again before each text because
            // a key may have changed it.
            if (!object || object->id == kNoFeId) break;
            if (auto section = LAY_findsection(overlay, object->id)) forEachKey(*section, apply);
        }
        return true;
    }

    void applyObjectKey(FEObject& object, const LayItem& item) {
        // The type comes before the common keys, so it can give a common key a meaning of its own.
        // A nonzero answer means that it took the key.
        if (item.value.empty() || FEOBJ_send(&object, FeMsg::ParseKey, &item).flag()) return;
        // The included objects are created while this one is still being read, so creating an
        // object must not move those that exist.
        if (!FEOBJ_setcommonkey(object, item) && item.is("INCLUDE")) include(item.value);
    }

    FEScreen& screen_;
    int32_t includes_ = 0;
};

}  // namespace

FEScreen* LAY_loadscreen(std::string_view name, FeOpenMode mode, FEScreen* screen) {
    if (!screen) screen = FE_pushcontext(mode, name);
    if (!screen) return nullptr;
    const auto load = [&](std::string_view extension) {
        return FERES_loadtext(FeFolder::Art, formattext("%s\\%s.%s", name, name, extension));
    };
    // The readers only point into these texts, which are sure to last no longer than this
    // statement. Items hold copies.
    ScreenBuilder(*screen).read(load("LAY"), {load("inc"), load("vis")}, true);
    return screen;
}

// Each call has a builder of its own, so the count of includes starts again.
void LAY_include(FEScreen& screen, std::string_view name) {
    ScreenBuilder(screen).include(name);
}

// The key must be in upper case already, as the reader would have made it. Common keys and INCLUDE
// are not tried.
void FEOBJ_sendkey(FEObject& object, std::string_view key, std::string_view value) {
    const LayItem item{.key = std::string(key), .value = std::string(value)};
    FEOBJ_send(&object, FeMsg::ParseKey, &item);
}

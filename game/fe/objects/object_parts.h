// What several object types are made of: the shape file that a layout names, the four looks of something that can be
// pressed, and a line of text on it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/fe/core/drawing.h"
#include "game/fe/core/layout_reader.h"
#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"

// A shape that a layout names, and the shape itself once its file is loaded.
struct NamedShape {
    FeId id = kNoFeId;
    FeShape shape;
};

struct ShapeSource {
    std::string name;
    FeFileHandle handle = kNoFeFile;

    void request() { handle = FERES_registerfile(name); }
    ShapeFile* file() const { return FERES_takeshapes(handle); }
    void take(NamedShape& named) const { named.shape = FER_cacheshape(file(), named.id); }
    // The first shapes of the file, in its order.
    std::vector<FeShape> firstShapes(int32_t most) const;
    // Fetches each shape, or lets go of it.
    void hold(std::span<NamedShape> shapes, bool held) const;
};

// Unscoped, because a look indexes tables.
enum FeLook { NormalLook, HilitedLook, DepressedLook, DisabledLook, kFeLookCount };

// Disabled before pressed before focused.
FeLook lookByFlags(const FEObject& object);
// The same, but depressed while it is toggled on.
FeLook lookByToggle(const FEObject& object);
// The look that a key such as "HSHAPEID" or "HILITEDSHAPEID" is about, given its ending.
std::optional<FeLook> lookOfKey(const LayItem& item, std::string_view ending);
// "SNAME" is another name for the key of the normal shape.
std::optional<FeLook> lookOfShapeKey(const LayItem& item, std::string_view ending);

// Takes the focus and makes sounds.
void makeInteractive(FEObject& object, FeSound effect);
// FLIPHV only ever adds flips.
void addFlips(FEObject& object, int32_t bits);

// A language string, or a text of the object's own.
struct FeCaption {
    LangString string = LangString::Empty;
    std::string ownText;

    std::string_view text() const;
};

struct FeLabel {
    FeCaption caption;
    int32_t font = 0;
    FeAlign align = FeAlign::Left;
    std::array<int32_t, kFeLookCount> colours{0, 1, 2, 3};
    FePoint offset;

    bool parseKey(const LayItem& item);
    void draw(const FEObject& owner, FeLook look) const;
};

// The rectangle of DrawInto; null for Draw.
inline const FeRect* repairAreaOf(const FeMessage& message) {
    return message.data.record<FeRect>();
}

// The answer to ParseKey.
template <typename Record>
bool offerKey(Record& object, const FeMessage& message) {
    const auto* item = message.data.record<LayItem>();
    return item && object.parseKey(*item);
}

// Where the pointer is, for Update and PointerAt.
std::optional<FePoint> pointerOf(const FeMessage& message);

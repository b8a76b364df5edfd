/*
 * Holds the parts that front-end objects share: fetching shapes, choosing a look, and reading and
 * drawing labels. The looks tie these together, since label colours are stored under the look
 * named by a layout key and picked at drawing time by the look the object is in.
 */
#include "game/fe/objects/object_parts.h"

#include "game/data/language_strings.h"
#include "game/shell/controls/controls_record.h"

std::vector<FeShape> ShapeSource::firstShapes(int32_t most) const {
    ShapeFile* shapes = file();
    std::vector<FeShape> found;
    // The file is tested before it is counted, so without one the result is empty.
    for (int32_t number = 0; shapes && number < std::min(shapecount(shapes), most); ++number) {
        found.push_back(FER_cacheshape(shapes, FER_shapeid(shapes, number)));
    }
    return found;
}

void ShapeSource::hold(std::span<NamedShape> shapes, bool held) const {
    for (NamedShape& named : shapes) held ? take(named) : named.shape.reset();
}

FeLook lookByFlags(const FEObject& object) {
    // The order ranks the states: disabled hides pressed, and pressed hides focus.
    if (FEOBJ_isdisabled(object)) return DisabledLook;
    if (FEOBJ_ispressed(object)) return DepressedLook;
    return FEOBJ_isfocused(object) ? HilitedLook : NormalLook;
}

FeLook lookByToggle(const FEObject& object) {
    // A toggle that is on looks pressed even while the object is disabled.
    return object.toggleState == 1 ? DepressedLook : lookByFlags(object);
}

// "HTEXTCOLOURID" and "HILITEDTEXTCOLOURID" both give the hilited look. The index in the table is
// cast to FeLook, so its rows must keep the order of that enum. The ending alone, with no prefix,
// matches nothing.
std::optional<FeLook> lookOfKey(const LayItem& item, std::string_view ending) {
    constexpr std::pair<std::string_view, std::string_view> kPrefixes[kFeLookCount] = {
        {"N", "NORMAL"}, {"H", "HILITED"}, {"P", "DEPRESSED"}, {"D", "DISABLED"}};
    if (!item.key.ends_with(ending)) return std::nullopt;
    const std::string_view prefix(item.key.data(), item.key.size() - ending.size());
    for (int look = 0; look < kFeLookCount; ++look) {
        if (prefix == kPrefixes[look].first || prefix == kPrefixes[look].second) return static_cast<FeLook>(look);
    }
    return std::nullopt;
}

std::optional<FeLook> lookOfShapeKey(const LayItem& item, std::string_view ending) {
    return item.is("SNAME") ? NormalLook : lookOfKey(item, ending);
}

void makeInteractive(FEObject& object, FeSound effect) {
    object.flags.set(FeFlag::Hilitable, FeFlag::Sounds);
    object.effectSound = effect;
}

void addFlips(FEObject& object, int32_t bits) {
    // Bits are only added, so 3 flips both ways and 0 leaves earlier flips in place.
    if (bits & 1) object.drawMode |= kFeDrawFlipX;
    if (bits & 2) object.drawMode |= kFeDrawFlipY;
}

std::string_view FeCaption::text() const {
    // The object's own text wins over the string number, which is looked up only when it is above
    // Empty.
    return !ownText.empty() || string <= LangString::Empty ? std::string_view(ownText) : KDLG_text(string);
}

bool FeLabel::parseKey(const LayItem& item) {
    if (item.is("TEXTID")) {
        caption.string = item.string();
    } else if (item.is("FONTID")) {
        font = item.number();
    } else if (item.is("ALIGN")) {
        align = item.align();
    } else if (item.is("TEXTOFFSET")) {
        offset = item.point();
    } else if (const std::optional<FeLook> look = lookOfKey(item, "TEXTCOLOURID")) {
        colours[*look] = item.number();
    } else {
        // False leaves the key to the caller, and nothing in the label has changed.
        return false;
    }
    return true;
}

void FeLabel::draw(const FEObject& owner, FeLook look) const {
    FER_drawlabel(caption.text(), owner.corner() + offset, owner.width, {font, colours[look], align});
}

std::optional<FePoint> pointerOf(const FeMessage& message) {
    const auto* pointer = message.data.record<PointerReading>();
    // A message without a pointer record gives nothing, so callers have to test the result before
    // using the point.
    if (!pointer) return std::nullopt;
    return FePoint{static_cast<float>(pointer->x), static_cast<float>(pointer->y)};
}

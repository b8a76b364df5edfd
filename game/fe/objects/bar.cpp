/*
 * Draws a gauge by turning its value and maximum into either a picture or a filled rectangle.
 * Loading takes one shape by its id when the bar is scaled, otherwise up to ten from the file.
 * Drawing shows the current step at its own size if an unscaled bar has exactly ten, and otherwise
 * stretches the first picture over the filled part. Messages that change the bar end in a redraw
 * request.
 */
#include "game/fe/objects/bar.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxSteps = 10;

}  // namespace

bool BarObject::parseKey(const LayItem& item) {
    if (item.is("FNAME")) {
        source.name = item.value;
    } else if (item.is("SHAPEID", "SNAME")) {
        shapeId = item.id();
    } else if (item.is("FLIPHV")) {
        addFlips(*this, item.number());
    } else if (item.is("DIRECTION")) {
        growth = static_cast<BarGrowth>(item.number());
    } else if (item.is("MAXVALUE")) {
        maximum = item.number();
    } else {
        return item.is("SHAPEINDEX", "TEXTUREPOS");
    }
    return true;
}

FeShape BarObject::currentStep() const {
    if (pictures.empty()) return {};
    // With ten pictures and a maximum of 100, a value of 55 gives 550 / 100 - 1 = 4, the fifth
    // picture; a value of 5 gives -1, which the clamp below raises to the first.
    const int64_t step = maximum > 0 ? value * std::ssize(pictures) / maximum - 1 : 0;
    return pictures[std::clamp<int64_t>(step, 0, std::ssize(pictures) - 1)];
}

// A value set below 0 or above the maximum fills nothing or the whole bar, and never reaches outside its box. With a
// maximum of 0 there is nothing to divide by: a stretched bar fills nothing, and a bar of steps shows its first
// picture, as at a value of 0.
FeRect BarObject::filledPart() const {
    const float share = maximum > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.f, 1.f) : 0;
    const FePoint filled = scaled() ? FePoint{share * width, share * height} : sizeOfShape(currentStep());
    // Starts from the whole box and moves one edge, so only the filled size along the direction of
    // growth counts; the other dimension stays that of the box.
    FeRect part = bounds();
    switch (growth) {
        case BarGrowth::Leftwards: part.x0 = part.x1 - filled.x; break;
        case BarGrowth::Upwards: part.y0 = part.y1 - filled.y; break;
        case BarGrowth::Downwards: part.y1 = part.y0 + filled.y; break;
        default: part.x1 = part.x0 + filled.x;
    }
    return part;
}

void BarObject::draw(const FeRect* area) const {
    if (!FEOBJ_isvisible(*this) || pictures.empty()) return;
    const FeClipScope clipped(FEOBJ_clip(*this, area));
    FER_setdrawmode(drawMode);
    if (!scaled() && pictures.size() == kMaxSteps) return FER_drawshape(currentStep(), corner());
    const FeRect part = filledPart();
    FER_drawshapequad(pictures.front(), {part.x0, part.y0}, {part.x1 - part.x0, part.y1 - part.y0});
}

FeArg BarObject::handle(const FeMessage& message) {
    using enum FeMsg;
    const int64_t amount = message.data.number();
    switch (message.kind) {
        case ParseKey: return offerKey(*this, message);
        case RequestFiles: source.request(); return {};
        case FreeResources: pictures.clear(); return {};
        case Draw:
        case DrawInto: draw(repairAreaOf(message)); return {};

        // The rest change what it shows.
        case TakeResources:
            pictures = scaled() ? std::vector{FER_cacheshape(source.file(), shapeId)} : source.firstShapes(kMaxSteps);
            break;
        case SetBarShapeId: shapeId = message.data.bits(); break;
        case SetBarShapeIndex: break;
        // Only the upper end is held here. A negative value is kept, and AddToBar works on from
        // it: -20 plus 30 gives 10.
        case SetBarValue: value = std::min(message.data.number(), maximum); break;
        case AddToBar:
            // The 64-bit amount keeps the sum from overflowing before it is clamped. The inner max
            // stops a negative maximum from putting the upper bound below the lower, which
            // std::clamp forbids.
            value = static_cast<int32_t>(std::clamp<int64_t>(value + amount, 0, std::max(maximum, 0)));
            break;
        default: return FEOBJ_basehandler(*this, message);
    }
    FEOBJ_setredraw(*this);
    return {};
}

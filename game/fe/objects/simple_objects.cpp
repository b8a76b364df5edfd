/*
 * Draws the pointer's arrow, plain rectangles and single texts. Each class answers messages in its
 * own handle and leaves the kinds it does not know to FEOBJ_basehandler. Layout keys fill the
 * fields first, TakeResources then readies the object, and Draw reads the fields. The pointer
 * alone remembers where it was last drawn, because it repairs the place it leaves.
 */
#include "game/fe/objects/simple_objects.h"

#include "game/fe/core/event_table.h"
#include "game/fe/core/front_end.h"

namespace {

// The repaired trail reaches this many pixels past the arrow on every side.
constexpr float kPointerMargin = 2;

// After a prefix of two characters. Only upper-case letters have their hexadecimal values.
uint32_t colourOf(std::string_view text) {
    uint32_t colour = 0;
    // For "0x1F" the digits 1 and F give 1 * 16 + 15 = 31. A text of two characters or fewer gives
    // 0, and beyond eight digits the leading ones are shifted out.
    for (const char character : text.substr(std::min<size_t>(text.size(), 2))) {
        colour = colour * 16 + (character >= '0' && character <= '9' ? character - '0' : character - 'A' + 10);
    }
    return colour;
}

}  // namespace

bool PointerObject::parseKey(const LayItem& item) {
    if (item.is("FNAME")) {
        source.name = item.value;
        // The file is requested as soon as its name is read, since handle has no case for
        // RequestFiles.
        source.request();
    } else if (item.is("SHAPEID")) {
        arrow.id = item.id();
    } else if (item.is("SHAPEINDEX")) {
        shapeNumber = item.number();
    } else {
        return item.is("FLIPXY");
    }
    return true;
}

void PointerObject::takeResources() {
    // A SHAPEINDEX goes before a SHAPEID; -1 means that none was given.
    if (shapeNumber != -1) arrow.id = FER_shapeid(source.file(), shapeNumber);
    source.take(arrow);
    width = sizeOfShape(arrow.shape).x;
    height = sizeOfShape(arrow.shape).y;
    clip = {0, 0, width, height};
    drawMode = FE_ispausemode() ? kFeDrawKeyed : kFeDrawBlended;
    // Nothing of the arrow is on the screen yet, so the first draw after loading has no trail to
    // repair.
    lastDrawn_.reset();
    flags.clear(FeFlag::NoRepair);
    FEOBJ_setredraw(*this);
}

void PointerObject::draw() {
    if (!FEOBJ_isvisible(*this) || !arrow.shape) return;
    // Stores the present corner and yields the previous one. The trail has to be repainted before
    // the arrow is drawn, or it would wipe out the new arrow where the two overlap. An arrow of 16
    // by 16 last drawn at 100, 50 leaves a trail from 98, 48 to 118, 68.
    if (const std::optional<FePoint> last = std::exchange(lastDrawn_, corner())) {
        const FeRect trail =
            FeRect{-kPointerMargin, -kPointerMargin, width + kPointerMargin, height + kPointerMargin}.movedBy(*last);
        FEOBJ_repaintbelow(*this, trail);
        FER_addzone(trail);
    }
    FER_setdrawmode(drawMode);
    FER_drawshape(arrow.shape, corner());
}

FeArg PointerObject::handle(const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::ParseKey: return offerKey(*this, message);
        case FeMsg::TakeResources: takeResources(); break;
        case FeMsg::FreeResources: arrow.shape.reset(); break;
        case FeMsg::Draw: draw(); break;
        case FeMsg::SetPosition:
            if (const std::optional<FePoint> position = pointerOf(message)) {
                x = position->x;
                y = position->y;
            }
            FEOBJ_setredraw(*this);
            break;
        default: return FEOBJ_basehandler(*this, message);
    }
    return {};
}

RectangleObject::RectangleObject() {
    drawMode = kFeDrawKeyed;
    clip = {};
}

bool RectangleObject::parseKey(const LayItem& item) {
    if (item.is("COLOUR")) colour = colourOf(item.value);
    return item.is("COLOUR");
}

void RectangleObject::draw(const FeRect* area) const {
    if (FEOBJ_ishidden(*this)) return;
    // Only a repair narrows the clip; it is reset at the end in either case.
    if (area) FER_setclip(FEOBJ_relativeclip(*this, area));
    if (type == FeType::FilledRectangle) {
        FER_fillrect(corner(), {width, height}, colour);
    } else {
        // One less each way, so that the far edges stay inside the object: at x 10 with a width of
        // 5 the right edge is at 14, the last of its columns.
        FER_framerect(FeRect::sized(corner(), {width - 1, height - 1}), colour);
    }
    FER_resetclip();
}

FeArg RectangleObject::handle(const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::ParseKey: return offerKey(*this, message);
        case FeMsg::TakeResources: FEOBJ_setredraw(*this); break;
        case FeMsg::Draw:
        case FeMsg::DrawInto: draw(repairAreaOf(message)); break;
        case FeMsg::Hide:
            // It stays on the screen until something else is drawn there.
            flags.set(FeFlag::Hidden);
            FEOBJ_sendbytable(*this, FeMsg::Hide, message.param.number());
            break;
        default: return FEOBJ_basehandler(*this, message);
    }
    return {};
}

// Takes the object and the style separately, so it does not depend on the record of TextObject.
// False tells the caller that the key is not one of these, and nothing has been changed.
bool parseTextObjectKey(FEObject& object, FeTextStyle& style, const LayItem& item) {
    if (item.is("FONTID")) {
        style.font = item.number();
    } else if (item.is("ALIGN")) {
        style.align = item.align();
    } else if (item.is("TEXTCOLOURID")) {
        style.colour = item.number();
    } else if (item.is("POSITION")) {
        object.x = item.realAt(0);
        object.y = item.realAt(1);
        object.z = item.realAt(2);
    } else {
        return false;
    }
    return true;
}

bool TextObject::parseKey(const LayItem& item) {
    if (item.is("TEXTID")) caption.string = item.string();
    return item.is("TEXTID") || parseTextObjectKey(*this, style, item);
}

FeArg TextObject::handle(const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::ParseKey: return offerKey(*this, message);
        // A text of its own has to be set again after a reload, while the language string is kept.
        case FeMsg::FreeResources: caption.ownText.clear(); return {};
        case FeMsg::Draw:
        case FeMsg::DrawInto:
            if (FEOBJ_drawsnow(*this, repairAreaOf(message))) {
                const FeClipScope clipped(FEOBJ_relativeclip(*this, repairAreaOf(message)));
                FER_drawlabel(caption.text(), corner(), width, style);
            }
            return {};

        // The rest change what it shows.
        case FeMsg::TakeResources: clip = {0, 0, width, height}; break;
        // Assigning a whole caption clears the other half, so a language string and an own text
        // never stand side by side after either message.
        case FeMsg::SetString: caption = {.string = message.param.as<LangString>()}; break;
        case FeMsg::SetText: caption = {.ownText = std::string(message.data.text())}; break;
        default: return FEOBJ_basehandler(*this, message);
    }
    FEOBJ_setredraw(*this);
    return {};
}

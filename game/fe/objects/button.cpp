/*
 * Draws and hit-tests a picture button, driven by the messages that reach handle. Layout keys
 * build the list of frames, RequestFiles asks for their files and TakeResources holds their
 * shapes, from which shapeFor then picks. Drawing and hit testing choose the look by the same
 * toggle state, so a hit is judged on the picture shown. Messages that change the picture or the
 * caption end in one shared redraw request.
 */
#include "game/fe/objects/button.h"

namespace {

constexpr size_t kMaxFrames = 8;
constexpr uint32_t kColourBits = 0xFFFFFF;

// The icon bar sounds alike on every screen, whatever the layout says.
std::optional<FeSound> iconSound(FeId id) {
    constexpr FeId kLeavingIcons[] = {"IC01"_id, "IC02"_id, "IC04"_id, "IC14"_id, "IC17"_id, "IC18"_id};
    // An id outside the icon range gives no sound here, and takeResources then keeps the one
    // already set. Inside it, IC02 gives Back and IC03 gives Accept.
    if (id < "IC01"_id || id > "IC99"_id) return std::nullopt;
    return std::ranges::count(kLeavingIcons, id) > 0 ? FeSound::Back : FeSound::Accept;
}

}  // namespace

ButtonObject::ButtonObject() {
    makeInteractive(*this, FeSound::Select);
    drawMode = kFeDrawKeyed;
    --clip.x1;
    --clip.y1;
}

bool ButtonObject::parseKey(const LayItem& item) {
    if (item.is("FNAME")) {
        // The order of keys matters: FNAME opens a frame, and the shape keys after it fill the
        // newest one. A shape key before the first FNAME is accepted without effect, as is an
        // FNAME once there are eight frames.
        if (frames.size() < kMaxFrames) frames.push_back({.source = {item.value}});
    } else if (const std::optional<FeLook> look = lookOfShapeKey(item, "SHAPEID")) {
        if (!frames.empty()) frames.back().looks[*look].id = item.id();
    } else {
        return label.parseKey(item) || item.is("FLIPXY", "TEXTUREPOS");
    }
    return true;
}

FeShape ButtonObject::shapeFor(FeLook look) const {
    // The check covers a button without frames as well as a number from SetFrame that is past the
    // end.
    return currentFrame < frames.size() ? frames[currentFrame].looks[look].shape : FeShape();
}

void ButtonObject::takeResources() {
    for (ButtonFrame& frame : frames) {
        // Frames start disabled and stepFrame passes over them until this runs. It also undoes an
        // earlier DisableFrame.
        frame.enabled = true;
        frame.source.hold(frame.looks, true);
    }
    effectSound = iconSound(id).value_or(effectSound);
}

void ButtonObject::draw(const FeRect* area) const {
    if (!FEOBJ_drawsnow(*this, area)) return;
    const FeClipScope clipped(FEOBJ_clip(*this, area));
    const FeLook look = lookByToggle(*this);
    FER_setdrawmode(drawMode);
    FER_drawshape(shapeFor(look), corner());
    label.draw(*this, look);
}

bool ButtonObject::covers(const FePoint* point) const {
    const FeShape picture = shapeFor(lookByToggle(*this));
    if (!picture || !point) return false;
    // The mask drops the top eight bits, so a pixel of 0xFF000000 counts as a miss, like an empty
    // one.
    return (FER_readpixel(*picture->shape, nearestPixel(point->x - x), nearestPixel(point->y - y)) & kColourBits) != 0;
}

void ButtonObject::stepFrame(bool forwards) {
    const size_t count = frames.size();
    for (size_t steps = 1; steps <= count && !frozen; ++steps) {
        // Stepping back adds count - steps, which keeps the unsigned sum from going below zero:
        // from frame 0 of 3, one step back is (0 + 2) % 3 = 2. Without frames the loop body never
        // runs, so there is no division by zero.
        const size_t frame = (currentFrame + (forwards ? steps : count - steps)) % count;
        if (!frames[frame].enabled) continue;
        currentFrame = frame;
        return;
    }
}

FeArg ButtonObject::handle(const FeMessage& message) {
    using enum FeMsg;
    const auto& [kind, data, param] = message;
    switch (kind) {
        case ParseKey: return offerKey(*this, message);
        case RequestFiles:
            for (ButtonFrame& frame : frames) frame.source.request();
            return {};
        case FreeResources:
            label.caption.ownText.clear();
            for (ButtonFrame& frame : frames) frame.source.hold(frame.looks, false);
            return {};
        case Draw:
        case DrawInto: draw(repairAreaOf(message)); return {};
        case Press:
        case Release: return FEOBJ_basehandler(*this, {kind, data, param.bits() & ~kFeInputKeyCode});
        case HitTest: return covers(data.record<FePoint>());
        case Toggle:
            if (!frozen) FEOBJ_toggle(*this);
            return {};
        case GetFrame: return currentFrame;
        case Freeze:
            frozen = true;
            toggleState = 0;
            return {};
        case Unfreeze: frozen = false; return {};
        case EnableFrame:
        case DisableFrame:
            if (param.bits() < frames.size()) frames[param.bits()].enabled = kind == EnableFrame;
            return {};

        // The rest change what it shows.
        case TakeResources: takeResources(); break;
        case SetString:
        // Assigning a whole new caption also drops any text set by SetText, and SetText drops the
        // string in the same way.
        case SetLabelString: label.caption = {.string = param.as<LangString>()}; break;
        case SetText:
        case SetLabelText: label.caption = {.ownText = std::string(data.text())}; break;
        case NextFrame:
        case PreviousFrame: stepFrame(kind == NextFrame); break;
        // The number is cut to its low byte and not checked against the frame count: -1 becomes
        // 255, for which shapeFor gives an empty shape.
        case SetFrame: currentFrame = static_cast<uint8_t>(param.number()); break;
        default: return FEOBJ_basehandler(*this, message);
    }
    FEOBJ_setredraw(*this);
    return {};
}

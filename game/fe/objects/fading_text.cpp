/*
 * Keeps the text as a prepared picture, so that a fade changes no more than the strength with
 * which the picture is blended. TakeResources creates the window, AddLine and ClearLines paint it
 * anew, and FadeIn and FadeOut set the level that Update then moves and draw turns into a
 * strength.
 */
#include "game/fe/objects/fading_text.h"

#include <algorithm>

#include "game/fe/objects/simple_objects.h"
#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/window.h"

namespace {

constexpr size_t kLongestLine = 139;
constexpr int kWindowDepth = 32;
constexpr int32_t kFullyVisible = 255;
constexpr uint32_t kClearPixel = 0;

}  // namespace

FadingTextObject::~FadingTextObject() {
    if (window_) purgewindow(window_);
}

bool FadingTextObject::parseKey(const LayItem& item) {
    if (item.is("TEXTCOLOURID")) {
        lineColours.fill(item.number());
    } else if (item.is("LINEHEIGHT")) {
        lineHeight_ = static_cast<uint8_t>(item.number());
    } else if (item.is("FADESPEED")) {
        // The step count is a divisor in draw, so it is kept at 1 or more; the narrowing to a byte
        // comes first, which turns 256 into 0 and then into 1.
        steps_ = std::max<int32_t>(static_cast<uint8_t>(item.number()), 1);
    } else {
        return parseTextObjectKey(*this, style_, item);
    }
    return true;
}

void FadingTextObject::createWindow() {
    clip = {0, 0, width, height};
    fade_ = Fade::Still;
    const FeRect size = FEUTIL_intersect(clip, FER_screenrect());
    // A window that exists already is kept with its picture, so taking the resources a second time
    // ends here.
    if (window_ || size.x1 < 1 || size.y1 < 1) return;
    window_ = createwindownoerr(truncatedPixel(size.x1), truncatedPixel(size.y1), kWindowDepth, FERES_memtype());
    renderLines();
}

void FadingTextObject::renderLines() {
    if (!window_) return;
    const WindowState outside = getwindowstate();
    setcurrentwindow(window_);
    clearwindow(kClearPixel);
    for (size_t line = 0; line < lines_.size(); ++line) {
        const FePoint at{0, static_cast<float>(line * lineHeight_)};
        // AddLine stops at kMaxLines, the size of lineColours, which keeps this index in range.
        FER_drawlabel(lines_[line], at, width, {style_.font, lineColours[line], style_.align});
    }
    setwindowstate(outside);
}

void FadingTextObject::stepFade() {
    if (!fading()) return;
    level_ += fade_ == Fade::In ? 1 : -1;
    // Either fade starts on an end value, which the step above leaves before this test is made;
    // testing first would stop it at once.
    if (level_ >= steps_ || level_ <= 0) fade_ = Fade::Still;
    level_ = std::clamp(level_, 0, steps_ - 1);
    FEOBJ_setredraw(*this);
}

void FadingTextObject::draw(const FeRect* area) const {
    if (!window_ || !FEOBJ_drawsnow(*this, area)) return;
    const FeClipScope clipped(FEOBJ_relativeclip(*this, area));
    // With 4 steps the levels 0 to 3 give 63, 127, 191 and 255; level 4, where a fade out starts,
    // would give 318 and is held at 255.
    const int32_t strength = std::min((level_ + 1) * kFullyVisible / steps_, kFullyVisible);
    drawshapefade(window_->shape(), truncatedPixel(x), truncatedPixel(y), strength);
}

FeArg FadingTextObject::handle(const FeMessage& message) {
    using enum FeMsg;
    switch (message.kind) {
        case ParseKey: return offerKey(*this, message);
        case Draw:
        case DrawInto: draw(repairAreaOf(message)); return {};
        case Update: stepFade(); return {};

        // The rest change what it shows.
        case TakeResources: createWindow(); break;
        case FadeIn:
        case FadeOut:
            fade_ = message.kind == FadeIn ? Fade::In : Fade::Out;
            level_ = message.kind == FadeIn ? 0 : steps_;
            break;
        // Freeing the line blocks leaves the text window, and the picture of the lines in it, to be drawn on.
        case FreeResources: lines_.clear(); return {};
        case ClearLines:
            lines_.clear();
            renderLines();
            break;
        case AddLine:
            if (lines_.size() < kMaxLines) lines_.emplace_back(message.data.text().substr(0, kLongestLine));
            renderLines();
            break;
        default: return FEOBJ_basehandler(*this, message);
    }
    FEOBJ_setredraw(*this);
    return {};
}

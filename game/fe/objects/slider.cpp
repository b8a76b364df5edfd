// A whole number between two limits, set by dragging a thumb along a bar. The thumb is placed as if the lower limit
// were 0.
#include <algorithm>

#include "game/fe/core/event_table.h"
#include "game/fe/objects/object_types.h"
#include "game/fe/objects/track.h"

namespace {

// Keeps two linked states: value_, the setting, and thumb_.position, where the thumb is drawn. Set
// and step messages change the value and derive the thumb from it in setValue; dragging and
// sliding move the thumb first and read the value back with valueAtThumb.
class SliderObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "pslide";

    SliderObject() {
        makeInteractive(*this, FeSound::None);
        drawMode = kFeDrawKeyed;
    }

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        const int32_t number = message.param.number();
        switch (message.kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles: source_.request(); break;
            case TakeResources: takeResources(); break;
            case FreeResources: source_.hold(shapes_, false); break;
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); break;
            // Without a pointer in the message the last one is used again, which makes the
            // distance 0 and leaves the thumb where it is.
            case Update: followPointer(pointerOf(message).value_or(pointer_)); break;
            case Press: press(message.param.bits()); break;
            case FocusLost:
                flags.clear(FeFlag::Focused);
                // Ends a drag for good: overThumb_ is set again only while the slider is not
                // pressed.
                overThumb_ = false;
                FEOBJ_setredraw(*this);
                FEOBJ_sendbytable(*this, FocusLost, number);
                break;
            case SetSliderValue: setValue(number); break;
            case GetSliderValue: return value_;
            case StepSlider: step(number); break;
            case SetSliderMaximum:
                // The value is set again because it may now exceed the limit, and because the
                // thumb's place depends on the range.
                maximum_ = number;
                setValue(value_);
                break;
            case SlideForward: slide(static_cast<float>(number)); break;
            case SlideBack: slide(-static_cast<float>(number)); break;
            default: return FEOBJ_basehandler(*this, message);
        }
        return {};
    }

    bool parseKey(const LayItem& item) {
        if (item.is("FNAME")) {
            source_.name = item.value;
        } else if (const std::optional<FeLook> look = lookOfShapeKey(item, "BARSHAPEID")) {
            shapes_[*look].id = item.id();
        } else if (item.is("THUMBSHAPEID")) {
            shapes_[kThumbShape].id = item.id();
        } else if (item.is("DIRECTION")) {
            track_.vertical = item.number() != 0;
        } else if (item.is("POSMIN", "POSMAX")) {
            (item.is("POSMIN") ? trackStart_ : trackEnd_) = static_cast<float>(item.number());
        } else if (item.is("MINVALUE", "MAXVALUE")) {
            (item.is("MINVALUE") ? minimum_ : maximum_) = item.number();
        } else {
            // The bar is drawn at the object's position in its own size.
            return thumb_.parseKey(item, "THUMB") || item.is("POSBAR", "DIMBAR", "TEXTUREPOS");
        }
        return true;
    }

private:
    // The thumb follows the looks of the bar.
    enum { kThumbShape = kFeLookCount, kShapeCount };

    // A reference into thumb_.position, so assigning to it moves the thumb along the track's
    // direction and leaves the other coordinate alone.
    float& thumbPlace() { return track_.along(thumb_.position); }
    float thumbLength() const { return track_.along(thumb_.size); }
    // In 64 bits, because limits of -2000000000 and 2000000000 lie 4000000000 apart, more than an
    // int32_t holds.
    int64_t range() const { return int64_t{maximum_} - minimum_; }

    // The lower limit is applied last and so wins if the limits are crossed. The result fits 32
    // bits because both limits do.
    int32_t withinLimits(int64_t value) const {
        return static_cast<int32_t>(std::max<int64_t>(minimum_, std::min<int64_t>(value, maximum_)));
    }

    void takeResources() {
        clip = {0, 0, width, height};
        source_.hold(shapes_, true);
        thumbPlace() = trackStart_;
        // With restingAtEnd cleared, the first push against an end sounds again.
        overThumb_ = track_.restingAtEnd = false;
        FEOBJ_setredraw(*this);
    }

    // With limits 0 and 100, a track from 0 to 100 and a thumb of 20, the travel is 80, so value
    // 50 puts the thumb at 40. An empty range gives offset 0 instead of a division by zero.
    void setValue(int64_t value) {
        value_ = withinLimits(value);
        const float travel = trackEnd_ - trackStart_ - thumbLength();
        const float offset = range() > 0 ? static_cast<float>(value_) * travel / static_cast<float>(range()) : 0;
        thumbPlace() = std::max(trackStart_, std::min(trackStart_ + offset, trackEnd_));
        FEOBJ_setredraw(*this);
    }

    // The inverse of setValue: a thumb at 40 with a travel of 80 and a range of 100 gives 40 * 100
    // / 80 = 50. The fraction is dropped, so 41 gives 51. A thumb that fills its track has no
    // travel and gives the lower limit or 0.
    int32_t valueAtThumb() {
        const int32_t travel = nearestPixel(trackEnd_ - trackStart_) - nearestPixel(thumbLength());
        return withinLimits(travel > 0 ? nearestPixel(thumbPlace() - trackStart_) * range() / travel : 0);
    }

    void step(int64_t difference) {
        if (!FEOBJ_isusable(*this)) return;
        // The sum is formed in 64 bits, so a large step cannot overflow before it is limited. The
        // type is named because the limits are 32-bit and deduction would fail.
        setValue(track_.moveWithin<int64_t>(*this, value_ + difference, minimum_, maximum_, FeSoundPriority::Low));
    }

    void slide(float pixels) {
        if (!FEOBJ_isusable(*this)) return;
        thumbPlace() = track_.moveWithin(*this, thumbPlace() + pixels, trackStart_, trackEnd_);
        // Going through setValue snaps the thumb to the place of a whole value, which also brings
        // it back if it slid beyond the travel.
        setValue(valueAtThumb());
    }

    void followPointer(FePoint pointer) {
        if (!FEOBJ_isusable(*this) || !FEOBJ_isfocused(*this)) return;
        const FePoint previous = std::exchange(pointer_, pointer);
        const float distance = track_.along(pointer) - track_.along(previous);
        if (!FEOBJ_ispressed(*this)) {
            // Refreshed only between presses, so a drag goes on when the pointer leaves the thumb,
            // and a press that began beside the thumb never drags it.
            overThumb_ = thumb_.holds(*this, pointer);
        } else if (overThumb_ && distance != 0) {
            thumbPlace() = track_.moveWithin(*this, thumbPlace() + distance, trackStart_, trackEnd_ - thumbLength());
            // Stored without setValue, which would snap the thumb. With a range of 10 over 80
            // pixels, a move of one pixel from the start would be undone every time.
            value_ = valueAtThumb();
            FEOBJ_setredraw(*this);
        }
    }

    void press(uint32_t input) {
        if (!FEOBJ_isusable(*this)) return;
        flags.set(FeFlag::Pressed, FeFlag::Redraw);
        FEOBJ_sendbytable(*this, FeMsg::Press, input & ~kFeInputKeyCode);
    }

    // The order matters: focus is tested before the press, so a slider that is both shows the
    // highlighted look unless it is toggled on.
    FeLook look() const {
        if (toggleState == 1) return DepressedLook;
        if (FEOBJ_isfocused(*this)) return HilitedLook;
        return FEOBJ_ispressed(*this) ? DepressedLook : lookByFlags(*this);
    }

    void draw(const FeRect* area) const {
        if (!FEOBJ_isvisible(*this)) return;
        const FeClipScope clipped(FEOBJ_clip(*this, area));
        FER_setdrawmode(drawMode);
        // The bar goes first so that the thumb lies on top of it.
        FER_drawshape(shapes_[look()].shape, corner());
        FER_drawshape(shapes_[kThumbShape].shape, corner() + thumb_.position);
    }

    ShapeSource source_;
    // One shape for each look of the bar, then the thumb's, so that a single hold call covers them
    // all.
    std::array<NamedShape, kShapeCount> shapes_;
    Track track_;
    TrackPart thumb_;
    // Measured from the object's position, like the thumb's. The end is where the thumb's far edge
    // stops, hence the thumb's length is taken off the travel.
    float trackStart_ = 0;
    float trackEnd_ = 32;
    int32_t minimum_ = 0;
    int32_t maximum_ = 100;
    int32_t value_ = 0;
    bool overThumb_ = false;  // the pointer is, or was when the press began
    FePoint pointer_;
};

}  // namespace

void registerSliderType() {
    FEOBJ_registertype<SliderObject>(FeType::Slider);
}

// Scrolls other objects of its screen. Each frame it asks the first of them where it stands, and it turns clicks and
// drags into scrolling messages for all of them.
#include <algorithm>

#include "game/fe/core/event_table.h"
#include "game/fe/objects/object_types.h"
#include "game/fe/objects/track.h"

namespace {

// Further TARGETID keys are accepted but add no target.
constexpr size_t kMaxTargets = 8;

// A layout's direction; any other number lays the bar out as a vertical one that never follows its targets, so it
// never has anything to scroll.
constexpr int32_t kAcross = 0;
constexpr int32_t kDown = 1;

// In the order in which they claim the pointer.
enum Zone { kBackArrow, kForwardArrow, kThumb, kPageBack, kPageForward, kZoneCount };

enum BarShape { kBarShape, kBackShape, kForwardShape, kBackPressed, kForwardPressed, kThumbShape, kShapeCount };
// In the order of BarShape, because parseKey uses the place of a key here as the index of its
// shape.
constexpr std::string_view kShapeKeys[kShapeCount] = {"BARSHAPEID",     "NARROW0SHAPEID", "NARROW1SHAPEID",
                                                      "PARROW0SHAPEID", "PARROW1SHAPEID", "THUMBSHAPEID"};

// The messages and inputs of one axis, so that the code below is written once for both directions.
struct ScrollProtocol {
    FeMsg total;
    FeMsg visible;
    FeMsg position;
    FeMsg setPosition;
    // Indexed by Zone, so the order must match: in the vertical protocol kPageBack, which is 3,
    // finds PageUp.
    std::array<FeMsg, kZoneCount> onRelease;
    uint32_t backInput;
    uint32_t forwardInput;
};

using enum FeMsg;
constexpr ScrollProtocol kVertical = {
    GetContentHeight, GetVisibleHeight, GetScrollY, SetScrollY, {StepUp, StepDown, SnapScroll, PageUp, PageDown},
    kFeInputUp,       kFeInputDown};
constexpr ScrollProtocol kHorizontal = {
    GetContentWidth, GetVisibleWidth, GetScrollX, SetScrollX, {StepLeft, StepRight, SnapScroll, PageLeft, PageRight},
    kFeInputLeft,    kFeInputRight};

struct ScrollExtent {
    int32_t total = 0;
    int32_t visible = 0;
    int32_t position = 0;

    // Zero or less when everything fits. A total of 500 with 200 visible leaves 300 to scroll.
    float range() const { return static_cast<float>(total) - static_cast<float>(visible); }
    bool operator==(const ScrollExtent&) const = default;
};

// Update places the thumb from the first target's answers and then finds the zone under the
// pointer. A press freezes that zone, dragging the thumb scrolls at once, and the other zones act
// only on release.
class ScrollBarObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "psbar";

    ScrollBarObject() {
        makeInteractive(*this, FeSound::None);
        drawMode = kFeDrawKeyed;
    }

    FeArg handle(const FeMessage& message) {
        switch (message.kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles: source_.request(); break;
            case TakeResources: takeResources(); break;
            case FreeResources: source_.hold(shapes_, false); break;
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); break;
            case Update:
                // The zones are placed before the pointer is tested against them. An update
                // without a pointer reuses the last one.
                followTargets();
                followPointer(pointerOf(message).value_or(pointer_));
                break;
            case Press: press(message.param.bits()); break;
            case Release: release(message.param.bits()); break;
            case FocusLost:
                flags.clear(FeFlag::Focused);
                // Without a zone, the release of a press that is still going on sends nothing to
                // the targets.
                zone_.reset();
                track_.restingAtEnd = false;
                FEOBJ_setredraw(*this);
                FEOBJ_sendbytable(*this, FocusLost, message.param.number());
                break;
            case GetThumb: return nearestPixel(track_.along(thumb().position));
            case GetLastThumb: return nearestPixel(travel());
            default: return FEOBJ_basehandler(*this, message);
        }
        return {};
    }

    bool parseKey(const LayItem& item) {
        if (const auto* key = std::ranges::find(kShapeKeys, item.key); key != std::end(kShapeKeys)) {
            shapes_[key - kShapeKeys].id = item.id();
        } else if (item.is("SNAME")) {
            shapes_[kBarShape].id = item.id();
        } else if (item.is("FNAME")) {
            source_.name = item.value;
        } else if (item.is("DIRECTION")) {
            direction_ = item.number();
            track_.vertical = direction_ != kAcross;
        } else if (item.is("TARGETID")) {
            if (targets_.size() < kMaxTargets) targets_.push_back(item.id());
        } else {
            return bar_.parseKey(item, "BAR") || zones_[kBackArrow].parseKey(item, "ARROW0") ||
                   zones_[kForwardArrow].parseKey(item, "ARROW1") || thumb().parseKey(item, "THUMB") ||
                   item.is("DARROW0SHAPEID", "DARROW1SHAPEID", "TEXTUREPOS");
        }
        return true;
    }

private:
    const ScrollProtocol& protocol() const { return track_.vertical ? kVertical : kHorizontal; }
    TrackPart& thumb() { return zones_[kThumb]; }
    bool canScroll() const { return FEOBJ_isusable(*this) && extent_.range() > 0; }
    // How far the thumb can move.
    float travel() { return track_.along(run_.size) - track_.along(thumb().size); }

    void takeResources() {
        clip = {0, 0, width, height};
        source_.hold(shapes_, true);
        // Starts from the bar's size each time, so that loading again does not take the insets off
        // twice. A bar of 112 gives a run of 100 that begins at 6.
        run_ = {.size = bar_.size};
        track_.along(run_.position) = kScrollTrackInset;
        track_.along(run_.size) -= 2 * kScrollTrackInset;
        placeThumb(0);
        FEOBJ_setredraw(*this);
    }

    // The offset is from the start of its run.
    void placeThumb(float offset) {
        // Begins at the start of the run, so that offsets do not add up from call to call. With a
        // run from 6, a thumb of 20 and an offset of 30, the thumb stands at 36, the zone for
        // paging back covers 6 to 36, and the one for paging forward begins at 56.
        thumb().position = run_.position;
        track_.along(thumb().position) += offset;
        zones_[kPageBack] = zones_[kPageForward] = run_;
        track_.along(zones_[kPageBack].size) = offset;
        track_.along(zones_[kPageForward].position) += offset + track_.along(thumb().size);
        track_.along(zones_[kPageForward].size) = travel();
    }

    void sendToTargets(FeMsg message, int32_t value = 0) {
        for (const FeId target : targets_) FEOBJ_send(FEOBJ_find(*screen, target), message, {}, value);
    }

    void followTargets() {
        if (!FEOBJ_isusable(*this) || targets_.empty()) return;
        if (direction_ != kAcross && direction_ != kDown) return;
        const auto ask = [&](FeMsg question) {
            return FEOBJ_send(FEOBJ_find(*screen, targets_.front()), question).number();
        };
        const ScrollExtent extent{ask(protocol().total), ask(protocol().visible), ask(protocol().position)};
        // The new extent is stored even during a press, because dragThumb scales by its range.
        if (std::exchange(extent_, extent) != extent) FEOBJ_setredraw(*this);
        // During a press the pointer leads the thumb, and the target's answer must not pull it
        // away.
        if (FEOBJ_ispressed(*this)) return;
        // A position of 150 in a range of 300 is a share of 0.5, which puts the thumb at 40 of a
        // travel of 80. The clamps hold it in the run when the target reports a position beyond
        // its ends.
        const float share = extent.range() > 0 ? static_cast<float>(extent.position) / extent.range() : 0;
        placeThumb(std::max(travel(), 0.f) * std::clamp(share, 0.f, 1.f));
    }

    void followPointer(FePoint pointer) {
        // Remembered on every update, so that a drag measures only the movement since the last
        // one.
        const FePoint previous = std::exchange(pointer_, pointer);
        if (targets_.empty()) return;
        // A pressed bar keeps its zone even when the pointer leaves it.
        if (!FEOBJ_ispressed(*this)) {
            const auto under =
                std::ranges::find_if(zones_, [&](const TrackPart& part) { return part.holds(*this, pointer); });
            zone_ = under == zones_.end() ? std::nullopt : std::optional(static_cast<Zone>(under - zones_.begin()));
        } else if (zone_ == kThumb && pointer != previous) {
            dragThumb(track_.along(pointer) - track_.along(previous));
        }
        FEOBJ_setredraw(*this);
    }

    void dragThumb(float distance) {
        // Taking off the inset turns the thumb's position back into an offset from the start of
        // its run, as placeThumb wants it.
        const float wanted = track_.along(thumb().position) - kScrollTrackInset + distance;
        const float offset = track_.moveWithin(*this, wanted, 0.f, travel());
        placeThumb(offset);
        const bool scrolls = travel() > 0 && extent_.range() > 0;
        // The reverse of followTargets: an offset of 40 in a travel of 80 is half, so a range of
        // 300 gives position 150. With no travel or no range it sends 0 and avoids the division.
        sendToTargets(protocol().setPosition, scrolls ? nearestPixel(offset / travel() * extent_.range()) : 0);
    }

    void press(uint32_t input) {
        if (!canScroll()) return;
        flags.set(FeFlag::Pressed, FeFlag::Redraw);
        // Must come before the inputs below change the zone, since the sound is for what the
        // pointer is on.
        if (zone_ && zone_ != kThumb) FESND_request(this, FeSound::Move);
        // A direction key acts as a click on its arrow, wherever the pointer is. If both are down,
        // back wins.
        if (input & protocol().forwardInput) zone_ = kForwardArrow;
        if (input & protocol().backInput) zone_ = kBackArrow;
        FEOBJ_sendbytable(*this, Press, input);
    }

    void release(uint32_t input) {
        // Also when the content has shrunk during the press; a pressed bar would hold the focus for good.
        flags.clear(FeFlag::Pressed);
        if (!canScroll()) return;
        // The zone is still that of the press, so an arrow steps once per click and letting go of
        // the thumb sends SnapScroll.
        if (zone_) sendToTargets(protocol().onRelease[*zone_]);
        FEOBJ_setredraw(*this);
        FEOBJ_sendbytable(*this, Release, input);
    }

    void drawPart(const FeShape& shape, const TrackPart& part) const {
        FER_drawshapequad(shape, corner() + part.position, part.size);
    }

    void drawArrow(Zone arrow, BarShape normal, BarShape pressed) const {
        // An arrow without a loaded pressed shape keeps its normal one.
        const bool down = FEOBJ_ispressed(*this) && zone_ == arrow && shapes_[pressed].shape;
        drawPart(shapes_[down ? pressed : normal].shape, zones_[arrow]);
    }

    void draw(const FeRect* area) const {
        if (FEOBJ_ishidden(*this)) return;
        const FeClipScope clipped(FEOBJ_relativeclip(*this, area));
        FER_setdrawmode(drawMode);
        if (drawMode & kFeDrawScaled) {
            drawPart(shapes_[kBarShape].shape, bar_);
        } else {
            FER_drawshape(shapes_[kBarShape].shape, corner() + bar_.position);
        }
        drawArrow(kBackArrow, kBackShape, kBackPressed);
        drawArrow(kForwardArrow, kForwardShape, kForwardPressed);
        // There is no thumb when everything fits.
        if (extent_.range() > 0) drawPart(shapes_[kThumbShape].shape, zones_[kThumb]);
    }

    ShapeSource source_;
    std::array<NamedShape, kShapeCount> shapes_;
    Track track_{.vertical = true};
    TrackPart bar_;
    TrackPart run_;  // of the thumb
    std::array<TrackPart, kZoneCount> zones_;
    std::vector<FeId> targets_;
    int32_t direction_ = kDown;

    ScrollExtent extent_;
    std::optional<Zone> zone_;  // under the pointer, or where the press began
    FePoint pointer_;
};

}  // namespace

void registerScrollBarType() {
    FEOBJ_registertype<ScrollBarObject>(FeType::ScrollBar);
}

// A pitch with a marker for each player of the formation that is being edited. The pointer selects a marker and, in
// position mode, drags it within a box around its base position.
#include <algorithm>
#include <bitset>

#include "game/data/team_sheet.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/host.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/object_types.h"
#include "game/fe/objects/widgets.h"

namespace {

constexpr int32_t kStyleCount = kMaxFormationNumber + 1;

// The first six follow the order of kShapeKeys, whose index is used directly as an index into
// shapes_; the formation pictures fill the rest, one for each style value from 0.
enum PitchShape {
    kField,
    kDragBox,
    kPlayer,
    kSelectedPlayer,
    kKeeper,
    kSelectedKeeper,
    kFirstStyle,
    kShapeCount = kFirstStyle + kStyleCount,
};
constexpr std::string_view kShapeKeys[] = {"FID", "CID", "PID", "PHLID", "GID", "GHLID"};

// The keys number the styles the other way round.
std::optional<int32_t> styleOfKey(std::string_view key, std::string_view prefix) {
    // Only a single digit may follow the prefix. Digit 0 gives kStyleCount - 1 and digit
    // kStyleCount - 1 gives 0; a digit beyond that gives nothing, so the result can index the
    // style arrays without another check.
    if (key.size() != prefix.size() + 1 || !key.starts_with(prefix)) return std::nullopt;
    const int32_t digit = key.back() - '0';
    return digit >= 0 && digit < kStyleCount ? std::optional(kStyleCount - 1 - digit) : std::nullopt;
}

FePoint wholePixels(FePoint point) {
    return {static_cast<float>(truncatedPixel(point.x)), static_cast<float>(truncatedPixel(point.y))};
}

// Half the size and the centre are cut to whole pixels separately, so the box reaches equally far
// on both sides. A shape 25 wide centred on 100.7 has a half of 12 and spans 88 to 112.
FeRect boxAround(FePoint centre, const FeShape& shape) {
    const FePoint half = wholePixels({sizeOfShape(shape).x / 2, sizeOfShape(shape).y / 2});
    return FeRect{-half.x, -half.y, half.x, half.y}.movedBy(wholePixels(centre));
}

// Gives the corner at which it was drawn.
FePoint drawCentred(const FeShape& shape, FePoint centre) {
    const FeRect box = boxAround(centre, shape);
    FER_drawshape(shape, {box.x0, box.y0});
    return {box.x0, box.y0};
}

class PitchObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "ofield";

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        // May be null; SelectSlot then clears the selection, and SetPitchMode and SetSelecting
        // switch their modes off.
        const auto* value = message.data.record<int32_t>();
        switch (message.kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles: source_.request(); break;
            case TakeResources: takeResources(); break;
            case FreeResources: source_.hold(shapes_, false); break;
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); break;
            case Press:
                if (FE_inputstate() == FeInputSource::Pointer) press();
                break;
            case Release:
                if (FE_inputstate() == FeInputSource::Pointer) drop();
                break;
            // Read on every tick too, so that a press meets the marker under the pointer even when the pitch was told
            // of no move since it took the focus.
            case Update: pointer_ = pointerOf(message).value_or(pointer_); break;
            case PointerAt:
                pointer_ = pointerOf(message).value_or(pointer_);
                drag();
                break;
            case FocusLost:
                // The drop stands in for the usual handling, but the pitch must not stay marked as focused.
                flags.clear(FeFlag::Focused);
                drop();
                break;
            case PublishPitchSize: publishSize(); break;
            case GetSelectedSlot: return selected_;
            case SelectSlot: select(value ? *value : kNoPitchSlot); break;
            case SetPitchMode:
                positionMode_ = value && *value == static_cast<int32_t>(FePitchMode::Position);
                FEOBJ_setredraw(*this);
                break;
            case RefreshMarkers: refresh(); break;
            case SetSelecting: selecting_ = value && *value != 0; break;
            case LockSlot:
                // bitset::set throws for a position past its end, so a slot number that is too
                // large is dropped here.
                if (message.param.bits() < locked_.size()) locked_.set(message.param.bits());
                break;
            default: return FEOBJ_basehandler(*this, message);
        }
        return {};
    }

    bool parseKey(const LayItem& item) {
        if (const auto* key = std::ranges::find(kShapeKeys, item.key); key != std::end(kShapeKeys)) {
            shapes_[key - kShapeKeys].id = item.id();
        } else if (const auto pictured = styleOfKey(item.key, "AID")) {
            shapes_[kFirstStyle + *pictured].id = item.id();
        } else if (const auto placed = styleOfKey(item.key, "AXY")) {
            styleOffsets_[*placed] = item.point();
        } else if (item.is("FNAME")) {
            source_.name = item.value;
        } else if (item.is("NUMBERS")) {
            showsNumbers_ = item.number() != 0;
        } else if (item.is("FONTID")) {
            font_ = item.number();
        } else if (item.is("FONTXY")) {
            numberOffset_ = item.point();
        } else if (item.is("COLOR", "COLORHL")) {
            (item.is("COLOR") ? colour_ : selectedColour_) = item.number();
        } else {
            return false;
        }
        return true;
    }

private:
    const FeShape& shape(int32_t which) const { return shapes_[which].shape; }

    // Looked up by slot at each use, since refresh replaces the markers and would leave a kept
    // pointer dangling. Null when no marker has the selected slot.
    FormationMarker* selectedMarker() {
        const auto found = std::ranges::find(markers_, selected_, &FormationMarker::slot);
        return found == markers_.end() ? nullptr : &*found;
    }

    bool pointerOn(const FormationMarker& marker) const {
        // The plain player's picture sets the size of the target for each marker, the goalkeeper's
        // and the selected one's included.
        return FEUTIL_pointinrect(boxAround(marker.position, shape(kPlayer)), pointer_);
    }

    bool pointerInDragBox(const FormationMarker& marker) const {
        return FEUTIL_pointinrect(boxAround(marker.base, shape(kDragBox)), pointer_);
    }

    void takeResources() {
        source_.hold(shapes_, true);
        flags.set(FeFlag::Hilitable, FeFlag::Sounds);
        // Selecting is off after each load until SetSelecting turns it on.
        selecting_ = false;
        select(kNoPitchSlot);
    }

    void publishSize() const {
        const FePoint unit = sizeOfShape(shape(kDragBox));
        TMFORM_setpitchsize(truncatedPixel(unit.x), truncatedPixel(unit.y));
        TMFORM_setmarker(truncatedPixel(x), truncatedPixel(y), truncatedPixel(x + width), truncatedPixel(y + height));
    }

    void refresh() {
        const FormationMarkers list = TMFORM_convertcurrent();
        // The count is held to the size of the array it was delivered with, so the copy can't run
        // past its end. The selection is kept by slot number and so outlives the exchange of
        // markers.
        markers_.assign(list.markers.begin(),
                        list.markers.begin() + std::clamp<int>(list.count, 0, list.markers.size()));
        style_ = TMFORM_currentvalue();
        FEOBJ_setredraw(*this);
    }

    void select(int32_t slot) {
        selected_ = slot;
        FEOBJ_setredraw(*this);
    }

    // False when the press has met a locked marker.
    bool selectUnderPointer() {
        const FormationMarker* current = selectedMarker();
        // The marker already selected comes first, and in position mode its whole drag box counts.
        // Another marker standing inside that box is therefore not picked up, and the press goes
        // to the drag.
        if (current && (positionMode_ ? pointerInDragBox(*current) : pointerOn(*current))) {
            FE_sendscreen(screen, FeMsg::Changed, this, selected_);
            return true;
        }
        const auto hit =
            std::ranges::find_if(markers_, [&](const FormationMarker& marker) { return pointerOn(marker); });
        // With selecting off, or no marker hit, the selection stays as it was and press may still
        // go on to a drag.
        if (!selecting_ || hit == markers_.end()) return true;
        // A negative slot turns into a huge number in the cast, fails the comparison and counts as
        // not locked, so the bitset is not indexed with it.
        if (static_cast<size_t>(hit->slot) < locked_.size() && locked_[hit->slot]) return false;
        // The slot is set before the screen is told, so a screen that asks for GetSelectedSlot in
        // reply gets the new one.
        select(hit->slot);
        FE_sendscreen(screen, FeMsg::Changed, this, selected_);
        FESND_request(this, FeSound::Select);
        return true;
    }

    // The selected marker may be taken by any part of its picture, also where that stands out of its box, and also
    // while the pointer selects nothing.
    void press() {
        if (!selectUnderPointer() || !positionMode_) return;
        const FormationMarker* marker = selectedMarker();
        dragging_ = marker && (pointerOn(*marker) || pointerInDragBox(*marker));
        // Moves the marker to the pointer at once, without waiting for the first PointerAt.
        drag();
    }

    void drag() {
        FormationMarker* marker = selectedMarker();
        if (!dragging_ || !marker) return;
        const FeRect box = boxAround(marker->base, shape(kDragBox));
        // Only this object's copy of the marker moves here; drop hands the result to
        // TMFORM_setposition. With a box from 88 to 112, a pointer at 130 puts the marker at 112.
        marker->position = {std::clamp(pointer_.x, box.x0, box.x1), std::clamp(pointer_.y, box.y0, box.y1)};
        FEOBJ_setredraw(*this);
    }

    void drop() {
        const FormationMarker* marker = selectedMarker();
        // The exchange stands first so that the drag ends whichever test fails afterwards. Release
        // and FocusLost may both come here for one drag, and the second finds the flag down and
        // stores nothing.
        if (!std::exchange(dragging_, false) || !positionMode_ || !marker) return;
        // The offset is taken between whole pixels, as boxAround does with the centre: a base of
        // 100.7 and a position of 112 give 12.
        TMFORM_setposition(selected_, truncatedPixel(marker->position.x) - truncatedPixel(marker->base.x),
                           truncatedPixel(marker->position.y) - truncatedPixel(marker->base.y));
    }

    void draw(const FeRect* area) {
        if (!FEOBJ_isvisible(*this)) return;
        const FeClipScope clipped(area ? *area : FER_screenrect());
        FER_setdrawmode(kFeDrawQuad | kFeDrawAlpha);
        FER_drawshape(shape(kField), corner());
        // The style comes from TMFORM_currentvalue and is tested before it is used as an index;
        // one out of range leaves the field without a formation picture.
        if (style_ >= 0 && style_ < kStyleCount)
            FER_drawshape(shape(kFirstStyle + style_), corner() + styleOffsets_[style_]);
        FER_setdrawmode(kFeDrawBlended);
        if (const FormationMarker* marker = selectedMarker(); marker && positionMode_) {
            // Drawn before the markers so that they lie on top of it.
            drawCentred(shape(kDragBox), marker->base);
        }
        for (const FormationMarker& marker : markers_) drawMarker(marker);
    }

    void drawMarker(const FormationMarker& marker) const {
        const bool selected = marker.slot == selected_;
        const FeShape& picture = marker.slot == kGoalkeeperPlace ? shape(selected ? kSelectedKeeper : kKeeper)
                                                                 : shape(selected ? kSelectedPlayer : kPlayer);
        const FePoint topLeft = drawCentred(picture, marker.position);
        if (!showsNumbers_) return;
        const std::string number = std::to_string(TMFORM_slotsquadnumber(marker.slot));
        FER_setfont(font_);
        FER_selecttextcolour(selected ? selectedColour_ : colour_);
        const FePoint text = FER_measuretext(number);
        const FePoint room = sizeOfShape(picture);
        // A text 10 wide in a picture 24 wide starts 7 in from the left, plus the nudge and the
        // offset from FONTXY.
        const FePoint centring{(room.x - text.x) / 2 + kPitchNumberNudge, (room.y - text.y) / 2 + kPitchNumberNudge};
        FER_drawtext(number, topLeft + numberOffset_ + centring);
    }

    ShapeSource source_;
    std::array<NamedShape, kShapeCount> shapes_;
    std::array<FePoint, kStyleCount> styleOffsets_;
    bool showsNumbers_ = false;
    int32_t font_ = 0;
    int32_t colour_ = 0;
    int32_t selectedColour_ = 0;
    FePoint numberOffset_;

    std::vector<FormationMarker> markers_;
    int32_t style_ = 0;
    int32_t selected_ = kNoPitchSlot;
    std::bitset<kFormationPlaceCount> locked_;
    bool positionMode_ = false;
    bool selecting_ = false;
    bool dragging_ = false;
    FePoint pointer_;
};

}  // namespace

void registerFormationPitchType() {
    FEOBJ_registertype<PitchObject>(FeType::Pitch);
}

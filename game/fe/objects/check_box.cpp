// An on/off option: a base with four looks, and one of two marks over it.
#include "game/fe/core/event_table.h"
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/object_types.h"

namespace {

// Holds a number that a select input flips and SetChecked overwrites, and draws the mark for it
// over the base. The layout's DEFAULT supplies the first value.
class CheckBoxObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "pcheck";

    CheckBoxObject() {
        makeInteractive(*this, FeSound::Select);
        drawMode = kFeDrawKeyed;
    }

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        switch (message.kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles: source_.request(); break;
            case TakeResources:
                // The marks share one array with the base looks, so a single hold takes or frees
                // them all.
                source_.hold(shapes_, true);
                FEOBJ_setredraw(*this);
                break;
            case FreeResources: source_.hold(shapes_, false); break;
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); break;
            case Release: release(message.param.bits()); break;
            case SetChecked: setValue(message.param.number()); break;
            case GetChecked: return value_;
            default: return FEOBJ_basehandler(*this, message);
        }
        return {};
    }

    bool parseKey(const LayItem& item) {
        if (item.is("FNAME")) {
            source_.name = item.value;
        } else if (const std::optional<FeLook> look = lookOfShapeKey(item, "BASESHAPEID")) {
            shapes_[*look].id = item.id();
        } else if (item.is("ONSHAPEID", "OFFSHAPEID")) {
            // kOnMark and kOffMark are the two places right behind the base looks.
            shapes_[item.is("ONSHAPEID") ? kOnMark : kOffMark].id = item.id();
        } else if (item.is("DEFAULT")) {
            value_ = item.number();
        } else {
            return item.is("FLIPXY", "TEXTUREPOS");
        }
        return true;
    }

private:
    // The marks follow the looks of the base.
    enum { kOnMark = kFeLookCount, kOffMark, kShapeCount };

    // SetChecked comes straight here, so a value set by message does not send Release through the
    // event table as a user's input does.
    void setValue(int32_t value) {
        value_ = value;
        FEOBJ_setredraw(*this);
    }

    void release(uint32_t input) {
        if (!FEOBJ_isusable(*this) || !isSelectInput(input)) return;
        flags.clear(FeFlag::Pressed);
        // Flips the lowest bit: 0 becomes 1 and 1 becomes 0. A value of 2 would become 3, and draw
        // shows the off mark for both, as it compares with 1.
        setValue(value_ ^ 1);
        // Sent after the flip, so whatever it sets off reads the new value through GetChecked.
        FEOBJ_sendbytable(*this, FeMsg::Release, input);
    }

    void draw(const FeRect* area) const {
        if (!FEOBJ_isvisible(*this)) return;
        const FeClipScope clipped(FEOBJ_clip(*this, area));
        const FeShape& base = shapes_[lookByFlags(*this)].shape;
        FER_setdrawmode(drawMode);
        // A look without a shape of its own falls back to the normal base, so a layout may name
        // just that one. The mark is drawn second to lie on top.
        FER_drawshape(base ? base : shapes_[NormalLook].shape, corner());
        FER_drawshape(shapes_[value_ == 1 ? kOnMark : kOffMark].shape, corner());
    }

    ShapeSource source_;
    std::array<NamedShape, kShapeCount> shapes_;
    int32_t value_ = 0;
};

}  // namespace

void registerCheckBoxType() {
    FEOBJ_registertype<CheckBoxObject>(FeType::CheckBox);
}

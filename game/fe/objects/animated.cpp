// Objects that play the shapes of one file by a script: a picture with one script, and a button with one for each look.
#include "game/fe/objects/animation_script.h"
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/object_types.h"

namespace {

constexpr int32_t kMaxPictures = 64;

// The script of the current look picks a frame number, and draw shows the loaded picture of that
// number. A picture object uses the normal look's script alone; a button has one script for each
// look, and all of them share the pictures and one pause flag.
class AnimatedObject : public FEObject {
public:
    AnimatedObject() { drawMode = kFeDrawKeyed; }

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        switch (message.kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles: source_.request(); break;
            case TakeResources: takeResources(); break;
            case FreeResources: pictures_.clear(); break;
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); break;
            case Update:
                // Only the current look's script receives the ticks. The others keep their frame
                // and place until their look returns.
                if (!paused_ && scripts_[look()].run(message.param.number())) FEOBJ_setredraw(*this);
                break;
            case PauseAnimation: pause(message.param.number()); break;
            case ResumeAnimation: paused_ = false; break;
            default: return FEOBJ_basehandler(*this, message);
        }
        return {};
    }

    bool parseKey(const LayItem& item) {
        if (item.is("FNAME")) {
            source_.name = item.value;
        } else if (const std::optional<FeLook> scripted = scriptOfKey(item, "SEQUENCE")) {
            scripts_[*scripted].setText(item.value);
        } else if (const std::optional<FeLook> ranged = scriptOfKey(item, "ANIM")) {
            scripts_[*ranged].setRange(item.value);
        } else {
            // A picture object does not offer the key to its label. FLIPXY and TEXTUREPOS are
            // accepted but change nothing.
            return (isButton() && label_.parseKey(item)) || item.is("FLIPXY", "TEXTUREPOS");
        }
        return true;
    }

private:
    bool isButton() const { return type == FeType::AnimatedButton; }
    FeLook look() const { return isButton() ? lookByFlags(*this) : NormalLook; }

    std::optional<FeLook> scriptOfKey(const LayItem& item, std::string_view ending) const {
        if (isButton()) return lookOfKey(item, ending);
        return item.is(ending) ? std::optional(NormalLook) : std::nullopt;
    }

    void takeResources() {
        pictures_ = source_.firstShapes(kMaxPictures);
        // Rewinding restarts the text but keeps the frame, so the frame picked before the pictures
        // were freed shows again at once.
        for (AnimScript& script : scripts_) script.rewind();
        FEOBJ_setredraw(*this);
    }

    void pause(int32_t frame) {
        paused_ = true;
        // A negative number pauses on the frame as it is; any other replaces the frame of the
        // current look's script alone.
        if (frame >= 0) scripts_[look()].frame = frame;
        FEOBJ_setredraw(*this);
    }

    void draw(const FeRect* area) const {
        if (!FEOBJ_isvisible(*this)) return;
        const FeClipScope clipped(FEOBJ_clip(*this, area));
        // A look whose script has not drawn yet has frame -1 and borrows the normal look, for its
        // label as well as its picture.
        const FeLook shown = scripts_[look()].frame < 0 ? NormalLook : look();
        // As size_t, -1 becomes the largest value, so this one comparison turns away negative
        // frames as well as those past the last picture.
        if (const size_t frame = scripts_[shown].frame; frame < pictures_.size()) drawPicture(pictures_[frame]);
        label_.draw(*this, shown);
    }

    void drawPicture(const FeShape& picture) const {
        FER_setdrawmode(drawMode);
        if (drawMode & kFeDrawScaled) return FER_drawshapequad(picture, corner(), sizeOfShape(picture));
        FER_drawshape(picture, corner());
    }

    ShapeSource source_;
    std::vector<FeShape> pictures_;
    std::array<AnimScript, kFeLookCount> scripts_;
    FeLabel label_;
    bool paused_ = false;
};

struct AnimatedPictureObject : AnimatedObject {
    static constexpr std::string_view kBlockName = "panimp";
};

struct AnimatedButtonObject : AnimatedObject {
    static constexpr std::string_view kBlockName = "panimb";

    AnimatedButtonObject() { makeInteractive(*this, FeSound::Select); }
};

}  // namespace

void registerAnimatedTypes() {
    FEOBJ_registertype<AnimatedButtonObject>(FeType::AnimatedButton);
    FEOBJ_registertype<AnimatedPictureObject>(FeType::AnimatedPicture);
}

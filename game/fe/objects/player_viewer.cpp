// A frame into which someone else draws, every frame. It knows nothing of players: it only calls what a screen
// installs.
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/object_types.h"
#include "game/fe/objects/widgets.h"

namespace {

// A screen may leave a callback null; it is then skipped.
template <typename Function, typename... Arguments>
void callIfSet(Function* function, const Arguments&... arguments) {
    if (function) function(arguments...);
}

// Keeps a view and passes it on: to create when the resources are taken, and to setPlayer whenever
// SetView changes it. A view set before loading is therefore the one that create gets. Installing
// a callback does not repeat earlier messages, so it has to be in place before the message that it
// answers.
class PlayerViewerObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "pplayer";

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        switch (message.kind) {
            case Destroy:
                // FreeResources calls the same callback, so it must bear being called again here.
                callIfSet(callbacks_.destroy);
                FEOBJ_basefree(*this);
                break;
            case TakeResources:
                callIfSet(callbacks_.create, view_, message.param.number());
                FEOBJ_setredraw(*this);
                break;
            case FreeResources: callIfSet(callbacks_.destroy); break;
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); break;
            case Update:
                // What the callback draws can change without this object knowing, so it asks for a
                // redraw at every update.
                FEOBJ_setredraw(*this);
                callIfSet(callbacks_.update);
                break;
            case SetView:
                if (const auto* view = message.data.record<PlayerViewDesc>()) {
                    view_ = *view;
                    callIfSet(callbacks_.setPlayer, view_);
                }
                break;
            case SetViewerCallback: install(message.param.as<FeViewerSlot>(), message.data); break;
            default: return FEOBJ_basehandler(*this, message);
        }
        return {};
    }

private:
    void install(FeViewerSlot slot, const FeArg& function) {
        // The field decides which function type is taken out of the argument, so the sender must
        // pass exactly the pointer type of that slot.
        const auto into = [&]<typename Pointer>(Pointer& callback) { callback = function.held<Pointer>(); };
        switch (slot) {
            case FeViewerSlot::Create: return into(callbacks_.create);
            case FeViewerSlot::Destroy: return into(callbacks_.destroy);
            case FeViewerSlot::Update: return into(callbacks_.update);
            case FeViewerSlot::Draw: return into(callbacks_.draw);
            case FeViewerSlot::SetPlayer: return into(callbacks_.setPlayer);
        }
    }

    // A repair stays within its area, or the player would show through a box that lies over him.
    void draw(const FeRect* area) const {
        if (FEOBJ_ishidden(*this)) return;
        // The clip has to last until the callback has returned.
        const FeClipScope clipped(FEOBJ_relativeclip(*this, area));
        callIfSet(callbacks_.draw);
    }

    PlayerViewDesc view_;
    FeViewerCallbacks callbacks_;
};

}  // namespace

void registerPlayerViewerType() {
    FEOBJ_registertype<PlayerViewerObject>(FeType::PlayerViewer);
}

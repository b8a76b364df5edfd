/*
 * Delivers messages to objects and screens, and frees what has closed once no delivery is under
 * way. Every delivery opens a scope that raises one shared depth, and the scope that brings it
 * back to zero frees the objects set aside, then the closed resource sets.
 */
#include "game/fe/core/dispatch.h"

#include <memory>

#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"

namespace {

constexpr int32_t kDeepestDispatch = 64;

struct DispatchState {
    int32_t depth = 0;
    std::vector<FEObject*> destroyed;
} dispatch;

// The objects go first, since they point into the files.
void freeWhatClosed() {
    for (FEObject* object : std::exchange(dispatch.destroyed, {})) {
        // Gives the start of the whole object, whatever its type. It has to be taken before the
        // destructor runs, as the cast needs a living object.
        const void* block = dynamic_cast<const void*>(object);
        std::destroy_at(object);
        FERES_free(block);
    }
    FERES_freeclosedsets();
}

}  // namespace

FeDispatchScope::FeDispatchScope() {
    ++dispatch.depth;
}

FeDispatchScope::~FeDispatchScope() {
    if (--dispatch.depth == 0) freeWhatClosed();
}

bool FeDispatchScope::runaway() const {
    // The asking scope is already counted, so 64 nested scopes pass and the 65th is refused.
    return dispatch.depth > kDeepestDispatch;
}

void freeAfterDispatch(FEObject& object) {
    dispatch.destroyed.push_back(&object);
}

FeId FeMessage::senderId() const {
    const FEObject* sender = data.object();
    return sender ? sender->id : kNoFeId;
}

FeArg FEOBJ_send(FEObject* object, FeMsg message, FeArg data, FeArg param) {
    if (!object || object->flags.has(FeFlag::Destroyed)) return {};
    const FeDispatchScope scope;
    if (scope.runaway()) return {};
    return object->handler(*object, {message, std::move(data), std::move(param)});
}

// A screen may have this very function as its handler; it then gets the default one, as it would
// otherwise call itself.
void FE_nullhandler(FEScreen& screen, const FeMessage& message) {
    const FeDispatchScope scope;
    if (scope.runaway()) return;
    (screen.handler == FE_nullhandler ? FE_defaulthandler : screen.handler)(screen, message);
}

void FE_sendscreen(FEScreen* screen, FeMsg message, FeArg data, FeArg param) {
    if (screen) FE_nullhandler(*screen, {message, std::move(data), std::move(param)});
}

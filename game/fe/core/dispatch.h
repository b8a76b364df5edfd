// A message may close the very screen that is handling it. What closes is therefore only set aside, and is freed when
// the outermost message has returned. Main thread only.
#pragma once

#include "game/fe/core/object.h"

// While one lives, no object and no resource set is freed.
class FeDispatchScope {
public:
    FeDispatchScope();
    ~FeDispatchScope();
    FeDispatchScope(const FeDispatchScope&) = delete;

    // Only event tables that are wired in a circle nest this deep.
    bool runaway() const;
};

void freeAfterDispatch(FEObject& object);

// Storage for a loadable module's global state. Its destructor never runs: the program's exit handlers may call into a
// module after the module's own would have. The owner empties it before the module is unloaded.
#pragma once

namespace platform {

template <typename State>
union Undestroyed {
    Undestroyed() : state() {}
    ~Undestroyed() {}

    State state;
};

}  // namespace platform

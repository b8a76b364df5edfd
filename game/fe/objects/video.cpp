/*
 * Translates the messages of a video object into calls of the movie callbacks, handing over the
 * object's own request each time. The callbacks are shared by all video objects, while the request
 * belongs to one. The layout keys give the movie and its repeat setting, TakeResources adds the
 * rectangle, and StartMovie replaces the movie number before the player is called.
 */
#include "game/fe/objects/video.h"

#include <array>
#include <cmath>

#include "game/fe/core/layout_reader.h"
#include "game/fe/objects/object_parts.h"

namespace {

std::array<MovieCallback, kMovieCallbackSlots> callbacks{};

void call(MovieCallbackSlot slot, MovieRequest& request) {
    if (const MovieCallback callback = callbacks[static_cast<size_t>(slot)]) callback(request);
}

int32_t nearest(float value) {
    // Halves are rounded away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int32_t>(std::lround(value));
}

}  // namespace

void MOVIE_setcallback(int32_t slot, MovieCallback callback) {
    if (slot >= 0 && slot < kMovieCallbackSlots) callbacks[static_cast<size_t>(slot)] = callback;
}

bool VideoObject::parseKey(const LayItem& item) {
    if (item.is("VIDEOID")) {
        request.movie = item.number();
    } else if (item.is("REPEAT")) {
        request.repeat = item.number();
    } else {
        return false;
    }
    return true;
}

// A playing movie is stopped only by StopMovie, not by its object's end, as the screens that show movies expect.
FeArg VideoObject::handle(const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::ParseKey: return offerKey(*this, message);
        case FeMsg::Destroy: return FEOBJ_basehandler(*this, message);
        case FeMsg::TakeResources:
            // The rectangle is copied only here, so a later change of the object's place reaches
            // the player only after another TakeResources.
            request.x = nearest(x);
            request.y = nearest(y);
            request.width = nearest(width);
            request.height = nearest(height);
            request.playing = 0;
            FEOBJ_setredraw(*this);
            return {};
        case FeMsg::FreeResources: return {};
        case FeMsg::Draw: call(MovieCallbackSlot::Frame, request); return {};
        case FeMsg::Disable:
            flags.set(FeFlag::Disabled);
            FEOBJ_send(this, FeMsg::StopMovie);
            return {};
        case FeMsg::Enable: flags.clear(FeFlag::Disabled); return {};
        case FeMsg::StartMovie:
            // Sent before the number changes, so the stop callback still sees the request of the
            // previous movie.
            FEOBJ_send(this, FeMsg::StopMovie);
            request.movie = message.param.number();
            call(MovieCallbackSlot::Start, request);
            return {};
        case FeMsg::StopMovie: call(MovieCallbackSlot::Stop, request); return 0;
        case FeMsg::IsMoviePlaying: return request.playing;
        default: FEOBJ_setredraw(*this); return FEOBJ_basehandler(*this, message);
    }
}

// What the scroll bar and the slider share: parts that a layout places along one direction, and a thumb that sounds as
// it moves and once when it meets an end.
#pragma once

#include "game/fe/core/sound.h"
#include "game/fe/objects/object_parts.h"

// From the object's position.
struct TrackPart {
    FePoint position;
    FePoint size;

    bool holds(const FEObject& owner, FePoint point) const {
        return FEUTIL_pointinrect(FeRect::sized(owner.corner() + position, size + FePoint{-1, -1}), point);
    }

    // The keys are "POS" and "DIM" followed by the part's name.
    bool parseKey(const LayItem& item, const std::string& name) {
        if (item.is("POS" + name)) position = item.point();
        if (item.is("DIM" + name)) size = item.point();
        return item.is("POS" + name, "DIM" + name);
    }
};

struct Track {
    bool vertical = false;
    bool restingAtEnd = false;

    float& along(FePoint& point) const { return vertical ? point.y : point.x; }
    float along(const FePoint& point) const { return vertical ? point.y : point.x; }

    // Gives `wanted`, kept between the ends, and asks for the sound that goes with it.
    template <typename Number>
    Number moveWithin(const FEObject& owner, Number wanted, Number first, Number last,
                      FeSoundPriority refusal = FeSoundPriority::High) {
        const bool stopped = wanted < first || wanted > last;
        if (!stopped) FESND_request(&owner, FeSound::Move);
        if (stopped && !restingAtEnd) FESND_request(&owner, FeSound::Refused, refusal);
        restingAtEnd = stopped;
        return std::max(first, std::min(wanted, last));
    }
};

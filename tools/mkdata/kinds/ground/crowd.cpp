// Paints a block of spectators, from the back row to the front.
#include "tools/mkdata/core/random.h"
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;
constexpr double kSeat = 8;  // pixels each way
constexpr double kStairWidth = 7;

// A tone that is listed twice fills two places of the five, so it is picked more often than the
// others.
constexpr Colour kSkins[] = {Colour::fromRgb(0xE8B894), Colour::fromRgb(0xD8A078), Colour::fromRgb(0xE8B894),
                             Colour::fromRgb(0xB07850), Colour::fromRgb(0x7C5034)};
constexpr Colour kHairs[] = {Colour::fromRgb(0x302838), Colour::fromRgb(0x5C4030), Colour::fromRgb(0x302838),
                             Colour::fromRgb(0xB89858)};

class CrowdPainter {
public:
    // The random numbers start from the block's key alone, so the mood has no part in seeding the
    // crowd.
    CrowdPainter(const Node& block, const Node& mood, const Look& look)
        : canvas_(kWidth, kHeight, look.colour(mood["gloom"])),
          random_(block.key()),
          colours_(readColours(block["colours"], look)),
          coats_(readColours(mood["coats"], look)),
          loyalty_(block["loyalty"].integer(0, 100)),
          hats_(mood["hats"].integer(0, 100)),
          seat_(look.colour(mood["seats"])),
          step_(look.colour(mood["steps"])) {}

    // Rows run from the back, at the top, to the front. A coat reaches 9 pixels below the neck but
    // rows are 8 apart, so each row must be painted over the one behind it. The seats stand at x =
    // 11, 19 and so on to 123, which makes 15 in a row.
    Image paint() {
        // One row more at each end lets the picture join up with itself.
        for (double y = -kSeat; y <= kHeight; y += kSeat) {
            for (double x = kStairWidth + kSeat / 2; x < kWidth; x += kSeat) paintSeat({x, y + kSeat / 2});
        }
        // The stairs come after the seats, to cover the coats, arms and banners that reach over
        // from the first seat. An arm there can end near x = 5, and the stairs are 7 wide.
        for (double y = 0; y < kHeight; y += kSeat / 2)
            canvas_.fillGradient({0, y, kStairWidth, kSeat / 2}, step_, shaded(step_, 0.6));
        return canvas_.image();
    }

private:
    void paintSeat(Point seat) {
        constexpr int kEmptySeats = 4;  // per cent
        canvas_.fillBox({seat.x - 3, seat.y + 1, 6, 5}, seat_, 1);
        // An empty place still shows its seat, which is already painted.
        if (random_.percent(kEmptySeats)) return;
        const double lean = random_.uniform(-1.4, 1.4);
        const double rise = random_.uniform(-1, 1.4);
        // y grows downwards, so a positive rise lifts the spectator.
        paintSpectator({seat.x + lean, seat.y - rise});
    }

    void paintSpectator(Point neck) {
        constexpr int kCheering = 14;  // per cent
        const Colour coat = random_.percent(loyalty_) ? random_.pick(colours_) : random_.pick(coats_);
        const Colour skin = random_.pick(kSkins);
        const Colour crown = random_.percent(hats_) ? random_.pick(colours_) : random_.pick(kHairs);
        canvas_.fillGradient({neck.x - 3.3, neck.y, 6.6, 9}, coat, shaded(coat, 0.3), 2.2);
        // The crown is larger than the face and one pixel higher, so about a pixel of hair or hat
        // stays in sight above the skin.
        canvas_.fillCircle({neck.x, neck.y - 2.2}, 1.8, crown);
        canvas_.fillCircle({neck.x, neck.y - 1.2}, 1.55, skin);
        if (!random_.percent(kCheering)) return;

        for (const double side : {-1, 1})
            canvas_.line({neck.x + side * 2.6, neck.y + 1}, {neck.x + side * 4, neck.y - 4.5}, coat, 1.4);
        // The banner spans the raised hands. With a loyalty of 50, about 7 spectators in 100 hold
        // one: half of the 14 who cheer.
        if (random_.percent(loyalty_)) canvas_.fillBox({neck.x - 5, neck.y - 6, 10, 2}, random_.pick(colours_));
    }

    Canvas canvas_;
    Random random_;
    std::vector<Colour> colours_;
    std::vector<Colour> coats_;
    int loyalty_;
    int hats_;
    Colour seat_;
    Colour step_;
};

}  // namespace

Image paintCrowd(const Node& block, const Node& mood, const Look& look) {
    block.allowOnly({"colours", "loyalty", "shade"});
    const Colour gloom = look.colour(mood["gloom"]);
    const Colour air = look.colour(mood["air"]);
    Image image = CrowdPainter(block, mood, look).paint();
    // The shade mixes in the gloom first and the air is laid over the result, so a shaded block
    // does not dim the air in front of it.
    for (Colour& pixel : image.pixels) pixel = laidOver(air, mix(pixel, gloom, block.numberOr("shade", 0)));
    return image;
}

}  // namespace mkdata

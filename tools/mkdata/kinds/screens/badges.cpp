// The badges of the super league's clubs, which its team choice shows beside the focused club: a shield in the
// club's home colours with its initials, named by the club's id.
#include <algorithm>
#include <cctype>

#include "game/data/ids.h"
#include "game/data/team_info.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/database/world.h"
#include "tools/mkdata/kinds/screens/screens.h"
#include "tools/mkdata/picture/shapes.h"
#include "tools/mkdata/picture/svg.h"

namespace mkdata {
namespace {

constexpr std::string_view kBadgeFile = "badges.fsh";
constexpr std::string_view kBadgeSource = "screens/feart/art/badge.svg";
constexpr int kWidth = 56;
constexpr int kHeight = 64;
constexpr size_t kMostInitials = 3;

Colour kitColour(uint8_t number) {
    return Colour::fromArgb(kitcolours[number < kKitColourCount ? number : 0]);
}

char latin1Upper(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    // Latin-1 keeps its accented capitals 32 below the small letters, all but the division sign.
    if (code >= 0xE0 && code != 0xF7 && code != 0xFF) return static_cast<char>(code - 0x20);
    return static_cast<char>(std::toupper(code));
}

// The first letter of each word, and a number such as "04" whole; a club of one word gives its first three letters.
std::string initials(std::string_view latin1) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < latin1.size()) {
        const size_t end = std::min(latin1.find_first_of(" -", start), latin1.size());
        if (end > start) words.push_back(latin1.substr(start, end - start));
        start = end + 1;
    }
    std::string letters;
    if (words.size() == 1) {
        letters = words[0].substr(0, kMostInitials);
    } else {
        for (const std::string_view word : words) {
            const bool number = std::ranges::all_of(word, [](char c) { return std::isdigit(c) != 0; });
            letters += number ? word : word.substr(0, 1);
        }
    }
    letters = letters.substr(0, kMostInitials);
    std::ranges::transform(letters, letters.begin(), latin1Upper);
    return letters;
}

double lightness(Colour colour) {
    return (0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue) / 255;
}

Shape badge(Sources& sources, const Look& look, TeamId id, const WorldTeam& team) {
    const TeamKit& kit = team.info.homeKit;
    const Colour first = kitColour(kit.shirtColours[0]);
    const Colour second =
        kitColour(kit.shirtColours[1] != kit.shirtColours[0] ? kit.shirtColours[1] : kit.shortsColours[0]);
    const Colour third = kitColour(kit.shirtColours[2]);
    const Svg drawing(sources, kBadgeSource,
                      {{"first", svgColour(first)}, {"second", svgColour(second)}, {"third", svgColour(third)}});
    Canvas canvas(kWidth, kHeight);
    canvas.draw(drawing.image(kWidth, kHeight), {0, 0});
    const std::string text = toUtf8(initials(team.info.fullName.view()));
    // Dark letters on a light shirt, light ones on a dark shirt, each with a faint edge of the other.
    const bool light = lightness(first) > 0.6;
    const Colour ink = look.colour(light ? "shadow" : "white");
    const Colour edge = look.colour(light ? "white" : "shadow");
    const double size = text.size() > 2 ? 15 : 18;
    canvas.text({kWidth / 2.0 + 1, 44}, text,
                {.face = Typeface::Heading, .size = size, .colour = edge, .align = Align::Centre});
    canvas.text({kWidth / 2.0, 43}, text,
                {.face = Typeface::Heading, .size = size, .colour = ink, .align = Align::Centre});
    return reducedShape(formattext("%04d", id), premultiplied(canvas.image()), {.alpha = Alpha::Blended}, team.where);
}

}  // namespace

void addClubBadges(Build& build, ScreenArt& art) {
    const Look look(build.sources);
    const World world = loadWorld(build.sources);
    const auto league = world.groups.find(kSuperLeagueGroup);
    if (league == world.groups.end()) fail(build.sources.locate("database"), "no super league to draw badges for");
    std::vector<Shape> badges;
    for (const uint16_t member : league->second.members()) {
        const auto team = world.teams.find(member);
        if (team == world.teams.end())
            fail(build.sources.locate("database"), "the super league names no team ", member);
        badges.push_back(badge(build.sources, look, team->first, team->second));
    }
    for (const Shape& shape : badges) {
        if (art.shared.contains(shape.name))
            fail(shape.where, "another file already has a picture \"", shape.name, "\"");
        art.shared[shape.name] = {.file = std::string(kBadgeFile), .width = shape.width, .height = shape.height};
    }
    build.output.write(concat(kScreenFolders[0], "/global/", kBadgeFile), shapeFile(badges));
}

}  // namespace mkdata

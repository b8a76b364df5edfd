// Shows the built models in the built pictures: every model in three poses from all round, every kit, and the heads.
// Faces that are turned away are left out as in the game, so one that is inside out shows as a hole.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "game/data/player_info.h"
#include "game/data/team_info.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "game/present/pipeline/formats/model_file.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/gfx/shape.h"
#include "tools/mkdata/core/sheets.h"
#include "tools/mkdata/kinds/figures/body_models.h"
#include "tools/mkdata/kinds/figures/ramps.h"
#include "tools/mkdata/picture/canvas.h"

namespace mkdata {
namespace figures {
namespace {

constexpr Colour kGrass = Colour::fromRgb(0x2F7440);

using Pictures = std::map<std::string, IndexedImage, std::less<>>;

// What picture() needs to draw one figure. The model is borrowed and has to outlive it. The sheets
// take the portrait by value, so what one changes does not reach the next.
struct Portrait {
    const ModelDescription* model = nullptr;
    Pictures pictures;
    Palette palette;
    std::string head = "hair";
    bool gloves = false;
    BoneMatrices pose;
};

// The part of the figure that a cell shows, in world units.
struct Framing {
    // The height sets the scale both ways: 270 pixels from 490 down to -10 give 0.54 pixels a
    // unit, so a width of 220 shows about 407 units.
    int width;
    int height;
    double top;
    double bottom;
};

// x and y are pixels with y downwards, the depth grows away from the viewer, and v runs upwards.
struct Projected {
    double x, y, depth, u, v;
};

// A picture whose name is already there is replaced, which dressed() relies on between one detail
// and the next.
void addPictures(Pictures& pictures, ByteSpan file) {
    Bytes bytes(file.begin(), file.end());
    ShapeFile* shapes = asShapeFile(bytes);
    for (int index = 0; index < shapecount(shapes); ++index) {
        const ShapeRecord& shape = *getshape(shapes, index);
        pictures[std::string(getshapename(shapes, index))] = IndexedImage::painted(
            shape.width(), shape.height(), [&](int x, int y) { return shape.pixels()[y * shape.width() + x]; });
    }
}

void layOver(IndexedImage& picture, const IndexedImage& layer) {
    std::ranges::transform(layer.pixels, picture.pixels, picture.pixels.begin(),
                           [](uint8_t top, uint8_t under) { return top == kTransparentIndex ? under : top; });
}

// Gives the pictures the names under which the models ask for them, as the game does.
Pictures dressed(const Sheets& sheets, std::string_view kit, int style, const PlayerAppearance& looks) {
    const Bytes common = sheets.read("player/textures/common.big");
    Pictures pictures;
    addPictures(pictures, sheets.read(formattext("player/textures/%s.fsh", kit)));
    addPictures(pictures, sheets.read("player/textures/skin.fsh"));
    for (const char* member : {"shorts.fsh", "socks.fsh", "cleat.fsh", "lfaces.fsh"}) {
        addPictures(pictures, locatebigentrybynamequiet(common, member));
    }
    // Styles past the last shorts or socks wrap round, so drawKits() can pass its running kit
    // number.
    for (const std::string detail : {"h", "m", "l"}) {
        pictures[detail + "ulg"] = pictures.at(formattext("%ssh%d", detail, style % kShortsStyleCount));
        pictures[detail + "llg"] = pictures.at(formattext("%ssk%d", detail, style % kSocksStyleCount));
        if (detail == "l") continue;
        // The front is replaced by its own mirror image, so this may run just once for a detail.
        // The mirrored back gets a name of its own and leaves jbk as it was.
        pictures[detail + "jfr"] = pictures.at(detail + "jfr").mirrored();
        pictures[detail + "jbx"] = pictures.at(detail + "jbk").mirrored();
        // Both details use the same fa, hr and fh names, so the face has to be put together here,
        // before the next pass overwrites them.
        addPictures(pictures, locatebigentrybynamequiet(common, detail + "faces.fsh"));
        IndexedImage& face = pictures[detail == "h" ? "hifa" : "mdfa"] = pictures.at(formattext("fa%.2d", looks.face));
        for (const std::string& layer :
             {formattext("hr%.2d", looks.hairStyle), formattext("fh%.2d", looks.facialHair)}) {
            // The last hair style and the last facial hair stand for none and have no picture, so
            // they are passed over.
            if (pictures.contains(layer)) layOver(face, pictures.at(layer));
        }
    }
    return pictures;
}

// Of the hands, whose names hold _han, the closed ones are shown, gloved or bare. The two sets
// cannot mix, as gk_closed does not start with closed.
bool isShown(const ModelNode& part, const Portrait& portrait) {
    if (part.name.find("_han") == std::string::npos) return part.name == "torso" || part.name == portrait.head;
    return part.name.starts_with(portrait.gloves ? "gk_closed" : "closed");
}

// Gathers one mesh from the bones, each of which lists the vertices it moves, with a position of
// its own for them and a weight. The sums start at zero, so weights must add up to
// kModelFullWeight: two bones at half weight give the midpoint of their two places.
std::vector<Vec3f> posedVertices(const Portrait& portrait, int32_t part) {
    std::vector<Vec3f> vertices(portrait.model->nodes[part].vertices.size());
    for (const ModelNode& bone : portrait.model->nodes) {
        for (const ModelBoneEntry& entry : bone.entries) {
            if (entry.meshNode != part) continue;
            const BoneMatrix& matrix =
                portrait.pose[std::ranges::find(kFigureBoneNames, bone.name) - kFigureBoneNames.begin()];
            // Pose lengths are in quarter units: 100 goes in as 25 * kFixedOne, and the factor 4 /
            // kFixedOne below brings it back to 100.
            const auto fixed = [](float length) { return static_cast<int32_t>(length * kFixedOne / 4); };
            const Vec3 at =
                matrix.translation +
                MO_rotatevector({fixed(entry.position.x), fixed(entry.position.y), fixed(entry.position.z)}, matrix);
            // Keeps a running figure in the middle of its cell. The height is not taken away, so
            // the feet stay where the pose has them above the ground.
            const Vec3 root = portrait.pose[BonePelvis].translation;
            const Vec3f point = {static_cast<float>(at.x - root.x), static_cast<float>(at.y),
                                 static_cast<float>(at.z - root.z)};
            vertices[entry.vertex] = vertices[entry.vertex] +
                                     point * (4.0f / kFixedOne * static_cast<float>(entry.weight) / kModelFullWeight);
        }
    }
    return vertices;
}

// Blends depth, u and v from a pixel's three shares, which add up to 1. This needs no correction
// for perspective, because picture() projects in parallel.
void fillTriangle(Image& image, Raster<double>& depths, const std::array<Projected, 3>& corners,
                  const IndexedImage& picture, const Palette& palette) {
    const auto area = [](const Projected& from, const Projected& to, double x, double y) {
        return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
    };
    const auto& [first, second, third] = corners;
    const double whole = area(first, second, third.x, third.y);
    // Corners that run clockwise on the screen give a positive area. The others are turned away or
    // seen edge on, and leaving here also avoids a division by zero.
    if (whole <= 0) return;
    const auto [left, right] = std::minmax({first.x, second.x, third.x});
    const auto [top, bottom] = std::minmax({first.y, second.y, third.y});
    for (auto y = static_cast<int>(top); y <= bottom; ++y) {
        for (auto x = static_cast<int>(left); x <= right; ++x) {
            // Each share comes from the edge opposite its corner: at the first corner itself, the
            // shares are 1, 0 and 0.
            const std::array shares = {area(second, third, x, y) / whole, area(third, first, x, y) / whole,
                                       area(first, second, x, y) / whole};
            using Field = double Projected::*;
            const auto at = [&](Field field) {
                return shares[0] * first.*field + shares[1] * second.*field + shares[2] * third.*field;
            };
            // contains() comes first because the box may reach past the image. A share of 0 still
            // counts, so neighbours leave no gap, and at equal depth the earlier face stays.
            if (!image.contains(x, y) || std::ranges::min(shares) < 0 || at(&Projected::depth) >= depths.at(x, y))
                continue;
            depths.at(x, y) = at(&Projected::depth);
            // Rows run down while v runs up: in a picture 64 high, v = 1 reads row 0 and v = 0
            // reads row 63.
            image.at(x, y) = palette[picture.at(std::lround(at(&Projected::u) * (picture.width - 1)),
                                                std::lround((1 - at(&Projected::v)) * (picture.height - 1)))];
        }
    }
}

// At a turn of 0 he is seen from behind.
Image picture(const Portrait& portrait, const Framing& framing, double turns) {
    constexpr int kOversampling = 2;
    Image image(framing.width * kOversampling, framing.height * kOversampling, kGrass);
    Raster<double> depths(image.width, image.height, std::numeric_limits<double>::max());
    const double scale = image.height / (framing.top - framing.bottom);
    const double sine = std::sin(turns * 2 * M_PI);
    const double cosine = std::cos(turns * 2 * M_PI);
    for (int32_t part = 0; part < std::ssize(portrait.model->nodes); ++part) {
        if (!isShown(portrait.model->nodes[part], portrait)) continue;
        const std::vector<Vec3f> vertices = posedVertices(portrait, part);
        for (const ModelPolygon& polygon : portrait.model->nodes[part].polygons) {
            std::array<Projected, 3> corners;
            std::ranges::transform(polygon.corners, corners.begin(), [&](const ModelCorner& corner) {
                const Vec3f& at = vertices[corner.vertex];
                // Turns the figure about the upright axis through the pelvis. At 0 the depth is z,
                // so the back, at low z, is nearest; at 0.5 both x and z change sign and he faces
                // the viewer.
                return Projected{image.width / 2 + (at.x * cosine + at.z * sine) * scale, (framing.top - at.y) * scale,
                                 at.z * cosine - at.x * sine, double{1} * corner.u / kModelUvOne,
                                 double{1} * corner.v / kModelUvOne};
            });
            fillTriangle(image, depths, corners, portrait.pictures.at(portrait.model->textures[polygon.texture].name),
                         portrait.palette);
        }
    }
    return shrunk(image, kOversampling);
}

// Needs at least one cell, and all of one size. Rows are rounded up: 20 cells in 9 columns take
// (20 + 8) / 9 = 3.
void saveGrid(const Sheets& sheets, std::string_view name, const std::vector<Image>& cells, int columns) {
    const int width = cells.front().width;
    const int height = cells.front().height;
    Canvas canvas(columns * width, (static_cast<int>(cells.size()) + columns - 1) / columns * height, kGrass);
    for (int index = 0; const Image& cell : cells) {
        canvas.draw(cell, {double{1} * (index % columns) * width, double{1} * (index / columns) * height});
        ++index;
    }
    sheets.save(name, canvas.png());
}

// Runs the rest clip and then the named one through the same pose and matrices, so the named clip
// starts from the resting figure and its matrices are the ones returned.
BoneMatrices poseOf(const Bytes& clips, std::string_view name, int32_t tick) {
    MotionPose pose{};
    BoneMatrices matrices;
    for (const auto& [clip, time] : {std::pair{kRestMotionName, 0}, {name, tick * kMotionTick}}) {
        MotionEntry entry = makeMotionEntry(clip);
        if (!MO_bindclip(entry, locatebigentrybynamequiet(clips, clip)))
            fail({}, "the built clip ", clip, " is unreadable");
        MO_poseclip(entry, {}, time, false, 0, matrices, pose);
    }
    return matrices;
}

ModelDescription builtModel(const Sheets& sheets, std::string_view member) {
    const Bytes archive = sheets.read(kModelArchivePath);
    const std::optional<ModelDescription> model = readModelFile(locatebigentrybynamequiet(archive, member));
    if (!model) fail({}, "the built model ", member, " is unreadable");
    return *model;
}

// Gives each model a row: 3 clips from 3 sides fill the 9 columns.
void drawModels(const Sheets& sheets, Portrait portrait, const Bytes& clips) {
    std::vector<Image> cells;
    for (const char* member : {"hig.xxx", "med.xxx", "low.xxx", "slo.xxx"}) {
        const ModelDescription model = builtModel(sheets, member);
        portrait.model = &model;
        for (const auto& [clip, tick] : {std::pair{kRestMotionName, 0}, {"RUN", 8}, {"RUNLOB0", 16}}) {
            portrait.pose = poseOf(clips, clip, tick);
            for (const double turns : {0.45, 0.27, 0.92})
                cells.push_back(picture(portrait, {220, 270, 490, -10}, turns));
        }
    }
    saveGrid(sheets, "models", cells, 9);
}

void drawKits(const Sheets& sheets, Portrait portrait) {
    std::vector<Image> cells;
    // Shirts, keepers and referees share one running number. A negative keeper or referee means
    // that the kit belongs to an earlier group; the first kit after the shirts has keeper 0 and is
    // read as gk01.
    for (int kit = 0; kit < kShirtPatternCount + kKeeperKitCount + kRefereeKitCount; ++kit) {
        const int keeper = kit - kShirtPatternCount;
        const int referee = keeper - kKeeperKitCount;
        const std::string name = keeper < 0    ? formattext("pk%.3d", kit + 1)
                                 : referee < 0 ? formattext("gk%.2d", keeper + 1)
                                               : formattext("rk%.2d", referee + 1);
        portrait.pictures = dressed(sheets, name, kit, {.facialHair = kNoFacialHair});
        portrait.gloves = keeper >= 0 && referee < 0;
        cells.push_back(picture(portrait, {100, 240, 480, -10}, 0.47));
    }
    saveGrid(sheets, "kits", cells, 16);
}

void drawHeads(const Sheets& sheets, Portrait portrait, const RampBank& bank) {
    std::vector<Image> cells;
    for (uint8_t style = 0; style < kHairStyleCount; ++style) {
        // Varies the other looks along with the style: style 5 asks for hair colour 2, before any
        // wrap, and facial hair 2, while even styles have no beard.
        const PlayerAppearance looks = {
            static_cast<uint8_t>(style % kSkinToneCount), static_cast<uint8_t>(style / 2 % kHairColourCount), style,
            static_cast<uint8_t>(style % 2 ? style / 2 : kNoFacialHair), static_cast<uint8_t>(style % kFaceCount)};
        portrait.pictures = dressed(sheets, "pk001", 0, looks);
        portrait.head = kHairMeshNames[static_cast<size_t>(hairMeshOf(style))];
        portrait.palette = bank.samplePalette(looks);
        for (const double turns : {0.5, 0.38, 0.15}) cells.push_back(picture(portrait, {150, 190, 478, 355}, turns));
    }
    saveGrid(sheets, "heads", cells, 9);
}

}  // namespace
}  // namespace figures

// The poses come from the built clips.
void drawFigureSheets(Sheets& sheets) {
    using namespace figures;
    const Bytes clips = sheets.read("cmn/ai/moai.viv");
    const RampBank bank(sheets.sources);
    // Has to live until the last sheet is drawn, since the portrait points at it. The kits and
    // heads show this model; drawModels() puts in its own.
    const ModelDescription model = builtModel(sheets, "hig.xxx");
    const Portrait portrait = {.model = &model,
                               .pictures = dressed(sheets, "pk014", 1, {.facialHair = kNoFacialHair}),
                               .palette = bank.samplePalette(),
                               .pose = poseOf(clips, "ULSLGC5", 0)};
    drawModels(sheets, portrait, clips);
    drawKits(sheets, portrait);
    drawHeads(sheets, portrait, bank);
}

}  // namespace mkdata

// The PowerVR module's drawing entry points, each turned into lists of faces or lines for the library.
#include <algorithm>

#include "drivers/pvr/module.h"

using platform::PvrEdgeFace;
using platform::PvrLine;

namespace {

constexpr int32_t kLongestList = 256;
constexpr std::array<uint32_t, 4> kOwnCorners = {0, 1, 2, 3};

// Edge words tell the library which edge a face shares with the one before it.
constexpr uint16_t kSharesNoEdge = 0;
constexpr uint16_t kSharesSecondEdge = 30;
constexpr uint16_t kSharesThirdEdge = 31;
constexpr int32_t kLongestHintedFan = 30;

// The vertices are reinterpreted, not converted. The assertion compares only sizes, so a change to
// the order of fields in one type must be made in the other too.
const platform::RasterVertex* forLibrary(const DriverVertex* vertices) {
    static_assert(sizeof(platform::RasterVertex) == sizeof(DriverVertex));
    return reinterpret_cast<const platform::RasterVertex*>(vertices);
}

// Faces with edge words and lines hold 16-bit indices, so vertex numbers must not exceed 65535 or
// they wrap round.
uint16_t narrow(uint32_t index) {
    return static_cast<uint16_t>(index);
}

// Builds `count` items a list at a time. `itemAt` takes an item's number and its place in the list.
template <typename ItemAt, typename Submit>
void submitInLists(int32_t count, ItemAt itemAt, Submit submit) {
    // One list on the stack is reused for each batch: 600 items go out as 256, 256 and 88. The
    // place starts again at 0 in each list while the item's number runs on. A count of zero
    // submits nothing.
    std::array<decltype(itemAt(0, 0)), kLongestList> list;
    for (int32_t first = 0; first < count; first += kLongestList) {
        const int32_t length = std::min(count - first, kLongestList);
        for (int32_t place = 0; place < length; ++place) list[place] = itemAt(first + place, place);
        submit(length, list.data());
    }
}

template <typename FaceAt>
void submitEdgeFaces(int32_t count, const DriverVertex* vertices, FaceAt faceAt) {
    if (!prepareFrame()) return;
    // The flag tells the library to read the list as faces with edge words. It is cleared
    // afterwards because `GLAVEN_drawtri` and `GLAVEN_drawtrimesh` pass plain 32-bit indices to
    // the same function.
    setContextFlag(platform::kPvrEdgeFaces, true);
    submitInLists(count, faceAt, [vertices](int32_t length, const PvrEdgeFace* faces) {
        pvr.sgl.sgltri_triangles(pvr.context, length, faces, forLibrary(vertices));
    });
    setContextFlag(platform::kPvrEdgeFaces, false);
}

template <typename LineAt>
void submitLines(int32_t count, const DriverVertex* vertices, LineAt lineAt) {
    if (!prepareFrame()) return;
    submitInLists(count, lineAt, [vertices](int32_t length, const PvrLine* lines) {
        pvr.sgl.sgltri_lines(pvr.context, length, lines, forLibrary(vertices));
    });
}

}  // namespace

void GLAVEN_drawtri(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    const std::array corners = {a, b, c};
    if (prepareFrame()) pvr.sgl.sgltri_triangles(pvr.context, 1, kOwnCorners.data(), forLibrary(corners.data()));
}

void GLAVEN_drawquad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    const std::array corners = {a, b, c, d};
    GLAVEN_drawquadmesh(1, corners.data(), kOwnCorners.data());
}

void GLAVEN_drawtrimesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    if (!prepareFrame()) return;
    if (pvr.settings.shadowMode == 0)
        return pvr.sgl.sgltri_triangles(pvr.context, count, indices, forLibrary(vertices));
    // Shadows are set in a copy, so the shared context stays as it was for later drawing calls.
    platform::PvrRenderContext shadowed = pvr.context;
    shadowed.shadows = pvr.settings.shadowMode;
    pvr.sgl.sgltri_shadow(shadowed, count, indices, forLibrary(vertices), pvr.settings.shadowBounds);
}

void GLAVEN_drawquadmesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    if (prepareFrame()) pvr.sgl.sgltri_quads(pvr.context, count, indices, forLibrary(vertices));
}

// `count` is the number of faces, so the strip needs two vertices more than that.
void GLAVEN_drawtristrip(int32_t count, DriverVertex* vertices) {
    submitEdgeFaces(count, vertices, [](int32_t face, int32_t place) -> PvrEdgeFace {
        // Odd faces swap their first two corners to keep the winding: face 0 is 0, 1, 2 and face 1
        // is 2, 1, 3. Testing the place instead of the face number works because full lists hold
        // 256 faces, an even number, so face 256 starts the second list as an even one.
        if (place % 2 == 1) return {{narrow(face + 1), narrow(face), narrow(face + 2)}, kSharesSecondEdge};
        // The first face of a list has no predecessor there, so it claims no shared edge even in
        // the middle of a strip.
        return {{narrow(face), narrow(face + 1), narrow(face + 2)}, place == 0 ? kSharesNoEdge : kSharesThirdEdge};
    });
}

void GLAVEN_drawtrifan(int32_t count, DriverVertex* vertices) {
    // The hint is the number of faces that follow the first: a fan of 6 gives 5. At the limit of
    // 30 it is 29, still below the edge words 30 and 31, so it can't be mistaken for one.
    const uint16_t firstEdge = pvr.settings.fanHint && count <= kLongestHintedFan ? narrow(count - 1) : kSharesNoEdge;
    submitEdgeFaces(count, vertices, [firstEdge](int32_t face, int32_t place) {
        // Every face starts at vertex 0: face 1 is 0, 2, 3 and shares the edge from 2 to 0 with
        // face 0, which is that face's third.
        return PvrEdgeFace{{0, narrow(face + 1), narrow(face + 2)}, place == 0 ? firstEdge : kSharesThirdEdge};
    });
}

void GLAVEN_drawline(const DriverVertex& a, const DriverVertex& b) {
    const std::array ends = {a, b};
    GLAVEN_drawlinestrip(1, ends.data());
}

void GLAVEN_drawlinemesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    submitLines(count, vertices, [indices](int32_t line, int32_t) {
        return PvrLine{narrow(indices[2 * line]), narrow(indices[2 * line + 1])};
    });
}

void GLAVEN_drawlinestrip(int32_t count, const DriverVertex* vertices) {
    // Line n joins vertices n and n + 1, so `count` lines need one vertex more.
    submitLines(count, vertices, [](int32_t line, int32_t) { return PvrLine{narrow(line), narrow(line + 1)}; });
}

void GLAVEN_drawpoint(DriverVertex& vertex) {
    GLAVEN_drawpointstrip(1, &vertex);
}

void GLAVEN_drawpointmesh(int32_t count, DriverVertex* vertices, const uint32_t* indices) {
    // The library's point call takes a run of vertices without indices, so indexed points go one
    // by one.
    for (int32_t i = 0; i < count; ++i) GLAVEN_drawpoint(vertices[indices[i]]);
}

void GLAVEN_drawpointstrip(int32_t count, DriverVertex* vertices) {
    if (prepareFrame()) pvr.sgl.sgltri_points(pvr.context, count, forLibrary(vertices));
}

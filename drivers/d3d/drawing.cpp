// The Direct3D module's drawing entry points. Triangles and quads wait in a batch until it is full or a state changes;
// everything else is drawn at once, and so overtakes them.

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "drivers/d3d/module.h"

using platform::RasterPrimitive;
using platform::RasterVertex;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr std::array<uint16_t, 3> kTriangleIndices = {0, 1, 2};
// A quad becomes two triangles that share the edge from corner 0 to corner 2.
constexpr std::array<uint16_t, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};

// Gives the table entry in the top byte of the specular colour. Depth 0.5 is 127.5 in 255ths and
// rounds to entry 128; a negative depth or NaN uses entry 0.
uint32_t fogFactor(float depth) {
    if (depth > 1) {
        D3D_fatal("ILLEGAL Z range! Z not normalized to 0-1.0 range! D3DFIXZVALUE");
        // The report returns when another is under way, so the depth is still clamped to keep the
        // index within the table.
        depth = 1;
    }
    const long entry = depth > 0 ? std::lrint(depth * 255) : 0;
    return uint32_t{d3d.rules.fogAlpha[entry]} << 24;
}

// Fog is looked up with the depth as given, before the bias moves it. The bit cast relies on both
// vertex types having the same layout; the compiler checks only their size.
RasterVertex prepared(const DriverVertex& given) {
    const D3DVertexRules& rules = d3d.rules;
    auto vertex = std::bit_cast<RasterVertex>(given);
    if (!rules.gouraud) vertex.colour = kWhite;
    if (rules.fog) vertex.specular = fogFactor(given.z);
    vertex.z += rules.depthBias;
    return vertex;
}

// The caller's vertex comes back changed, with its colour, fog and biased depth as drawn. Batched
// triangles and lines leave the caller's vertices alone.
RasterVertex prepareInPlace(DriverVertex& given) {
    const RasterVertex vertex = prepared(given);
    given = std::bit_cast<DriverVertex>(vertex);
    return vertex;
}

// The vertices of a strip or fan of `triangles` triangles.
std::vector<RasterVertex> prepareInPlace(DriverVertex* given, int32_t triangles) {
    // Two triangles take 4 vertices; a count of 0 or less gives an empty list, so nothing is read.
    std::vector<RasterVertex> vertices(triangles > 0 ? triangles + 2 : 0);
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = prepareInPlace(given[i]);
    return vertices;
}

void addToBatch(std::initializer_list<const DriverVertex*> corners, std::span<const uint16_t> indices) {
    D3DBatch& batch = d3d.batch;
    // Only vertices need counting, as the index array has room for 6 indices to every 4 of them.
    // At 252 vertices, 63 quads or 84 triangles, the next primitive no longer fits in 253 and
    // starts a new batch.
    if (batch.vertexCount + corners.size() > batch.vertices.size()) D3D_flushbatch();
    // The indices go in first because `vertexCount` is still the number of the first new corner:
    // with 8 vertices waiting, a quad adds 8, 9, 10, 8, 10, 11.
    for (const uint16_t index : indices) batch.indices[batch.indexCount++] = batch.vertexCount + index;
    for (const DriverVertex* corner : corners) {
        const RasterVertex vertex = prepared(*corner);
        batch.vertices[batch.vertexCount++] = vertex;
    }
}

}  // namespace

// When no scene can be opened the batch is dropped, not kept for later. `D3D_startrender` does not
// flush, so the two cannot call each other in a loop.
void D3D_flushbatch() {
    D3DBatch& batch = d3d.batch;
    if (batch.vertexCount == 0) return;
    // Emptied first: a fatal report from here restores the module, which ends the scene again.
    const std::span vertices(batch.vertices.data(), std::exchange(batch.vertexCount, 0));
    const std::span indices(batch.indices.data(), std::exchange(batch.indexCount, 0));
    if (D3D_startrender()) d3d.device->drawIndexed(vertices, indices);
}

void GLAVEN_drawtri(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    addToBatch({&a, &b, &c}, kTriangleIndices);
}

void GLAVEN_drawquad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    addToBatch({&a, &b, &c, &d}, kQuadIndices);
}

// `count` is in triangles, with three indices to each; the other indexed calls also count
// primitives, not indices.
void GLAVEN_drawtrimesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    for (; count > 0; --count, indices += 3)
        GLAVEN_drawtri(vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]);
}

void GLAVEN_drawquadmesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    for (; count > 0; --count, indices += 4) {
        GLAVEN_drawquad(vertices[indices[0]], vertices[indices[1]], vertices[indices[2]], vertices[indices[3]]);
    }
}

// `count` is in triangles, so `count` + 2 vertices are read and written back.
void GLAVEN_drawtristrip(int32_t count, DriverVertex* vertices) {
    const std::vector<RasterVertex> strip = prepareInPlace(vertices, count);
    if (D3D_startrender()) d3d.device->drawStrip(strip);
}

void GLAVEN_drawtrifan(int32_t count, DriverVertex* vertices) {
    const std::vector<RasterVertex> fan = prepareInPlace(vertices, count);
    if (D3D_startrender()) d3d.device->drawFan(fan);
}

void GLAVEN_drawline(const DriverVertex& a, const DriverVertex& b) {
    const std::array ends = {prepared(a), prepared(b)};
    if (D3D_startrender()) d3d.device->draw(RasterPrimitive::Lines, ends);
}

void GLAVEN_drawlinemesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    for (; count > 0; --count, indices += 2) GLAVEN_drawline(vertices[indices[0]], vertices[indices[1]]);
}

// `count` is in lines, so one vertex more is read: 3 lines use vertices 0 to 3.
void GLAVEN_drawlinestrip(int32_t count, const DriverVertex* vertices) {
    for (int32_t i = 0; i < count; ++i) GLAVEN_drawline(vertices[i], vertices[i + 1]);
}

void GLAVEN_drawpoint(DriverVertex& vertex) {
    const std::array point = {prepareInPlace(vertex)};
    if (D3D_startrender()) d3d.device->draw(RasterPrimitive::Points, point);
}

void GLAVEN_drawpointmesh(int32_t count, DriverVertex* vertices, const uint32_t* indices) {
    for (int32_t i = 0; i < count; ++i) GLAVEN_drawpoint(vertices[indices[i]]);
}

void GLAVEN_drawpointstrip(int32_t count, DriverVertex* vertices) {
    for (int32_t i = 0; i < count; ++i) GLAVEN_drawpoint(vertices[i]);
}

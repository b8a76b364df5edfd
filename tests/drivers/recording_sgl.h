// A PowerVR library that draws nothing, remembers what it was asked and renders for as long as the test says. The test
// reaches the record through the extra export "sgl_record".
#pragma once

#include <utility>
#include <vector>

#include "platform/gl/sgl/sgl.h"

struct SglRecord {
    const char* version = "0x0046";
    bool refusesDevice = false;
    bool rendering = false;
    bool failsToRender = false;  // the poll answers neither "complete" nor "running"
    platform::PvrAddressCallback askForAddress = nullptr;
    std::vector<std::vector<platform::PvrEdgeFace>> faceLists;
    std::vector<platform::PvrRegion> quadRegions;
    std::vector<std::vector<platform::PvrLine>> lineLists;
    std::vector<std::vector<float>> pointLists;       // the x of each point, a list for each call
    std::vector<uint32_t> pollTimeouts;               // the time-out of each poll of the render, in milliseconds
    std::vector<std::vector<uint16_t>> textureLoads;  // the first few texels of each
    std::vector<std::pair<platform::PvrPaletteFormat, std::vector<uint16_t>>> paletteLoads;  // the first few entries
    std::vector<platform::PvrRenderContext> renders;  // the context of each render
    struct Mesh {
        int32_t shadowWord = 0;  // the context's, as the mesh was handed over
        int32_t count = 0;
        platform::PvrShadowBounds bounds{};  // shadow volumes only
    };
    std::vector<Mesh> triangleMeshes;  // triangles without edge words
    std::vector<Mesh> shadowMeshes;
};

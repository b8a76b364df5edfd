// A shape file made in memory from test shapes, with their directory names in the order given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/support/drawing.h"

inline Bytes testShapeFile(const std::vector<std::pair<std::string, const TestShape*>>& shapes) {
    ByteWriter directory;
    ByteWriter records;
    // Offsets count from the start of the file, so the first record lies behind the header and the
    // whole directory: with two shapes, at kShapeFileHeaderSize + 2 * kShapeFileEntrySize.
    size_t offset = kShapeFileHeaderSize + shapes.size() * kShapeFileEntrySize;
    for (const auto& [name, shape] : shapes) {
        directory.fixedText(name, kShapeNameLength);
        directory.u32(static_cast<uint32_t>(offset));
        records.bytes(shape->bytes());
        offset += shape->bytes().size();
    }
    ByteWriter file;
    file.text(kShapeFileSignature);
    // The loop has moved the offset past the last record, so it now equals the size of the whole
    // file.
    file.u32(static_cast<uint32_t>(offset));
    file.u32(static_cast<uint32_t>(shapes.size()));
    file.u32(0);
    file.bytes(directory.take());
    file.bytes(records.take());
    return file.take();
}

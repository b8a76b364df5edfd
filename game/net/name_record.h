// Who sits at a machine of a network game. The record is 70 bytes between machines and in the multiplayer settings.
#pragma once

#include <cstddef>

#include "lib/cmn/core/fixed_text.h"

class ByteReader;
class ByteWriter;

constexpr size_t kNameFieldBytes = 51;
constexpr size_t kNameExtraFieldBytes = 19;
constexpr size_t kNameRecordBytes = kNameFieldBytes + kNameExtraFieldBytes;

struct NameRecord {
    FixedText<kNameFieldBytes> name;
    FixedText<kNameExtraFieldBytes> extra;  // tells equal names apart

    bool operator==(const NameRecord&) const = default;
};

NameRecord readNameRecord(ByteReader& in);
void writeNameRecord(ByteWriter& out, const NameRecord& record);

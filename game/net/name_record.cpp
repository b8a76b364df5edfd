/*
 * Carries a name record to and from bytes as two fixed-width fields, 51 and then 19 bytes, in the
 * same order both ways.
 */
#include "game/net/name_record.h"

#include "lib/cmn/core/byte_writer.h"

NameRecord readNameRecord(ByteReader& in) {
    NameRecord record;
    record.name.assign(in.fixedText(kNameFieldBytes));
    record.extra.assign(in.fixedText(kNameExtraFieldBytes));
    return record;
}

void writeNameRecord(ByteWriter& out, const NameRecord& record) {
    out.fixedText(record.name.view(), kNameFieldBytes);
    out.fixedText(record.extra.view(), kNameExtraFieldBytes);
}

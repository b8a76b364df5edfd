/*
 * Implements the driver entry points on one static record. A test gets that record through
 * `GLAVEN_record`, sets the answers it wants, such as refused states or the lock format, and
 * afterwards reads what the calls stored.
 */
#include "tests/lib/glavn/recording_driver.h"

#include "drivers/common/exports.h"

namespace {

DriverRecord record;

}  // namespace

extern "C" DriverRecord* GLAVEN_record() {
    return &record;
}

const DriverAbout* GLAVEN_about() {
    return &record.about;
}
int32_t GLAVEN_is() {
    return 1;
}
int32_t GLAVEN_init() {
    return 1;
}
bool GLAVEN_restore() {
    // The count is raised before it is converted, so the answer is true from the first call on.
    return ++record.restores;
}
bool GLAVEN_window(DriverSurface surface) {
    return surface != DriverSurface::None;
}

bool GLAVEN_setvideomode(int32_t mode, int32_t, bool) {
    record.modesSet.push_back(mode);
    return record.acceptsModes;
}

DriverStateValue GLAVEN_setstate(DriverStateId id, DriverStateValue value) {
    record.states[id].push_back(value);
    // The value is recorded before this answer is worked out, so refused states appear in the
    // record too.
    return id != DriverStateId::Idle && !record.refusedStates.contains(id);
}

const DriverLock* GLAVEN_lockwindow() {
    record.locked = true;
    return &(record.lock = {record.pixels.data(), 640 * 4, record.lockFormat, 640, 480});
}

bool GLAVEN_unlockwindow(const DriverLock*) {
    // The assignment yields false, so this clears the flag and reports success.
    return !(record.locked = false);
}

void GLAVEN_drawtri(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    ++record.triangles;
    record.wholeTriangles.push_back({a, b, c});
}
void GLAVEN_drawquad(const DriverVertex&, const DriverVertex&, const DriverVertex&, const DriverVertex&) {
    ++record.quads;
}
void GLAVEN_drawline(const DriverVertex& a, const DriverVertex& b) {
    record.lines.push_back({a, b});
}

void GLAVEN_drawtrimesh(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    auto& mesh = record.meshes.emplace_back();
    for (; count > 0; --count, indices += 3)
        mesh.push_back({vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]});
}

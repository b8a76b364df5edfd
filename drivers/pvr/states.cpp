// The states that the PowerVR module handles. Most are words of the context that the library draws with.
#include <cstring>

#include "drivers/common/host_link.h"
#include "drivers/pvr/module.h"

namespace {

// The number is made unsigned before this shift, so zeros come in from the left. 0x10000 gives a
// fog density of 32.
constexpr int kFogDensityShift = 11;
constexpr int32_t kDepthOffsetPerBiasUnit = -8;

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and ignores the top byte.
// A full channel of 255 becomes 1.0 when fullScale is 255, but just under 1 (255/256) when it is
// 256.
platform::PvrColour toPvrColour(int32_t rgb, float fullScale) {
    const auto channel = [=](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / fullScale; };
    return {channel(16), channel(8), channel(0)};
}

bool libraryIsRecent() {
    return pvr.libraryVersion >= kPvrFilteringVersion;
}

// The library can only drop counter-clockwise triangles; asked for the others, it drops none.
bool setCull(DriverCull cull) {
    // A number outside this range leaves the cull word as it was. Clockwise is stored as no
    // culling and still returns false, so the caller learns that the request was not met.
    if (cull >= DriverCull::None && cull <= DriverCull::Clockwise)
        pvr.context.cull = cull == DriverCull::CounterClockwise;
    return cull == DriverCull::None || cull == DriverCull::CounterClockwise;
}

// A refused value leaves the flag as it was, so callers may work out `on` without first checking
// that the value is valid.
bool setFlagIf(bool accepted, uint32_t flag, bool on) {
    if (accepted) setContextFlag(flag, on);
    return accepted;
}

bool setFog(DriverFog fog) {
    // The number was cast to the enum unchecked, so strangers are turned away here, before the
    // context changes.
    if (fog != DriverFog::Off && fog != DriverFog::On && fog != DriverFog::BuildTable) return false;
    // On and BuildTable have the same effect on the context.
    pvr.context.fog = fog != DriverFog::Off;
    return true;
}

// The states that accept only some values.
bool setCheckedState(DriverStateId id, int32_t number) {
    using enum DriverStateId;
    // Compares the raw number, so is(false) means exactly 0 and is(true) exactly 1.
    const auto is = [number](auto value) { return number == static_cast<int32_t>(value); };
    switch (id) {
        case Cull: return setCull(static_cast<DriverCull>(number));
        // The flag has the opposite sense to the state: 0 sets it, 1 clears it, and 2 is refused
        // with the flag untouched.
        case Dither: return setFlagIf(is(false) || is(true), platform::kPvrNoDither, is(false));
        case Shading:
            return setFlagIf(is(DriverShading::Gouraud) || is(DriverShading::GouraudWithHighlights),
                             platform::kPvrHighlights, is(DriverShading::GouraudWithHighlights));
        case Filter:
            return setFlagIf(is(DriverFilter::Nearest) || (is(DriverFilter::Bilinear) && libraryIsRecent()),
                             platform::kPvrBilinear, is(DriverFilter::Bilinear));
        // Nothing is stored; the answer only tells whether the requested mode is the one
        // supported.
        case MipMapping: return is(DriverMipMapping::Nearest);
        case Fog: return setFog(static_cast<DriverFog>(number));
        case PvrTranslucentSort:
            // Zero is accepted whatever the library's version; other numbers need a recent one.
            if (number != 0 && !libraryIsRecent()) return false;
            pvr.context.translucentSort = number;
            return true;
        default: return false;
    }
}

// Handles the states for which any number will do and returns true for them. The rest fall through
// to setCheckedState, which may refuse.
bool setNumberState(DriverStateId id, int32_t number) {
    using enum DriverStateId;
    platform::PvrRenderContext& context = pvr.context;
    const bool on = number != 0;
    switch (id) {
        case Idle: GLAVEN_idle(); break;
        case Background: context.background = toPvrColour(number, 255); break;
        case FogColour: context.fogColour = toPvrColour(number, 256); break;
        case FogDensity: context.fogDensity = static_cast<uint32_t>(number) >> kFogDensityShift; break;
        // This flag is also reversed: a nonzero state clears it.
        case DepthBuffer: setContextFlag(platform::kPvrNoDepthTest, !on); break;
        case DepthBias:
            setContextFlag(platform::kPvrDepthOffset, on);
            // A bias of 2 becomes an offset of -16. A bias of 0 only clears the flag, and the old
            // offset stays in the context.
            if (on) context.depthOffset = number * kDepthOffsetPerBiasUnit;
            break;
        case PvrBackdrop: setContextFlag(platform::kPvrBackdrop, on); break;
        case PvrVertexAlpha: setContextFlag(platform::kPvrVertexAlpha, on); break;
        case PvrNewPass: setContextFlag(platform::kPvrNewPass, on); break;
        case PvrSceneOption: context.sceneOption = number; break;
        case PvrQualityOption: context.qualityOption = on ? 1 : 3; break;
        case PvrShadows: context.shadows = on; break;
        // Both states write the same word, so whichever is set last wins.
        case PvrShadowLevel:
        case PvrLightLevel: context.shadowLevel = number; break;
        case FanHint: pvr.settings.fanHint = on; break;
        case PvrShadowMode: pvr.settings.shadowMode = number; break;
        case PvrDeferUpdates: pvr.settings.deferUpdates = on; break;
        // Accepted without effect, so that the caller sees success and not an unknown state.
        case Nothing:
        case PvrUserWord:
        case PvrDebugLevel: break;
        default: return setCheckedState(id, number);
    }
    return true;
}

template <typename Function>
void replace(Function*& function, DriverStateValue value) {
    // The destination supplies the function type, so the value must be the address of a function
    // with that very signature.
    function = reinterpret_cast<Function*>(value);
}

}  // namespace

DriverStateValue GLAVEN_setstate(DriverStateId id, DriverStateValue value) {
    using enum DriverStateId;
    // The states that carry addresses are handled here, before the value is narrowed to 32 bits
    // for setNumberState.
    switch (id) {
        case Texture: return GLAVEN_settexture(reinterpret_cast<DriverTexture*>(value));
        case MessageService: replace(host.services.message, value); break;
        case SetHandlerService: replace(host.services.sethandler, value); break;
        case LockNotifyService: replace(host.services.locknotify, value); break;
        case PvrRenderDone: replace(pvr.settings.renderDone, value); break;
        case PvrShadowBounds:
            if (!value) return false;
            // The bytes are copied, so the caller's block has to stay valid only during this call.
            std::memcpy(pvr.settings.shadowBounds.data(), reinterpret_cast<const void*>(value),
                        pvr.settings.shadowBounds.size());
            break;
        // setHostState is asked first, and setNumberState sees only what that refuses. The result
        // is false only if both refuse.
        default: return setHostState(id, value) || setNumberState(id, static_cast<int32_t>(value));
    }
    return true;
}

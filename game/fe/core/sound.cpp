/*
 * Keeps a single pending sound and passes it to a hook when FESND_play is called. Each request
 * either replaces the pending choice or is dropped, depending on whether sounds are enabled, on
 * the object that asks and on the priority held so far. Starting, enabling and disabling all reset
 * that choice, while the hooks stay set.
 */
#include "game/fe/core/sound.h"

#include <array>

#include "game/fe/core/object.h"

namespace {

struct SoundChoice {
    bool enabled = false;
    FeSound sound = FeSound::None;
    FeSoundPriority priority = FeSoundPriority::Low;
} choice;

// They outlast each run of the front end.
std::array<void (*)(int32_t), static_cast<size_t>(FeSoundHook::Notify) + 1> hooks{};

void callHook(FeSoundHook slot, int32_t value) {
    if (const auto hook = hooks[static_cast<size_t>(slot)]) hook(value);
}

bool mayMake(const FEObject& object, FeSound sound) {
    // Each sound has a bit at its own number: a sound of value 3 is refused when mask 8 is set.
    return FEOBJ_isusable(object) && object.flags.has(FeFlag::Sounds) &&
           (object.forbiddenSounds & 1 << static_cast<int>(sound)) == 0;
}

}  // namespace

void FESND_sethook(FeSoundHook slot, void (*hook)(int32_t value)) {
    // The checked access throws for a slot outside the table, where callHook indexes without a
    // check.
    hooks.at(static_cast<size_t>(slot)) = hook;
}

void FESND_notify(int32_t value) {
    callHook(FeSoundHook::Notify, value);
}

void FESND_request(const FEObject* object, FeSound sound, FeSoundPriority priority) {
    if (!choice.enabled || sound <= FeSound::None || sound > FeSound::Silence) return;
    if ((object && !mayMake(*object, sound)) || priority < choice.priority) return;
    choice.sound = sound;
    choice.priority = priority;
}

void FESND_start() {
    FESND_enable(true);
    callHook(FeSoundHook::Start, true);
}

void FESND_end() {
    callHook(FeSoundHook::End, 0);
}

void FESND_play() {
    if (choice.sound == FeSound::None || choice.sound == FeSound::Silence) return;
    // A sound of value 3 reaches the hook as id 83.
    callHook(FeSoundHook::Play, kFirstFeSoundId + static_cast<int32_t>(choice.sound));
    // Back to no sound at low priority, or a strong sound once played would keep out every weaker
    // one after it.
    choice = {.enabled = true};
}

void FESND_enable(bool on) {
    choice = {.enabled = on};
}

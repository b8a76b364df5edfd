// What screens and objects are driven by: a message with two arguments. An argument remembers what it holds, so a
// number from a layout can never be mistaken for a pointer. It owns nothing, and lasts only as long as the call.
#pragma once

#include <any>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/fe/core/names.h"

struct FEObject;
struct FEScreen;

// What an argument holds as a number.
template <typename Value>
concept FeNumber = std::integral<Value> || std::is_enum_v<Value>;

// What an argument holds a pointer to: anything but characters, which are a text.
template <typename Target>
concept FePointee = !std::same_as<Target, char>;

// Asking for what it does not hold gives 0, an empty text or null.
class FeArg {
public:
    FeArg() = default;

    template <FeNumber Number>
    FeArg(Number number) : number_(static_cast<int32_t>(number)) {}

    FeArg(std::string_view text) : text_(text) {}
    FeArg(const char* text) : text_(text ? text : "") {}
    FeArg(const std::string& text) : text_(text) {}

    // A record, an object or a function.
    template <FePointee Target>
    FeArg(Target* pointer) {
        if constexpr (std::is_convertible_v<Target*, FEObject*>) {
            pointer_ = static_cast<FEObject*>(pointer);
        } else {
            pointer_ = pointer;
        }
    }

    int32_t number() const { return number_; }
    uint32_t bits() const { return static_cast<uint32_t>(number_); }
    bool flag() const { return number_ != 0; }
    std::string_view text() const { return text_; }
    FEObject* object() const { return held<FEObject*>(); }

    template <typename Enum>
    Enum as() const {
        return static_cast<Enum>(number_);
    }

    template <typename Record>
    const Record* record() const {
        const Record* constant = held<const Record*>();
        return constant ? constant : held<Record*>();
    }

    // A function, or a record to be written.
    template <typename Pointer>
    Pointer held() const {
        const Pointer* pointer = std::any_cast<Pointer>(&pointer_);
        return pointer ? *pointer : nullptr;
    }

private:
    int32_t number_ = 0;
    std::string_view text_;
    std::any pointer_;
};

struct FeMessage {
    FeMsg kind;
    FeArg data;
    FeArg param;

    // The id of the object whose event table sent this; none for any other message.
    FeId senderId() const;
};

// A screen passes whatever it does not handle to FE_defaulthandler, and an object to FEOBJ_basehandler.
using FeScreenHandler = void (*)(FEScreen& screen, const FeMessage& message);
using FeObjectHandler = FeArg (*)(FEObject& object, const FeMessage& message);

using FeKeyFilter = bool (*)(uint8_t character);
using FeListFill = void (*)(FEObject& list, int32_t item);

// An id as a parameter: packed already, or as its text.
struct FeName {
    constexpr FeName(FeId packed) : id(packed) {}
    constexpr FeName(std::string_view text) : id(FEOBJ_makeid(text)) {}
    constexpr FeName(const char* text) : id(FEOBJ_makeid(text)) {}
    FeName(const std::string& text) : id(FEOBJ_makeid(text)) {}

    FeId id;
};

// A picture with a text on it that the user types while the field is toggled on.
#include "game/fe/core/event_table.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/object_types.h"
#include "game/fe/objects/text_entry.h"

namespace {

// Toggle switches editing on and off, and while it is on, key codes arriving with Release change
// the text. text_ holds the characters, and entry_ works on them with the cursor, font and limits
// from the layout.
class EditFieldObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "pbut";

    EditFieldObject() {
        makeInteractive(*this, FeSound::None);
        OEDIT_init(entry_, text_);
    }

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        const auto& [kind, data, param] = message;
        switch (kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles:
                source_.request();
                cursorSource_.request();
                return {};
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); return {};
            case Update:
                // The blink is advanced first, so its counter runs on even while the field is not
                // being edited; just the redraw depends on that.
                if (OEDIT_blink(entry_, param.number()) && editing()) FEOBJ_setredraw(*this);
                return {};
            // The answer is trimmed, while text_ itself is left as typed until editing ends.
            case GetEditText: return OEDIT_trim(text_);
            case SetEditKeyFilter: filter_ = data.held<FeKeyFilter>(); return {};

            // The rest change what it shows.
            case TakeResources:
            case FreeResources: holdResources(kind == TakeResources); break;
            case Release: release(param.bits()); break;
            case Toggle: toggleEditing(); break;
            case SetEditText: OEDIT_settext(entry_, data.text()); break;
            case ClearEdit: OEDIT_clear(entry_); break;
            case SpinPrevious: OEDIT_spinprev(*this, entry_); break;
            case SpinNext: OEDIT_spinnext(*this, entry_); break;
            // Does what the key does, but passes no filter.
            case Backspace: OEDIT_key(*this, entry_, kKeyBackspace, nullptr); break;
            case EditCursorLeft: OEDIT_cursorleft(*this, entry_); break;
            case EditCursorRight: OEDIT_cursorright(*this, entry_); break;
            default: return FEOBJ_basehandler(*this, message);
        }
        FEOBJ_setredraw(*this);
        return {};
    }

    bool parseKey(const LayItem& item) {
        if (item.is("FNAME")) {
            source_.name = item.value;
        } else if (item.is("CURFNAME")) {
            cursorSource_.name = item.value;
        } else if (item.is("CURSHAPEID")) {
            cursorId_ = item.id();
        } else if (const std::optional<FeLook> look = lookOfShapeKey(item, "SHAPEID")) {
            looks_[*look].id = item.id();
        } else if (item.is("TEXTOFFSET")) {
            textOffset_ = item.point();
        } else {
            // The text is always drawn in the entry's own colour.
            return parseEntryKey(item) || lookOfKey(item, "TEXTCOLOURID") || item.is("TEXTUREPOS", "DOSCROLLH");
        }
        return true;
    }

private:
    bool editing() const { return toggleState == 1; }

    bool parseEntryKey(const LayItem& item) {
        if (item.is("FONTID")) {
            entry_.font = item.number();
        } else if (item.is("ALIGN")) {
            entry_.align = item.align();
        } else if (item.is("TEXTWIDTH")) {
            entry_.width = item.real();
        } else if (item.is("TEXTLENGTH")) {
            entry_.maxLength = item.count();
        } else if (item.is("CURBLINKTIME")) {
            entry_.blinkPeriod = item.count();
        } else if (item.is("NUMLINES")) {
            entry_.lines = item.count();
        } else {
            // Not a key of the entry, so parseKey goes on to the keys it accepts without using
            // them.
            return false;
        }
        return true;
    }

    void holdResources(bool held) {
        source_.hold(looks_, held);
        // Assigning an empty shape lets go of the cursor picture when resources are freed.
        entry_.cursorShape = held ? FER_cacheshape(cursorSource_.file(), cursorId_) : FeShape();
        // The text is emptied on taking as well as on freeing, so a starting text has to be sent
        // after TakeResources.
        OEDIT_settext(entry_, "");
    }

    void release(uint32_t input) {
        if (!FEOBJ_isusable(*this)) return;
        flags.clear(FeFlag::Pressed);
        const auto key = static_cast<KeyCode>(input & kFeInputKeyCode);
        // The key is applied before the event table is told, so that a handler asking for the text
        // gets the new one. The filter set by SetEditKeyFilter is used here.
        if (editing() && key != kNoKey) OEDIT_key(*this, entry_, key, filter_);
        // The input goes on with its key code, which the button and the chat box strip before
        // passing a Release on.
        FEOBJ_sendbytable(*this, FeMsg::Release, input);
    }

    void toggleEditing() {
        FEOBJ_toggle(*this);
        // Must follow the toggle, because editing reads the new state: the pointer is locked when
        // typing starts and released when it ends.
        FE_setpointerlock(editing());
        if (editing()) {
            // The cursor goes to the end of the text but not past the last place: with a maxLength
            // of 10, a text of 10 characters puts it at 9 and one of 4 puts it at 4. Raising a
            // maxLength of 0 to 1 first keeps the subtraction from wrapping round.
            entry_.position = std::min(text_.size(), std::max<size_t>(entry_.maxLength, 1) - 1);
        } else {
            // Ending the edit shortens the stored text to its trimmed length.
            text_.resize(OEDIT_trim(text_).size());
        }
        // The constructor sets no effect sound, so the toggle asks for its own, both when editing
        // starts and when it ends.
        FESND_request(this, FeSound::Select, FeSoundPriority::High);
    }

    void draw(const FeRect* area) const {
        if (!FEOBJ_isvisible(*this)) return;
        const FeClipScope clipped(FEOBJ_clip(*this, area));
        FER_setdrawmode(drawMode);
        FER_drawshape(looks_[lookByToggle(*this)].shape, corner());
        // Alignment places the text area, entry_.width wide, within the width of the field; the
        // layout's text offset is added on top.
        const FePoint aligned{alignmentOffset(entry_.align, width, entry_.width), 0};
        OEDIT_draw(corner() + textOffset_ + aligned, entry_, editing());
    }

    ShapeSource source_;
    std::array<NamedShape, kFeLookCount> looks_;
    ShapeSource cursorSource_;
    FeId cursorId_ = kNoFeId;
    FePoint textOffset_;
    FeKeyFilter filter_ = nullptr;
    std::string text_;
    EditState entry_;
};

}  // namespace

void registerEditFieldType() {
    FEOBJ_registertype<EditFieldObject>(FeType::EditField);
}

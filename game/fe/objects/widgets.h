// Typed handles through which screens drive their objects: `FeList(screen, "LST1").append(text)`. A handle to an object
// that the layout lacks does nothing and answers 0. Handles are cheap, and valid while their screen is open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/fe/core/screen.h"
#include "game/present/players/viewer.h"

class ShapeRecord;

class FeWidget {
public:
    FeWidget() = default;
    FeWidget(FEObject* object) : object_(object) {}
    FeWidget(const FEScreen& screen, FeName name) : object_(FEOBJ_find(screen, name)) {}

    explicit operator bool() const { return object_ != nullptr; }
    FEObject* object() const { return object_; }
    FeId id() const { return object_ ? object_->id : kNoFeId; }
    FeArg send(FeMsg message, FeArg data = {}, FeArg param = {}) const {
        return FEOBJ_send(object_, message, data, param);
    }

    void show(bool shown = true) const { send(shown ? FeMsg::Show : FeMsg::Hide); }
    void hide() const { show(false); }
    void enable(bool enabled = true) const { send(enabled ? FeMsg::Enable : FeMsg::Disable); }
    void disable() const { enable(false); }
    void lock(bool locked = true) const { send(locked ? FeMsg::Lock : FeMsg::Unlock); }
    // A marked object is not drawn, but keeps its state.
    void mark(bool marked) const { tell(FeMsg::Mark, marked); }
    void focus() const { send(FeMsg::FocusGained); }
    void redraw() const { send(FeMsg::Redraw); }

    bool shown() const { return object_ && !FEOBJ_ishidden(*object_); }
    bool enabled() const { return object_ && !FEOBJ_isdisabled(*object_); }
    bool focused() const { return object_ && FEOBJ_isfocused(*object_); }

    void toggle() const { send(FeMsg::Toggle); }
    void setToggled(bool on) const { tell(FeMsg::SetToggle, on); }
    bool toggled() const { return send(FeMsg::GetToggle).flag(); }

    FePosition position() const;
    void moveTo(const FePosition& position) const { send(FeMsg::SetPosition, &position); }
    float width() const { return object_ ? object_->width : 0; }
    uint32_t drawMode() const { return object_ ? object_->drawMode : 0; }
    void setDrawMode(uint32_t mode) const;

    // Of a static text or a button.
    void setText(std::string_view text) const { send(FeMsg::SetText, text); }
    void setText(LangString string) const { tell(FeMsg::SetString, string); }
    std::string_view text() const;

    // Of a static text, a button or a list; the colour is that of the normal look.
    int32_t font() const;
    void setFont(int32_t font) const;
    int32_t textColour() const;
    void setTextColour(int32_t colour) const;

protected:
    FeArg tell(FeMsg message, FeArg param) const { return send(message, {}, param); }
    int32_t ask(FeMsg message) const { return send(message).number(); }

private:
    FEObject* object_ = nullptr;
};

struct FeButton : FeWidget {
    using FeWidget::FeWidget;

    int32_t frame() const { return ask(FeMsg::GetFrame); }
    void setFrame(int32_t frame) const { tell(FeMsg::SetFrame, frame); }
    void nextFrame() const { send(FeMsg::NextFrame); }
    void enableFrame(int32_t frame, bool on) const { tell(on ? FeMsg::EnableFrame : FeMsg::DisableFrame, frame); }
    void freeze(bool frozen = true) const { send(frozen ? FeMsg::Freeze : FeMsg::Unfreeze); }
};

// Amounts run from 0 to 256, and colours are 0xRRGGBB.
struct FePicture : FeWidget {
    using FeWidget::FeWidget;

    void selectNumber(int32_t number) const { tell(FeMsg::SelectShapeNumber, number); }
    void selectId(FeName shape) const { tell(FeMsg::SelectShapeId, shape.id); }
    // The shape stays the caller's.
    void showShape(ShapeRecord* shape) const { send(FeMsg::ShowShape, shape); }
    ShapeRecord* shape() const;
    FeId shapeId() const;

    // Without this, a change of colours lasts for one draw.
    void keepWorkPalette() const { send(FeMsg::KeepWorkPalette); }
    void savePalette() const { send(FeMsg::SavePalette); }
    void dropWorkPalette() const { send(FeMsg::DropWorkPalette); }
    void setPaletteEntry(int32_t index, uint32_t argb) const { send(FeMsg::SetPaletteEntry, index, argb); }
    void grey() const { send(FeMsg::GreyPalette); }
    void scaleAlpha(int32_t amount) const { tell(FeMsg::ScalePaletteAlpha, amount); }
    void fade(uint32_t colour, int32_t amount) const { send(FeMsg::FadePalette, colour, amount); }
    void tint(uint32_t colour, int32_t amount) const { send(FeMsg::TintPalette, colour, amount); }
};

// The on-screen cursor: `FePointer(FE_cursorobject())`.
struct FePointer : FeWidget {
    using FeWidget::FeWidget;

    // Another shape of its file, of the same size.
    void selectId(FeName shape) const;
};

enum class FeItemStatus : uint8_t { Hilited = 0x01, Depressed = 0x02, Disabled = 0x04, Set = 0x10 };

// An item's text holds its fields, separated by ";". "{cN}" in a field gives it, and those after it, colour N.
struct FeList : FeWidget {
    using FeWidget::FeWidget;

    void clear() const { send(FeMsg::ClearItems); }
    void append(std::string_view text) const { send(FeMsg::AppendItem, text); }
    void append(LangString string) const;
    void setItem(int32_t item, std::string_view text) const { send(FeMsg::SetItem, text, item); }
    void remove(int32_t item) const { tell(FeMsg::DeleteItem, item); }

    // Replaces the items by any range of texts or of language strings.
    template <typename Texts>
    void fill(const Texts& texts) const {
        clear();
        for (const auto& text : texts) append(text);
    }
    void fill(std::initializer_list<LangString> strings) const { fill<>(strings); }

    // The callback sets each item as it comes into view.
    void setFillCallback(FeListFill callback) const { send(FeMsg::SetFillCallback, callback); }
    void setFormat(std::string_view format) const { send(FeMsg::SetFormat, format); }
    void setCount(int32_t count) const { tell(FeMsg::SetCount, count); }
    void setItemsPerRow(int32_t count) const { tell(FeMsg::SetItemsPerRow, count); }
    void setRows(int32_t count) const { tell(FeMsg::SetRows, count); }

    int32_t count() const { return ask(FeMsg::GetCount); }
    int32_t capacity() const { return ask(FeMsg::GetCapacity); }
    int32_t visibleLines() const { return ask(FeMsg::GetVisibleLines); }
    int32_t firstRow() const { return ask(FeMsg::GetFirstRow); }
    int32_t firstColumn() const { return ask(FeMsg::GetFirstColumn); }
    std::string cellText(int32_t item, int32_t column = 0) const;

    int32_t cursor() const { return ask(FeMsg::GetCursor); }
    void setCursor(int32_t item) const { tell(FeMsg::SetCursor, item); }  // and scrolls it into view
    void placeCursor(int32_t item) const { tell(FeMsg::PlaceCursor, item); }
    void pinCursor(bool pinned = true) const { send(pinned ? FeMsg::PinCursor : FeMsg::UnpinCursor); }
    bool cursorPinned() const { return ask(FeMsg::IsCursorPinned) != 0; }
    // The format column under the last release, or -1.
    int32_t releaseColumn() const { return ask(FeMsg::GetReleaseColumn); }

    void setStatus(int32_t item, FeItemStatus status, bool on = true) const {
        send(on ? FeMsg::SetItemStatus : FeMsg::ClearItemStatus, item, status);
    }
    bool hasStatus(int32_t item, FeItemStatus status) const {
        return (send(FeMsg::GetItemStatus, item).bits() & static_cast<uint32_t>(status)) != 0;
    }

    void linkTo(const FeList& next) const { send(FeMsg::LinkList, next.object()); }
    void keepScrollColumn() const { send(FeMsg::KeepScrollColumn); }

    void startEditing(int32_t item, int32_t column) const { send(FeMsg::StartEditing, item, column); }
    void stopEditing() const { send(FeMsg::StopEditing); }
    bool editing() const { return ask(FeMsg::IsEditing) != 0; }
    void setKeyFilter(FeKeyFilter filter) const { send(FeMsg::SetListKeyFilter, filter); }
};

// It is being edited while it is toggled on.
struct FeEditField : FeWidget {
    using FeWidget::FeWidget;

    std::string text() const { return std::string(send(FeMsg::GetEditText).text()); }
    void setText(std::string_view text) const { send(FeMsg::SetEditText, text); }
    void clear() const { send(FeMsg::ClearEdit); }
    // Shows a text afresh: cleared first, so that no character chosen by stepping is left over from before.
    void replaceText(std::string_view text) const {
        clear();
        setText(text);
    }
    void setKeyFilter(FeKeyFilter filter) const { send(FeMsg::SetEditKeyFilter, filter); }
};

struct FeBar : FeWidget {
    using FeWidget::FeWidget;

    void setValue(int32_t value) const { send(FeMsg::SetBarValue, value); }
    void add(int32_t amount) const { send(FeMsg::AddToBar, amount); }
};

struct FeSlider : FeWidget {
    using FeWidget::FeWidget;

    int32_t value() const { return ask(FeMsg::GetSliderValue); }
    void setValue(int32_t value) const { tell(FeMsg::SetSliderValue, value); }
    void setMaximum(int32_t value) const { tell(FeMsg::SetSliderMaximum, value); }
    void step(int32_t difference) const { tell(FeMsg::StepSlider, difference); }
};

struct FeCheckBox : FeWidget {
    using FeWidget::FeWidget;

    bool checked() const { return ask(FeMsg::GetChecked) == 1; }
    void setChecked(bool on) const { tell(FeMsg::SetChecked, on); }
};

enum class FePitchMode : int32_t { Select = 0, Position = 1 };
constexpr int32_t kNoPitchSlot = -1;

struct FePitch : FeWidget {
    using FeWidget::FeWidget;

    // Tells the formation data where the pitch lies; it must know before it loads a team.
    void publishSize() const { send(FeMsg::PublishPitchSize); }
    void refresh() const { send(FeMsg::RefreshMarkers); }
    int32_t selectedSlot() const { return *this ? ask(FeMsg::GetSelectedSlot) : kNoPitchSlot; }
    void selectSlot(int32_t slot) const { point(FeMsg::SelectSlot, slot); }
    void setMode(FePitchMode mode) const { point(FeMsg::SetPitchMode, static_cast<int32_t>(mode)); }
    void setSelecting(bool on) const { point(FeMsg::SetSelecting, on); }
    void lockSlot(int32_t slot) const { tell(FeMsg::LockSlot, slot); }

private:
    void point(FeMsg message, int32_t value) const { send(message, &value); }
};

struct FeFadingText : FeWidget {
    using FeWidget::FeWidget;

    void clear() const { send(FeMsg::ClearLines); }
    void addLine(std::string_view text) const { send(FeMsg::AddLine, text); }
    // It shows when the next line is added.
    void setLineColour(int32_t line, int32_t colour) const;
    void fadeIn() const { send(FeMsg::FadeIn); }
    void fadeOut() const { send(FeMsg::FadeOut); }
    bool fading() const;
};

enum class FeViewerSlot { Create = 0, Destroy = 1, Update = 2, Draw = 3, SetPlayer = 4 };

struct FeViewerCallbacks {
    void (*create)(const PlayerViewDesc& view, int32_t variant) = nullptr;
    void (*destroy)() = nullptr;
    void (*update)() = nullptr;
    void (*draw)() = nullptr;
    void (*setPlayer)(const PlayerViewDesc& view) = nullptr;
};

struct FeViewer : FeWidget {
    using FeWidget::FeWidget;

    // Installs the callbacks and runs the first.
    void start(const FeViewerCallbacks& callbacks, int32_t variant) const;
    void setView(const PlayerViewDesc& view) const { send(FeMsg::SetView, &view); }
};

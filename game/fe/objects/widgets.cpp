/*
 * Gives screens typed handles for front-end objects. Some calls go to the object as messages;
 * others use objectAs to reach the fields of a concrete type, and give a neutral answer or do
 * nothing when the object is of another type. The methods are const because they change the object
 * and not the handle. Changes of font, colour and draw mode are followed by a redraw request.
 */
#include "game/fe/objects/widgets.h"

#include "game/data/language_strings.h"
#include "game/fe/objects/button.h"
#include "game/fe/objects/fading_text.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/picture.h"
#include "game/fe/objects/simple_objects.h"

namespace {

// Where an object keeps them; null for a type that shows no text.
struct TextSettings {
    int32_t* font = nullptr;
    int32_t* colour = nullptr;
};

// Hands out pointers into the object itself, so one lookup serves both the getters and the
// setters. For buttons and lists only the colour of the normal look is reached; their other looks
// keep theirs.
TextSettings textSettingsOf(FEObject* object) {
    if (auto* text = objectAs<TextObject>(object)) return {&text->style.font, &text->style.colour};
    if (auto* button = objectAs<ButtonObject>(object)) return {&button->label.font, &button->label.colours[NormalLook]};
    if (auto* list = objectAs<ListObject>(object)) return {&list->font, &list->colours[NormalLook]};
    return {};
}

FeShape currentShapeOf(FEObject* object) {
    auto* picture = objectAs<PictureObject>(object);
    return picture && picture->currentEntry() ? picture->currentEntry()->shape : FeShape();
}

}  // namespace

FePosition FeWidget::position() const {
    FePosition position;
    // The object writes its answer into the local variable, which keeps its default values if
    // nothing fills it in.
    send(FeMsg::GetPosition, &position);
    return position;
}

void FeWidget::setDrawMode(uint32_t mode) const {
    if (object_) object_->drawMode = mode;
    redraw();
}

std::string_view FeWidget::text() const {
    if (const auto* text = objectAs<TextObject>(object_)) return text->caption.text();
    if (const auto* button = objectAs<ButtonObject>(object_)) return button->label.caption.text();
    // A list also ends up here although it has a font and a colour: its text is read cell by cell,
    // with cellText.
    return {};
}

int32_t FeWidget::font() const {
    const int32_t* font = textSettingsOf(object_).font;
    // An object without text gives 0 as well, so the result alone does not tell whether there is a
    // font.
    return font ? *font : 0;
}

void FeWidget::setFont(int32_t font) const {
    if (int32_t* setting = textSettingsOf(object_).font) *setting = font;
    redraw();
}

int32_t FeWidget::textColour() const {
    const int32_t* colour = textSettingsOf(object_).colour;
    return colour ? *colour : 0;
}

void FeWidget::setTextColour(int32_t colour) const {
    if (int32_t* setting = textSettingsOf(object_).colour) *setting = colour;
    redraw();
}

ShapeRecord* FePicture::shape() const {
    const FeShape current = currentShapeOf(object());
    return current ? current->shape : nullptr;
}

FeId FePicture::shapeId() const {
    const FeShape current = currentShapeOf(object());
    return current ? current->id : kNoFeId;
}

void FePointer::selectId(FeName shape) const {
    auto* pointer = objectAs<PointerObject>(object());
    if (!pointer) return;
    pointer->arrow.id = shape.id;
    // The number takes precedence over the id, so a number left from before would hide the new
    // choice. Both must be set before the source takes the shape.
    pointer->shapeNumber = -1;
    pointer->source.take(pointer->arrow);
}

void FeList::append(LangString string) const {
    append(KDLG_text(string));
}

std::string FeList::cellText(int32_t item, int32_t column) const {
    // GetCellText names no cell and answers for the selected one, so the selection has to come
    // first. It stays on this cell afterwards.
    send(FeMsg::SelectCell, item, column);
    return std::string(send(FeMsg::GetCellText).text());
}

void FeFadingText::setLineColour(int32_t line, int32_t colour) const {
    auto* text = objectAs<FadingTextObject>(object());
    // A line outside the array is ignored, negative ones included.
    if (text && line >= 0 && line < std::ssize(text->lineColours)) text->lineColours[line] = colour;
}

bool FeFadingText::fading() const {
    const auto* text = objectAs<FadingTextObject>(object());
    return text && text->fading();
}

void FeViewer::start(const FeViewerCallbacks& callbacks, int32_t variant) const {
    send(FeMsg::SetViewerCallback, callbacks.create, FeViewerSlot::Create);
    send(FeMsg::SetViewerCallback, callbacks.destroy, FeViewerSlot::Destroy);
    send(FeMsg::SetViewerCallback, callbacks.update, FeViewerSlot::Update);
    send(FeMsg::SetViewerCallback, callbacks.draw, FeViewerSlot::Draw);
    send(FeMsg::SetViewerCallback, callbacks.setPlayer, FeViewerSlot::SetPlayer);
    // Comes last, so that all five callbacks are in place when the viewer handles TakeResources
    // with the chosen variant.
    tell(FeMsg::TakeResources, variant);
}

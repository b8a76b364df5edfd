/*
 * Ties each object type of the front end to the class that serves it. A class that a header shows
 * is registered here directly, while the others go through a register function such as
 * registerScrollBarType, whose class stays in an unnamed namespace.
 */
#include "game/fe/objects/object_types.h"

#include "game/fe/objects/bar.h"
#include "game/fe/objects/button.h"
#include "game/fe/objects/chat_box.h"
#include "game/fe/objects/fading_text.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/picture.h"
#include "game/fe/objects/simple_objects.h"
#include "game/fe/objects/video.h"

void FEOBJ_registertypes() {
    registerAnimatedTypes();
    FEOBJ_registertype<BarObject>(FeType::Bar);
    FEOBJ_registertype<ButtonObject>(FeType::Button);
    registerCheckBoxType();
    registerEditFieldType();
    registerFormationPitchType();
    registerGroupType();
    FEOBJ_registertype<ListObject>(FeType::List);
    FEOBJ_registertype<PointerObject>(FeType::Pointer);
    FEOBJ_registertype<RectangleObject>(FeType::FilledRectangle);
    // The same class serves filled and outlined rectangles; its draw looks at the type of the
    // object to tell them apart.
    FEOBJ_registertype<RectangleObject>(FeType::OutlinedRectangle);
    FEOBJ_registertype<PictureObject>(FeType::Picture);
    registerPlayerViewerType();
    registerScrollBarType();
    registerSliderType();
    FEOBJ_registertype<TextObject>(FeType::Text);
    registerBracketTreeType();
    FEOBJ_registertype<FadingTextObject>(FeType::FadingText);
    FEOBJ_registertype<ChatBoxObject>(FeType::ChatBox);
    FEOBJ_registertype<VideoObject>(FeType::Video);
    OCHAT_reset();
}

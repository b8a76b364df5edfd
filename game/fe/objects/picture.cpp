/*
 * Loads shapes of a file into entries and draws the one that current_ points at. Messages arrive
 * in handle: layout keys and TakeResources build the entries, selections move current_, and
 * palette messages change a copy that drawEntry lends to the shape. Moves are only noted when they
 * arrive, and draw carries them out. Messages that change the look end in a redraw request, so the
 * effect is seen at the next draw.
 */
#include "game/fe/objects/picture.h"

#include <algorithm>

#include "game/data/database/database.h"

namespace {

// Entries past this number are dropped without a word, from a layout as well as from LOADALL.
constexpr int32_t kMaxEntries = 48;
// A title's entry, by language.
constexpr std::array<size_t, kLanguageCount> kTitleEntries = {6, 0, 1, 2, 3, 7, 4, 5};

}  // namespace

bool PictureObject::parseKey(const LayItem& item) {
    if (item.is("FNAME")) {
        source_.name = item.value;
    } else if (item.is("SHAPEID", "SNAME")) {
        // Only the id or the number is known while the layout is read; takeResources fills in the
        // other.
        addEntry({.id = item.id()});
    } else if (item.is("SHAPEINDEX")) {
        addEntry({.number = item.number()});
    } else if (item.is("DEFAULTSHAPENO")) {
        defaultNumber_ = item.number();
    } else if (item.is("DEFAULTSHAPEID")) {
        defaultId_ = item.id();
    } else if (item.is("FLIPHV")) {
        addFlips(*this, item.number());
    } else if (item.is("TITLE")) {
        isTitle_ = item.number() != 0;
        // TITLE 0 leaves an earlier LOADALL as it was.
        loadsAll_ |= isTitle_;
    } else if (item.is("LOADALL")) {
        loadsAll_ = item.number() != 0;
    } else if (item.is("SETCLUTONCE")) {
        keepsWorkPalette_ = item.number() != 0;
    } else {
        // These keys are accepted but change nothing.
        return item.is("TEXTUREPOS", "NEEDCLUT", "NUMSHAPES");
    }
    return true;
}

void PictureObject::addEntry(PictureEntry entry) {
    if (entries_.size() < kMaxEntries) entries_.push_back(std::move(entry));
}

void PictureObject::takeResources() {
    ShapeFile* file = source_.file();
    if (!file) return;
    if (loadsAll_) {
        // Entries that the layout named give way to the whole file, and loading a second time does
        // not double them.
        entries_.clear();
        for (int32_t number = 0; number < shapecount(file); ++number) addEntry({.number = number});
    }
    for (PictureEntry& entry : entries_) {
        // Afterwards an entry has its number as well as its id, so that selectId and selectNumber
        // work however the layout named it.
        if (entry.number >= 0) {
            entry.id = FER_shapeid(file, entry.number);
        } else {
            entry.number = FER_shapenumber(file, entry.id);
        }
        entry.shape = FER_cacheshape(file, entry.id);
    }
    // A default number goes before a default id. With neither, current_ stays, so the selection
    // outlasts a reload.
    if (defaultNumber_ != -1) {
        selectNumber(defaultNumber_);
    } else if (defaultId_ != kNoFeId) {
        selectId(defaultId_);
    }
}

void PictureObject::freeResources() {
    // The id and number stay, so that takeResources can load the same shapes again; the shape and
    // its saved palette go.
    for (PictureEntry& entry : entries_) entry = {.id = entry.id, .number = entry.number};
    workPalette_.reset();
}

void PictureObject::selectId(FeId shapeId) {
    // The first match wins. A failed search gives the index entries_.size(), for which
    // currentEntry returns null and nothing is drawn.
    current_ = std::ranges::find(entries_, shapeId, &PictureEntry::id) - entries_.begin();
}

void PictureObject::selectNumber(int32_t number) {
    current_ = std::ranges::find(entries_, number, &PictureEntry::number) - entries_.begin();
}

// Steps by shape number and wraps by the count of entries, which suits entries numbered from 0
// without gaps. With five of them, a step on from 4 gives 5 and so 0, and a step back from 0 gives
// -1 and so 4. Without a current entry it selects number 0.
void PictureObject::stepNumber(int32_t step) {
    const int64_t number = currentEntry() ? int64_t{currentEntry()->number} + step : 0;
    const int64_t count = std::ssize(entries_);
    selectNumber(static_cast<int32_t>(number < 0 ? count - 1 : number >= count ? 0 : number));
}

void PictureObject::showShape(ShapeRecord* shape) {
    if (entries_.empty()) entries_.emplace_back();
    // Only the first entry is replaced, along with its saved palette. current_ is not touched, so
    // the shape shows while current_ is 0.
    entries_.front() = {.number = 0, .shape = FER_cacheshaperecord(shape, kNoFeId)};
}

// A picture that belongs to a list stands in the cell that names it, and is otherwise drawn by the list's repairs.
void PictureObject::followOwner() {
    if (belongId == kNoFeId) return;
    if (FEOBJ_send(FEOBJ_find(*screen, belongId), FeMsg::PlaceObject, this).flag()) {
        FEOBJ_setredraw(*this);
    } else {
        FEOBJ_clearredraw(*this);
    }
}

// Needs a pending position, which it uses up. The old bounds must be taken before x and y change,
// because the place left behind has to be repainted as well as the new one. A move to the same
// corner changes only z and repaints nothing.
void PictureObject::finishMove() {
    const FePosition to = *std::exchange(pendingPosition_, std::nullopt);
    const FeRect old = bounds();
    z = to.z;
    if (corner() == FePoint{to.x, to.y}) return;
    x = to.x;
    y = to.y;
    for (const FeRect& area : {old, bounds()}) {
        FEOBJ_repaintbelow(*this, area);
        FER_addzone(area);
    }
}

void PictureObject::draw(const FeRect* area) {
    if (!FEOBJ_isvisible(*this)) return;
    // A title overrides whatever was selected, at every draw. The table gives an index into
    // entries_, which equals the shape number once the whole file is loaded: a language of value 1
    // shows entry 0.
    if (isTitle_) current_ = kTitleEntries[static_cast<size_t>(KDDB_language().value_or(Language::English))];
    // A hidden picture has returned by now, so its move waits until it is visible.
    if (pendingPosition_) finishMove();
    if (!currentEntry() || !currentEntry()->shape) return;
    const FeClipScope clipped(FEOBJ_clip(*this, area));
    drawEntry(*currentEntry());
    savedPaletteUsed_ = false;
    // The early returns above skip this, so a recolouring waits for a draw that really happens.
    if (!keepsWorkPalette_) workPalette_.reset();
}

void PictureObject::drawEntry(const PictureEntry& entry) const {
    ShapeRecord& shape = *entry.shape->shape;
    // The work palette goes before the saved one. With neither, the shape is drawn as it is.
    const std::optional<FePalette>& shown = workPalette_ ? workPalette_ : entry.savedPalette;
    const std::optional<FePalette> own = shown ? FePalette::of(shape) : std::nullopt;
    if (own) shown->copyTo(shape);
    FER_setdrawmode(drawMode);
    if (drawMode & kFeDrawScaled) {
        FER_drawshapequad(entry.shape, corner(), {width, height});
    } else {
        FER_drawshape(entry.shape, corner());
    }
    // The shape must get its own colours back, or whatever else draws the same record would show
    // ours.
    if (own) own->copyTo(shape);
}

void PictureObject::savePalette() {
    PictureEntry* entry = currentEntry();
    // A shape of another kind leaves the palette saved earlier in place.
    if (!entry || !entry->shape || entry->shape->shape->type() != ShapeType::Indexed8) return;
    std::optional<FePalette> palette = FePalette::of(*entry->shape->shape);
    if (palette && palette->type() == ShapeType::ClutArgb) entry->savedPalette = std::move(palette);
}

void PictureObject::recolour(const FeMessage& message) {
    using enum FeMsg;
    const auto& [kind, data, param] = message;
    const PictureEntry* entry = currentEntry();
    if (!entry || !entry->shape) return;
    // Changes go to a copy, made from the saved palette if there is one and otherwise from the
    // shape.
    if (!workPalette_) workPalette_ = entry->savedPalette ? entry->savedPalette : FePalette::of(*entry->shape->shape);
    if (!workPalette_) return;
    // Single entries and alpha build on the work palette as it stands; they return before the
    // fresh start below.
    if (kind == SetPaletteEntry) return workPalette_->setEntry(data.number(), param.bits());
    if (kind == ScalePaletteAlpha) return workPalette_->scaleAlpha(param.number());

    // The first change after each draw starts afresh, so that the steps of a fade do not add up.
    if (keepsWorkPalette_ && entry->savedPalette && !std::exchange(savedPaletteUsed_, true)) {
        // Without keepsWorkPalette_ this is not needed, since draw drops the work palette itself.
        workPalette_ = entry->savedPalette;
    }
    if (kind == GreyPalette) workPalette_->grey();
    if (kind == FadePalette) workPalette_->fadeTowards(data.bits(), param.number());
    if (kind == TintPalette) workPalette_->tintWith(data.bits(), param.number());
}

FeArg PictureObject::handle(const FeMessage& message) {
    using enum FeMsg;
    const auto& [kind, data, param] = message;
    switch (kind) {
        case ParseKey: return offerKey(*this, message);
        case RequestFiles: source_.request(); return {};
        case FreeResources: freeResources(); return {};
        case Update: followOwner(); return {};
        case Draw:
        case DrawInto:
            if (param.flag()) FEOBJ_setredraw(*this);
            draw(repairAreaOf(message));
            return {};

        // The rest change what it shows.
        case TakeResources: takeResources(); break;
        case SetPosition:
            // A second position before the next draw replaces the first, so only the last one is
            // moved to.
            if (const auto* position = data.record<FePosition>()) pendingPosition_ = *position;
            break;
        case SelectShapeId: selectId(param.bits()); break;
        case SelectShapeNumber: selectNumber(param.number()); break;
        case NextShape: stepNumber(1); break;
        case PreviousShape: stepNumber(-1); break;
        case ShowShape: showShape(data.held<ShapeRecord*>()); break;
        case KeepWorkPalette: keepsWorkPalette_ = true; break;
        case SavePalette: savePalette(); break;
        case FreeSavedPalette:
            if (currentEntry()) currentEntry()->savedPalette.reset();
            break;
        case DropWorkPalette: workPalette_.reset(); break;
        case SetPaletteEntry:
        case GreyPalette:
        case ScalePaletteAlpha:
        case FadePalette:
        case TintPalette: recolour(message); break;
        default: return FEOBJ_basehandler(*this, message);
    }
    FEOBJ_setredraw(*this);
    return {};
}

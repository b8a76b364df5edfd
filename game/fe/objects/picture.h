// One shape of a file, out of several that it may hold. It can recolour an indexed shape through a copy of the palette,
// which is in the shape only while this picture draws it.
#pragma once

#include "game/fe/core/palette_block.h"
#include "game/fe/objects/object_parts.h"

struct PictureEntry {
    FeId id = kNoFeId;
    int32_t number = -1;  // in the file
    FeShape shape;
    std::optional<FePalette> savedPalette;
};

struct PictureObject : FEObject {
    static constexpr std::string_view kBlockName = "ppict";

    PictureObject() { drawMode = kFeDrawBlended; }
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    // Null after a selection that found nothing.
    PictureEntry* currentEntry() { return current_ < entries_.size() ? &entries_[current_] : nullptr; }

private:
    void addEntry(PictureEntry entry);
    void takeResources();
    void freeResources();
    void selectId(FeId shapeId);
    void selectNumber(int32_t number);
    void stepNumber(int32_t step);
    void showShape(ShapeRecord* shape);
    void followOwner();

    void draw(const FeRect* area);
    void finishMove();
    void drawEntry(const PictureEntry& entry) const;

    void savePalette();
    void recolour(const FeMessage& message);

    ShapeSource source_;
    std::vector<PictureEntry> entries_;
    size_t current_ = 0;
    int32_t defaultNumber_ = -1;
    FeId defaultId_ = kNoFeId;
    bool loadsAll_ = false;
    bool isTitle_ = false;  // shows the shape of the current language
    std::optional<FePosition> pendingPosition_;

    std::optional<FePalette> workPalette_;
    bool keepsWorkPalette_ = false;  // otherwise it lasts for one draw
    bool savedPaletteUsed_ = false;  // since the last draw
};

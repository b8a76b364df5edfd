// Writes the scenery under the names that the game asks for, once it has passed the game's budgets.
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/kinds/ground/budgets.h"

namespace mkdata {
namespace {

// What every ground is shown with.
struct Fittings {
    Scenery boards;
    Grass clearGrass;
    Grass snowyGrass;
    SmallPictures pictures;
    // The whole goal must come first, because writeGround takes the front one for its batch.
    std::vector<PropModel> props;
};

void writeModel(Output& output, const std::string& file, const ModelDescription& model, const Shapes& shapes,
                int cellSide) {
    // The check comes before the write, so a model that breaks a limit is never written under its
    // name.
    checkModel(file, model, shapes, cellSide);
    output.write(file, writeModelFile(model));
}

// For "manc" the stem is "stadium/manc/manc__", which gives manc___d.pc and manc___n.pc for the
// models, and manc___f.fsh and manc__hf.fsh for the two sets of shapes.
void writeGround(Output& output, std::string_view code, const Scenery& ground, const Fittings& fittings) {
    const std::string stem = concat("stadium/", code, "/", code, "__");
    const ModelDescription& goal = fittings.props.front().model;
    for (const auto& [ending, model] : {std::pair{"_d.pc", &ground.day}, {"_n.pc", &ground.night}}) {
        // A ground without a night model gets no night file, and there is nothing to check.
        if (model->nodes.empty()) continue;
        checkClearance(stem + ending, *model);
        // The stadium has to lead the list. The goal is listed twice, once for each end, and the
        // boards' day model is counted with the night stadium too.
        checkSoftwareBatch(stem + ending, {model, &fittings.boards.day, &goal, &goal});
        writeModel(output, stem + ending, *model, ground.driver, kGroundCellSide);
    }
    // Either grass may lie in this ground, so the pictures and the colours must fit with both. The
    // palettes are read from the first software shapes, so neither list may be empty.
    for (const Grass* grass : {&fittings.clearGrass, &fittings.snowyGrass}) {
        checkShapeCount(code, ground.driver.size() + fittings.boards.driver.size() + grass->patches.size());
        checkProtectedColours(code, ground.software.front().table, grass->turf.table,
                              fittings.pictures.software.front().table);
    }
    output.write(stem + "_f.fsh", shapeFile(ground.software));
    output.write(stem + "hf.fsh", shapeFile(ground.driver));
}

void writeBoards(Output& output, const Scenery& boards) {
    // The boards' pictures are packed in smaller cells than the rest of the scenery, so their
    // models are checked against that side.
    writeModel(output, "stadium/adbd___d.pc", boards.day, boards.driver, kBoardCellSide);
    writeModel(output, "stadium/adbd___n.pc", boards.night, boards.driver, kBoardCellSide);
    output.write("stadium/adboard.fsh", shapeFile(boards.software));
    output.write("stadium/adboardh.fsh", shapeFile(boards.driver));
}

// The letters are the weather (clear, hot, winter) and the time of day.
void writePitch(Output& output, const Grass& clear, const Grass& snowy) {
    // The two pitch models differ only in their baked light, and both grasses use the same picture
    // names. Pairing the day with snow and the night with clear grass therefore checks both sets
    // of patches in two calls.
    writeModel(output, "stadium/pitch__d.pc", makePitchModel(false), snowy.patches, kGroundCellSide);
    writeModel(output, "stadium/pitch__n.pc", makePitchModel(true), clear.patches, kGroundCellSide);
    // Clear and hot weather share one grass by day and by night, while snow is written for the day
    // alone.
    for (const char* conditions : {"cn", "cd", "hn", "hd"})
        output.write(concat("stadium/pitch_", conditions, ".fsh"), shapeFile(clear.patches));
    output.write("stadium/pitch_wd.fsh", shapeFile(snowy.patches));
    output.write("stadium/turfs__c.fsh", shapeFile({&clear.turf, 1}));
    output.write("stadium/turfs__w.fsh", shapeFile({&snowy.turf, 1}));
}

void writeProps(Output& output, const SmallPictures& pictures, const std::vector<PropModel>& props) {
    Archive archive;
    // Each member is checked against the shapes that it is drawn with. The goal's shadow has a set
    // of its own, so it cannot be checked with the props' pictures.
    const auto add = [&](const std::string& member, const ModelDescription& model, const Shapes& shapes) {
        checkModel(member, model, shapes, kGroundCellSide);
        archive.add(member, writeModelFile(model));
    };
    for (const PropModel& prop : props) add(prop.member, prop.model, pictures.driver);
    add("netshado.pc", makeGoalShadowModel(), pictures.goalShadow);
    // The archive is packed only after its last member has been added.
    output.writePacked("be/models2.pak", archive.bytes());

    output.write("be/misc8.fsh", shapeFile(pictures.software));
    output.write("be/misc16.fsh", shapeFile(pictures.driver));
    output.write("be/netshado.fsh", shapeFile(pictures.goalShadow));
    output.write("be/weather.fsh", shapeFile(pictures.flakes));
    for (const char* file : {"be/b08_90.fsh", "be/b08_10.fsh"}) output.write(file, shapeFile(pictures.ball));
}

// Every match loads these, and nothing looks into them.
void writeUnreadFiles(Output& output) {
    // One shape of a single texel fills each of these files.
    const Shape dot = indexedShape("none", IndexedImage(1, 1), blankPalette());
    for (const char* file : {"stadium/adboard2.fsh", "stadium/palstad.fsh", "be/palera.fsh"})
        output.write(file, shapeFile({&dot, 1}));
}

}  // namespace

void buildGround(Build& build) {
    Sources& sources = build.sources;
    const Look look(sources);
    const Node grass = sources.toml("ground/grass.toml");
    // The values follow the order of the fields. Both grasses have the same type, so the compiler
    // would not notice if clear and snow changed places.
    const Fittings fittings = {makeBoards(sources), makeGrass(grass["clear"], look), makeGrass(grass["snow"], look),
                               makeSmallPictures(sources), makePropModels()};

    // The fittings must be ready before any ground is written, since each ground is checked
    // together with them.
    writeGround(build.output, "manc", makeStadium(sources), fittings);
    writeGround(build.output, "prac", makeTrainingGround(sources), fittings);
    writeBoards(build.output, fittings.boards);
    writePitch(build.output, fittings.clearGrass, fittings.snowyGrass);
    writeProps(build.output, fittings.pictures, fittings.props);
    writeUnreadFiles(build.output);
    build.output.write("beart/global/igsmflgs.fsh", shapeFile(makeTeamFlags(sources)));
}

}  // namespace mkdata

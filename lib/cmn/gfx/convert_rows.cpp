/*
 * Holds the row converters and builds the matrices that choose among them. Each cell comes from a
 * `Step`, a converter with the type it yields, which may be only part of the way to the target;
 * the next lookup then starts from the yielded type. `tableOf` splits the steps into tables of
 * functions and of types. Converters from indices to colours read `convclut` or `clut16buf`, so
 * these must hold the right colours before the first row.
 */
#include "lib/cmn/gfx/pixel_conversions.h"
#include "lib/cmn/gfx/pixel_rules.h"

using namespace pixel_conversions;

uint16_t convkey;
Clut16 clut16buf;
// The library palette serves until another is set. `clut16buf` has no such default: it starts all
// zero and must be filled before use.
const ArgbPalette* convclut = &libpalette;

namespace {

// `convert` is a template argument, so each pixel function gets a loop of its own in which it can
// be inlined, with no call through a pointer for each pixel.
template <typename From, auto convert>
void convertRow(const uint8_t* source, uint8_t* destination, int count) {
    for (int index = 0; index < count; ++index) storePixel(destination, index, convert(loadPixel<From>(source, index)));
}

// Two pixels share a byte, and an odd last one still takes a whole byte: 5 pixels copy 3 bytes.
void copyNibbles(const uint8_t* source, uint8_t* destination, int count) {
    std::memcpy(destination, source, (count + 1) / 2);
}

void packNibbles(const uint8_t* source, uint8_t* destination, int count) {
    for (int index = 0; index < count; ++index) storeNibble(destination, index, source[index]);
}

void unpackNibbles(const uint8_t* source, uint8_t* destination, int count) {
    for (int index = 0; index < count; ++index) destination[index] = loadNibble(source, index);
}

// Goes straight to 16 bits, without the Indexed8 shape that lies between for deeper targets. Only
// the first 16 colours are used.
void nibblesTo16(const uint8_t* source, uint8_t* destination, int count) {
    for (int index = 0; index < count; ++index) storePixel(destination, index, clut16buf[loadNibble(source, index)]);
}

// The palette word goes out whole, so its top byte becomes the alpha of a 32-bit result.
uint32_t indexToArgb(uint8_t index) {
    return (*convclut)[index];
}

Pixel24 indexTo24(uint8_t index) {
    return Pixel24::of(indexToArgb(index));
}

// Not `colourtopixel`, which would give no index while a deeper window is current.
uint8_t from565ToIndex(uint16_t pixel) {
    return paletteIndexOf(Layout565::unpack(pixel));
}

Pixel24 from565To24(uint16_t pixel) {
    return Pixel24::of(Layout565::unpack(pixel));
}

// Going by way of 32 bits lets `convkey` act here as it does for ARGB.
uint16_t from565To4444(uint16_t pixel) {
    return argbTo4444(from565ToArgb(pixel));
}

// The source has no alpha, so it is made opaque; with alpha 0, a later threshold step to 16 bits
// would turn every pixel transparent.
uint32_t from24ToArgb(Pixel24 pixel) {
    return kOpaqueAlpha | pixel.rgb();
}

// Spreads the nibbles over four bytes and doubles each: 0xF731 becomes 0x0F070301, then
// 0xFF773311. The largest product, 15 * 17 = 255, still fits its byte, so nothing carries into the
// next.
uint32_t from4444ToArgb(uint16_t pixel) {
    return makeArgb(pixel >> 12, pixel >> 8 & 0xF, pixel >> 4 & 0xF, pixel & 0xF) * 0x11;
}

struct Step {
    RowRoutine convert;
    ShapeType yields;
};
using StepsByTarget = std::array<Step, kConvClassCount>;

// For a source with one way out: every target goes through `usual` except the one that `exception`
// serves directly.
constexpr StepsByTarget allBut(Step usual, ConvClass target, Step exception) {
    StepsByTarget steps;
    steps.fill(usual);
    steps[static_cast<int>(target)] = exception;
    return steps;
}

// One row for each source class and one column for each target class, both in the order of `ConvClass`.
constexpr std::array<StepsByTarget, kConvClassCount> conversionSteps(ConvMatrix matrix) {
    using enum ShapeType;
    using pixel_rules::copyRow;
    // Decides only how Argb8888 narrows to 565 and 1555; the other steps are the same in both
    // matrices.
    const bool plain = matrix == ConvMatrix::Plain;
    const RowRoutine indexTo16 = pixel_rules::row<pixel_rules::lookUp>;
    // Swapping red and blue undoes itself, so one converter serves both directions between
    // Argb1555 and Abgr1555Padded.
    const RowRoutine exchange = convertRow<uint16_t, exchangeRedAndBlue>;

    const Step unpack{unpackNibbles, Indexed8};
    const Step widenGreen{convertRow<uint16_t, from1555To565>, Rgb565};
    const Step widen1555{convertRow<uint16_t, from1555ToArgb>, Argb8888};
    // Direct colour reaches indices only from 565, so other types must get there first: Argb8888
    // to Indexed4 goes through Rgb565 and Indexed8.
    const Step nearestIndex{convertRow<uint16_t, from565ToIndex>, Indexed8};
    const Step narrowGreen{convertRow<uint16_t, from565To555>, Argb1555};
    const Step to565{plain ? convertRow<uint32_t, Layout565::pack> : convertRow<uint32_t, argbTo565Threshold>, Rgb565};
    const Step to1555{plain ? convertRow<uint32_t, argbTo1555Plain> : convertRow<uint32_t, argbTo1555Threshold>,
                      Argb1555};

    // clang-format off
    return {{
        {{{copyNibbles, Indexed4}, unpack, {nibblesTo16, Argb1555}, {nibblesTo16, Rgb565},
          unpack, unpack, unpack, {nibblesTo16, Argb1555}}},
        {{{packNibbles, Indexed4}, {copyRow<8>, Indexed8}, {indexTo16, Argb1555}, {indexTo16, Rgb565},
          {convertRow<uint8_t, indexTo24>, Rgb888}, {convertRow<uint8_t, indexToArgb>, Argb8888},
          {indexTo16, Argb4444}, {indexTo16, Argb1555}}},
        {{widenGreen, widenGreen, {copyRow<16>, Argb1555}, widenGreen,
          widenGreen, widen1555, widen1555, {exchange, Abgr1555Padded}}},
        {{nearestIndex, nearestIndex, narrowGreen, {copyRow<16>, Rgb565},
          {convertRow<uint16_t, from565To24>, Rgb888}, {convertRow<uint16_t, from565ToArgb>, Argb8888},
          {convertRow565To4444, Argb4444}, narrowGreen}},
        allBut({convertRow<Pixel24, from24ToArgb>, Argb8888}, ConvClass::Rgb888, {copyRow<24>, Rgb888}),
        {{to565, to565, to1555, to565,
          {convertRow<uint32_t, Pixel24::of>, Rgb888}, {copyRow<32>, Argb8888},
          {convertRow<uint32_t, argbTo4444>, Argb4444}, to1555}},
        allBut({convertRow<uint16_t, from4444ToArgb>, Argb8888}, ConvClass::Argb4444, {copyRow<16>, Argb4444}),
        allBut({exchange, Argb1555}, ConvClass::Abgr1555, {copyRow<16>, Abgr1555Padded}),
    }};
    // clang-format on
}

template <typename Cell>
using StepField = Cell Step::*;

template <typename Cell>
constexpr ConvTable<Cell> tableOf(ConvMatrix matrix, StepField<Cell> field) {
    const auto steps = conversionSteps(matrix);
    ConvTable<Cell> table{};
    for (int from = 0; from < kConvClassCount; ++from) {
        for (int to = 0; to < kConvClassCount; ++to) table.cells[from][to] = steps[from][to].*field;
    }
    return table;
}

}  // namespace

// `constinit` has both matrices complete before any code runs, while their cells stay writable.
constinit ConvTable<RowRoutine> convrows = tableOf(ConvMatrix::Threshold, &Step::convert);
constinit ConvTable<RowRoutine> convrowsplain = tableOf(ConvMatrix::Plain, &Step::convert);
// One table of types serves both matrices, since they differ only in converters. A replaced
// converter must therefore write the same type as the one it displaces.
constinit const ConvTable<ShapeType> convresult = tableOf(ConvMatrix::Plain, &Step::yields);

// The matrices hold this very function, so other code can compare a cell with it or put it back.
void convertRow565To4444(const uint8_t* source, uint8_t* destination, int count) {
    convertRow<uint16_t, from565To4444>(source, destination, count);
}

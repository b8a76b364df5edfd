#include "tools/mkdata/kinds/motion/posture.h"

#include <bit>

#include "tools/mkdata/kinds/motion/fields.h"

namespace mkdata::motion {
namespace {

constexpr double kClosestWrist = 5;
constexpr double kFurthestArmBack = -95;  // a hand that is higher up behind has come over the top

using Channels = std::array<double, sizeof(Posture) / sizeof(double)>;

// Numbers left out keep their value.
void assign(const Field& field, std::initializer_list<double*> targets) {
    auto target = targets.begin();
    for (const double value : field.numbers(1, targets.size())) **target++ = value;
}

void placeHand(ArmPosture& arm, const Field& field) {
    const std::vector<double> values = field.numbers(3, 4);
    const Vector wrist(values[0], values[1], values[2]);
    arm.length = glm::length(wrist);
    if (arm.length < kClosestWrist) fail(field.where, field.name, " lies inside the shoulder");
    arm.spread = glm::degrees(std::asin(wrist.x / arm.length));
    arm.raise = glm::degrees(std::atan2(wrist.z, -wrist.y));
    if (arm.raise < kFurthestArmBack) arm.raise += 360;
    if (values.size() > 3) arm.elbowOut = values[3];
}

bool applyLimbField(Posture& posture, const Field& field) {
    bool known = false;
    for (const Side side : kSides) {
        const std::string initial = side == Left ? "l" : "r";
        if (field.name == "hands" || field.name == initial + "hand") {
            placeHand(posture.arms[side], field);
            known = true;
        } else if (field.name == "legs" || field.name == initial + "leg") {
            LegPosture& leg = posture.legs[side];
            assign(field, {&leg.swing, &leg.out, &leg.knee, &leg.ankle, &leg.turnOut});
            leg.plant = 0;
            known = true;
        }
    }
    return known;
}

void applyField(Posture& posture, const Field& field) {
    if (field.name == "hips") return assign(field, {&posture.hips});
    if (field.name == "shift") return assign(field, {&posture.shiftRight, &posture.shiftForward});
    if (field.name == "lean") return assign(field, {&posture.leanForward, &posture.leanRight});
    if (field.name == "spin") return assign(field, {&posture.spin});
    if (field.name == "spine") return assign(field, {&posture.spineForward, &posture.spineRight, &posture.spineTwist});
    if (field.name == "head") return assign(field, {&posture.nod, &posture.look});
    if (field.name == "stance") return assign(field, {&posture.stanceWidth, &posture.leftFootLead});
    if (field.name == "swing") return assign(field, {&posture.armSwing});
    if (field.name == "plant") return assign(field, {&posture.legs[Left].plant, &posture.legs[Right].plant});
    if (!applyLimbField(posture, field)) fail(field.where, "a pose has no \"", field.name, "\"");
}

Posture mirrored(Posture posture) {
    for (double* sided : {&posture.shiftRight, &posture.leanRight, &posture.spin, &posture.spineRight,
                          &posture.spineTwist, &posture.look, &posture.leftFootLead}) {
        *sided = -*sided;
    }
    std::swap(posture.arms[Left], posture.arms[Right]);
    std::swap(posture.legs[Left], posture.legs[Right]);
    return posture;
}

// The harmonic mean of the neighbouring gradients, and level at a turning point or either end.
Channels slopesAt(const std::vector<PostureKey>& keys, size_t key) {
    Channels slopes{};
    if (key == 0 || key + 1 == keys.size()) return slopes;
    const auto before = std::bit_cast<Channels>(keys[key - 1].posture);
    const auto here = std::bit_cast<Channels>(keys[key].posture);
    const auto after = std::bit_cast<Channels>(keys[key + 1].posture);
    for (size_t channel = 0; channel < slopes.size(); ++channel) {
        const double in = (here[channel] - before[channel]) / (keys[key].time - keys[key - 1].time);
        const double out = (after[channel] - here[channel]) / (keys[key + 1].time - keys[key].time);
        if (in * out > 0) slopes[channel] = 2 * in * out / (in + out);
    }
    return slopes;
}

}  // namespace

PoseBook readPoses(const std::vector<SourceLine>& lines) {
    PoseBook book;
    for (const SourceLine& line : lines) {
        if (line.words.size() < 2) fail(line.where, "a pose needs a name and the pose it starts from");
        Posture posture = line.words[1] == "-" ? Posture{} : findPose(book, line.words[1], line.where);
        for (const Field& field : parseFields(std::span(line.words).subspan(2), line.where)) applyField(posture, field);
        if (!book.emplace(line.words[0], posture).second) fail(line.where, "a second pose ", line.words[0]);
    }
    return book;
}

Posture findPose(const PoseBook& book, std::string_view name, const Location& where) {
    if (name.starts_with('~')) return mirrored(findPose(book, name.substr(1), where));
    const auto found = book.find(name);
    if (found == book.end()) fail(where, "unknown pose \"", name, "\"");
    return found->second;
}

Posture postureAt(const std::vector<PostureKey>& keys, double time) {
    const size_t next = std::ranges::upper_bound(keys, time, {}, &PostureKey::time) - keys.begin();
    if (next == 0) return keys.front().posture;
    if (next == keys.size()) return keys.back().posture;

    const double span = keys[next].time - keys[next - 1].time;
    const double share = (time - keys[next - 1].time) / span;
    const Channels fromSlopes = slopesAt(keys, next - 1);
    const Channels toSlopes = slopesAt(keys, next);
    const auto to = std::bit_cast<Channels>(keys[next].posture);
    auto values = std::bit_cast<Channels>(keys[next - 1].posture);
    for (size_t channel = 0; channel < values.size(); ++channel) {
        values[channel] =
            hermite(values[channel], fromSlopes[channel] * span, to[channel], toSlopes[channel] * span, share);
    }
    return std::bit_cast<Posture>(values);
}

}  // namespace mkdata::motion

// Half of the compiler check in compiler_test.cpp: the two tables are built here, in a unit of their own, and copied
// out to tables the other unit defines, which is the shape the optimiser got wrong.
#include <array>
#include <cstdint>

namespace platform::compiler_check {

using Table = std::array<uint32_t, 256>;
extern Table first;
extern Table second;

namespace {

Table filled(uint32_t a, uint32_t b, uint32_t c) {
    Table table{};
    table.fill(0xFF000000);
    table[1] = a;
    table[2] = b;
    table[3] = c;
    return table;
}

}  // namespace

void buildBoth() {
    first = filled(1, 2, 3);
    second = filled(4, 5, 6);
}

}  // namespace platform::compiler_check

// The orderly end of the program. Modules register shutdown functions, which run last-registered first on the thread
// that ends the program, while other threads are still alive. A copy of the process made by fork does not run them
// when it exits, unless it has added one of its own.
#pragma once

#include <cstdint>

// Holds 32 functions. One that is already listed keeps its place. False when the list is full.
bool addexitfunction(void (*function)());

// Runs and empties the list.
void runexitfunctions();

// Runs the list and ends the process.
[[noreturn]] void exitprogram(int32_t exitCode = 0);

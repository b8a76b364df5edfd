// The team and player editors, the transfers between two clubs, the credits and the result debugger. Main thread
// only.
#pragma once

// "teamedit", "plyredit", "tmtranfr", "credits" and "debugger".
void registerEditorScreens();

void CREDITS_register();
// The blocks of the credits file, from the art folder; the file itself is not kept.
void CREDITS_load();
void CREDITS_free();
// The next lines of the block being shown, or of the next block.
struct FEScreen;
void CREDITS_nextlines(const FEScreen& screen);
// While the credits are open.
bool FE_creditsopen();

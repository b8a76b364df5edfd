// The team and player editors, the transfers between two clubs, the credits and the result debugger, and the load,
// save and multiplayer screens of this part of the menus. Main thread only.
#pragma once

struct FEScreen;

// Every screen named above.
void registerEditorScreens();

void TEAMEDIT_register();
void PLYREDIT_register();
// The kit part cycles shirt, shorts, socks; the kit side home and away.
void TEAMEDIT_nextkitpart(FEScreen& screen);
void TEAMEDIT_togglehome(FEScreen& screen);
// Between the details page and the attributes page.
void PLYREDIT_togglepage(FEScreen& screen);
bool PLYREDIT_attributespage();

void TRANSFERS_register();

void CREDITS_register();
// The blocks of the credits file, from the art folder; the file itself is not kept.
void CREDITS_load();
void CREDITS_free();
// The next lines of the block being shown, or of the next block.
void CREDITS_nextlines(const FEScreen& screen);
// While the credits are open.
bool FE_creditsopen();

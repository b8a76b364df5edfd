/*
 * Hands the command line, without the program's name, to runGame.
 */
#include "game/shell/app/game_main.h"

int main(int count, char** arguments) {
    runGame(std::span(arguments, static_cast<size_t>(count)).subspan(1));
}

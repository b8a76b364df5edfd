#include "tests/game/data/football_data_test.h"

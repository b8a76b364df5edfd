#pragma once

#include "lib/cmn/core/fixed_text.h"

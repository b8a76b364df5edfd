// The texture manager reduced to writing down what it is asked and passing textures on to the driver.
#pragma once

#include <string>
#include <vector>

// "enable", "disable", "reset", "alloc NAME w h format clut mips", "create w h format clut mips", "reserve ...", ...
std::vector<std::string>& textureManagerCalls();

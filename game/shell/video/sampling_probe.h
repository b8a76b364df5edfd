// Finds out where the card samples a texture, by drawing one texel for pixel and reading the result back.
#pragma once

// True when the sampling is shifted. It resets every texture and spoils the back buffer.
bool R3D_uvtest();

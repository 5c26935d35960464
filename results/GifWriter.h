#pragma once
// GIF pictures through giflib: an 8-bit palette picture of w x h pixels. A picture of at most
// 256 colours keeps them exactly; one with more is reduced by the library's median cut.
#include <cstdint>
#include <string>
#include <vector>

namespace GifWriter {

// The GIF file of a picture given as 0xAARRGGBB pixels, rows from the top (alpha ignored).
// Raises KvError with the library's reason when it cannot be encoded.
std::string Encode(int w, int h, const std::vector<uint32_t>& pixels);

}  // namespace GifWriter

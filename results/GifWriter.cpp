/*
 * Builds a GIF file in memory with giflib. Encode first reduces the pixels to a colour map and one
 * index byte per pixel, then writes the screen description, the image description and the rows, in
 * the order the format needs. giflib passes its output to Append, which collects it in the string
 * that Encode returns. The colour map stays Encode's to free, also before Fail throws.
 */
#include "results/GifWriter.h"

#include <gif_lib.h>

#include <unordered_map>

#include "util/KvError.h"

namespace GifWriter {

namespace {

// giflib's write callback. UserData is the string pointer given to EGifOpen, and returning n
// reports that all bytes were taken.
int Append(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
    return n;
}

[[noreturn]] void Fail(int code) {
    const char* why = GifErrorString(code);
    throw KvError(std::string("The GIF picture could not be written: ") + (why ? why : "unknown error"));
}

// Exact palette of a picture with few colours; false when it has more than 256.
bool ExactPalette(const std::vector<uint32_t>& pixels, size_t n, std::vector<uint32_t>& palette,
                  std::vector<GifByteType>& index) {
    std::unordered_map<uint32_t, GifByteType> slot;
    index.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Dropping alpha lets pixels that differ only in alpha share one palette slot.
        uint32_t rgb = pixels[i] & 0xFFFFFF;
        auto it = slot.find(rgb);
        if (it == slot.end()) {
            // The 257th colour ends the search with palette and index partly filled; Encode then
            // refills index and no longer uses palette.
            if (palette.size() == 256) return false;
            it = slot.emplace(rgb, static_cast<GifByteType>(palette.size())).first;
            palette.push_back(rgb);
        }
        index[i] = it->second;
    }
    return true;
}

}  // namespace

std::string Encode(int w, int h, const std::vector<uint32_t>& pixels) {
    // GIF stores width and height in 16 bits. The product is formed in size_t because it can
    // exceed an int.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        throw KvError("The GIF picture could not be written: the picture is empty or too large");
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);

    std::vector<uint32_t> palette;
    std::vector<GifByteType> index;
    ColorMapObject* map = nullptr;
    if (ExactPalette(pixels, n, palette, index)) {
        // giflib accepts only powers of two as map sizes, so 5 colours get a map of 8.
        int size = 2;
        while (size < static_cast<int>(palette.size())) size *= 2;
        map = GifMakeMapObject(size, nullptr);
        if (!map) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        for (size_t i = 0; i < palette.size(); ++i) {
            map->Colors[i].Red = static_cast<GifByteType>(palette[i] >> 16);
            map->Colors[i].Green = static_cast<GifByteType>(palette[i] >> 8);
            map->Colors[i].Blue = static_cast<GifByteType>(palette[i]);
        }
    } else {
        std::vector<GifByteType> r(n), g(n), b(n);
        for (size_t i = 0; i < n; ++i) {
            r[i] = static_cast<GifByteType>(pixels[i] >> 16);
            g[i] = static_cast<GifByteType>(pixels[i] >> 8);
            b[i] = static_cast<GifByteType>(pixels[i]);
        }
        // The quantizer fills this map and writes the index of each pixel, so the steps after it
        // are the same for both kinds of palette.
        map = GifMakeMapObject(256, nullptr);
        if (!map) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        int size = 256;
        index.assign(n, 0);
        if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &size, r.data(), g.data(), b.data(),
                              index.data(), map->Colors) == GIF_ERROR) {
            GifFreeMapObject(map);
            Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
        }
    }

    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, Append, &err);
    if (!gif) {
        GifFreeMapObject(map);
        Fail(err);
    }
    // The image description has no map of its own, so the rows use the screen's map. The first
    // failure skips the remaining calls.
    bool ok = EGifPutScreenDesc(gif, w, h, map->BitsPerPixel, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
        ok = EGifPutLine(gif, index.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w) != GIF_ERROR;
    // Read before closing, because EGifCloseFile releases gif.
    int code = gif->Error;
    int closeErr = 0;
    // Closing writes the end of the file and can fail after good rows; an earlier error keeps its
    // own code.
    if (EGifCloseFile(gif, &closeErr) == GIF_ERROR && ok) {
        ok = false;
        code = closeErr;
    }
    GifFreeMapObject(map);
    if (!ok) Fail(code);
    return out;
}

}  // namespace GifWriter

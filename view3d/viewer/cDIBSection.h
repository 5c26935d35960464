#pragma once
// A 24-bit bitmap in memory, laid out as a device-independent bitmap: rows stored bottom-up, 3
// bytes a pixel (blue, green, red), every row padded to a multiple of 4 bytes.
#include <cstdint>
#include <vector>

class cDIBSection {
public:
    // A zeroed bitmap of that size; false (and empty) for a size below 1.
    bool Create(int lWidth, int lHeight);
    void ClearUp();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerScanLine() const { return (width_ * 3 + 3) & ~3; }
    uint8_t* DIBSectionBitsPtr() { return bits_.empty() ? nullptr : bits_.data(); }
    const uint8_t* DIBSectionBitsPtr() const { return bits_.empty() ? nullptr : bits_.data(); }

    // Pixel (x, y) counted from the top-left corner.
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    void GetPixel(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const;

    // Gray: one random value in all three bytes; colour: blue 0, green and red random.
    void RandomiseBits(bool bGray);
    // A copy of the new size: a plain copy when the size is unchanged, else bilinear.
    cDIBSection Resample(int lNewHeight, int lNewWidth) const;

private:
    cDIBSection ResampleBilinear(int lNewHeight, int lNewWidth) const;
    uint8_t* at(int x, int y);
    const uint8_t* at(int x, int y) const;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bits_;
};

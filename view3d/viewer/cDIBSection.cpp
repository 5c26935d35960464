/*
 * Keeps a 24-bit image in one byte vector and reaches its pixels through at(), which turns
 * top-left coordinates into an offset within the bottom-up rows. Create sizes the buffer and has
 * to succeed before a pixel is touched, because on an empty bitmap at() throws for any
 * coordinates. Resampling writes into a new bitmap and leaves the source as it was.
 */
#include "view3d/viewer/cDIBSection.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "util/KvError.h"

bool cDIBSection::Create(int w, int h) {
    ClearUp();
    if (w < 1 || h < 1) return false;
    width_ = w;
    height_ = h;
    bits_.assign(size_t(BytesPerScanLine()) * size_t(h), 0);
    return true;
}

void cDIBSection::ClearUp() {
    width_ = height_ = 0;
    bits_.clear();
}

uint8_t* cDIBSection::at(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw SubscriptOutOfRange();
    // Row 0 is the last one in memory. With width 5 a row takes 16 bytes (15 plus padding), so at
    // height 3 pixel (2, 0) starts at 2 * 16 + 6 = 38.
    return bits_.data() + size_t(height_ - 1 - y) * size_t(BytesPerScanLine()) + size_t(x) * 3;
}
const uint8_t* cDIBSection::at(int x, int y) const { return const_cast<cDIBSection*>(this)->at(x, y); }

void cDIBSection::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = at(x, y);
    p[0] = b, p[1] = g, p[2] = r;
}

void cDIBSection::GetPixel(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const {
    const uint8_t* p = at(x, y);
    b = p[0], g = p[1], r = p[2];
}

void cDIBSection::RandomiseBits(bool bGray) {
    std::mt19937 gen(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> rnd(0, 1);
    // Rounding to the nearest whole number gives 0 and 255 half the share of the values between
    // them.
    auto value = [&] { return static_cast<uint8_t>(std::lround(rnd(gen) * 255)); };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint8_t* p = at(x, y);
            if (bGray) {
                p[0] = p[1] = p[2] = value();
            } else {
                p[0] = 0;
                p[1] = value();
                p[2] = value();
            }
        }
}

cDIBSection cDIBSection::Resample(int lNewHeight, int lNewWidth) const {
    if (lNewHeight == height_ && lNewWidth == width_) return *this;
    return ResampleBilinear(lNewHeight, lNewWidth);
}

cDIBSection cDIBSection::ResampleBilinear(int nh, int nw) const {
    cDIBSection out;
    // A bad target size returns an empty bitmap; an empty source returns a zeroed one of the new
    // size.
    if (!out.Create(nw, nh) || width_ < 1 || height_ < 1) return out;
    // Going from width 3 to 4 the step is 2 / 4 = 0.5, so the columns read are 0, 0.5, 1 and 1.5.
    const double xs = double(width_ - 1) / nw, ys = double(height_ - 1) / nh;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            double sx = x * xs, sy = y * ys;
            int x0 = int(sx), y0 = int(sy);
            double fx = sx - x0, fy = sy - y0;
            // The clamp keeps the second neighbour inside the source: with width 1, x0 and x1 are
            // both 0.
            int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
            const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            uint8_t* o = out.at(x, y);
            for (int k = 0; k < 3; ++k) {
                // Along y first, then along x, each step to a whole number.
                double left = std::round(a[k] + (c[k] - a[k]) * fy);
                double right = std::round(b[k] + (d[k] - b[k]) * fy);
                double v = std::round(left + (right - left) * fx);
                o[k] = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
            }
        }
    return out;
}

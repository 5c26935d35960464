/*
 * Checks the two picture writers by reading back the bytes they produce. The WMF tests make
 * drawing calls, take Bytes() and split them with Records() into function numbers and 16-bit
 * parameter words. Three setup records come first, so the record of the first call is recs[3], and
 * a record with function 0 ends the list. The GIF tests decode the encoded string through giflib
 * with GifReader and compare single pixels.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <map>

#include "util/KvError.h"
#include "results/GifWriter.h"
#include "results/WmfWriter.h"
#include "tests/plot/WmfRecords.h"

namespace {
using namespace WmfRecords;

TEST(WmfWriterTest, HeadersDescribeThePictureAndItsRecords) {
    WmfWriter w(1200, 900, 1440);
    // Create calls return the slot number that SelectObject takes, and both the creation and the
    // selection add a record. That puts the polyline at index 7 and the rectangle at 8.
    int pen = w.CreatePen(WmfWriter::kPenSolid, 3, WmfWriter::Rgb(255, 0, 0));
    int brush = w.CreateBrush(WmfWriter::kBrushSolid, WmfWriter::Rgb(0, 0, 255));
    w.SelectObject(pen);
    w.SelectObject(brush);
    w.Polyline({{10, 20}, {30, 40}, {50, 60}});
    w.Rectangle(1, 2, 3, 4);
    const std::string b = w.Bytes();

    // Placeable header: key, bounding box, units per inch and the XOR of its first ten words.
    EXPECT_EQ(Dword(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(Word(b, 10), 1200);
    EXPECT_EQ(Word(b, 12), 900);
    EXPECT_EQ(Word(b, 14), 1440);
    uint16_t x = 0;
    for (size_t i = 0; i < 20; i += 2) x ^= Word(b, i);
    EXPECT_EQ(Word(b, 20), x);
    // Metafile header: memory metafile of version 3, its size in words, objects, largest record.
    EXPECT_EQ(Word(b, 22), 1);
    // The header is 9 words, 18 bytes, long. After the 22 bytes of the placeable header the
    // records therefore start at byte 40.
    EXPECT_EQ(Word(b, 24), 9);
    EXPECT_EQ(Word(b, 26), 0x0300);
    // The stored size is in words and leaves out the placeable header.
    EXPECT_EQ(Dword(b, 28) * 2, b.size() - 22);
    EXPECT_EQ(Word(b, 32), 2);

    std::vector<Rec> recs = Records(b);
    uint32_t largest = 0;
    // A record begins with its own length in words, as a 32-bit number that counts itself, so
    // twice that value leads to the next record.
    for (size_t at = 40; at < b.size(); at += 2 * Dword(b, at)) largest = std::max(largest, Dword(b, at));
    EXPECT_EQ(Dword(b, 34), largest);
    ASSERT_GE(recs.size(), 9u);
    EXPECT_EQ(recs[0].function, 0x0103);  // anisotropic mapping
    EXPECT_EQ(recs[2].function, 0x020C);  // window extent: height, then width
    EXPECT_EQ(recs[2].params, (std::vector<uint16_t>{900, 1200}));
    EXPECT_EQ(recs[3].function, 0x02FA);  // pen: style, width, colour
    // The width is stored as a point, 3 and 0. The colour is a 32-bit value with red in the lowest
    // byte, split low word first: red gives 0x00FF, 0, and the blue brush below gives 0, 0x00FF.
    EXPECT_EQ(recs[3].params, (std::vector<uint16_t>{0, 3, 0, 0x00FF, 0}));
    EXPECT_EQ(recs[4].function, 0x02FC);
    EXPECT_EQ(recs[4].params, (std::vector<uint16_t>{0, 0, 0x00FF, 0}));
    EXPECT_EQ(recs[7].function, 0x0325);
    // The number of points comes first, then x and y of each point.
    EXPECT_EQ(recs[7].params, (std::vector<uint16_t>{3, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(recs[8].function, 0x041B);  // bottom, right, top, left
    EXPECT_EQ(recs[8].params, (std::vector<uint16_t>{4, 3, 2, 1}));
    EXPECT_EQ(recs.back().function, 0);
}

TEST(WmfWriterTest, TwoPointLinesAreAMoveAndALine) {
    // Some readers skip a polyline of two points.
    WmfWriter w(100, 100, 96);
    w.Polyline({{1, 2}, {3, 4}});
    w.Polyline({{5, 6}});  // nothing to draw
    std::vector<Rec> recs = Records(w.Bytes());
    // Three setup records, the move, the line and the end record make six, so the single point
    // added nothing.
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(recs[3].function, 0x0214);
    // Both records hold y before x, unlike the pairs in a polyline.
    EXPECT_EQ(recs[3].params, (std::vector<uint16_t>{2, 1}));
    EXPECT_EQ(recs[4].function, 0x0213);
    EXPECT_EQ(recs[4].params, (std::vector<uint16_t>{4, 3}));
}

TEST(WmfWriterTest, ObjectsTakeTheLowestFreeSlot) {
    WmfWriter w(100, 100, 96);
    EXPECT_EQ(w.CreatePen(0, 1, 0), 0);
    EXPECT_EQ(w.CreateBrush(0, 0), 1);
    EXPECT_EQ(w.CreateFont(12, 0, 400, false, "Arial"), 2);
    w.DeleteObject(1);
    // Slot 1 was freed from the brush and goes to the next object of any kind; without reuse the
    // pen would get 3. The count therefore stays at 3.
    EXPECT_EQ(w.CreatePen(0, 1, 0), 1);
    EXPECT_EQ(w.ObjectCount(), 3);
    EXPECT_THROW(w.DeleteObject(7), KvError);
}

TEST(WmfWriterTest, TextAndFontRecordsCarryTheirBytes) {
    WmfWriter w(100, 100, 96);
    w.CreateFont(16, 900, 700, true, "Arial");
    w.TextOut(5, 6, "Toe");
    std::vector<Rec> recs = Records(w.Bytes());
    const Rec& font = recs[3];
    ASSERT_EQ(font.function, 0x02FB);
    // The parameters are unsigned words, so the cast is needed to get the negative height back.
    EXPECT_EQ(static_cast<int16_t>(font.params[0]), -16);  // character height
    EXPECT_EQ(font.params[2], 900);                        // escapement: up the page
    EXPECT_EQ(font.params[4], 700);
    EXPECT_EQ(font.params[5] & 0xFF, 1);  // italic
    // The face name starts at word 9 with two characters to a word, the first in the low byte.
    EXPECT_EQ(font.params[9], 'A' | 'r' << 8);
    const Rec& text = recs[4];
    ASSERT_EQ(text.function, 0x0A32);
    EXPECT_EQ(text.params[0], 6);  // y, then x
    EXPECT_EQ(text.params[1], 5);
    // The length counts the three characters and not the padding byte that fills the last word.
    EXPECT_EQ(text.params[2], 3);
    EXPECT_EQ(text.params[4], 'T' | 'o' << 8);
    EXPECT_EQ(text.params[5], 'e');  // padded with a NUL
}

TEST(WmfWriterTest, BitmapIsABottomUpDibOfPaddedRows) {
    WmfWriter w(100, 100, 96);
    // 3 x 2 pixels: red, green, blue over white.
    w.StretchDIB(0, 0, 30, 20, 3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    std::vector<Rec> recs = Records(w.Bytes());
    const Rec& dib = recs[3];
    ASSERT_EQ(dib.function, 0x0F43);
    EXPECT_EQ(dib.params[0] | dib.params[1] << 16, 0x00CC0020);
    EXPECT_EQ(dib.params[3], 2);  // source height, width
    EXPECT_EQ(dib.params[4], 3);
    EXPECT_EQ(dib.params[7], 20);  // destination height, width
    EXPECT_EQ(dib.params[8], 30);
    std::string bytes;
    // The bitmap starts at word 11. Its words are taken apart low byte first to get back the byte
    // order of the file.
    for (size_t i = 11; i < dib.params.size(); ++i) {
        bytes += static_cast<char>(dib.params[i] & 0xFF);
        bytes += static_cast<char>(dib.params[i] >> 8);
    }
    // A row of 3 pixels is 9 bytes, padded to 12 because DIB rows end on a multiple of four. Two
    // rows follow the 40-byte header.
    ASSERT_EQ(bytes.size(), 40u + 2 * 12);
    EXPECT_EQ(Dword(bytes, 0), 40u);
    EXPECT_EQ(Word(bytes, 14), 24);  // bits per pixel
    // The first stored row is the bottom one (white), then red, green, blue as B, G, R.
    EXPECT_EQ(bytes.substr(40, 9), std::string(9, '\xFF'));
    // The top row starts at 40 + 12 = 52. The length 9 must be given, as the literal would
    // otherwise end at its first NUL.
    EXPECT_EQ(bytes.substr(52, 9), std::string("\0\0\xFF\0\xFF\0\xFF\0\0", 9));
}

// Decodes a GIF held in memory.
struct GifReader {
    // giflib keeps the pointer to this object as UserData and calls Read through it, so the object
    // must stay where it is while gif is open. The bytes are copied, which lets a test pass a
    // temporary. A failed open or decode leaves gif null; tests must check that before calling
    // Pixel.
    explicit GifReader(const std::string& bytes) : data(bytes) {
        int err = 0;
        gif = DGifOpen(this, Read, &err);
        if (gif && DGifSlurp(gif) != GIF_OK) {
            // Closing here and clearing the pointer keeps the destructor from closing the file a
            // second time.
            DGifCloseFile(gif, &err);
            gif = nullptr;
        }
    }
    ~GifReader() {
        int err = 0;
        if (gif) DGifCloseFile(gif, &err);
    }
    static int Read(GifFileType* g, GifByteType* buf, int n) {
        auto* self = static_cast<GifReader*>(g->UserData);
        // Near the end fewer bytes than requested are left; the smaller count is returned, and 0
        // once all are read.
        int k = std::min<int>(n, static_cast<int>(self->data.size() - self->at));
        std::copy_n(self->data.begin() + static_cast<long>(self->at), k, buf);
        self->at += static_cast<size_t>(k);
        return k;
    }
    uint32_t Pixel(int x, int y) const {
        const SavedImage& img = gif->SavedImages[0];
        // An image's own colour map takes precedence over the one shared by the file. The index
        // below uses the screen width, so it holds for an image that fills the whole screen.
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        const GifColorType& c = map->Colors[img.RasterBits[y * gif->SWidth + x]];
        return static_cast<uint32_t>(c.Red) << 16 | static_cast<uint32_t>(c.Green) << 8 | c.Blue;
    }
    std::string data;
    size_t at = 0;
    GifFileType* gif = nullptr;
};

TEST(GifWriterTest, FewColoursAreKeptExactly) {
    std::vector<uint32_t> px(40 * 30, 0xFFFFFFFF);
    // A one-pixel line across row 15; the pixel checked in row 14 shows that the white next to it
    // stays exact.
    for (int x = 0; x < 40; ++x) px[static_cast<size_t>(15 * 40 + x)] = 0xFF1F77B4;
    px[0] = 0x80000000;  // alpha is ignored
    GifReader r(GifWriter::Encode(40, 30, px));
    ASSERT_NE(r.gif, nullptr);
    EXPECT_EQ(r.gif->SWidth, 40);
    EXPECT_EQ(r.gif->SHeight, 30);
    EXPECT_EQ(r.Pixel(3, 15), 0x1F77B4u);
    EXPECT_EQ(r.Pixel(3, 14), 0xFFFFFFu);
    EXPECT_EQ(r.Pixel(0, 0), 0x000000u);
}

TEST(GifWriterTest, ManyColoursAreReducedCloseToTheOriginal) {
    const int w = 64, h = 64;
    // Each of the 64 x 64 = 4096 pixels has its own colour, far more than the 256 a GIF colour map
    // can hold.
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4) << 8 | 0x80;
    GifReader r(GifWriter::Encode(w, h, px));
    ASSERT_NE(r.gif, nullptr);
    uint32_t p = r.Pixel(40, 10);
    // Pixel (40, 10) was written with red 40 x 4 = 160 and green 10 x 4 = 40; each may move by 24.
    EXPECT_NEAR(static_cast<int>(p >> 16), 160, 24);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 40, 24);
}

TEST(GifWriterTest, EmptyPictureIsRefused) {
    EXPECT_THROW(GifWriter::Encode(0, 10, {}), KvError);
    // A 2 x 2 picture needs four pixels, and three are given.
    EXPECT_THROW(GifWriter::Encode(2, 2, {1, 2, 3}), KvError);
}

}  // namespace

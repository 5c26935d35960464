#pragma once
// A placeable Windows metafile built record by record: the 22-byte placeable header, the
// metafile header and the drawing records, little-endian 16-bit words throughout. The picture
// is drawn in logical units from (0, 0) to (width, height); unitsPerInch gives its real size.
//
// Objects (pens, brushes, fonts) take the lowest free slot of the object table, as the
// platform numbers them, and free it when deleted.
#include <cstdint>
#include <string>
#include <vector>

class WmfWriter {
public:
    struct Point {
        int16_t x = 0, y = 0;
    };

    // Pen styles, brush styles, background modes and text alignment flags.
    static constexpr uint16_t kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenNull = 5;
    static constexpr uint16_t kBrushSolid = 0, kBrushNull = 1;
    static constexpr uint16_t kTransparent = 1, kOpaque = 2;
    static constexpr uint16_t kAlignBaseline = 24;
    static constexpr uint16_t kAlternate = 1, kWinding = 2;

    // 0x00BBGGRR.
    static constexpr uint32_t Rgb(int r, int g, int b) {
        return static_cast<uint32_t>(r & 255) | static_cast<uint32_t>(g & 255) << 8 | static_cast<uint32_t>(b & 255) << 16;
    }

    WmfWriter(int16_t width, int16_t height, uint16_t unitsPerInch);

    int CreatePen(uint16_t style, int16_t width, uint32_t color);
    int CreateBrush(uint16_t style, uint32_t color);
    // height: the character height in logical units; escapement in tenths of a degree,
    // counter-clockwise; face name in Windows-1252, at most 31 characters are kept.
    int CreateFont(int16_t height, int16_t escapement, int16_t weight, bool italic, const std::string& face);
    void SelectObject(int index);
    void DeleteObject(int index);

    void SetTextColor(uint32_t color);
    void SetBkMode(uint16_t mode);
    void SetTextAlign(uint16_t flags);
    void SetPolyFillMode(uint16_t mode);

    void MoveTo(int16_t x, int16_t y);
    void LineTo(int16_t x, int16_t y);
    // A line of two points is written as a move and a line, which every reader draws.
    void Polyline(const std::vector<Point>& pts);
    void Polygon(const std::vector<Point>& pts);
    void PolyPolygon(const std::vector<std::vector<Point>>& polys);
    void Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
    void Ellipse(int16_t left, int16_t top, int16_t right, int16_t bottom);
    // Text in Windows-1252 at (x, y) as the text alignment places it.
    void TextOut(int16_t x, int16_t y, const std::string& text);
    // A picture of w x h pixels, 0xAARRGGBB rows from the top, stretched into the rectangle.
    void StretchDIB(int16_t left, int16_t top, int16_t width, int16_t height, int w, int h,
                    const std::vector<uint32_t>& pixels);

    // The whole file: headers, records and the end record.
    std::string Bytes() const;

    int ObjectCount() const { return maxObjects_; }

private:
    using Words = std::vector<uint16_t>;
    void Record(uint16_t function, const Words& params);
    int TakeSlot();
    static void Add32(Words& w, uint32_t v);
    static void AddPoints(Words& w, const std::vector<Point>& pts);

    int16_t width_, height_;
    uint16_t unitsPerInch_;
    std::vector<uint16_t> records_;
    uint32_t maxRecord_ = 0;
    std::vector<bool> slots_;
    int maxObjects_ = 0;
};

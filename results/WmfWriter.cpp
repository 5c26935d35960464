/*
 * Builds a metafile in memory as a growing run of 16-bit words. Each drawing call packs its
 * parameters and passes them to Record, which adds the record head and tracks the largest record,
 * while the create calls also reserve an object index through TakeSlot. Bytes puts the headers in
 * front, filled from those running totals, and adds the end record to its own output only. It can
 * therefore be called more than once, and drawing may go on afterwards.
 */
#include "results/WmfWriter.h"

#include <algorithm>

#include "util/KvError.h"

namespace {
// Record function numbers.
constexpr uint16_t kEof = 0x0000;
constexpr uint16_t kSetBkMode = 0x0102;
constexpr uint16_t kSetMapMode = 0x0103;
constexpr uint16_t kSetPolyFillMode = 0x0106;
constexpr uint16_t kSelectObject = 0x012D;
constexpr uint16_t kSetTextAlign = 0x012E;
constexpr uint16_t kDeleteObject = 0x01F0;
constexpr uint16_t kSetTextColor = 0x0209;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kLineTo = 0x0213;
constexpr uint16_t kMoveTo = 0x0214;
constexpr uint16_t kCreatePenIndirect = 0x02FA;
constexpr uint16_t kCreateFontIndirect = 0x02FB;
constexpr uint16_t kCreateBrushIndirect = 0x02FC;
constexpr uint16_t kPolygon = 0x0324;
constexpr uint16_t kPolyline = 0x0325;
constexpr uint16_t kEllipse = 0x0418;
constexpr uint16_t kRectangle = 0x041B;
constexpr uint16_t kPolyPolygon = 0x0538;
constexpr uint16_t kExtTextOut = 0x0A32;
constexpr uint16_t kStretchDIB = 0x0F43;

constexpr uint16_t kAnisotropic = 8;
constexpr uint32_t kSrcCopy = 0x00CC0020;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;

// Keeps the bit pattern of a negative coordinate: -1 becomes 0xFFFF.
uint16_t W(int16_t v) { return static_cast<uint16_t>(v); }

// Bytes packed two to a word, low byte first; an odd count gets a NUL of padding.
void AddBytes(std::vector<uint16_t>& w, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); i += 2) {
        // Going through unsigned char stops bytes above 0x7F from being sign-extended into the
        // other half of the word. "AB" gives 0x4241.
        uint16_t lo = static_cast<unsigned char>(bytes[i]);
        uint16_t hi = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        w.push_back(static_cast<uint16_t>(lo | hi << 8));
    }
}

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
}  // namespace

WmfWriter::WmfWriter(int16_t width, int16_t height, uint16_t unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
    // The mapping mode comes first because a window extent takes effect only in a scalable mode.
    // Metafile records hold the parameters of a call in reverse, hence height before width.
    Record(kSetMapMode, {kAnisotropic});
    Record(kSetWindowOrg, {0, 0});
    Record(kSetWindowExt, {W(height_), W(width_)});
}

void WmfWriter::Add32(Words& w, uint32_t v) {
    w.push_back(static_cast<uint16_t>(v & 0xFFFF));
    w.push_back(static_cast<uint16_t>(v >> 16));
}

// Points in a list are stored x first, unlike the reversed coordinates of MoveTo and LineTo.
void WmfWriter::AddPoints(Words& w, const std::vector<Point>& pts) {
    for (const Point& p : pts) {
        w.push_back(W(p.x));
        w.push_back(W(p.y));
    }
}

void WmfWriter::Record(uint16_t function, const Words& params) {
    // The size is in words and includes the head: two words of size and one of function. A MoveTo
    // with its two parameters is 5 words long.
    const uint32_t size = static_cast<uint32_t>(3 + params.size());
    Add32(records_, size);
    records_.push_back(function);
    records_.insert(records_.end(), params.begin(), params.end());
    maxRecord_ = std::max(maxRecord_, size);
}

// A create record carries no index; the player assigns the lowest free one itself, so this table
// must follow the same rule. With 0, 1 and 2 in use and 1 deleted, the next object gets 1 and the
// one after it 3.
int WmfWriter::TakeSlot() {
    auto it = std::find(slots_.begin(), slots_.end(), false);
    int index = static_cast<int>(it - slots_.begin());
    if (it == slots_.end()) slots_.push_back(true);
    else *it = true;
    // The table does not shrink on deletion, so its length is the highest number of slots needed
    // at one time, which the file header has to announce.
    maxObjects_ = std::max(maxObjects_, static_cast<int>(slots_.size()));
    return index;
}

int WmfWriter::CreatePen(uint16_t style, int16_t width, uint32_t color) {
    // The pen width is stored as a point, of which only x counts; the zero is its unused y.
    Words p{style, W(width), 0};
    Add32(p, color);
    Record(kCreatePenIndirect, p);
    return TakeSlot();
}

int WmfWriter::CreateBrush(uint16_t style, uint32_t color) {
    Words p{style};
    Add32(p, color);
    p.push_back(0);  // hatch
    Record(kCreateBrushIndirect, p);
    return TakeSlot();
}

int WmfWriter::CreateFont(int16_t height, int16_t escapement, int16_t weight, bool italic, const std::string& face) {
    // A negative height asks for the character height rather than the cell height, so either sign
    // of the argument gives the same font. The zero lets the platform choose the width, and the
    // escapement is repeated as the orientation of the characters.
    Words p{W(static_cast<int16_t>(-std::abs(height))), 0, W(escapement), W(escapement), W(weight)};
    // italic, underline, strike-out, character set (ANSI), output and clip precision, quality
    // (proof), pitch and family.
    std::string flags{static_cast<char>(italic ? 1 : 0), 0, 0, 0, 0, 0, 2, 0};
    AddBytes(p, flags);
    // The face field has room for 32 bytes, including the closing NUL. "Arial" with its NUL takes
    // 6 bytes, or 3 words.
    std::string name = face.substr(0, 31);
    name += '\0';
    AddBytes(p, name);
    Record(kCreateFontIndirect, p);
    return TakeSlot();
}

void WmfWriter::SelectObject(int index) { Record(kSelectObject, {static_cast<uint16_t>(index)}); }

void WmfWriter::DeleteObject(int index) {
    // The check comes before the record is written, so a refused deletion leaves both the records
    // and the slot table as they were.
    if (index < 0 || index >= static_cast<int>(slots_.size()) || !slots_[static_cast<size_t>(index)])
        throw KvError("Metafile object " + std::to_string(index) + " is not in use");
    Record(kDeleteObject, {static_cast<uint16_t>(index)});
    slots_[static_cast<size_t>(index)] = false;
}

void WmfWriter::SetTextColor(uint32_t color) {
    Words p;
    Add32(p, color);
    Record(kSetTextColor, p);
}

void WmfWriter::SetBkMode(uint16_t mode) { Record(kSetBkMode, {mode}); }
void WmfWriter::SetTextAlign(uint16_t flags) { Record(kSetTextAlign, {flags}); }
void WmfWriter::SetPolyFillMode(uint16_t mode) { Record(kSetPolyFillMode, {mode}); }

// Stored y first: MoveTo(10, 20) writes 20, then 10.
void WmfWriter::MoveTo(int16_t x, int16_t y) { Record(kMoveTo, {W(y), W(x)}); }
void WmfWriter::LineTo(int16_t x, int16_t y) { Record(kLineTo, {W(y), W(x)}); }

void WmfWriter::Polyline(const std::vector<Point>& pts) {
    if (pts.size() < 2) return;
    if (pts.size() == 2) {
        MoveTo(pts[0].x, pts[0].y);
        LineTo(pts[1].x, pts[1].y);
        return;
    }
    Words p{static_cast<uint16_t>(pts.size())};
    AddPoints(p, pts);
    Record(kPolyline, p);
}

void WmfWriter::Polygon(const std::vector<Point>& pts) {
    if (pts.size() < 3) return;
    Words p{static_cast<uint16_t>(pts.size())};
    AddPoints(p, pts);
    Record(kPolygon, p);
}

void WmfWriter::PolyPolygon(const std::vector<std::vector<Point>>& polys) {
    // Holds pointers into the caller's list to avoid copying points; they are used only during
    // this call.
    std::vector<const std::vector<Point>*> kept;
    for (const auto& poly : polys)
        if (poly.size() >= 3) kept.push_back(&poly);
    if (kept.empty()) return;
    if (kept.size() == 1) return Polygon(*kept[0]);
    // The counts of all polygons come before the first point. Polygons of 4, 2 and 5 points lose
    // the middle one and give 2, 4, 5 and then nine points.
    Words p{static_cast<uint16_t>(kept.size())};
    for (const auto* poly : kept) p.push_back(static_cast<uint16_t>(poly->size()));
    for (const auto* poly : kept) AddPoints(p, *poly);
    Record(kPolyPolygon, p);
}

void WmfWriter::Rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    // The corners too are stored in reverse, from bottom to left.
    Record(kRectangle, {W(bottom), W(right), W(top), W(left)});
}

void WmfWriter::Ellipse(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Record(kEllipse, {W(bottom), W(right), W(top), W(left)});
}

void WmfWriter::TextOut(int16_t x, int16_t y, const std::string& text) {
    if (text.empty()) return;
    // The length field is a signed 16-bit number, so longer text is cut to its largest value.
    const std::string t = text.substr(0, 0x7FFF);
    // The final zero is the options word; without clipping or opaque flags no rectangle follows,
    // and the text comes next.
    Words p{W(y), W(x), static_cast<uint16_t>(t.size()), 0};
    AddBytes(p, t);
    Record(kExtTextOut, p);
}

void WmfWriter::StretchDIB(int16_t left, int16_t top, int16_t width, int16_t height, int w, int h,
                           const std::vector<uint32_t>& pixels) {
    // An empty picture or too few pixels writes no record; surplus pixels are ignored.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes and take 16.
    const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    std::string dib;
    auto put32 = [&dib](uint32_t v) {
        for (int i = 0; i < 4; ++i) dib += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&dib](uint16_t v) {
        dib += static_cast<char>(v & 0xFF);
        dib += static_cast<char>(v >> 8);
    };
    // The 40-byte bitmap information header: its size, width, height, one plane, 24 bits per
    // pixel, no compression and the image size. The zeros after that cover resolution and palette,
    // which 24-bit pixels do not need.
    put32(40);
    put32(static_cast<uint32_t>(w));
    put32(static_cast<uint32_t>(h));  // positive: rows from the bottom
    put16(1);
    put16(24);
    put32(0);
    put32(static_cast<uint32_t>(rowBytes * static_cast<size_t>(h)));
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // The source rows run from the top, so they are read backwards to match the positive height.
    // Each pixel is written blue, green, red, and its alpha byte is dropped.
    for (int y = h - 1; y >= 0; --y) {
        size_t start = dib.size();
        for (int x = 0; x < w; ++x) {
            uint32_t px = pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            dib += static_cast<char>(px & 0xFF);
            dib += static_cast<char>((px >> 8) & 0xFF);
            dib += static_cast<char>((px >> 16) & 0xFF);
        }
        dib.resize(start + rowBytes, '\0');
    }
    Words p;
    Add32(p, kSrcCopy);
    p.push_back(0);  // colours are RGB values
    // Source height, width, y and x are followed by the same four for the destination, again in
    // reverse of the call.
    p.push_back(static_cast<uint16_t>(h));
    p.push_back(static_cast<uint16_t>(w));
    p.push_back(0);
    p.push_back(0);
    p.push_back(W(height));
    p.push_back(W(width));
    p.push_back(W(top));
    p.push_back(W(left));
    AddBytes(p, dib);
    Record(kStretchDIB, p);
}

std::string WmfWriter::Bytes() const {
    std::string out;
    Words placeable;
    Add32(placeable, kPlaceableKey);
    placeable.push_back(0);  // handle
    placeable.push_back(0);  // bounding box: left, top, right, bottom
    placeable.push_back(0);
    placeable.push_back(W(width_));
    placeable.push_back(W(height_));
    placeable.push_back(unitsPerInch_);
    Add32(placeable, 0);
    // The checksum is the exclusive-or of the ten words before it, so it must be taken after they
    // are all in place.
    uint16_t checksum = 0;
    for (uint16_t w : placeable) checksum ^= w;
    placeable.push_back(checksum);
    for (uint16_t w : placeable) Put16(out, w);

    const uint32_t eofWords = 3;
    // The total covers the 9-word header, the records and the end record, but not the placeable
    // header. A writer with nothing drawn has 14 words of setup records, giving 9 + 14 + 3 = 26.
    const uint32_t totalWords = 9 + static_cast<uint32_t>(records_.size()) + eofWords;
    Words header{1, 9, 0x0300};
    Add32(header, totalWords);
    header.push_back(static_cast<uint16_t>(maxObjects_));
    Add32(header, std::max(maxRecord_, eofWords));
    header.push_back(0);
    for (uint16_t w : header) Put16(out, w);
    for (uint16_t w : records_) Put16(out, w);
    Put16(out, 3);
    Put16(out, 0);
    Put16(out, kEof);
    return out;
}

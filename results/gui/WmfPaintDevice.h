#pragma once
// A paint device whose painter writes a placeable Windows metafile: lines, polygons, ellipses
// and text become metafile records (text stays text, in its font), pictures become device-
// independent bitmaps. Drawn at 96 pixels to the inch; the file keeps a finer grid.
#include <QPaintDevice>
#include <memory>
#include <string>

class WmfPaintEngine;

class WmfPaintDevice : public QPaintDevice {
public:
    WmfPaintDevice(int widthPixels, int heightPixels);
    ~WmfPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    // The metafile of what was painted; call after the painter has ended.
    std::string Bytes() const;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    int width_, height_;
    std::unique_ptr<WmfPaintEngine> engine_;
};

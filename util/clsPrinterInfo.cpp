#include "util/clsPrinterInfo.h"

#include "util/KvError.h"

namespace {
class NoPrinter : public PrinterDevice {
public:
    int32_t GetDeviceCaps(int) override { throw KvError("No printer is installed", 482); }
};
NoPrinter g_none;
PrinterDevice* g_device = &g_none;
}  // namespace

PrinterDevice& CurrentPrinterDevice() { return *g_device; }

PrinterDevice* InstallPrinterDevice(PrinterDevice* device) {
    PrinterDevice* old = g_device;
    g_device = device ? device : &g_none;
    return old == &g_none ? nullptr : old;
}

clsPrinterInfo::clsPrinterInfo() {
    ResolutionX();
    ResolutionY();
}

int32_t clsPrinterInfo::ResolutionX() { return resolutionX_ = CurrentPrinterDevice().GetDeviceCaps(DeviceCaps::kLogPixelsX); }
int32_t clsPrinterInfo::ResolutionY() { return resolutionY_ = CurrentPrinterDevice().GetDeviceCaps(DeviceCaps::kLogPixelsY); }

// Dots are queried first, so a missing printer is reported before a zero resolution. For example,
// 5100 dots at 600 per inch give 8.5.
float clsPrinterInfo::Inches(int index, int32_t resolution) {
    const int32_t dots = CurrentPrinterDevice().GetDeviceCaps(index);
    if (resolution == 0) throw KvError("Division by zero", 11);
    return static_cast<float>(static_cast<double>(dots) / static_cast<double>(resolution));
}

float clsPrinterInfo::MarginLeft() const { return Inches(DeviceCaps::kPhysicalOffsetX, resolutionX_); }
float clsPrinterInfo::MarginTop() const { return Inches(DeviceCaps::kPhysicalOffsetY, resolutionY_); }
float clsPrinterInfo::PageUsableWidth() const { return Inches(DeviceCaps::kHorzRes, resolutionX_); }
float clsPrinterInfo::PageUsableHeight() const { return Inches(DeviceCaps::kVertRes, resolutionY_); }
float clsPrinterInfo::PageWidth() const { return Inches(DeviceCaps::kPhysicalWidth, resolutionX_); }
float clsPrinterInfo::PageHeight() const { return Inches(DeviceCaps::kPhysicalHeight, resolutionY_); }
// What is left of the paper: 11 inches high, 10.5 usable and 0.25 above leave 0.25 below.
float clsPrinterInfo::MarginBottom() const { return PageHeight() - PageUsableHeight() - MarginTop(); }
float clsPrinterInfo::MarginRight() const { return PageWidth() - PageUsableWidth() - MarginLeft(); }

/*
 * Creates the shared printer on the first call and connects it to the capability queries at the
 * same time. Inch measures taken through clsPrinterInfo therefore need one call of ProgramPrinter
 * beforehand.
 */
#include "util/gui/ProgramPrinter.h"

#include <memory>

#include "util/KvError.h"

QPrinter& ProgramPrinter() {
    static std::unique_ptr<QPrinter> printer;
    // Declared after the printer it points to, so it is destroyed first.
    static std::unique_ptr<QtPrinterDevice> device;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device = std::make_unique<QtPrinterDevice>(printer.get());
        InstallPrinterDevice(device.get());
    }
    return *printer;
}

// The rectangles are read anew on each query, so a change of paper or orientation shows at once.
// Fractions of a pixel are cut off, and an unknown index gives 0.
int32_t QtPrinterDevice::GetDeviceCaps(int index) {
    if (!printer_ || !printer_->isValid()) throw KvError("No printer is installed", 482);
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    switch (index) {
    case DeviceCaps::kLogPixelsX:
    case DeviceCaps::kLogPixelsY: return printer_->resolution();
    case DeviceCaps::kHorzRes: return static_cast<int32_t>(page.width());
    case DeviceCaps::kVertRes: return static_cast<int32_t>(page.height());
    case DeviceCaps::kPhysicalWidth: return static_cast<int32_t>(paper.width());
    case DeviceCaps::kPhysicalHeight: return static_cast<int32_t>(paper.height());
    case DeviceCaps::kPhysicalOffsetX: return static_cast<int32_t>(page.left() - paper.left());
    case DeviceCaps::kPhysicalOffsetY: return static_cast<int32_t>(page.top() - paper.top());
    default: return 0;
    }
}

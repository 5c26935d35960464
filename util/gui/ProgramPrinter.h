#pragma once
// The program's printer: one printer object for every print-out, whose choice in a printer
// dialog holds for the later print-outs too. It also answers the core's device-capability
// queries (clsPrinterInfo).
#include <QPrinter>

#include "util/clsPrinterInfo.h"

// The printer; created, and installed behind clsPrinterInfo, on first use.
QPrinter& ProgramPrinter();

// Device capabilities of a Qt printer, in its device pixels.
class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(QPrinter* printer) : printer_(printer) {}
    int32_t GetDeviceCaps(int index) override;

private:
    QPrinter* printer_;
};

#pragma once
// The page of the program's current printer in inches: resolution, unprintable margins,
// printable and paper size. Every figure comes from the printer's device-capability query;
// the windows layer installs the program's printer behind it.
#include <cstdint>

// Capability indexes of the query.
namespace DeviceCaps {
inline constexpr int kHorzRes = 8;
inline constexpr int kVertRes = 10;
inline constexpr int kLogPixelsX = 88;
inline constexpr int kLogPixelsY = 90;
inline constexpr int kPhysicalWidth = 110;
inline constexpr int kPhysicalHeight = 111;
inline constexpr int kPhysicalOffsetX = 112;
inline constexpr int kPhysicalOffsetY = 113;
}  // namespace DeviceCaps

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // The printer's value for a capability index (dots, or dots per inch).
    virtual int32_t GetDeviceCaps(int index) = 0;
};
// The program's printer; without one every query raises KvError "No printer is installed".
PrinterDevice& CurrentPrinterDevice();
PrinterDevice* InstallPrinterDevice(PrinterDevice* device);  // returns the one installed before

class clsPrinterInfo {
public:
    // Reads ResolutionX, then ResolutionY, which fills both caches.
    clsPrinterInfo();

    // Each read queries the printer again and refreshes its cache.
    int32_t ResolutionX();
    int32_t ResolutionY();
    // The others query their own capability anew and divide by the cached resolution; a
    // resolution of 0 raises KvError "Division by zero".
    float MarginLeft() const;
    float MarginTop() const;
    float PageUsableWidth() const;
    float PageUsableHeight() const;
    float PageWidth() const;
    float PageHeight() const;
    float MarginBottom() const;  // PageHeight - PageUsableHeight - MarginTop
    float MarginRight() const;   // PageWidth - PageUsableWidth - MarginLeft

private:
    static float Inches(int index, int32_t resolution);
    int32_t resolutionX_ = 0;
    int32_t resolutionY_ = 0;
};

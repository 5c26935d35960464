#pragma once
// Draws a PrintDocument on a Qt printer, measuring its texts with the printer's font.
#include <QFont>
#include <string>

#include "results/PrintDocument.h"

class QPrinter;

class QtPrintMetrics : public PrintMetrics {
public:
    QtPrintMetrics(QPrinter& printer, QFont font);
    double TextWidth(const std::string& text, double fontSize) const override;
    double TextHeight(double fontSize) const override;
    double AverageCharWidth(double fontSize) const override;
    double PrintableWidth() const override;
    QFont FontAt(double fontSize) const;

private:
    QPrinter& printer_;
    QFont font_;
};

// Prints the pages as one document on printer; false when the printer cannot be started.
bool PrintPages(QPrinter& printer, const QtPrintMetrics& metrics, const PrintDocument& doc);

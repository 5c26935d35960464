#pragma once
// The direct parameter-file export: one small Vantiro parameter file straight from the solved
// model (design alignment values and the left wheel's toe and camber tables). The writer keeps
// the file's text and puts it on disk whole when it is released, so a failed write leaves an
// older file of that name as it was.
#include <string>

class clsVantiroExport {
public:
    // path: the chosen file; empty (a cancelled dialog) makes a writer that writes nothing.
    explicit clsVantiroExport(const std::string& path);
    bool Cancel() const { return cancel_; }
    void WriteParameter(const std::string& strName, double dblValue);
    // strName, then one row per case of SdfValues slot 1 (left): both SDFs with six decimals.
    void WriteTable(const std::string& strName, int intSDF1, int intSDF2);
    void WriteDatabaseInfo(const std::string& strKeyWord, const std::string& strInfo);
    void WriteBlankLine(long lngNumberLines);
    // Finishes the file (three empty lines and "END") and writes it; false after the message.
    bool Release();
    const std::string& Text() const { return text_; }

private:
    void Line(const std::string& s);
    bool cancel_ = false;
    std::string path_, text_;
};

namespace modVantiroExport {

inline constexpr const char* kNotSolved = "Current Model not Solved.";

// The design case: the middle case (count halved, plus one) when the first case is reported;
// otherwise the reported case whose wheel travel is smallest in magnitude (the first of equals).
// 0 when the results do not cover the model.
int DesignCase();
// Writes the file at path (empty: nothing). False after a message: unsolved model, write failure.
bool ExportTo(const std::string& path);

}  // namespace modVantiroExport

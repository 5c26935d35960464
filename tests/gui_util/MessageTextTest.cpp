// Message texts reach their box readable whether they carry Windows-1252 text or a path of the
// file system (UTF-8 bytes).
#include <gtest/gtest.h>

#include <QString>

#include "util/gui/QtUserPrompt.h"

namespace {

TEST(MessageTextTest, PathsInUtf8AndTextInWindows1252BothReadRight) {
    struct Case {
        const char* what;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"plain", "File Not Found", "File Not Found"},
        {"a path", "Path Not found\r\n/home/u/Mod\xC3\xA8le \xC3\xBC" "ber/a.kvm", QString::fromUtf8("Path Not found\r\n/home/u/Modèle über/a.kvm")},
        {"Windows-1252 text", "Mod\xE8le \xFC" "ber", QString::fromUtf8("Modèle über")},
        {"the euro sign of Windows-1252", "100 \x80", QString::fromUtf8("100 €")},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageToQt(c.bytes), c.shown) << c.what;
}

}  // namespace

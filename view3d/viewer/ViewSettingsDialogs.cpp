#include "view3d/viewer/ViewSettingsDialogs.h"

#include <cmath>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace ViewSettingsDialogs {

namespace {
// The four boxes read as numbers; false after the message when one is none (or too large for
// the Single it is stored in).
bool ReadBoxes(const std::array<std::string, 4>& boxes, std::array<double, 4>& values) {
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (!ParseNumber(boxes[k], values[k]) || !FitsSingle(values[k])) {
            MsgBox(kNotANumber, MsgButtons::OK, MsgIcon::Exclamation);
            return false;
        }
    }
    return true;
}
}  // namespace

std::array<std::string, 4> AmbientTexts() {
    std::array<std::string, 4> t;
    for (size_t k = 0; k < t.size(); ++k) t[k] = ShortestSingle(ViewSettings.AmbientColour[k]);
    return t;
}

bool ApplyAmbient(const std::array<std::string, 4>& boxes) {
    std::array<double, 4> v{};
    if (!ReadBoxes(boxes, v)) return false;
    for (size_t k = 0; k < v.size(); ++k) ViewSettings.AmbientColour[k] = static_cast<float>(v[k]);
    return true;
}

std::array<std::string, 4> SensitivityTexts() {
    const ViewSettingsRecord& s = ViewSettings;
    return {ShortestSingle(s.HorizontalScale / DegToRad), ShortestSingle(s.VerticalScale / DegToRad),
            ShortestSingle(s.FrontClippingScale), ShortestSingle(s.RearClippingScale)};
}

bool ApplySensitivities(const std::array<std::string, 4>& boxes) {
    std::array<double, 4> v{};
    if (!ReadBoxes(boxes, v)) return false;
    ViewSettings.HorizontalScale = static_cast<float>(v[0] * DegToRad);
    ViewSettings.VerticalScale = static_cast<float>(v[1] * DegToRad);
    ViewSettings.FrontClippingScale = static_cast<float>(v[2]);
    ViewSettings.RearClippingScale = static_cast<float>(v[3]);
    return true;
}

}  // namespace ViewSettingsDialogs

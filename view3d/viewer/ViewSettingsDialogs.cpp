/*
 * Converts the stored view settings to dialog texts and back, four boxes at a time. Each Apply
 * function reads all its boxes through ReadBoxes before it writes to ViewSettings, so a refusal at
 * the last box still leaves the earlier settings as they were. The two view scales are stored in
 * radians and shown in degrees; the other values pass through unscaled.
 */
#include "view3d/viewer/ViewSettingsDialogs.h"

#include <cmath>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace ViewSettingsDialogs {

namespace {
// The four boxes read as the Singles they are stored in; false after the message naming the
// first box that holds no such number.
bool ReadBoxes(const std::array<std::string, 4>& boxes, const std::array<const char*, 4>& names,
               std::array<double, 4>& values) {
    for (size_t k = 0; k < boxes.size(); ++k) {
        // An empty box is refused here, unlike the parameter boxes of GraphicsPanel, where empty
        // reads as 0.
        const BoxNumber r = ReadBoxNumber(boxes[k], names[k], BoxField::Single, EmptyBox::Required);
        if (!r.ok) {
            MsgBox(r.message, MsgButtons::OK, MsgIcon::Exclamation);
            return false;
        }
        // Values before a refused box are already written here, so a caller must drop the whole
        // array on false.
        values[k] = r.value;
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
    if (!ReadBoxes(boxes, {"Red", "Green", "Blue", "Alpha"}, v)) return false;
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
    if (!ReadBoxes(boxes, {"Horizontal Scale", "Vertical Scale", "Front Clipping Scale", "Rear Clipping Scale"}, v))
        return false;
    // Must stay the inverse of the division in SensitivityTexts, or each load and Apply would
    // change the scale.
    ViewSettings.HorizontalScale = static_cast<float>(v[0] * DegToRad);
    ViewSettings.VerticalScale = static_cast<float>(v[1] * DegToRad);
    ViewSettings.FrontClippingScale = static_cast<float>(v[2]);
    ViewSettings.RearClippingScale = static_cast<float>(v[3]);
    return true;
}

}  // namespace ViewSettingsDialogs

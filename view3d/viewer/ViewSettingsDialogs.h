#pragma once
// The two small dialogs over the model's stored view settings: the ambient light (red, green,
// blue, alpha) and the sensitivities (horizontal and vertical view scale in degrees, front and
// rear clipping scale). The values travel with the model file. The windows frmAmbient and
// frmSens show these texts and hand their boxes back to Apply.
#include <array>
#include <string>

namespace ViewSettingsDialogs {

// The boxes as the ambient dialog loads them: the four components of the ambient light.
std::array<std::string, 4> AmbientTexts();
// Stores the four boxes as the ambient light. A box that holds no number by the shared entry
// reading, or one beyond the Single it is stored in, is refused by its caption ("Red") and
// nothing is stored; false then.
bool ApplyAmbient(const std::array<std::string, 4>& boxes);

// The boxes as the sensitivity dialog loads them: the two view scales in degrees, then the
// front and the rear clipping scale.
std::array<std::string, 4> SensitivityTexts();
// Stores them (the scales back in radians); refuses like ApplyAmbient.
bool ApplySensitivities(const std::array<std::string, 4>& boxes);

}  // namespace ViewSettingsDialogs

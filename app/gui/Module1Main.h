#pragma once
#include <string>

class frmSplash;

namespace Module1 {
// The start procedure: program-wide objects, splash window, settings, default tables, the main
// window and the default template.
void Main();
// The splash window while start-up runs (null afterwards).
frmSplash* Splash();
}  // namespace Module1

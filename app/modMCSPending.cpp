/*
 * Prepares a model for solving: it offers to apply the point edits that the installed editor still
 * holds, and sets the tie rod's length. The length is measured from the points' current
 * coordinates, so edits have to be applied first to count in it. The editor is reached through one
 * hook pointer, so its window need not be open.
 */
#include "app/modMCSPending.h"

#include <string>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "app/modMath.h"

namespace modMCS {

namespace {
// Not owned. Whoever installs an editor must replace it here before destroying it, or the next
// question would go through a dangling pointer.
PointsEditorHook* g_pointsEditor = nullptr;
const std::string kTieRod = "Tie Rod";
}  // namespace

PointsEditorHook* InstallPointsEditor(PointsEditorHook* editor) {
    PointsEditorHook* previous = g_pointsEditor;
    g_pointsEditor = editor;
    return previous;
}

int ApplyPendingPointEdits() {
    if (g_pointsEditor == nullptr || !g_pointsEditor->ChangeFlag()) return kNoPendingEdits;
    switch (MsgBox("Would you like to apply changes to the model before\r\nsolving?", MsgButtons::YesNoCancel,
                   MsgIcon::Question, "Apply Changes to Points")) {
    case MsgResult::Yes:
        g_pointsEditor->ApplyClick(true);
        // ApplyClick returns nothing; a flag still up afterwards is the sign that the edits were
        // refused.
        return g_pointsEditor->ChangeFlag() ? kPendingRefused : kPendingApplied;
    case MsgResult::No: return kPendingDiscarded;
    default: return kPendingCancelled;
    }
}

bool UpdateTieRodLength() {
    const int a = FindAssembly(kTieRod);
    if (a < 0) return true;
    const AssemblyRecord& tieRod = Assemblies[a];

    std::string missing;
    const int c = FindComponent(kTieRod);
    if (c < 0) missing += "\r\n- no component is named \"" + kTieRod + "\".";
    // The assembly holds point numbers, while PointDistance takes positions in Points.
    const int p1 = modPoints::FindPointIndex(static_cast<int>(tieRod.Position));
    const int p2 = modPoints::FindPointIndex(static_cast<int>(tieRod.Connection));
    if (p1 < 0) missing += "\r\n- its end point " + std::to_string(tieRod.Position) + " does not exist.";
    if (p2 < 0) missing += "\r\n- its end point " + std::to_string(tieRod.Connection) + " does not exist.";
    if (!missing.empty()) {
        // Measuring to the origin instead would give the link a length the model does not have.
        MsgBox("The tie-rod length cannot be set from the assembly \"" + tieRod.Name + "\":" + missing +
                   (c > 0 ? "\r\nThe tie rod keeps its length." : ""),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    Components[c].Param(1) = modMath::PointDistance(p1, p2);
    return true;
}

}  // namespace modMCS

#pragma once
// Run preparation of modMCS: the tie rod's fixed length, and the question about point edits that
// the points editor has not yet applied.

namespace modMCS {

// The points editor as the solve command sees it. The editor window installs itself while it is
// open; with none installed there are no pending edits.
class PointsEditorHook {
public:
    virtual ~PointsEditorHook() = default;
    // True while the editor's grid holds edits its Apply has not written to the model.
    virtual bool ChangeFlag() const = 0;
    // True runs the editor's Apply exactly as its Apply button does; false does nothing.
    virtual void ApplyClick(bool blnState) = 0;
};
// Installs the editor (nullptr: none); returns the one installed before.
PointsEditorHook* InstallPointsEditor(PointsEditorHook* editor);

// Answers of ApplyPendingPointEdits.
inline constexpr int kNoPendingEdits = 0;
inline constexpr int kPendingApplied = 6;    // Yes: the edits were applied
inline constexpr int kPendingDiscarded = 7;  // No: solve without them
inline constexpr int kPendingCancelled = 2;  // Cancel: do not solve
inline constexpr int kPendingRefused = 3;    // Yes, but the editor's Apply refused them: do not solve

// Asks whether the points editor's unapplied edits go into the model before solving, and
// applies them on Yes. No question and kNoPendingEdits when there are none. Where the editor's
// Apply refuses them (it has said why), kPendingRefused: solving then would run the model without
// the edits the user asked for.
int ApplyPendingPointEdits();

// Sets P1 of the component "Tie Rod" to the distance between the end points of the assembly
// "Tie Rod", so the fixed-length link holds the tie rod's length as modelled. Without such an
// assembly nothing happens (true). When the component or an end point is missing, a message says
// so, P1 stays as it was and the result is false.
bool UpdateTieRodLength();

}  // namespace modMCS

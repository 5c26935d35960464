#pragma once
// Editors whose working copies hold edits not yet applied to the model. Before the main window
// replaces the model (File New, Open, a recent file, Close) it settles them, so that an editor's
// save question comes while the model its edits were made on is still in the tables.
namespace PendingEdits {

class Editor {
public:
    virtual ~Editor() = default;
    // Asks the editor's save question when it has pending edits: Yes applies them, No drops
    // them. False when the user cancelled (the edits stay pending).
    virtual bool SettleEdits() = 0;
};

void Register(Editor* editor);
void Unregister(Editor* editor);

// Settles every registered editor in the order they registered; false as soon as one is
// cancelled, and the model must then stay as it is.
bool SettleAll();

}  // namespace PendingEdits

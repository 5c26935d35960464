/*
 * Holds the component panel's state and carries records between the Components table and the
 * boxes. Choosing a list entry loads its record into the number rows, tick boxes and axis pages,
 * and the chosen type then decides which of them show. Setters run the click handlers just as a
 * user's change would, and loading_ keeps a load from counting as an edit. Apply works out every
 * refusal before its first write to the table. The non-linear curves of bushings and racks are
 * separate records tied to their owner by name and axis digit, so they are created, renamed and
 * removed along with it.
 */
#include "editors/components/ComponentEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLists.h"
#include "app/modMCSLookups.h"
#include "app/modPointsDerived.h"
#include "util/INI.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/BoxEntry.h"
#include "util/UserPrompt.h"

namespace {

// Index 0 is a filler, so that axis numbers 1 to 6 index the texts directly; the turning axis of
// axis k stands at k + 3.
constexpr const char* kAxisTexts[7] = {"", "X", "Y", "Z", "XX", "YY", "ZZ"};

bool OwnsCurves(int componentType) { return componentType == kCompBushing || componentType == kCompRack; }

// The form in which names are compared: outer blanks and letter case make no difference.
std::string Key(const std::string& name) { return modMCS::UpperCase(modMCS::TrimBlanks(name)); }

// The first type-7 record of exactly this curve name (trimmed, any case).
int FindCurveByName(const std::string& curveName) {
    const std::string key = modMCS::UpperCase(curveName);
    for (int k = 1; k <= Components.Count(); ++k)
        if (Components[k].ComponentType == kCompAxisCurve && Key(Components[k].Name) == key) return k;
    return -1;
}

bool SameRecord(const ComponentRecord& a, const ComponentRecord& b) {
    return a.Number == b.Number && a.ComponentType == b.ComponentType && a.Name == b.Name && a.Show == b.Show &&
           std::equal(std::begin(a.P), std::end(a.P), std::begin(b.P));
}

// The copy counts from 0 and the table from 1, hence k - 1. Records are compared place by place,
// so a changed order counts as a change too.
bool SameComponents(const std::vector<ComponentRecord>& before) {
    if (static_cast<int>(before.size()) != Components.Count()) return false;
    for (int k = 1; k <= Components.Count(); ++k)
        if (!SameRecord(before[static_cast<size_t>(k - 1)], Components[k])) return false;
    return true;
}


// A box by its caption; one without a caption by its place.
std::string BoxName(const std::string& caption, int place) {
    // "Rate:" becomes "Rate", so that a message can quote the caption; an empty caption in place 4
    // becomes "box 4".
    std::string name = modMCS::TrimBlanks(caption);
    while (!name.empty() && name.back() == ':') name.pop_back();
    return name.empty() ? "box " + std::to_string(place) : name;
}

// Returns false so that a handler can show the message and refuse in one statement.
bool Refuse(const std::string& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

// The names of the assemblies that place component `number`, in table order, a twin left out
// when its primary is named: "LOWER ARM FRONT, LOWER ARM REAR".
std::string AssembliesUsing(int number) {
    std::vector<std::string> names;
    for (const AssemblyRecord& a : Assemblies)
        if (a.Component == number) names.push_back(a.Name);
    std::string text;
    for (const std::string& n : names) {
        const std::string sym = "(SYM)";
        // "LOWER ARM(SYM)" is a twin only when "LOWER ARM" is in the list as well. Standing alone
        // it keeps its place, so the message still names what uses the component.
        const bool twin = n.size() > sym.size() && n.compare(n.size() - sym.size(), sym.size(), sym) == 0 &&
                          std::find(names.begin(), names.end(), n.substr(0, n.size() - sym.size())) != names.end();
        if (twin) continue;
        text += (text.empty() ? "" : ", ") + n;
    }
    return text;
}

}  // namespace

// The method lists get handlers that capture this editor's address and their axis number. A copied
// editor would therefore call back into the one it was copied from. The type list gets no handler
// here, which is why its click handler is called by hand wherever the type changes.
ComponentEditor::ComponentEditor() {
    const char* captions[7] = {"Main", "X", "Y", "Z", "XX", "YY", "ZZ"};
    for (int t = 0; t <= kAxes; ++t) tabs[static_cast<size_t>(t)].caption = captions[t];
    options[0].caption = "Both";
    options[1].caption = "Compression";
    options[2].caption = "Tension";
    for (int axis = 1; axis <= kAxes; ++axis)
        pages[static_cast<size_t>(axis)].methods.onClick = [this, axis] { cboMethod_Click(axis); };
}

double ComponentEditor::BoxValue(const std::string& text) {
    // The shared reading of typed numbers, so that what the boxes decide before Apply is what
    // Apply reads ("12,5" is no 12).
    double v = 0;
    // Text that does not read as a number counts as 0 here without a message; typedRefusal is the
    // place that names such a box.
    return ReadEntryNumber(text, Grouping::None, v) ? v : 0.0;
}

std::string ComponentEditor::AxisText(int axis) { return axis >= 1 && axis <= kAxes ? kAxisTexts[axis] : ""; }

// Form_Load sorts the list by text, so a position says nothing about the type; the item data
// carries the catalogue index. Without a selection the result is -1, which ChangeParamLabels takes
// as "clear the panel".
int ComponentEditor::ChosenCatalogueIndex() const {
    const int pos = typeList.ListIndex();
    return pos >= 0 && pos < typeList.ListCount() ? typeList.ItemData(pos) : -1;
}

std::string ComponentEditor::ChosenEntryText() const {
    const int pos = typeList.ListIndex();
    return pos >= 0 && pos < typeList.ListCount() ? typeList.ItemText(pos) : "";
}

// The key "K12" gives component Number 12, not a table index; FindComponent turns it into an index
// when one is needed. The position must be a valid one, since at() throws otherwise.
int ComponentEditor::entryNumber(int position) const {
    const std::string& key = entries.at(static_cast<size_t>(position)).key;
    return static_cast<int>(BoxValue(key.substr(1)));
}

// ---------------------------------------------------------------------------------------------
// Controls changed by code run the handlers the user's change runs.

void ComponentEditor::setParamText(int row, const std::string& text) {
    ParamRow& r = rows[static_cast<size_t>(row)];
    // Writing the same text again is no change, so refreshing the panel with equal values does not
    // mark the component as edited.
    if (r.text == text) return;
    r.text = text;
    txtParam_Change(row);
}

void ComponentEditor::setDOF(int row, bool ticked) {
    CheckBox& box = dof[static_cast<size_t>(row)];
    // An unchanged tick does not run the handler. Code that relies on the handler's effect, such
    // as the text of a joint axis, has to produce it separately.
    if (box.ticked == ticked) return;
    box.ticked = ticked;
    chkDOF_Click(row);
}

// For a spring the handler also writes the matching number into row 6; for a rack the choice stays
// in chosenOption until refusal reads it.
void ComponentEditor::selectOption(int index) {
    if (chosenOption == index) return;
    chosenOption = index;
    optType_Click(index);
}

void ComponentEditor::setSymmetric(int axis, bool ticked) {
    CheckBox& box = pages[static_cast<size_t>(axis)].symmetric;
    if (box.ticked == ticked) return;
    box.ticked = ticked;
    chkSymmetric_Click(axis);
}

void ComponentEditor::txtComponentName_Change() { markEdited(); }
void ComponentEditor::txtParam_Change(int) { markEdited(); }

void ComponentEditor::markEdited() {
    // While a record is being loaded the handlers run through here as well, and without this test
    // merely showing a component would enable Apply and ask to save.
    if (loading_) return;
    applyEnabled = true;
    changeFlag_ = true;
}

// ---------------------------------------------------------------------------------------------
// The user's actions.

void ComponentEditor::EditName(const std::string& text) {
    if (name == text) return;
    name = text;
    txtComponentName_Change();
}

void ComponentEditor::EditParam(int row, const std::string& text) { setParamText(row, text); }

void ComponentEditor::ChooseType(int position) {
    typeList.SetListIndex(position);
    // Runs even if the same type is chosen again, which brings the panel back to page 0 and
    // rebuilds its rows.
    cboComponentType_Click();
}

void ComponentEditor::ClickDOF(int row, bool ticked) { setDOF(row, ticked); }

void ComponentEditor::ClickNonLinear(bool ticked) {
    if (nonLinear.ticked == ticked) return;
    nonLinear.ticked = ticked;
    // No edit is marked here: relabelling the spring rewrites rows 4 and 5 through setParamText,
    // and that marks the edit.
    chkNonLinear_Click();
}

void ComponentEditor::ChooseOption(int index) { selectOption(index); }

// Edits on an axis page are edits of the component like those of page 0.
void ComponentEditor::ChooseMethod(int axis, int position) {
    pages[static_cast<size_t>(axis)].methods.SetListIndex(position);
    markEdited();
}

void ComponentEditor::EditCoefficient(int axis, int box, const std::string& text) {
    std::string& coef = pages[static_cast<size_t>(axis)].coef[static_cast<size_t>(box)];
    if (coef == text) return;
    coef = text;
    markEdited();
}

void ComponentEditor::ClickSymmetric(int axis, bool ticked) {
    setSymmetric(axis, ticked);
    markEdited();
}

bool ComponentEditor::ParamDoubleClick(int row) const { return row == 1 && ChosenCatalogueIndex() == kLinkEntry; }

// ---------------------------------------------------------------------------------------------
// The window.

void ComponentEditor::Form_Load() {
    addEnabled = deleteEnabled = AddRemoveEnabled;
    currentTab = 0;
    FillListView();
    typeList.Clear();
    try {
        // If the catalogue cannot be read the window still opens. With an empty type list, refusal
        // then explains why nothing can be applied.
        modMCS::FillComponentTypeCombo(typeList);
    } catch (const KvError& e) {
        ReportError(e.what(), "frmComponents3", "Form_Load", 108);
    }
    // Said once here: the components of an entry left out then show without their type.
    if (const std::vector<std::string> problems = modMCS::ReadComponentCatalogue().problems; !problems.empty())
        MsgBox(SettingsProblemsText("The component catalogue of " + SettingsFileName() + " cannot all be read:", problems),
               MsgButtons::OK, MsgIcon::Exclamation);
    // Has to come before the first component is shown, because that selects its type by position
    // and a later sort would put another type under the same position.
    std::stable_sort(typeList.items.begin(), typeList.items.end(),
                     [](const MemoryList::Item& a, const MemoryList::Item& b) {
                         return modMCS::UpperCase(a.text) < modMCS::UpperCase(b.text);
                     });
    if (!entries.empty()) {
        lvwComponents_ItemClick(0);
    } else if (typeList.ListCount() > 0) {
        ChooseType(0);
    }
    // Choosing a type above runs the edit handlers outside a load, so the flags are cleared last.
    changeFlag_ = false;
    applyEnabled = false;
}

void ComponentEditor::FillListView() {
    entries.clear();
    selectedEntry = -1;
    for (const ComponentRecord& c : Components) {
        // Leaves out hidden records, among them the curves that UpdateNonLinearBushData stores
        // with Show 0.
        if (c.Show != 1) continue;
        ListEntry e{"K" + std::to_string(c.Number), c.Name, ""};
        // One assembly is enough to set the mark, which cmdDeleteComponent_Click reads to refuse
        // the deletion.
        for (const AssemblyRecord& a : Assemblies)
            if (a.Component == c.Number) {
                e.used = "X";
                break;
            }
        entries.push_back(e);
    }
}

void ComponentEditor::lvwComponents_ItemClick(int position) {
    if (position < 0 || position >= static_cast<int>(entries.size())) return;
    selectedEntry = position;
    // Looked up afresh on each click. If the record is gone, the entry stays selected but the
    // panel keeps its contents, and refusal reports the missing component should the user apply.
    currentIndex_ = modMCS::FindComponent(entryNumber(position));
    if (currentIndex_ < 1) return;  // removed elsewhere: nothing to show
    FillComponentInformation();
}

void ComponentEditor::lvwComponents_MouseDown(int position) {
    if (changeFlag_) {
        const MsgResult r = MsgBox("Would you like to save changes\r\nmade to component?", MsgButtons::OKCancel,
                                   MsgIcon::None, "Save Component Change");
        // Must happen before the selection moves, because Apply takes the component to write from
        // selectedEntry. Cancel discards the edits and goes on to the clicked entry.
        if (r == MsgResult::OK && !cmdApply_Click()) return;  // the refused edits stay on display
    }
    changeFlag_ = false;
    if (position < 0) return;
    lvwComponents_ItemClick(position);
    applyEnabled = false;
}

// Fills the panel from the record at currentIndex_ in a fixed order: curves, number rows, type,
// and finally the layout for that type, which depends on the values already being in place.
void ComponentEditor::FillComponentInformation() {
    if (!Components.Valid(currentIndex_)) return;
    const ComponentRecord c = Components[currentIndex_];
    // Until this is lowered again, the edit marks stay off and chkDOF_Click returns at once.
    // Ticking an axis below therefore neither zeroes its rate nor selects a default law, and the
    // page and box states have to be set by hand.
    loading_ = true;
    ClearEntries();
    name = c.Name;
    previousName_ = c.Name;

    if (OwnsCurves(c.ComponentType)) {
        // The method lists must be filled before a curve is loaded, since loading selects the law
        // by looking for it among the items.
        for (int axis = 1; axis <= kAxes; ++axis)
            FillNonLinearTypes(pages[static_cast<size_t>(axis)].methods, c.ComponentType);
        for (int i = 1; i <= kAxes; ++i) {
            // An axis is non-linear when its stored rate is exactly 0 and a curve exists for it.
            // With P2 at 0 and "LCA BUSH2" in the table, box 2 is locked and page 2 opens; a rate
            // other than 0 keeps the axis linear.
            const bool curve = c.Param(i) == 0 && modMCS::FindAxisCurve(c.Name, i) > 0;
            rows[static_cast<size_t>(i)].boxEnabled = !curve;
            tabs[static_cast<size_t>(i)].enabled = curve;
            if (!curve) continue;
            setDOF(i, true);
            LoadNonLinearBushingInformation(i, AxisCurve::CurveName(c.Name, i));
        }
    }

    // The box gets three decimals while shown_ keeps the full number. A stored 0.12345 appears as
    // "0.123", and if the user leaves it alone Apply writes 0.12345 back, not the rounded text.
    auto show = [&](int row, double value) {
        const std::string text = FormatNumber(value, "0.000");
        setParamText(row, text);
        shown_[static_cast<size_t>(row)] = {true, text, value};
    };
    // The tube entry stores its first two parameters negated. They are shown as positive numbers,
    // -25 as "25.000", and refusal negates them again before they are stored.
    const bool tube = c.ComponentType == kCompTubeBeam && c.P[2] == 0;
    show(1, tube ? std::fabs(c.P[0]) : c.P[0]);
    show(2, tube ? std::fabs(c.P[1]) : c.P[1]);
    for (int i = 3; i <= 5; ++i) show(i, c.Param(i));
    // Only the Marrisk selector ticks the box; a polynomial spring keeps its P3..P5 as stored.
    if (c.ComponentType == kCompSpringDamper) nonLinear.ticked = c.P[4] == AxisCurve::kMarriskSelector;
    // The rack's P6 is held by the option buttons and not by row 6: 4 selects option 2 and
    // everything else option 1. refusal performs the reverse step.
    if (c.ComponentType == kCompRack) selectOption(c.P[5] == 4 ? 2 : 1);
    else show(6, c.P[5]);

    std::optional<std::string> entry;
    try {
        entry = modMCS::LookupComponentType(1, c.ComponentType, name, currentIndex_);
    } catch (const KvError& e) {
        ReportError(e.what(), "frmComponents3", "FillComponentInformation", 130);
    }
    if (entry)
        for (int pos = 0; pos < typeList.ListCount(); ++pos)
            if (typeList.ItemText(pos) == *entry) {
                typeList.SetListIndex(pos);
                break;
            }
    // Comes after the boxes are filled, since the layout reads them: row 6 for the side of a
    // spring, the six rows for a joint's fixed axes. It still runs under loading_, so it marks no
    // edit.
    cboComponentType_Click();
    loading_ = false;
}

void ComponentEditor::cboComponentType_Click() {
    currentTab = 0;
    ChangeParamLabels(ChosenCatalogueIndex());
}

void ComponentEditor::cmdAddComponent_Click() {
    // From here until a successful Apply the panel describes a record that does not exist yet, and
    // refusal and Apply create one instead of changing the selected entry.
    newComponent_ = true;
    // Without this, a text that happened to match the previous component's box would be taken for
    // that component's stored value.
    shown_ = {};
    EditName("");
    typeList.SetListIndex(-1);
    cboComponentType_Click();
    focusRequest = "txtComponentName";
    // Both stay off until the new component has been applied.
    addEnabled = deleteEnabled = false;
    applyEnabled = true;
    changeFlag_ = true;
}

// Deletes every curve of each axis, also when one name occurs more than once, by searching again
// after each deletion.
void ComponentEditor::removeCurves(const std::string& owner) {
    for (int axis = 1; axis <= kAxes; ++axis) {
        for (int k = modMCS::FindAxisCurve(owner, axis); k > 0; k = modMCS::FindAxisCurve(owner, axis)) {
            const int before = Components.Count();
            modCreateDelete::DeleteCompStatement(k);
            // A deletion that leaves the count unchanged would make the search find the same
            // record for ever, so the loop ends there.
            if (Components.Count() == before) break;
        }
    }
}

void ComponentEditor::cmdDeleteComponent_Click() {
    if (entries.empty() || selectedEntry < 0) return;
    const ListEntry entry = entries[static_cast<size_t>(selectedEntry)];
    if (entry.used == "X") {
        MsgBox("Component can't be delete, because\r\nit is assigned to an Assembly: " +
               AssembliesUsing(entryNumber(selectedEntry)) + ".");
        return;
    }
    if (MsgBox("Would you like to delete \r\n" + entry.text, MsgButtons::YesNo) != MsgResult::Yes) return;
    const int index = modMCS::FindComponent(entryNumber(selectedEntry));
    if (index > 0) {
        // Copied before the deletion, because the type and name are still needed afterwards to
        // remove the curves.
        const ComponentRecord owner = Components[index];
        modCreateDelete::DeleteCompStatement(index);
        // Its curves go with it, so that a later component of that name does not inherit them.
        if (OwnsCurves(owner.ComponentType)) removeCurves(owner.Name);
        ModelChanged = true;
    }
    // The entry leaves the list even if its record was already gone from the table; the model is
    // marked as changed only if a record was there to delete.
    entries.erase(entries.begin() + selectedEntry);
    selectedEntry = -1;
    if (!entries.empty()) lvwComponents_ItemClick(0);
    else ClearEntries();
}

bool ComponentEditor::cmdOK_Click() { return CheckEntries() && cmdApply_Click(); }

void ComponentEditor::DropEdits() {
    changeFlag_ = false;
    applyEnabled = false;
}

bool ComponentEditor::cmdApply_Click() {
    if (!CheckEntries()) return false;
    double p[6] = {};
    int code = 0, editNumber = 0;
    std::vector<int> curveAxes;
    // All checks that can refuse come before the first write, so a refused Apply leaves the
    // component table as it was.
    const std::string why = refusal(p, code, curveAxes, editNumber);
    if (!why.empty()) return Refuse(why);

    const int c = ChosenCatalogueIndex();
    const bool owns = ChosenEntryText() == "Bushing" || c == kRackEntry;
    // With an empty list there is nothing to edit, so Apply creates a component even if Add was
    // not pressed.
    const bool editing = !entries.empty() && !newComponent_;
    // The table as it was, for the comparison at the end that decides whether the model has
    // changed.
    const std::vector<ComponentRecord> before(Components.begin(), Components.end());

    ComponentRecord stored;
    // Taken as a copy before any write: the old name and type are needed later to find curves left
    // under the old name and to see whether a rack was replaced by another type.
    if (editing) stored = Components[modMCS::FindComponent(editNumber)];
    if (owns) {
        for (int axis = 1; axis <= kAxes; ++axis) {
            if (std::find(curveAxes.begin(), curveAxes.end(), axis) != curveAxes.end()) {
                // A new number is asked for only if the curve has to be created. An existing curve
                // is overwritten in its own record, where the 0 passed here is not used.
                const int number = modMCS::FindAxisCurve(name, axis) > 0 ? 0 : modMCS::NextComponentNumber();
                UpdateNonLinearBushData(name, axis, number);
            } else {
                // An axis that is no longer ticked is linear again, and its curve must not remain
                // to be found under the owner's name.
                const int k = modMCS::FindAxisCurve(name, axis);
                if (k > 0) modCreateDelete::DeleteCompStatement(k);
            }
        }
    }
    // A renamed owner, or one that no longer owns curves, leaves no curves under its old name.
    if (editing && OwnsCurves(stored.ComponentType) && (Key(name) != Key(stored.Name) || !owns))
        removeCurves(stored.Name);

    if (!editing) {
        const int number = modMCS::NextComponentNumber();
        modCreateDelete::CreateCompStatement(name, p[0], p[1], p[2], p[3], p[4], p[5], number, code, 1, kKeep);
        entries.push_back({"K" + std::to_string(number), name, ""});
        lvwComponents_ItemClick(static_cast<int>(entries.size()) - 1);
    } else {
        // Looked up again because creating and deleting curves above may have moved the record
        // since refusal found it.
        const int index = modMCS::FindComponent(editNumber);
        entries[static_cast<size_t>(selectedEntry)].text = name;
        modCreateDelete::CreateCompStatement(name, p[0], p[1], p[2], p[3], p[4], p[5], kKeep, code, 1, index);
        // The boxes now stand for what was stored.
        for (size_t i = 1; i <= kAxes; ++i) {
            const std::string& text = rows[i].text;
            const Shown& s = shown_[i];
            // An untouched box keeps its full value behind the rounded text. A retyped box counts
            // by its text from now on, so a second Apply stores the same numbers.
            shown_[i] = {true, text, s.active && s.text == text ? s.value : BoxValue(text)};
        }
        previousName_ = name;
    }
    // The rack's own points ("RACK CENTER") follow the rack as it is now stored, so the
    // assembly editor offers them at once.
    if (c == kRackEntry || (editing && stored.ComponentType == kCompRack)) modPoints::CreateDerivedPoints();
    // cmdAddComponent_Click switched these off; they return only if adding and removing is enabled
    // at all.
    if (AddRemoveEnabled) addEnabled = deleteEnabled = true;
    newComponent_ = false;
    changeFlag_ = false;
    applyEnabled = false;
    // Applying without a real difference leaves the flag alone, and a flag set earlier is never
    // taken back here.
    if (!SameComponents(before)) ModelChanged = true;
    return true;
}

// The name and every number box as typed: "" when they can be stored, else why not, naming the
// box, which turns red. A parameter box left as shown stands for the stored value behind it.
std::string ComponentEditor::typedRefusal(double (&box)[7]) {
    // Clears the red marks of the last attempt, so that at most one number box is red afterwards:
    // the first that fails.
    for (size_t i = 1; i <= kAxes; ++i) {
        rows[i].red = false;
        pages[i].coefRed = {};
    }
    if (std::string why = BoxTextRefusal(name, "Component Name"); !why.empty()) {
        nameRed = true;
        focusRequest = "txtComponentName";
        return why;
    }
    for (size_t i = 1; i <= kAxes; ++i) {
        const Shown& s = shown_[i];
        const std::string& text = rows[i].text;
        // The text is still the one the panel put there, so the exact stored number is used and
        // the rounded text is not read at all.
        if (s.active && s.text == text) {
            box[i] = s.value;
            continue;
        }
        // A box the panel shows for typing needs its number; a hidden or locked one keeps what
        // its kind left there.
        const bool typable = rows[i].boxVisible && rows[i].boxEnabled;
        const BoxNumber typed = ReadBoxNumber(text, BoxName(rows[i].caption, i), BoxField::Double,
                                              typable ? EmptyBox::Required : EmptyBox::Zero);
        if (!typed.ok) {
            rows[i].red = true;
            return typed.message;
        }
        box[i] = typed.value;
    }
    // The curve boxes of every axis whose law Apply would write.
    const int c = ChosenCatalogueIndex();
    // Other types write no curves, so what their axis pages contain does not matter.
    if (ChosenEntryText() != "Bushing" && c != kRackEntry) return "";
    for (size_t axis = 1; axis <= kAxes; ++axis) {
        // The same condition by which refusal collects the curve axes; if the two differed, a
        // curve could be written from boxes that were not checked.
        if (!dof[axis].ticked || !dof[axis].visible) continue;
        AxisPage& page = pages[axis];
        for (size_t j = 0; j < page.coef.size(); ++j) {
            const std::string where = BoxName(page.captions[j], static_cast<int>(j) + 1) + " on page " + tabs[axis].caption;
            const bool typable = page.coefVisible[j] && page.coefEnabled[j];
            // The value itself is not kept. The check only makes sure that BoxValue will later
            // read the same box without turning unreadable text into 0.
            const BoxNumber typed = ReadBoxNumber(page.coef[j], where, BoxField::Double,
                                                  typable ? EmptyBox::Required : EmptyBox::Zero);
            if (typed.ok) continue;
            page.coefRed[j] = true;
            return typed.message;
        }
    }
    return "";
}

// Why the panel cannot be stored ("" when it can), with the parameters, the type code, the
// axes whose curves are written and the Number of the edited component worked out.
std::string ComponentEditor::refusal(double (&p)[6], int& code, std::vector<int>& curveAxes, int& editNumber) {
    const int c = ChosenCatalogueIndex();
    const std::string entry = ChosenEntryText();
    // Tested before the missing selection, because an empty list has no selection either and
    // "choose the type" would be advice nobody could follow.
    if (c < 0 && typeList.ListCount() == 0)
        return SettingsFileName() + " lists no component type in its section [Components]: no component can be applied "
                                    "until the catalogue is mended.";
    if (c < 0) return "Choose the type of the component before you apply it.";

    double box[7] = {};
    if (std::string why = typedRefusal(box); !why.empty()) return why;
    // The negation that marks the tube entry: 30 in the first box is stored as -30.
    // FillComponentInformation removes the sign for display.
    p[0] = c == kTubeEntry ? -box[1] : box[1];
    p[1] = c == kTubeEntry ? -box[2] : box[2];
    for (int i = 3; i <= 5; ++i) p[i - 1] = box[i];
    p[5] = c == kRackEntry ? (chosenOption == 2 ? 4 : 1) : box[6];

    std::optional<std::string> codeText;
    try {
        // The parameters must be in place by now, because the lookup of the type code receives
        // them along with the entry's text.
        codeText = modMCS::CatalogueCode(entry, p);
    } catch (const KvError& e) {
        return e.what();
    }
    double codeValue = 0;
    if (!codeText || !ParseNumber(*codeText, codeValue))
        return "\"" + entry + "\" has no type code in the component catalogue.";
    code = static_cast<int>(codeValue);

    const bool editing = !entries.empty() && !newComponent_;
    // Stays -1 for a new component, so that it matches no record and the name checks below skip
    // none on its account.
    int editIndex = -1;
    if (editing) {
        if (selectedEntry < 0) return "Choose the component to change in the list.";
        editNumber = entryNumber(selectedEntry);
        editIndex = modMCS::FindComponent(editNumber);
        if (editIndex < 1) return "The component shown is no longer in the model.";
    }

    // Codes above 10 are joints, and the code is 10 plus the number of fixed axes. Four axes at
    // 100 and two at 0 need code 14; any other code in this range is refused.
    if (code > 10) {
        int fixed = 0;
        for (double v : p)
            if (v >= 1) ++fixed;
        if (entry == "Constraint" && fixed == 0) return "A Constraint must fix at least one axis.";
        if (fixed != code - 10)
            return "The joint fixes " + std::to_string(fixed) + " axes, but its type fixes " +
                   std::to_string(code - 10) + ".";
    }

    const bool owns = entry == "Bushing" || c == kRackEntry;
    if (owns)
        for (int axis = 1; axis <= kAxes; ++axis) {
            const CheckBox& tick = dof[static_cast<size_t>(axis)];
            // A hidden tick does not count, so a tick left from another type cannot demand a
            // curve.
            if (!tick.ticked || !tick.visible) continue;
            const AxisPage& page = pages[static_cast<size_t>(axis)];
            if (page.methods.ListIndex() < 0)
                return "Choose the non-linear method of axis " + tabs[static_cast<size_t>(axis)].caption + ".";
            curveAxes.push_back(axis);
        }

    // A curve is found by its owner's name and the axis digit: keep those names apart.
    const std::string key = Key(name);
    for (int k = 1; k <= Components.Count(); ++k) {
        const ComponentRecord& other = Components[k];
        if (k == editIndex || !OwnsCurves(other.ComponentType)) continue;
        // The new name must not look like a curve of another bushing or rack: with "LCA BUSH" in
        // the model, "LCA BUSH2" is refused. All six axes are tested, even those without a curve
        // at present, since one may be added later.
        for (int axis = 1; axis <= kAxes; ++axis)
            if (Key(other.Name) + std::to_string(axis) == key)
                return "The name " + name + " is the name of the non-linear curve of axis " + std::to_string(axis) +
                       " of " + other.Name + ".";
    }
    // The same rule from the other side: a bushing "ARM" is refused while another component is
    // called "ARM3", because that one would pass for its curve of axis 3.
    if (owns)
        for (int k = 1; k <= Components.Count(); ++k) {
            const ComponentRecord& other = Components[k];
            if (k == editIndex || other.ComponentType == kCompAxisCurve) continue;
            for (int axis = 1; axis <= kAxes; ++axis)
                if (Key(other.Name) == modMCS::UpperCase(AxisCurve::CurveName(name, axis)))
                    return "The component " + other.Name + " would be taken for the non-linear curve of axis " +
                           std::to_string(axis) + " of " + name + ". Choose another name.";
        }

    // A new component needs one number for itself and one for each curve not yet stored under its
    // name, so a new bushing with two curves needs three. A renamed owner needs numbers for its
    // curves too, because they are written under the new name before the old ones go.
    int needed = editing ? 0 : 1;
    for (int axis : curveAxes)
        if (modMCS::FindAxisCurve(name, axis) < 1) ++needed;
    int free = 0;
    for (int n = 1; n <= 99; ++n)
        if (UsedComponentNumbers[n] == 0) ++free;
    if (needed > free)
        return "The component numbers 1 to 99 are used up: this component needs " + std::to_string(needed) + ", and " +
               std::to_string(free) + (free == 1 ? " is" : " are") +
               " free. Save and reopen the model to free the numbers of deleted components.";
    return "";
}

// ---------------------------------------------------------------------------------------------
// Page 0.

void ComponentEditor::ChangeParamLabels(int index) {
    // Rebuilds page 0 for a catalogue entry: first the axis tabs, then the rows, ticks and options
    // the entry uses, and last the captions from the settings. Hidden rows are still read by
    // Apply, so an entry that does not use a row often writes a fixed text into it.
    TabLabels(index);
    DisableNonlinearTabs(true);
    // Follows DisableNonlinearTabs, which unlocks the rows without a curve. The first box of a tie
    // rod is locked again here, and that of a bushing only opens while axis 1 has no curve.
    if (index == kBushingEntry) {
        if (!dof[1].ticked) rows[1].boxEnabled = true;
    } else {
        rows[1].boxEnabled = index != kTieRodEntry;
    }
    // Joints show their captions without number boxes, since their values come from the ticks.
    auto labelOnly = [&] {
        for (size_t i = 1; i <= kAxes; ++i) {
            rows[i].labelVisible = true;
            rows[i].boxVisible = false;
        }
    };
    switch (index) {
    case kBushingEntry:
        for (int i = 1; i <= kAxes; ++i) {
            ParamVisible(true, i);
            dof[static_cast<size_t>(i)].enabled = true;
        }
        DOFVisible(true, "Non-Linear");
        break;
    case kSpringEntry: {
        // While a stored spring is shown its P3..P5 stay as stored: a polynomial law keeps them.
        const bool keep = loading_ && !nonLinear.ticked;
        ParamVisible(true, 1);
        ParamVisible(true, 2);
        ParamVisible(nonLinear.ticked, 3);
        if (!nonLinear.ticked && !keep) setParamText(3, "0");
        ParamVisible(false, 4);
        ParamVisible(false, 5);
        if (!keep) {
            // Row 5 carries the Marrisk selector 9999, and FillComponentInformation reads the tick
            // back from exactly that number. Unticking writes 0, so that the spring does not load
            // as non-linear again.
            setParamText(4, nonLinear.ticked ? "9999" : "0");
            setParamText(5, nonLinear.ticked ? "9999" : "0");
        }
        optTypeVisible(true, false);
        const double side = BoxValue(rows[6].text);
        // The reverse of optType_Click: -1 selects option 1, 1 selects option 2, and any other
        // number option 0.
        selectOption(side == -1 ? 1 : (side == 1 ? 2 : 0));
        ParamVisible(false, 6);
        DOFVisible(false, "");
        nonLinear.visible = true;
        break;
    }
    case 2:
        for (int i = 1; i <= kAxes; ++i) ParamVisible(true, i);
        DOFVisible(false, "");
        break;
    case kTubeEntry:
        for (int i : {1, 2, 5, 6}) ParamVisible(true, i);
        for (int i : {3, 4}) ParamVisible(false, i);
        DOFVisible(false, "");
        break;
    case kRackEntry:
        for (size_t i = 2; i <= 5; ++i) dof[i].enabled = true;
        for (int i = 1; i <= 5; ++i) ParamVisible(true, i);
        ParamVisible(false, 6);
        DOFVisible(true, "RACK");
        optTypeVisible(false, true);
        // Defaults are for a component being added; otherwise a rack's zeros are shown as they are
        // stored.
        if (newComponent_) DefaultValues(kRackEntry);
        break;
    case kTieRodEntry:
    case kLinkEntry:
        ParamVisible(true, 1);
        for (int i = 2; i <= kAxes; ++i) {
            ParamVisible(false, i);
            // The hidden rows are set to 0 so that numbers typed under another type are not stored
            // with this one.
            setParamText(i, "0");
        }
        DOFVisible(false, "");
        break;
    case 6:
        for (int i : {1, 2, 3, 6}) ParamVisible(true, i);
        for (int i : {4, 5}) ParamVisible(false, i);
        // The row is hidden, but Apply stores its text as P5 all the same.
        setParamText(5, "9999");
        DOFVisible(false, "");
        break;
    case 7:
        labelOnly();
        DOFVisible(true, "");
        for (int i = 1; i <= kAxes; ++i) {
            dof[static_cast<size_t>(i)].enabled = true;
            // ticked as the solver reads a joint axis: 1 or more is fixed
            setDOF(i, BoxValue(rows[static_cast<size_t>(i)].text) >= 1);
        }
        // Rounds the joint's texts to the two values used for an axis: a stored 5 counts as fixed
        // and becomes 100.
        writeJointAxes();
        break;
    case 8:
        labelOnly();
        DOFVisible(true, "");
        for (size_t i = 1; i <= kAxes; ++i) dof[i].enabled = false;
        for (int k = 1; k <= kAxes; ++k) {
            // Axes 1 to 3 are fixed and 4 to 6 free. The user cannot change this, since the ticks
            // were disabled above.
            setDOF(k, k <= 3);
            chkDOF_Click(k);
        }
        writeJointAxes();
        break;
    case 9: {
        labelOnly();
        DOFVisible(true, "");
        // Index 0 is unused. Axes 2, 3, 5 and 6 are fixed, while 1 and 4 stay free.
        const bool fixed[7] = {false, false, true, true, false, true, true};
        for (size_t i = 1; i <= kAxes; ++i) dof[i].enabled = false;
        for (int i = 1; i <= kAxes; ++i) setDOF(i, fixed[i]);
        writeJointAxes();
        break;
    }
    case 10:
        labelOnly();
        DOFVisible(true, "");
        for (int i = 1; i <= kAxes; ++i) {
            setDOF(i, true);
            dof[static_cast<size_t>(i)].enabled = false;
        }
        writeJointAxes();
        break;
    case 17:
        for (int i = 1; i <= kAxes; ++i) {
            ParamVisible(true, i);
            dof[static_cast<size_t>(i)].enabled = true;
        }
        DOFVisible(false, "");
        break;
    default:
        // Also reached with -1, when no type is chosen: texts, ticks, captions and units are
        // emptied so that nothing of the previous component remains in the rows.
        DOFVisible(false, "");
        for (int i = 1; i <= kAxes; ++i) {
            ParamRow& r = rows[static_cast<size_t>(i)];
            r.labelVisible = r.boxVisible = false;
            r.caption.clear();
            setParamText(i, "");
            r.units.clear();
            setDOF(i, false);
            dof[static_cast<size_t>(i)].enabled = false;
        }
        break;
    }
    // Hides what the previous type may have left showing; the spring and the rack have arranged
    // their options themselves.
    if (index != kSpringEntry && index != kRackEntry) optTypeVisible(false, false);
    if (index != kSpringEntry) nonLinear.visible = false;
    if (index != -1) FillInLabels(index);
}

// Every joint axis holds 100 (fixed) or 0 (free) as its box is ticked, also where the tick
// did not change and the box kept an older text.
void ComponentEditor::writeJointAxes() {
    // Written directly instead of through the ticks, because chkDOF_Click does nothing during a
    // load and setDOF skips it when a tick stays the same.
    for (int i = 1; i <= kAxes; ++i) setParamText(i, dof[static_cast<size_t>(i)].ticked ? "100" : "0");
}

void ComponentEditor::ParamVisible(bool show, int row) {
    ParamRow& r = rows[static_cast<size_t>(row)];
    r.labelVisible = r.boxVisible = r.unitsVisible = show;
}

void ComponentEditor::DOFVisible(bool show, const std::string& caption) {
    for (size_t i = 1; i <= kAxes; ++i) {
        CheckBox& box = dof[i];
        // "RACK" is a mode here and not a caption: just the box of axis 2 is shown, without a
        // text, and the show argument is ignored.
        if (caption == "RACK") {
            box.visible = i == 2;
            box.caption.clear();
        } else {
            box.visible = show;
            box.caption = caption;
        }
    }
}

void ComponentEditor::optTypeVisible(bool show, bool rackMode) {
    // Spring and rack share the same buttons. The rack renames two of them and hides the first,
    // and the other path restores the spring's captions.
    if (rackMode) {
        options[0].visible = false;
        options[1] = {true, "Rack"};
        options[2] = {true, "Gear"};
        return;
    }
    for (Option& o : options) o.visible = show;
    options[1].caption = "Compression";
    options[2].caption = "Tension";
}

void ComponentEditor::FillInLabels(int index) {
    INI ini;
    // The key "Comp" plus the catalogue index in section Components names the section that holds
    // this type's labels and units.
    const std::string section = ini.KeyGet("Components", "Comp" + std::to_string(index), "");
    ini.SetSection(section);
    for (size_t i = 1; i <= kAxes; ++i) {
        ParamRow& r = rows[i];
        r.caption = ini.KeyGet("NA", "Labels" + std::to_string(i), "");
        r.units = modMCS::UnitText(ini.KeyGet("NA", "Units" + std::to_string(i), ""));
        for (int axis = 1; axis <= 3; ++axis) {
            const std::string& letter = AxisLabels[static_cast<size_t>(axis)];
            if (r.caption == kAxisTexts[axis]) r.caption = letter;
            else if (r.caption == kAxisTexts[axis + 3]) r.caption = letter + letter;
        }
    }
    // Done after the settings are read, since it replaces what they gave: in the non-linear law
    // the second row is the coefficient A and has no unit.
    if (index == kSpringEntry && nonLinear.ticked) {
        rows[2].units.clear();
        rows[2].caption = "A";
    }
}

void ComponentEditor::DefaultValues(int index) {
    if (index != kRackEntry) return;
    // Used when the settings have no RackParam key. Index 0 is a filler, so that the rows count
    // from 1.
    static const char* kDefaults[6] = {"", "0", "100000", "1000000", "100000000", "100000000"};
    INI ini;
    ini.SetSection("Defaults");
    // Only a box that reads as 0, an empty one included, receives a default, so numbers already
    // typed survive.
    for (int k = 1; k <= 5; ++k)
        if (BoxValue(rows[static_cast<size_t>(k)].text) == 0)
            setParamText(k, ini.KeyGet("NA", "RackParam" + std::to_string(k), kDefaults[k]));
    if (BoxValue(rows[6].text) == 0) selectOption(1);
}

void ComponentEditor::optType_Click(int index) {
    // The rack uses the same buttons but keeps its choice in chosenOption, so row 6 must be left
    // alone for it.
    if (ChosenEntryText() != "Spring") return;
    static const char* kSides[3] = {"0", "-1", "1"};
    if (index >= 0 && index <= 2) setParamText(6, kSides[index]);
}

void ComponentEditor::chkDOF_Click(int row) {
    if (loading_) return;
    const bool ticked = dof[static_cast<size_t>(row)].ticked;
    const int c = ChosenCatalogueIndex();
    if (c == kBushingEntry || c == kRackEntry) {
        // The list must hold the laws before ShowHideNonlinear can select one of them.
        if (ticked) FillNonLinearTypes(pages[static_cast<size_t>(row)].methods, c);
        ShowHideNonlinear(row, ticked);
        // A ticked axis takes its values from its page, so the single rate box is locked until the
        // tick is removed.
        rows[static_cast<size_t>(row)].boxEnabled = !ticked;
    } else if (c >= 7 && c <= 10) {
        // Fixed is written as 100; refusal counts every value of 1 or more as fixed.
        setParamText(row, ticked ? "100" : "0");
    } else if (c >= 0) {
        rows[static_cast<size_t>(row)].boxEnabled = true;
    }
    applyEnabled = true;
    changeFlag_ = true;
}

void ComponentEditor::chkNonLinear_Click() {
    if (loading_) return;
    ChangeParamLabels(ChosenCatalogueIndex());
}

// ---------------------------------------------------------------------------------------------
// Axis pages.

void ComponentEditor::TabLabels(int index) {
    if (index == kBushingEntry) {
        for (int k = 1; k <= kAxes; ++k) {
            Tab& t = tabs[static_cast<size_t>(k)];
            t.visible = true;
            // Axes 4 to 6 reuse the letters of 1 to 3, doubled: with the letter "X" for axis 1,
            // axis 4 is captioned "XX".
            const std::string& letter = AxisLabels[static_cast<size_t>(k <= 3 ? k : k - 3)];
            t.caption = k <= 3 ? letter : letter + letter;
        }
        tabsPerRow = 7;
    } else if (index == kRackEntry) {
        // A rack offers a page for axis 2 alone, to match the single tick box that DOFVisible
        // shows for it.
        for (size_t k = 1; k <= kAxes; ++k) tabs[k].visible = k == 2;
        const char* captions[4] = {"Axial", "Radial", "Torsional", "Conning"};
        for (size_t k = 2; k <= 5; ++k) tabs[k].caption = captions[k - 2];
        tabsPerRow = 5;
    } else {
        for (size_t k = 1; k <= kAxes; ++k) tabs[k].visible = false;
    }
}

void ComponentEditor::DisableNonlinearTabs(bool state) {
    for (size_t k = 1; k <= kAxes; ++k) {
        // A page stays open only if its axis is ticked and the rate reads as 0, the same pair of
        // signs that marks a curve when a record is loaded. Otherwise the state argument decides
        // about the page, and the rate box is unlocked.
        if (dof[k].ticked && BoxValue(rows[k].text) == 0) {
            tabs[k].enabled = true;
        } else {
            tabs[k].enabled = !state;
            rows[k].boxEnabled = true;
        }
    }
}

void ComponentEditor::ShowHideNonlinear(int axis, bool state) {
    tabs[static_cast<size_t>(axis)].enabled = state;
    // Starts the page with a usual law for the type, so that a ticked axis normally has a method
    // when Apply asks for one.
    modMCS::SelectListItemByData(pages[static_cast<size_t>(axis)].methods,
                                 ChosenCatalogueIndex() == kRackEntry ? AxisCurve::kExponentialRack
                                                                      : AxisCurve::kExponential);
    // A rate of 0 is what tells a later load to look for the curve. Unticking also leaves 0, so
    // the earlier linear rate has to be typed again.
    setParamText(axis, "0");
}

void ComponentEditor::FillNonLinearTypes(ChoiceList& list, int code) {
    // Callers pass either a component type or a catalogue index, so the bushing's type is first
    // mapped to the value tested below. Any other code leaves the list as it is.
    if (code == kCompBushing) code = 0;
    if (code == 0) {
        list.Clear();
        for (int m : {AxisCurve::kPolynomial, AxisCurve::kMarrisk, AxisCurve::kExponential})
            list.AddItem(AxisCurve::MethodText(m), m);
    } else if (code == kRackEntry) {
        list.Clear();
        list.AddItem(AxisCurve::MethodText(AxisCurve::kExponentialRack), AxisCurve::kExponentialRack);
    }
}

void ComponentEditor::ChangeNonLinearLabels(const std::string& axisText, int method) {
    const std::string key = modMCS::UpperCase(axisText);
    for (size_t axis = 1; axis <= kAxes; ++axis) {
        if (key != kAxisTexts[axis]) continue;
        std::array<std::string, 6> captions;
        // An unknown method leaves the captions as they were, and an axis text that matches no
        // page changes nothing.
        if (AxisCurve::Captions(method, captions)) pages[axis].captions = captions;
        return;
    }
}

void ComponentEditor::cboMethod_Click(int axis) {
    AxisPage& page = pages[static_cast<size_t>(axis)];
    const int pos = page.methods.ListIndex();
    // The handler also runs when the selection is removed, and then there is no law to lay the
    // page out for.
    if (pos < 0 || pos >= page.methods.ListCount()) return;
    const int m = page.methods.ItemData(pos);
    if (m == AxisCurve::kExponential) {
        page.symmetric.visible = true;
    } else if (m == AxisCurve::kPolynomial || m == AxisCurve::kMarrisk || m == AxisCurve::kExponentialRack) {
        // a hidden box is no longer ticked, so D, E and F are not left locked at 0
        page.symmetric.visible = false;
        setSymmetric(axis, false);
    }
    const int shown = AxisCurve::BoxesShown(m);
    // For Marrisk, shown is 3 and the first three boxes remain. A count of 0 means an unknown law,
    // and the page keeps its present boxes.
    if (shown > 0)
        for (int j = 0; j < 6; ++j) page.coefVisible[static_cast<size_t>(j)] = j < shown;
    ChangeNonLinearLabels(AxisText(axis), m);
}

void ComponentEditor::chkSymmetric_Click(int axis) {
    AxisPage& page = pages[static_cast<size_t>(axis)];
    const bool ticked = page.symmetric.ticked;
    for (size_t j = 3; j <= 5; ++j) {
        page.coefEnabled[j] = !ticked;
        page.coefGreyed[j] = ticked;
        page.captionEnabled[j] = !ticked;
        // Symmetry is not stored separately: zeros in D, E and F are what IsSymmetric recognises
        // on loading. Unticking unlocks the boxes but leaves the zeros in them.
        if (ticked) page.coef[j] = "0";
    }
}

// Writes one axis page to the table. It refuses nothing itself, so refusal must have passed the
// method and the coefficient boxes first.
void ComponentEditor::UpdateNonLinearBushData(const std::string& owner, int axis, int newNumber) {
    const AxisPage& page = pages[static_cast<size_t>(axis)];
    const int pos = page.methods.ListIndex();
    if (pos < 0) return;
    AxisCurve::Values boxes{};
    for (size_t j = 0; j < 6; ++j) boxes[j] = BoxValue(page.coef[j]);
    const AxisCurve::Values p = AxisCurve::Encode(page.methods.ItemData(pos), boxes);
    const int found = modMCS::FindAxisCurve(owner, axis);
    if (found < 1) {
        // The curve is stored with Show 0, which keeps it out of the component list.
        modCreateDelete::CreateCompStatement(AxisCurve::CurveName(owner, axis), p[0], p[1], p[2], p[3], p[4], p[5],
                                             newNumber, kCompAxisCurve, 0, kKeep);
    } else {
        // Only the six numbers change; the existing curve keeps its number and its name as
        // written.
        for (size_t j = 0; j < 6; ++j) Components[found].P[j] = p[j];
    }
}

void ComponentEditor::LoadNonLinearBushingInformation(int axis, const std::string& curveName) {
    const int found = FindCurveByName(curveName);
    if (found < 1) return;
    AxisPage& page = pages[static_cast<size_t>(axis)];
    AxisCurve::Values p{};
    for (size_t j = 0; j < 6; ++j) {
        p[j] = Components[found].P[j];
        // Coefficients have no exact value kept beside them as the rows have in shown_, so the
        // text itself must carry the full number for Apply to read back.
        page.coef[j] = ShortestDouble(p[j]);
    }
    const int m = AxisCurve::MethodOf(p);
    // A change of selection runs cboMethod_Click, which sets the captions and visible boxes and
    // clears the symmetric tick for the other laws. The tick can therefore only be restored
    // afterwards.
    modMCS::SelectListItemByData(page.methods, m);
    const int pos = page.methods.ListIndex();
    // The second test makes sure the law was really found in the list; a rack's list, for
    // instance, does not offer the exponential one.
    if (m == AxisCurve::kExponential && pos >= 0 && page.methods.ItemData(pos) == m)
        setSymmetric(axis, AxisCurve::IsSymmetric(p));
}

// ---------------------------------------------------------------------------------------------
// Entry check and reset.

bool ComponentEditor::CheckEntries() {
    nameRed = false;
    if (entries.empty()) return true;
    const std::string key = modMCS::UpperCase(name);
    // A component may keep its own name, in any letter case; without this test its own entry would
    // count as the duplicate.
    if (!newComponent_ && selectedEntry >= 0 && key == modMCS::UpperCase(entries[static_cast<size_t>(selectedEntry)].text))
        return true;
    // Compares with the listed names only. Clashes with hidden curves are left to refusal.
    for (const ListEntry& e : entries) {
        if (modMCS::UpperCase(e.text) != key) continue;
        nameRed = true;
        MsgBox("Component Name has been Used already");
        focusRequest = "txtComponentName";
        return false;
    }
    return true;
}

void ComponentEditor::ClearEntries() {
    // Forgets the stored values first, so that an emptied box cannot stand for an earlier
    // component's number.
    shown_ = {};
    for (int i = 0; i < kAxes; ++i) {
        // One counter serves two ranges: rows and ticks run from 1 to 6, the coefficients of each
        // page from 0 to 5.
        setParamText(i + 1, "");
        for (size_t axis = 1; axis <= kAxes; ++axis) pages[axis].coef[static_cast<size_t>(i)].clear();
        setDOF(i + 1, false);
    }
}

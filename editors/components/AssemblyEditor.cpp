#include "editors/components/AssemblyEditor.h"

#include <cmath>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLists.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/NumberFormat.h"
#include "util/BoxEntry.h"
#include "util/UserPrompt.h"

namespace {

const char* const kOrdinal[5] = {"", "First", "Second", "Third", "Fourth"};
const char* const kBoxNames[5] = {"cboComponent", "cboFirstPoint", "cboSecondPoint", "cboThirdPoint", "cboFourthPoint"};
const std::string kPlate = "Bump Stop Plate";
const std::string kSym = "(SYM)";

std::string PointEntry(const PointRecord& p) { return "   (" + p.Letter + ") " + p.Name; }
// Point entries are indented; body headings are not, and the closing entry is a single blank.
bool IsPointEntry(const std::string& text) { return text.rfind("   (", 0) == 0; }

// One line for each point of the entries whose mirror twin is not in the model, by the names the
// point boxes show: "the mirror of its First Point RACK CENTER(GND) does not exist"; "" when
// every one has its twin.
std::string MissingMirrors(const int (&numbers)[5], const int (&mirrors)[5]) {
    std::string lines;
    for (int k = 1; k <= 4; ++k) {
        if (numbers[k] == 0) continue;
        if (mirrors[k] != 0 && modPoints::FindPointIndex(mirrors[k]) > 0) continue;
        const int p = modPoints::FindPointIndex(numbers[k]);
        lines += std::string("\r\n- the mirror of its ") + kOrdinal[k] + " Point " +
                 (p > 0 ? Points[p].Name : std::string("(not in the model)")) + " does not exist";
    }
    return lines;
}

bool SameAssemblies(const std::vector<AssemblyRecord>& before) {
    if (static_cast<int>(before.size()) != Assemblies.Count()) return false;
    for (int k = 1; k <= Assemblies.Count(); ++k) {
        const AssemblyRecord &a = before[static_cast<size_t>(k - 1)], &b = Assemblies[k];
        if (a.Component != b.Component || a.Position != b.Position || a.Connection != b.Connection ||
            a.Reference1 != b.Reference1 || a.Reference2 != b.Reference2 || a.Name != b.Name || a.Show != b.Show ||
            a.Letter != b.Letter)
            return false;
    }
    return true;
}

}  // namespace

AssemblyEditor::AssemblyEditor() {
    for (int k = 0; k < 5; ++k) boxes[static_cast<size_t>(k)].list.onClick = [this, k] { boxClick(k); };
    for (int a = 0; a < 2; ++a) coordinates.axisPoint[static_cast<size_t>(a)].onClick = [this, a] { axisPointClick(a); };
}

int AssemblyEditor::entryIndex(int position) const {
    const std::string& key = entries.at(static_cast<size_t>(position)).key;
    double v = 0;
    return ParseNumber(key.substr(1), v) ? static_cast<int>(v) : 0;
}

bool AssemblyEditor::TwinFollows(int index) {
    if (!Assemblies.Valid(index) || !Assemblies.Valid(index + 1)) return false;
    const AssemblyRecord &a = Assemblies[index], &twin = Assemblies[index + 1];
    // Only a record with the marks the program gives a twin (hidden, named after its primary
    // with "(SYM)") is one: a hand-made mirror assembly right after it is an assembly of its own.
    return twin.Show == 0 && modMCS::UpperCase(twin.Name) == modMCS::UpperCase(a.Name + kSym) &&
           twin.Component == a.Component && twin.Position == modPoints::SymmetricNumber(a.Position);
}

// ---------------------------------------------------------------------------------------------
// Handlers the controls run, by the user's action or a change made by code.

void AssemblyEditor::boxClick(int box) {
    if (box == kComponent) {
        cboComponent_Click();
        return;
    }
    applyEnabled = true;
    Box& b = boxes[static_cast<size_t>(box)];
    if (b.list.ListIndex() >= 0) b.red = false;
}

void AssemblyEditor::cboComponent_Click() {
    applyEnabled = true;
    RackComponent();
    EnableComponentTypes();
}

void AssemblyEditor::setName(const std::string& text) {
    if (name == text) return;
    name = text;
    applyEnabled = true;
}

void AssemblyEditor::EditName(const std::string& text) {
    if (name != text) changed_ = true;
    setName(text);
}

void AssemblyEditor::ChooseEntry(int box, int position) {
    if (box == kThird) rackChoice_ = false;  // the user's own choice stays
    boxes[static_cast<size_t>(box)].list.SetListIndex(position);
    changed_ = true;
}

void AssemblyEditor::ClickNonSymmetric(bool ticked) {
    setNonSymmetric(ticked);
    changed_ = true;
}
void AssemblyEditor::ClickShowAllPoints(bool ticked) { setShowAllPoints(ticked); }

void AssemblyEditor::setNonSymmetric(bool ticked) {
    if (nonSymmetric == ticked) return;
    nonSymmetric = ticked;
    chkSymmetric_Click();
}

void AssemblyEditor::setShowAllPoints(bool ticked) {
    if (showAllPoints == ticked) return;
    showAllPoints = ticked;
    chkShowAllPoints_Click();
}

void AssemblyEditor::chkShowAllPoints_Click() { refill(); }
void AssemblyEditor::chkSymmetric_Click() { refill(); }

// Every point box holds the same list: the full list when the assembly is non-symmetric or
// "Show All Points" is ticked, the restricted list otherwise; each keeps its entry. An entry the
// restricted list lacks (a point of a mirror-side body, a mirror twin) needs the full list, so
// "Show All Points" is then ticked, as showing a stored assembly that uses one ticks it.
void AssemblyEditor::refill() {
    std::string texts[5];
    for (size_t k = kFirst; k <= kFourth; ++k) texts[k] = boxes[k].list.Text();
    bool full = showAllPoints || nonSymmetric;
    if (!full) {
        MemoryList restricted;
        modPoints::FillPointCombo(restricted, false);
        for (size_t k = kFirst; k <= kFourth; ++k)
            if (!texts[k].empty() && !modMCS::SelectListItem(restricted, texts[k])) full = true;
        if (full) showAllPoints = true;
    }
    for (size_t k = kFirst; k <= kFourth; ++k) {
        ChoiceList& l = boxes[k].list;
        modPoints::FillPointCombo(l, full);
        modMCS::SelectListItem(l, texts[k]);
    }
}

// ---------------------------------------------------------------------------------------------
// The window.

void AssemblyEditor::Form_Load() {
    for (size_t k = 0; k < 3; ++k) coordinates.columnLabels[k] = AxisLabels[k + 1];
    addEnabled = deleteEnabled = AddRemoveEnabled;
    FillListView();
    boxes[kComponent].list.Clear();
    modMCS::FillComponentCombo(boxes[kComponent].list);
    for (size_t k = kFirst; k <= kFourth; ++k) modPoints::FillPointCombo(boxes[k].list, false);
    if (!entries.empty()) lvwAssemblies_ItemClick(0);
    applyEnabled = false;
    changed_ = false;
}

void AssemblyEditor::FillListView() {
    entries.clear();
    selectedEntry = -1;
    for (int i = 1; i <= Assemblies.Count(); ++i)
        if (Assemblies[i].Show == 1) entries.push_back({"K" + std::to_string(i), Assemblies[i].Name});
}

void AssemblyEditor::lvwAssemblies_ItemClick(int position) {
    if (position < 0 || position >= static_cast<int>(entries.size())) return;
    selectedEntry = position;
    selected_ = entryIndex(position);
    FillAssemblyInformation();
}

void AssemblyEditor::showPoint(int box, int number) {
    Box& b = boxes[static_cast<size_t>(box)];
    const int index = modPoints::FindPointIndex(number);
    if (index > 0) {
        const std::string text = PointEntry(Points[index]);
        if (modMCS::SelectListItem(b.list, text)) {
            b.red = false;
            return;
        }
        setShowAllPoints(true);
        refill();
        if (modMCS::SelectListItem(b.list, text)) {
            b.red = false;
            return;
        }
    }
    // a point that is missing, or on no body of the model, cannot be shown
    b.list.SetListIndex(-1);
    b.red = true;
}

void AssemblyEditor::FillAssemblyInformation() {
    if (selected_ == 0 || !Assemblies.Valid(selected_)) return;
    const AssemblyRecord a = Assemblies[selected_];
    rackChoice_ = false;  // the third box shows this assembly's own point
    setName(a.Name);
    MarkSymmetric(selected_);
    showPoint(kFirst, a.Position);
    showPoint(kSecond, a.Connection);
    const int refs[2] = {a.Reference1, a.Reference2};
    for (int k = kThird; k <= kFourth; ++k) {
        if (refs[k - kThird] == 0) boxes[static_cast<size_t>(k)].list.SetListIndex(-1);
        else showPoint(k, refs[k - kThird]);
    }
    // The component comes last: the rack rule may then change the third point shown.
    Box& c = boxes[kComponent];
    if (modMCS::FindComponent(static_cast<int>(a.Component)) < 1) {
        c.list.SetListIndex(-1);
        c.red = true;
    } else {
        modMCS::SelectListItemByData(c.list, a.Component);
        c.red = false;
    }
    applyEnabled = false;
    changed_ = false;
}

void AssemblyEditor::ClearEntries() {
    rackChoice_ = false;
    setName("");
    for (Box& b : boxes) b.list.SetListIndex(-1);
    setNonSymmetric(true);
    changed_ = false;
}

void AssemblyEditor::MarkSymmetric(int index) { setNonSymmetric(!TwinFollows(index)); }

bool AssemblyEditor::CheckEntries() {
    nameRed = modMCS::TrimBlanks(name).empty();
    std::string focus = nameRed ? "txtAssemblyName" : "";
    for (size_t k = kComponent; k <= kSecond; ++k) {
        const ChoiceList& l = boxes[k].list;
        // the closing blank entry is no point
        boxes[k].red = l.ListIndex() < 0 || (k != kComponent && l.Text() == " ");
        if (boxes[k].red && focus.empty()) focus = kBoxNames[k];
    }
    if (focus.empty()) return false;
    focusRequest = focus;
    MsgBox("Entry(s) in red are required", MsgButtons::OK, MsgIcon::Critical, "Error");
    return true;
}

void AssemblyEditor::RackComponent() {
    const bool rack = modMCS::UpperCase(boxes[kComponent].list.Text()) == "RACK";
    boxes[kThird].enabled = boxes[kFourth].enabled = !rack;
    ChoiceList& third = boxes[kThird].list;
    if (!rack) {
        // Leaving the rack gives the third box back what it held before the rack chose for it.
        if (rackChoice_) {
            rackChoice_ = false;
            if (thirdBeforeRack_.empty() || !modMCS::SelectListItem(third, thirdBeforeRack_)) third.SetListIndex(-1);
        }
        return;
    }
    const int inner = modPoints::FindPointIndex(std::string("INNER TIE ROD END"));
    if (inner < 1) return;
    const std::string before = third.ListIndex() >= 0 ? third.Text() : "";
    if (modMCS::SelectListItem(third, PointEntry(Points[inner])) && !rackChoice_) {
        rackChoice_ = true;
        thirdBeforeRack_ = before;
    }
}

void AssemblyEditor::EnableComponentTypes() {
    const ChoiceList& l = boxes[kComponent].list;
    if (l.ListIndex() < 0) return;
    const int k = modMCS::FindComponent(static_cast<int>(l.ItemData(l.ListIndex())));
    if (k < 1) return;
    // The rack's third point is the one the rack rule chose and its fourth is not used: the
    // rule's disabled boxes stay so.
    const bool rack = modMCS::UpperCase(l.Text()) == "RACK";
    boxes[kThird].enabled = !rack;
    boxes[kFourth].enabled = !rack && Components[k].ComponentType != kCompBumpStop;
}

bool AssemblyEditor::cmdOK_Click() {
    if (CheckEntries()) return false;
    return cmdApply_Click();
}

// Why the entries cannot be written ("" when they can), with the component and point numbers
// worked out; plate is set when the second point is a body on which the bump-stop plate goes.
std::string AssemblyEditor::refusal(int (&numbers)[5], bool& plate) {
    const ChoiceList& comp = boxes[kComponent].list;
    numbers[0] = comp.ItemData(comp.ListIndex());
    const int componentIndex = modMCS::FindComponent(numbers[0]);
    const bool bumpStop = componentIndex > 0 && Components[componentIndex].ComponentType == kCompBumpStop;
    plate = false;
    for (size_t k = kFirst; k <= kFourth; ++k) {
        Box& b = boxes[k];
        numbers[k] = 0;
        if (b.list.ListIndex() < 0) continue;
        const std::string text = b.list.Text();
        b.red = false;
        if (IsPointEntry(text)) {
            numbers[k] = b.list.ItemData(b.list.ListIndex());
        } else if (text != " ") {  // a body heading, ground bodies too, is never a point
            if (k == kSecond && bumpStop) {
                plate = true;
                numbers[k] = b.list.ItemData(b.list.ListIndex());
                continue;
            }
            b.red = true;
            return std::string("A Body has been Selected as the ") + kOrdinal[k] + " Point\r\nPoint is Required";
        }
    }
    if (!plate) return "";

    const int first = modPoints::FindPointIndex(numbers[kFirst]);
    const int third = numbers[kThird] == 0 ? -1 : modPoints::FindPointIndex(numbers[kThird]);
    if (first < 1 || third < 1) {
        boxes[kThird].red = third < 1;
        return "The bump stop plate is placed on the line from the first point toward the third point: choose a "
               "third point.";
    }
    const PointRecord &p1 = Points[first], &p3 = Points[third];
    if (p1.X == p3.X && p1.Y == p3.Y && p1.Z == p3.Z) {
        boxes[kThird].red = true;
        return "The third point lies on the first point, so it gives the bump stop plate no direction: choose "
               "another third point.";
    }
    const int plateIndex = modPoints::FindPointIndex(kPlate);
    if (plateIndex > 0) {
        const int plateNumber = Points[plateIndex].PointNumber;
        const bool editing = !entries.empty() && !adding_ && selectedEntry >= 0;
        const int own = editing ? entryIndex(selectedEntry) : -1;
        const int twin = own > 0 && TwinFollows(own) ? own + 1 : -1;
        for (int j = 1; j <= Assemblies.Count(); ++j)
            if (j != own && j != twin && Assemblies[j].Connection == plateNumber)
                return "The point " + kPlate + " is the second point of the assembly " + Assemblies[j].Name +
                       " already; one plate cannot serve two bump stops.";
    }
    return "";
}

bool AssemblyEditor::cmdApply_Click() {
    if (CheckEntries()) return false;
    // The file cannot carry a double quote in a name: refused here, not at every later Save.
    if (const std::string quoted = BoxTextRefusal(name, "Assembly Name"); !quoted.empty()) {
        nameRed = true;
        focusRequest = "txtAssemblyName";
        MsgBox(quoted, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    int n[5] = {};
    bool plate = false;
    const std::string why = refusal(n, plate);
    if (!why.empty()) {
        MsgBox(why);
        return false;
    }
    const bool symmetric = !nonSymmetric;
    const std::vector<AssemblyRecord> before(Assemblies.begin(), Assemblies.end());
    const int pointsBefore = Points.Count();

    if (plate) {
        const int componentIndex = modMCS::FindComponent(n[kComponent]);
        const double offset = Components[componentIndex].P[5] + Components[componentIndex].P[0];
        const PointRecord p1 = Points[modPoints::FindPointIndex(n[kFirst])];
        const PointRecord p3 = Points[modPoints::FindPointIndex(n[kThird])];
        const double v[3] = {p1.X - p3.X, p1.Y - p3.Y, p1.Z - p3.Z};
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        double q[3];
        for (int k = 0; k < 3; ++k) q[k] = p1.Coord(k + 1) - v[k] / length * offset;
        int plateIndex = modPoints::FindPointIndex(kPlate);
        if (plateIndex < 1) {
            const int number = modPoints::NewPointNumber(n[kSecond]);
            modCreateDelete::CreatePointStatement(kPlate, number, q[0], q[1], q[2], 0, 0, "BS", 1, kKeep);
        } else {
            modCreateDelete::CreatePointStatement(kKeepText, kKeep, q[0], q[1], q[2], 0, 0, "BS", 1, plateIndex);
        }
        plateIndex = modPoints::FindPointIndex(kPlate);
        const int plateNumber = plateIndex > 0 ? Points[plateIndex].PointNumber : 0;
        if (symmetric) {
            // A plate made without a twin gets one now, so the twin assembly names a real point.
            const int twinIndex = modPoints::FindPointIndex(kPlate + kSym);
            if (twinIndex > 0)
                modCreateDelete::CreatePointStatement(kKeepText, kKeep, q[0], q[1], q[2], kKeep, kKeep, "BS", 0, twinIndex);
            else
                modCreateDelete::CreatePointStatement(kPlate + kSym, modPoints::SymmetricNumber(plateNumber), q[0], q[1],
                                                      q[2], plateNumber, SymmetryRelationship, "BS", 0, kKeep);
        }
        n[kSecond] = plateNumber;
    }

    int m[5] = {n[0]};
    for (int k = kFirst; k <= kFourth; ++k) m[k] = modPoints::SymmetricNumber(n[k]);
    // A twin on points that do not exist could not be solved: the assembly is kept without one.
    const std::string unmirrored = symmetric ? MissingMirrors(n, m) : std::string();
    const bool twinWritten = symmetric && unmirrored.empty();
    if (entries.empty() || adding_) {
        modCreateDelete::CreateAssmStatement(name, n[0], n[1], n[2], n[3], n[4], 1, "", kKeep);
        const int primary = Assemblies.Count();
        if (twinWritten) modCreateDelete::CreateAssmStatement(name + kSym, m[0], m[1], m[2], m[3], m[4], 0, "", kKeep);
        entries.push_back({"K" + std::to_string(primary), name});
        lvwAssemblies_ItemClick(static_cast<int>(entries.size()) - 1);
    } else {
        const int index = entryIndex(selectedEntry);
        const bool twin = TwinFollows(index);
        entries[static_cast<size_t>(selectedEntry)].text = name;
        modCreateDelete::CreateAssmStatement(name, n[0], n[1], n[2], n[3], n[4], kKeep, kKeepText, index);
        // Only a record that is this assembly's twin is changed or removed; a missing twin is
        // put right after its primary.
        bool moved = false;
        if (twinWritten && twin) {
            modCreateDelete::CreateAssmStatement(name + kSym, m[0], m[1], m[2], m[3], m[4], kKeep, kKeepText, index + 1);
        } else if (twinWritten) {
            modCreateDelete::InsertAssmStatement(name + kSym, m[0], m[1], m[2], m[3], m[4], 0, "", index + 1);
            moved = true;
        } else if (twin) {
            modCreateDelete::DeleteAssmStatement(index + 1);
            moved = true;
        }
        if (moved) {  // later records moved: the keys of the list follow them
            FillListView();
            for (size_t e = 0; e < entries.size(); ++e)
                if (entries[e].key == "K" + std::to_string(index)) selectedEntry = static_cast<int>(e);
        }
    }
    if (AddRemoveEnabled) {
        addEnabled = deleteEnabled = true;
        adding_ = false;
    }
    if (!unmirrored.empty()) {
        setNonSymmetric(true);
        MsgBox("The assembly " + name + " is kept non-symmetric, without a \"" + kSym + "\" twin:" + unmirrored +
                   "\r\nA twin on points that do not exist could not be solved. An assembly on the centre line "
                   "acts on both sides alone; for one on each side, give its points their mirror twins first.",
               MsgButtons::OK, MsgIcon::Information);
    }
    applyEnabled = false;
    changed_ = false;
    if (!SameAssemblies(before) || Points.Count() != pointsBefore || plate) ModelChanged = true;
    return true;
}

void AssemblyEditor::cmdAddAssembly_Click() {
    adding_ = true;
    rackChoice_ = false;
    setName("");
    if (nonSymmetric) setNonSymmetric(false);
    else chkSymmetric_Click();
    for (Box& b : boxes) b.list.SetListIndex(-1);
    addEnabled = deleteEnabled = false;
    focusRequest = "txtAssemblyName";
}

void AssemblyEditor::cmdDeleteAssembly_Click() {
    if (entries.empty() || selectedEntry < 0) return;
    if (MsgBox("Would you like to delete \r\n" + entries[static_cast<size_t>(selectedEntry)].text, MsgButtons::YesNo) !=
        MsgResult::Yes)
        return;
    const int index = entryIndex(selectedEntry);
    // The twin goes with its primary whatever the box shows, and nothing that is not its twin.
    const bool twin = TwinFollows(index);
    modCreateDelete::DeleteAssmStatement(index);
    if (twin) modCreateDelete::DeleteAssmStatement(index);
    ModelChanged = true;
    FillListView();
    if (!entries.empty()) lvwAssemblies_ItemClick(0);
    else ClearEntries();
}

// ---------------------------------------------------------------------------------------------
// The coordinate page.

void AssemblyEditor::GlobalLocalEnable(bool enabled) {
    coordinates.axisPointEnabled = {enabled, enabled};
    coordinates.absRelEnabled = {enabled, enabled};
    coordinates.enabled = enabled;
}

void AssemblyEditor::optLocalGlobal_Click(int index) {
    coordinates.localGlobal = index;
    if (index == 0) {
        GlobalLocalEnable(false);
        for (int a = 0; a < 2; ++a) {
            coordinates.axisPoint[static_cast<size_t>(a)].SetListIndex(-1);
            axisPointClick(a);  // rows 1 and 2 are emptied also when nothing was selected
        }
        coordinates.absRel = {-1, -1};
    } else {
        GlobalLocalEnable(true);
    }
}

void AssemblyEditor::optAbsRel1_Click(int index) {
    if (index == 0) {
        coordinates.absRel[0] = 0;
        coordinates.axisPointEnabled[0] = true;
    } else if (index == 1) {
        coordinates.absRel[0] = 1;
        coordinates.axisPointEnabled[0] = false;
        coordinates.axisPoint[0].SetListIndex(-1);
        axisPointClick(0);
        coordinates.enabled = true;
    }
}

void AssemblyEditor::optAbsRel2_Click(int index) {
    if (index == 0) {
        coordinates.absRel[1] = 0;
        coordinates.axisPointEnabled[1] = true;
    } else if (index == 1) {
        coordinates.absRel[1] = 1;
        coordinates.axisPointEnabled[1] = false;
        coordinates.axisPoint[1].SetListIndex(-1);
        axisPointClick(1);
        coordinates.enabled = true;
    }
}

void AssemblyEditor::cboXPoint_Click() { axisPointClick(0); }
void AssemblyEditor::cboYPoint_Click() { axisPointClick(1); }

void AssemblyEditor::axisPointClick(int axis) {
    const ChoiceList& l = coordinates.axisPoint[static_cast<size_t>(axis)];
    const int row = axis + 1;
    int index = -1;
    if (l.ListIndex() >= 0) index = modPoints::FindPointIndex(modMCS::PointNameFromCombo(l.Text()));
    for (int c = 0; c < 3; ++c)
        coordinates.grid.SetTextMatrix(row, c, index > 0 ? FormatNumber(Points[index].Coord(c + 1), "0.00") : "");
}

void AssemblyEditor::grdLocalCoord_KeyDown(int keyCode, int) {
    if (keyCode == 46) coordinates.grid.SetTextMatrix(coordinates.grid.Row(), coordinates.gridCol, "0");
}

void AssemblyEditor::grdLocalCoord_KeyPress(int charCode) {
    if (charCode < 43 || charCode > 57) return;
    MemoryGrid& g = coordinates.grid;
    g.SetTextMatrix(g.Row(), coordinates.gridCol, g.TextMatrix(g.Row(), coordinates.gridCol) + static_cast<char>(charCode));
}

void AssemblyEditor::DisableCoordinateSystemTab() {
    // Looks the chosen component's type up and, as designed, changes nothing.
    const ChoiceList& l = boxes[kComponent].list;
    if (l.ListIndex() >= 0) (void)modMCS::FindComponent(static_cast<int>(l.ItemData(l.ListIndex())));
}

void AssemblyEditor::LocalOrGlobal(int index) {
    if (!Assemblies.Valid(index)) return;
    const AssemblyRecord a = Assemblies[index];
    bool global = true;
    const int refs[2] = {a.Reference1, a.Reference2};
    for (int axis = 0; axis < 2; ++axis) {
        if (refs[axis] == 0) continue;
        optLocalGlobal_Click(1);
        auto absRel = [&](int i) { axis == 0 ? optAbsRel1_Click(i) : optAbsRel2_Click(i); };
        absRel(0);
        const int point = modPoints::FindPointIndex(refs[axis]);
        if (point < 1 || !modMCS::SelectListItem(coordinates.axisPoint[static_cast<size_t>(axis)], PointEntry(Points[point]))) {
            absRel(1);
            // a relative axis is kept in the relationship named after the origin point and the axis
            const int r = modPoints::FindRelationship(std::to_string(a.Position) + " - " + std::to_string(axis + 1));
            if (r > 0)
                for (int c = 0; c < 3; ++c)
                    coordinates.grid.SetTextMatrix(axis + 1, c, FormatNumber(Relationships[r].At(c + 1, 4), "0.00"));
        }
        global = false;
    }
    const int origin = modPoints::FindPointIndex(static_cast<int>(a.Position));
    for (int c = 0; c < 3; ++c)
        coordinates.grid.SetTextMatrix(0, c, origin > 0 ? FormatNumber(Points[origin].Coord(c + 1), "0.00") : "");
    if (global) optLocalGlobal_Click(0);
}

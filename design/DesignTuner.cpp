/*
 * Edits a list of design variables and a list of design goals, then searches for variable values
 * that meet the goals. Variables point into the point, component and relationship tables; goals
 * point to a design factor, side and load case in the result tables. Choices in the entry boxes
 * become one-based numbers in ChosenEntry, which Command5_Click turns into a record, and Form_Load
 * then rebuilds the displayed lines. Command2_Click hands this object to the goal solver, which
 * calls back GetG1 to write trial values into the live model, rerun it and return the remaining
 * errors. Because trials change the model itself, the start values are kept and written back when
 * the goals are not met.
 */
#include "design/DesignTuner.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/SdfTables.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "util/KvError.h"
#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

using namespace DesignTuning;

namespace {

// A goal evaluation whose solve did not complete: the goal solve ends as failed.
struct EvaluationFailed : KvError {
    // Deriving from KvError lets the catch in Command2_Click end the search and add this text to
    // its message.
    EvaluationFailed() : KvError("The model could not be solved for these values.") {}
};

// The order matters: position plus one is stored as the goal's Side, so Left is 1, Average 2 and
// Right 3, and kSideWords must keep the same order.
const char* const kSides[] = {"Left", "Average", "Right"};
const char* const kSideWords[] = {"Left:", "Average:", "Right:"};
const char* const kDirections[] = {"X", "Y", "Z"};
// Position plus one is stored as Index2 of a relationship variable, so Constraint is column 4, the
// highest that VariableValue accepts.
const char* const kRelationColumns[] = {"X-Multiplier", "Y-Multiplier", "Z-Multiplier", "Constraint"};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// These are the component types for which PropertyNames returns names; a type added to one needs
// adding to the other, or its property box stays empty.
bool IsOfferedComponent(const ComponentRecord& c) {
    return c.ComponentType == kCompBushing || c.ComponentType == kCompSpringDamper ||
           c.ComponentType == kCompTubeBeam || c.ComponentType == kCompFixedLink;
}

std::string Text(float v) { return ShortestSingle(v); }

}  // namespace

// ---- values in the model ----

namespace DesignTuning {

// Kind does two jobs: two reserved values mark a point coordinate or a component parameter, and
// otherwise it is the number of a relationship. Index2 is then the point, the component or the
// relationship's column, while Index1 is the axis, parameter or row. An index out of range gives
// no value, which is how rows left behind by a changed model are recognised.
std::optional<double> VariableValue(const DesignVariableRecord& v) {
    if (v.Kind == kPointCoordinate) {
        if (!Points.Valid(v.Index2) || v.Index1 < 1 || v.Index1 > 3) return std::nullopt;
        return Points[v.Index2].Coord(v.Index1);
    }
    if (v.Kind == kComponentParameter) {
        if (!Components.Valid(v.Index2) || v.Index1 < 1 || v.Index1 > 6) return std::nullopt;
        return Components[v.Index2].Param(v.Index1);
    }
    if (!Relationships.Valid(v.Kind) || v.Index1 < 1 || v.Index1 > 3 || v.Index2 < 1 || v.Index2 > 4)
        return std::nullopt;
    return Relationships[v.Kind].At(v.Index1, v.Index2);
}

// VariableValue does the range checks, so a row that names nothing in the model returns false
// before a table is indexed. Relationship entries are narrowed to single precision on the way in.
bool WriteVariable(const DesignVariableRecord& v, double value) {
    if (!VariableValue(v)) return false;
    if (v.Kind == kPointCoordinate) Points[v.Index2].Coord(v.Index1) = value;
    else if (v.Kind == kComponentParameter) Components[v.Index2].Param(v.Index1) = value;
    else Relationships[v.Kind].At(v.Index1, v.Index2) = static_cast<float>(value);
    return true;
}

float aRound(double v) {
    const double a = std::fabs(v);
    const double scale = a >= 1000 ? 1 : (a >= 10 ? 100 : 1e6);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<float>(std::nearbyint(v * scale) / scale);
}

// The order is part of the data: a name's position plus one is stored as Index1 and used as the
// parameter number, so K-z means parameter 3. An invalid index or another component type gives an
// empty list.
std::vector<std::string> PropertyNames(int componentIndex) {
    if (!Components.Valid(componentIndex)) return {};
    const ComponentRecord& c = Components[componentIndex];
    switch (c.ComponentType) {
    case kCompBushing: return {"K-x", "K-y", "K-z", "K-xx", "K-yy", "K-zz"};
    case kCompSpringDamper: return {"Spring Length", "Spring Rate"};
    case kCompTubeBeam:
        // The sign of the first parameter decides which set of names a tube beam offers, so the
        // same component can show four names or two.
        if (c.Param(1) > 0) return {"Area", "J", "I-y", "I-z"};
        return {"OD", "ID"};
    case kCompFixedLink: return {"Length"};
    default: return {};
    }
}

}  // namespace DesignTuning

// ---- the form ----

DesignTuner::DesignTuner() {
    // GetG1 and the restore step in Command2_Click both solve through this callable, so replacing
    // it changes both. Each call starts with fresh default hooks.
    RunMeAgain = [] {
        modRun::RunHooks hooks;
        return modRun::SolveModel(hooks);
    };
}

std::string DesignTuner::variableLine(const DesignVariableRecord& v) const {
    const std::optional<double> value = VariableValue(v);
    if (!value) return v.Text + "   (not in this model)";
    const std::string number = Text(aRound(*value));
    if (v.Kind == kPointCoordinate) return Points[v.Index2].Name + " - " + v.Text + "   (" + number + ")";
    if (v.Kind == kComponentParameter) return Components[v.Index2].Name + " - " + v.Text + "   (" + number + ")";
    // A relationship line also shows the column number before the value, so column 4 holding 12.5
    // ends in "(4: 12.5)".
    return Relationships[v.Kind].Name + " - " + v.Text + "   (" + std::to_string(v.Index2) + ": " + number + ")";
}

// Parts that cannot be looked up are left blank instead of failing, so a goal of 5 without a
// result ends in "( --> 5)".
std::string DesignTuner::goalLine(const DesignGoalRecord& g) const {
    const std::string side = g.Side >= 1 && g.Side <= 3 ? kSideWords[g.Side - 1] : "";
    const std::string sdf = g.SdfNumber >= 1 && g.SdfNumber <= kSdfCount ? SdfNames[g.SdfNumber] : "";
    const std::string caseName = LoadCases.Valid(g.CaseNumber) ? LoadCases[g.CaseNumber] : "";
    // A case the last run filed no design factors for shows no value.
    std::string value;
    // The tests come before the lookup in this order so that SdfValues is read only for a case
    // with filed factors and for a side and factor within range.
    if (ReportedCases::SdfCaseAvailable(g.CaseNumber) && g.Side >= 1 && g.Side <= 3 && !sdf.empty())
        value = Text(aRound(SdfValues(g.CaseNumber, g.SdfNumber, g.Side)));
    return side + sdf + " @ " + caseName + "   (" + value + " --> " + Text(g.GoalValue) + ")";
}

// Lines are rebuilt in table order, so display row r belongs to record r + 1. The edit and delete
// methods rely on this when they use EditRow + 1.
void DesignTuner::Form_Load() {
    VariableLines.clear();
    GoalLines.clear();
    for (const DesignVariableRecord& v : DesignVariables) VariableLines.push_back(variableLine(v));
    for (const DesignGoalRecord& g : DesignGoals) GoalLines.push_back(goalLine(g));
}

// List 1 is the goals and list 0 the variables. The row is zero-based, and a negative one means
// that nothing is selected.
void DesignTuner::Label1_Click(int k, int selectedRow) {
    ActiveList = k;
    EditRow = selectedRow;
}

void DesignTuner::Option1_Click(int index) {
    OptionSelected = index;
    SetAdds();
}

// Sets up the three entry boxes for the active list and, for variables, for the selected option.
// The boxes are emptied first, so callers that want a stored row shown must select its entries
// afterwards.
void DesignTuner::SetAdds() {
    for (int k = 0; k < 3; ++k) {
        Lis[k].Clear();
        LisText[k].clear();
    }
    Sugg.Clear();
    SuggVisible = false;
    auto fill = [&](int k, const std::vector<std::string>& entries) {
        for (const std::string& e : entries) Lis[k].AddItem(e);
    };
    if (ActiveList == 1) {
        OptionsVisible = false;
        LabCaption = {"SDF Type", "SDF Name", "Load Case", "Goal Value"};
        fill(0, {kSides[0], kSides[1], kSides[2]});
        for (int s = 1; s <= kSdfCount; ++s) Lis[1].AddItem(SdfNames[s]);
        for (const std::string& c : LoadCases) Lis[2].AddItem(c);
        LisVisible = {true, true, true};
        LisEnabled = {true, true, true};
        GoalValueVisible = true;
    } else {
        OptionsVisible = true;
        GoalValueVisible = false;
        LisEnabled = {true, true, true};
        if (OptionSelected == kOptComponent) {
            LabCaption = {"Element Property", "Direction", "Element", "Goal Value"};
            // The property names depend on the type of the chosen element, so this box stays
            // disabled and empty until Lis_Click has handled a choice in box 2.
            LisEnabled[0] = false;
            LisVisible = {true, false, true};
            // Leaving out other component types means that a position in this box is not a
            // component number; Lis_Click has to find the number by name.
            for (const ComponentRecord& c : Components)
                if (IsOfferedComponent(c)) Lis[2].AddItem(c.Name);
        } else {
            fill(0, {kDirections[0], kDirections[1], kDirections[2]});
            if (OptionSelected == kOptPointRelationship) {
                LabCaption = {"Direction", "Relation", "Which Relation", "Goal Value"};
                fill(1, {kRelationColumns[0], kRelationColumns[1], kRelationColumns[2], kRelationColumns[3]});
                LisVisible = {true, true, true};
                for (const RelationshipRecord& r : Relationships) Lis[2].AddItem(r.Name);
            } else {
                LabCaption = {"Direction", "Direction", "Point", "Goal Value"};
                LisVisible = {true, false, true};
                for (const PointRecord& p : Points) Lis[2].AddItem(p.Name);
            }
        }
    }
    AddsVisible = true;
}

void DesignTuner::Command4_Click() {
    AddsCaption = "Add";
    // A negative row makes Command5_Click append a new record instead of overwriting the selected
    // one.
    EditRow = -1;
    SetAdds();
}

// Goes through Lis_Click so that a choice made in code has the same effects as one made by hand. A
// position outside the box, such as that of a load case no longer there, is ignored.
void DesignTuner::select(int k, int position) {
    if (position < 0 || position >= Lis[k].ListCount()) return;
    Lis[k].SetListIndex(position);
    Lis_Click(k);
}

void DesignTuner::Lis_Click(int k) {
    const int p = Lis[k].ListIndex();
    if (p < 0) return;
    LisText[k] = Lis[k].ItemText(p);
    // Table records count from 1 and list positions from 0, hence the added one.
    ChosenEntry[k] = p + 1;
    // The text of box 0, such as "X" or "Spring Rate", is saved with a variable and later shown in
    // its line.
    if (k == 0) ChosenText = LisText[0];
    if (ActiveList == 0 && OptionSelected == kOptComponent && k == 2) {
        int found = 0;
        for (int i = 1; i <= Components.Count() && found == 0; ++i)
            if (Components[i].Name == LisText[2]) found = i;
        if (found == 0) return;
        // Replaces the list position with the component number: if the second offered element is
        // component 5, the entry changes from 2 to 5. With equal names the first component is
        // taken.
        ChosenEntry[2] = found;
        Lis[0].Clear();
        LisText[0].clear();
        LisEnabled[0] = true;
        for (const std::string& name : PropertyNames(found)) Lis[0].AddItem(name);
    }
}

// Offers the entries that contain the typed text, ignoring case; empty text matches every entry. A
// single match is chosen at once: typing "av" in the side box leaves only Average and selects it.
void DesignTuner::Lis_Change(int k, const std::string& text) {
    LisText[k] = text;
    const std::string t = Lower(text);
    Sugg.Clear();
    for (int e = 0; e < Lis[k].ListCount(); ++e) {
        const std::string entry = Lis[k].ItemText(e);
        if (Lower(entry).find(t) == std::string::npos) continue;
        bool listed = false;
        // Entries with equal names are offered once, since a suggestion is matched back by its
        // text and could not tell them apart.
        for (int s = 0; s < Sugg.ListCount() && !listed; ++s) listed = Sugg.ItemText(s) == entry;
        if (!listed) Sugg.AddItem(entry);
    }
    SuggVisible = true;
    SuggOwner = k;
    if (Sugg.ListCount() == 1) {
        Sugg.SetListIndex(0);
        Sugg_Click(0);
    }
}

// Finds the suggestion in the box it was made for and selects the first entry with that text. A
// position out of range only hides the suggestions.
void DesignTuner::Sugg_Click(int position) {
    if (position >= 0 && position < Sugg.ListCount()) {
        const std::string chosen = Sugg.ItemText(position);
        MemoryList& box = Lis[SuggOwner];
        for (int e = 0; e < box.ListCount(); ++e) {
            if (box.ItemText(e) != chosen) continue;
            select(SuggOwner, e);
            break;
        }
    }
    SuggVisible = false;
}

void DesignTuner::Command5_Click() {
    if (ActiveList == 1) {
        const BoxNumber typed = ReadBoxNumber(Text1, "Goal Value", BoxField::Single, EmptyBox::Required);
        if (!typed.ok) {
            double any = 0;
            // Text that is not a number gets the general goal message in front; a number refused
            // for another reason shows just that reason.
            MsgBox(ParseNumber(Text1, any) ? typed.message : std::string(kGoalNotNumeric) + "\r\n" + typed.message);
            return;
        }
        const double value = typed.value;
        if (ChosenEntry[0] < 1 || ChosenEntry[1] < 1 || !LoadCases.Valid(ChosenEntry[2])) {
            MsgBox(kChooseEveryBox);
            return;
        }
        DesignGoalRecord g;
        g.Side = static_cast<int16_t>(ChosenEntry[0]);
        g.SdfNumber = static_cast<int16_t>(ChosenEntry[1]);
        g.CaseNumber = static_cast<int16_t>(ChosenEntry[2]);
        g.GoalValue = static_cast<float>(value);
        // An edit overwrites the record in place, keeping its position. If that row no longer
        // exists, nothing is stored.
        if (EditRow < 0) DesignGoals.Append(g);
        else if (DesignGoals.Valid(EditRow + 1)) DesignGoals[EditRow + 1] = g;
    } else {
        DesignVariableRecord v;
        v.Index1 = static_cast<int16_t>(ChosenEntry[0]);
        v.Text = ChosenText;
        // For a relationship, box 1 gives the column and box 2 the relationship itself, which goes
        // into Kind. Direction Z, Constraint and the second relationship give Index1 3, Index2 4
        // and Kind 2.
        if (OptionSelected == kOptPointRelationship) {
            v.Index2 = static_cast<int16_t>(ChosenEntry[1]);
            v.Kind = static_cast<int16_t>(ChosenEntry[2]);
        } else {
            v.Index2 = static_cast<int16_t>(ChosenEntry[2]);
            v.Kind = static_cast<int16_t>(OptionSelected == kOptPointCoordinate ? kPointCoordinate : kComponentParameter);
        }
        // A row that names no value of the model could only write beside the tables.
        if (!VariableValue(v)) {
            MsgBox(kChooseEveryBox);
            return;
        }
        if (EditRow < 0) DesignVariables.Append(v);
        else if (DesignVariables.Valid(EditRow + 1)) DesignVariables[EditRow + 1] = v;
    }
    Form_Load();
    AddsVisible = false;
}

// Reopens the entry boxes on the stored row. For a variable, the boxes are filled only when the
// selected option agrees with the row's kind.
void DesignTuner::Variables_DblClick() {
    if (EditRow < 0) return;
    if (ActiveList == 1 ? !DesignGoals.Valid(EditRow + 1) : !DesignVariables.Valid(EditRow + 1)) return;
    AddsCaption = "Edit";
    SetAdds();
    // The stored row's entries are chosen by their positions, so no name that another entry
    // contains can choose the wrong one.
    if (ActiveList == 1) {
        const DesignGoalRecord g = DesignGoals[EditRow + 1];
        select(0, g.Side - 1);
        select(1, g.SdfNumber - 1);
        select(2, g.CaseNumber - 1);
        Text1 = Text(g.GoalValue);
        return;
    }
    const DesignVariableRecord v = DesignVariables[EditRow + 1];
    if (OptionSelected == kOptPointRelationship) {
        if (v.Kind < 1) return;
        select(0, v.Index1 - 1);
        select(1, v.Index2 - 1);
        select(2, v.Kind - 1);
    } else if (OptionSelected == kOptComponent) {
        if (v.Kind != kComponentParameter || !Components.Valid(v.Index2)) return;
        for (int e = 0; e < Lis[2].ListCount(); ++e) {
            if (Lis[2].ItemText(e) != Components[v.Index2].Name) continue;
            // The element must be selected before the property, because this choice is what fills
            // box 0.
            select(2, e);
            break;
        }
        // Selecting by name settles on the first component so named; putting the stored number
        // back keeps the row on its own component when names repeat.
        ChosenEntry[2] = v.Index2;
        select(0, v.Index1 - 1);
    } else {
        if (v.Kind != kPointCoordinate) return;
        select(0, v.Index1 - 1);
        select(2, v.Index2 - 1);
    }
}

void DesignTuner::Command1_Click() {
    if (EditRow < 0) return;
    if (ActiveList == 1) {
        if (DesignGoals.Valid(EditRow + 1)) DesignGoals.Delete(EditRow + 1);
    } else if (DesignVariables.Valid(EditRow + 1)) {
        DesignVariables.Delete(EditRow + 1);
    }
    Form_Load();
}

// The solver's callback: moves the model to the trial point, solves it and returns goal minus
// result for each goal, so a goal of 5 with a result of 3.5 gives 1.5. Both vectors count from 1.
// Jac only changes the label.
void DesignTuner::GetG1(GVec& g, GVec& Xart, bool Jac, int) {
    for (int i = 1; i <= DesignVariables.Count(); ++i) WriteVariable(DesignVariables[i], Xart.at(static_cast<size_t>(i)));
    Module1::Cleanoffs();
    if (RunMeAgain() != modRun::RunOutcome::Completed) throw EvaluationFailed();
    double largest = 0;
    for (int i = 1; i <= DesignGoals.Count(); ++i) {
        const DesignGoalRecord& goal = DesignGoals[i];
        // A completed run may still have filed no factors for this case, so that is checked before
        // reading, and the search ends instead of using a value that is not there.
        if (!ReportedCases::SdfCaseAvailable(goal.CaseNumber)) throw EvaluationFailed();
        const double r = goal.GoalValue - SdfValues(goal.CaseNumber, goal.SdfNumber, goal.Side);
        g.at(static_cast<size_t>(i)) = r;
        largest = std::max(largest, std::fabs(r));
    }
    // Shows the largest absolute error over the goals, whatever their units.
    Label2 = (Jac ? "Jacobian @ " : "") + Text(aRound(largest));
    Form_Load();
    if (onEvaluated) onEvaluated();
}

void DesignTuner::Command2_Click() {
    const int n = DesignVariables.Count();
    // The search needs as many goals as variables, since n is passed to the solver for both.
    if (n != DesignGoals.Count()) {
        MsgBox(kCountsDiffer);
        return;
    }
    if (n == 0) return;
    LastOutcome = Outcome::None;
    // An empty box keeps the default step limit; 0 or less is the solver's own.
    float stepLimit = 25;
    if (Text2.find_first_not_of(" \t") != std::string::npos) {
        const BoxNumber typed = ReadBoxNumber(Text2, "Max. Step", BoxField::Single);
        if (!typed.ok) {
            MsgBox(typed.message, MsgButtons::OK, MsgIcon::Exclamation);
            LastOutcome = Outcome::Refused;
            return;
        }
        stepLimit = static_cast<float>(typed.value);
    }
    // One extra element, because the solver's vectors are used from index 1 and element 0 stays
    // unused.
    GVec start(static_cast<size_t>(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) {
        const std::optional<double> v = VariableValue(DesignVariables[i]);
        // Every variable is checked before the first trial, so a refusal here leaves the model as
        // it was. It also means that the writes in GetG1 start from rows known to be valid.
        if (!v) {
            MsgBox(kChooseEveryBox);
            LastOutcome = Outcome::Refused;
            return;
        }
        start[static_cast<size_t>(i)] = *v;
    }
    Solver = std::make_unique<Gsolve>(*this);
    DesignStopRequested = false;
    Solver->QELstart(n, n, false);
    Solver->QELparms(false, false, false, 0.1, 0.5f, 0.01f, stepLimit, 50, false);
    GVec x = start;
    double objective = 0;
    bool met = false;
    std::string failure;
    try {
        met = Solver->QELsolve(x, objective, true);
    } catch (const KvError& e) {
        failure = e.what();
    }
    if (met) {
        // The tables hold the values of the last evaluation, which need not be the returned
        // solution, so x is written explicitly.
        for (int i = 1; i <= n; ++i) WriteVariable(DesignVariables[i], x[static_cast<size_t>(i)]);
        Module1::Cleanoffs();
        ModelChanged = true;
        LastOutcome = Outcome::Met;
        Label2 = kGoalsMet;
    } else {
        // The model goes back to where it was, and is solved once more so that the result
        // tables belong to it again.
        for (int i = 1; i <= n; ++i) WriteVariable(DesignVariables[i], start[static_cast<size_t>(i)]);
        Module1::Cleanoffs();
        // The outcome of this solve is not examined: the search is reported as not met either way.
        RunMeAgain();
        LastOutcome = Outcome::NotMet;
        Label2 = kGoalsNotMet;
        MsgBox(failure.empty() ? kGoalsNotMet : std::string(kGoalsNotMet) + "\r\n" + failure);
    }
    Form_Load();
}

#pragma once
// The Design Tuner without its window: design variables (point coordinates, entries of point
// relationships, component parameters) and goals (one SDF of one load case, left, average or
// right, with a target), the Add/Edit panel with its suggestion list, and Solve, which varies the
// variables with the goal solver, re-solving the whole model at every evaluation. The window
// `Design` shows this state and passes the user's actions in.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesignTables.h"
#include "design/Gsolve.h"
#include "solver/Run.h"
#include "util/ListTarget.h"

namespace DesignTuning {

inline constexpr int kPointCoordinate = -1, kComponentParameter = -2;

inline constexpr const char* kCountsDiffer = "Number of variables should be the same as the number of goals";
inline constexpr const char* kGoalNotNumeric = "Goal Value is not numeric";
inline constexpr const char* kChooseEveryBox = "Please choose an entry in every box.";
inline constexpr const char* kGoalsMet = "All goals met.";
inline constexpr const char* kGoalsNotMet =
    "The goals were not met. The variables have their starting values again.";

// The variable's current value in the model; nothing when its row names a position the tables
// do not hold.
std::optional<double> VariableValue(const DesignVariableRecord& v);
// Writes value into the model (a relationship entry as a Single). False when the row names a
// position the tables do not hold.
bool WriteVariable(const DesignVariableRecord& v, double value);
// Display rounding: 0 decimals from 1000, 2 from 10, else 6; halves to even; a Single.
float aRound(double v);
// The property names of a component, P1 first; none for a type that offers none.
std::vector<std::string> PropertyNames(int componentIndex);

}  // namespace DesignTuning

class DesignTuner : public GoalSystem {
public:
    enum Option { kOptPointCoordinate = 0, kOptPointRelationship = 1, kOptComponent = 2 };
    enum class Outcome { None, Refused, Met, NotMet };

    DesignTuner();

    // The form's load, also the list refresh.
    void Form_Load();
    // A list got the focus or its heading was clicked; selectedRow is its selected row (0-based,
    // -1 for none).
    void Label1_Click(int k, int selectedRow);
    void Command4_Click();  // Add
    void Command1_Click();  // Remove
    void Command5_Click();  // Accept
    void Command6_Click() { AddsVisible = false; }  // Cancel
    void Command2_Click();  // Solve
    void Option1_Click(int index);
    void SetAdds();
    // Choice box k's selected entry (set Lis[k]'s index first).
    void Lis_Click(int k);
    // Text typed into choice box k: the suggestion list.
    void Lis_Change(int k, const std::string& text);
    void Sugg_Click(int position);
    // Edit of the active list's row EditRow.
    void Variables_DblClick();

    // One full model solve; the window shows the solve window for it. By default a run without
    // a window.
    std::function<modRun::RunOutcome()> RunMeAgain;
    // Called after every evaluation, so that the window shows the lists and the progress.
    std::function<void()> onEvaluated;

    void GetG1(GVec& g, GVec& Xart, bool Jac, int its) override;
    std::optional<double> GetF1(GVec&) override { return std::nullopt; }

    // What the form shows.
    std::vector<std::string> VariableLines, GoalLines;
    std::string Label2;
    int ActiveList = 0;
    int EditRow = -1;
    std::array<int, 3> ChosenEntry{};
    std::string ChosenText;
    int SuggOwner = 0;
    int OptionSelected = kOptPointCoordinate;
    bool OptionsVisible = true;
    bool AddsVisible = false;
    std::string AddsCaption = "Add";
    std::array<MemoryList, 3> Lis;
    std::array<std::string, 3> LisText;
    std::array<bool, 3> LisVisible{true, true, true};
    std::array<bool, 3> LisEnabled{true, true, true};
    std::array<std::string, 4> LabCaption{"Direction", "Direction", "Direction", "Goal Value"};
    bool GoalValueVisible = true;  // Lab(3) and Text1
    std::string Text1;             // the goal value
    std::string Text2 = "25";      // "Max. Step"
    MemoryList Sugg;
    bool SuggVisible = false;
    std::unique_ptr<Gsolve> Solver;
    Outcome LastOutcome = Outcome::None;

private:
    void select(int k, int position);
    std::string variableLine(const DesignVariableRecord& v) const;
    std::string goalLine(const DesignGoalRecord& g) const;
};

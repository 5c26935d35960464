#pragma once
// The assembly editor's working state, without a display: the list of shown assemblies, the
// name box, the component box and the four point boxes (restricted or full point lists), the
// "Non-Symmetric" and "Show All Points" boxes, the buttons, and the rules that write
// assemblies with their mirrored "(SYM)" twins, the rack rule, the component-type rule and the
// bump-stop plate. The window (frmAssembly3) draws this state and passes the user's actions in;
// a selection made by code runs the box's click handler, as the window's lists do.
//
// A mirrored pair is two consecutive records of Assemblies: the primary (Show 1) and right after
// it its twin, named with "(SYM)" (Show 0, the same component, every point number mirrored).
// Apply writes no twin whose mirrored points do not exist (an assembly on the centre line): the
// assembly is kept non-symmetric, with a message that says why. The four point boxes always
// hold the same list: the full one for a non-symmetric assembly or with "Show All Points"
// ticked (ticked too when an entry needs it), the restricted one otherwise.
#include <array>
#include <string>
#include <vector>

#include "editors/components/ChoiceList.h"
#include "util/GridTarget.h"

class AssemblyEditor {
public:
    enum BoxIndex { kComponent = 0, kFirst = 1, kSecond = 2, kThird = 3, kFourth = 4 };
    struct Box {
        ChoiceList list;
        bool red = false, enabled = true;
    };
    struct ListEntry {
        std::string key, text;  // key "K" + the table index of the assembly
    };
    // The dormant local coordinate-system page: never shown, nothing reads it.
    struct CoordinatePage {
        bool visible = false;
        int localGlobal = -1;                 // optLocalGlobal: 0 "Global", 1 "Local", -1 none
        std::array<int, 2> absRel{0, 0};      // optAbsRel1, optAbsRel2: 0 "Qx"/"Qy", 1 "Rx"/"Ry", -1 none
        std::array<bool, 2> absRelEnabled{true, true};
        std::array<ChoiceList, 2> axisPoint;  // cboXPoint, cboYPoint: nothing fills them
        std::array<bool, 2> axisPointEnabled{false, false};
        std::array<std::string, 3> columnLabels{"T", "B", "H"};
        bool enabled = true;  // lblQo, the column labels and the grid
        MemoryGrid grid{3, 3};
        int gridCol = 0;  // the grid's current cell is (grid.Row(), gridCol)
    };

    AssemblyEditor();
    AssemblyEditor(const AssemblyEditor&) = delete;
    AssemblyEditor& operator=(const AssemblyEditor&) = delete;

    // --- what the window shows (change it only through the handlers below) ---
    std::vector<ListEntry> entries;
    int selectedEntry = -1;
    std::string name;
    bool nameRed = false;
    std::array<Box, 5> boxes;     // kComponent, kFirst .. kFourth
    bool nonSymmetric = false;    // chkSymmetric, "Assembly" in the frame "Non-Symmetric"
    bool showAllPoints = false;   // chkShowAllPoints
    bool addEnabled = false, deleteEnabled = false, applyEnabled = false;
    std::string focusRequest;     // the control that asks for the focus; the window clears it
    CoordinatePage coordinates;

    int SelectedAssembly() const { return selected_; }
    // Entries the user changed since the assembly was shown or written.
    bool ChangeFlag() const { return changed_; }
    bool AddingAssembly() const { return adding_; }
    // Whether the record after `index` is its twin as the editor writes twins: hidden (Show 0),
    // named after the primary with "(SYM)", the same component, its first point the mirror of
    // the primary's.
    static bool TwinFollows(int index);

    // --- the window's handlers ---
    void Form_Load();
    void FillListView();
    void lvwAssemblies_ItemClick(int position);
    void FillAssemblyInformation();
    void chkShowAllPoints_Click();
    void chkSymmetric_Click();
    void ClearEntries();
    // True when the window may close: the entries passed and were written.
    bool cmdOK_Click();
    // False when the entries were refused (with their message) and nothing was written.
    bool cmdApply_Click();
    void cmdAddAssembly_Click();
    void cmdDeleteAssembly_Click();
    void MarkSymmetric(int index);
    // True when a required entry is missing (marked red, with the message).
    bool CheckEntries();
    void RackComponent();
    void EnableComponentTypes();
    // Drops the entries not applied.
    void DropEdits() {
        applyEnabled = false;
        changed_ = false;
    }

    // --- the user's actions ---
    void EditName(const std::string& text);
    void ChooseEntry(int box, int position);  // -1 leaves the box without a selection
    void ClickNonSymmetric(bool ticked);
    void ClickShowAllPoints(bool ticked);

    // --- the coordinate page ---
    void LocalOrGlobal(int index);
    void GlobalLocalEnable(bool enabled);
    void optLocalGlobal_Click(int index);
    void optAbsRel1_Click(int index);
    void optAbsRel2_Click(int index);
    void cboXPoint_Click();
    void cboYPoint_Click();
    void grdLocalCoord_KeyDown(int keyCode, int shift);
    void grdLocalCoord_KeyPress(int charCode);
    void DisableCoordinateSystemTab();

private:
    void setName(const std::string& text);
    void boxClick(int box);
    void cboComponent_Click();
    void refill();
    void setNonSymmetric(bool ticked);
    void setShowAllPoints(bool ticked);
    void showPoint(int box, int number);
    void axisPointClick(int axis);
    std::string refusal(int (&numbers)[5], bool& plate);
    int entryIndex(int position) const;

    int selected_ = 0;
    bool adding_ = false;
    bool changed_ = false;
    // The rack rule chose the third point; thirdBeforeRack_ is the entry it replaced.
    bool rackChoice_ = false;
    std::string thirdBeforeRack_;
};

#pragma once
// The components editor's working state, without a display: the list of shown components, the
// name and type boxes, the parameter panel of page 0 (six rows with their degree-of-freedom
// boxes, the option row and the Marrisk box), the six axis pages of the non-linear laws, the
// tabs and buttons, and every handler that changes them. The window (frmComponents3) draws this
// state and passes the user's actions in; a change made by a handler runs the handlers the
// changed control would run, as the window's controls do.
//
// Catalogue entries are known by their index in the settings file's component catalogue: 0 the
// six-axis bushing ("Bushing"), 1 the spring, 3 the tube beam stored with negated diameters,
// 4 the rack, 5 the tie rod, 6 the bump stop, 7..10 the joints, 16 a link measured between two
// points; the layout of page 0 is chosen by that index.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editors/components/AxisCurve.h"
#include "editors/components/ChoiceList.h"

class ComponentEditor {
public:
    static constexpr int kAxes = 6;
    static constexpr int kBushingEntry = 0, kSpringEntry = 1, kTubeEntry = 3, kRackEntry = 4,
                         kTieRodEntry = 5, kLinkEntry = 16;

    struct ParamRow {
        std::string caption, units, text;
        bool labelVisible = true, boxVisible = true, unitsVisible = true, boxEnabled = true;
        bool red = false;  // Apply refused what it holds
    };
    struct CheckBox {
        bool ticked = false, visible = false, enabled = true;
        std::string caption;
    };
    struct Option {
        bool visible = false;
        std::string caption;
    };
    struct Tab {
        bool visible = true, enabled = true;
        std::string caption;
    };
    struct AxisPage {
        ChoiceList methods;
        std::array<std::string, 6> coef;
        std::array<bool, 6> coefVisible{true, true, true, true, true, false};
        std::array<bool, 6> coefEnabled{true, true, true, true, true, true};
        std::array<bool, 6> coefGreyed{};  // button-face background of a locked box
        std::array<bool, 6> coefRed{};     // Apply refused what it holds
        std::array<std::string, 6> captions{"X", "X", "X", "X", "X", "X"};
        std::array<bool, 6> captionEnabled{true, true, true, true, true, true};
        CheckBox symmetric{false, true, true, "Symmetric"};
    };
    struct ListEntry {
        std::string key, text, used;  // key "K" + Number; used "X" when an assembly places it
    };

    ComponentEditor();
    ComponentEditor(const ComponentEditor&) = delete;
    ComponentEditor& operator=(const ComponentEditor&) = delete;

    // --- what the window shows (change it only through the handlers below) ---
    std::vector<ListEntry> entries;
    int selectedEntry = -1;
    std::string name;
    bool nameRed = false;
    ChoiceList typeList;  // sorted by text, data = catalogue index
    std::array<ParamRow, 7> rows;     // 1..6
    std::array<CheckBox, 7> dof;      // 1..6
    std::array<Option, 3> options;    // optType(0..2): "Both", "Compression", "Tension"
    int chosenOption = -1;
    CheckBox nonLinear{false, true, true, "Non-Linear Marrisk Method"};
    std::array<Tab, 7> tabs;          // 0 "Main", 1..6 the axis pages
    int currentTab = 0;
    int tabsPerRow = 7;
    std::array<AxisPage, 7> pages;    // 1..6
    bool addEnabled = false, deleteEnabled = false, applyEnabled = false;
    // The control that asks for the focus ("txtComponentName"); the window takes and clears it.
    std::string focusRequest;

    // --- window state ---
    bool ChangeFlag() const { return changeFlag_; }
    bool NewComponent() const { return newComponent_; }
    bool LoadingComponent() const { return loading_; }
    int CurrentComponentIndex() const { return currentIndex_; }
    const std::string& PreviousComponentName() const { return previousName_; }
    int ChosenCatalogueIndex() const;  // -1 when no type entry is chosen
    std::string ChosenEntryText() const;

    // --- the window's own handlers ---
    void Form_Load();
    void FillListView();
    void lvwComponents_ItemClick(int position);
    // A mouse press on the list at entry `position` (-1: no entry). With edits pending it asks
    // whether to apply them first; an Apply that refuses keeps the shown component and its edits.
    void lvwComponents_MouseDown(int position);
    void FillComponentInformation();
    void cboComponentType_Click();
    void cmdAddComponent_Click();
    void cmdDeleteComponent_Click();
    // Stores the panel into the model; false when it was refused (with its message) and nothing
    // was stored.
    bool cmdApply_Click();
    // True when the window may close: the name passed and Apply stored.
    bool cmdOK_Click();
    // The save question's No: the pending edits are dropped.
    void DropEdits();

    // --- the user's actions on the controls ---
    void EditName(const std::string& text);
    void EditParam(int row, const std::string& text);
    void ChooseType(int position);  // -1 leaves no entry chosen
    void ClickDOF(int row, bool ticked);
    void ClickNonLinear(bool ticked);
    void ChooseOption(int index);
    void ChooseMethod(int axis, int position);
    void EditCoefficient(int axis, int box, const std::string& text);
    void ClickSymmetric(int axis, bool ticked);
    // A double-click on the caption or box of a row; true when the distance calculator should
    // open to measure parameter 1 (the link entry only).
    bool ParamDoubleClick(int row) const;

    // --- page 0 layout ---
    void ChangeParamLabels(int index);
    void ParamVisible(bool show, int row);
    void DOFVisible(bool show, const std::string& caption);
    void optTypeVisible(bool show, bool rackMode);
    void FillInLabels(int index);
    void DefaultValues(int index);
    void optType_Click(int index);
    void chkDOF_Click(int row);
    void chkNonLinear_Click();

    // --- axis pages ---
    void TabLabels(int index);
    void DisableNonlinearTabs(bool state);
    void ShowHideNonlinear(int axis, bool state);
    // Code 0 or 1: the three bushing methods; 4: the rack method; any other code: untouched.
    void FillNonLinearTypes(ChoiceList& list, int code);
    void ChangeNonLinearLabels(const std::string& axisText, int method);
    void cboMethod_Click(int axis);
    void chkSymmetric_Click(int axis);
    // Writes the curve of an axis from its page; a curve not yet stored is appended with the
    // given Number.
    void UpdateNonLinearBushData(const std::string& owner, int axis, int newNumber);
    void LoadNonLinearBushingInformation(int axis, const std::string& curveName);

    // --- entry check and reset ---
    bool CheckEntries();
    void ClearEntries();

    // The reading of an entry box by the shared entry reading (ReadEntryNumber); 0 for none.
    static double BoxValue(const std::string& text);
    static std::string AxisText(int axis);  // "X", "Y", "Z", "XX", "YY", "ZZ"

private:
    void setParamText(int row, const std::string& text);
    void setDOF(int row, bool ticked);
    void selectOption(int index);
    void setSymmetric(int axis, bool ticked);
    void txtComponentName_Change();
    void txtParam_Change(int row);
    void markEdited();
    void writeJointAxes();
    int entryNumber(int position) const;
    std::string refusal(double (&p)[6], int& code, std::vector<int>& curveAxes, int& editNumber);
    std::string typedRefusal(double (&box)[7]);
    void removeCurves(const std::string& owner);

    bool changeFlag_ = false;
    bool newComponent_ = false;
    bool loading_ = false;
    int currentIndex_ = 0;
    std::string previousName_;
    // What showing a component wrote into each box, and the stored value behind that text, so a
    // box the user leaves alone stores the value and not its rounded text.
    struct Shown {
        bool active = false;
        std::string text;
        double value = 0;
    };
    std::array<Shown, 7> shown_;
};

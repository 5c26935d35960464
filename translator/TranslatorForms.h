#pragma once
// The dataset forms of the translator chain without their windows: the box texts a form shows
// at load, the "Get parameters" reading of an existing parameter file, and Create, which builds
// the parameter files from the built-in templates and the box texts and writes them with their
// index entries. A window shows the boxes, lets the user edit them and calls these.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "translator/VantiroSupport.h"

namespace TranslatorForms {

// One value box of a form as its window shows it.
struct BoxInfo {
    int Index = 0;        // Parm(Index)
    std::string Label;    // what the product's screen shows at the field
    std::string Unit;
};

class TranslatorStep {
public:
    virtual ~TranslatorStep() = default;

    // The form's name in the chain ("Kinetic", "TruckCompSA", ...), caption and buttons.
    std::string Name, Caption, CreateCaption;
    std::vector<BoxInfo> BoxList;
    std::vector<std::string> Parm;  // box texts by index
    std::vector<bool> Hidden;       // boxes the window never shows
    int Combo1 = 0;                 // -1 no selection
    int Check1 = 0;
    bool HasJounceList = false;     // "Define jounce from spring data" / "Specify jounce at design load"
    bool HasRollSteerCheck = false; // "Use linear roll steer coefficient"
    bool HasFilePicker = false;     // "Get Vantiro Parameters from ParsFile"
    int Option1 = -1;
    // The progress line of the steering forms: shown (with its text) or hidden while the export
    // is read.
    std::function<void(bool visible, const std::string& text)> Progress;

    // Filled once; false when the form cannot make files (its message was shown).
    bool Usable() const { return usable_; }
    // Fills the boxes (kinematics and compliance forms at load, steering forms at their first
    // activation). True when the window must close at once.
    virtual bool Load() = 0;
    // Writes the datasets; true when every file and index entry is written.
    virtual bool Create() = 0;
    // Takes the boxes' values from an existing parameter file (file picker forms).
    virtual void TakeParameters(const std::string&) {}
    // The folder the file picker opens at.
    virtual std::string PickerFolder() const { return ""; }
    // Whether the window shows box i now (jounce boxes, the roll steer box, hidden boxes).
    virtual bool BoxVisible(int i) const;
    // The message the forms' zero-index, no-export and declined cases give.
    static constexpr const char* kNotUsable =
        "The export this form needs was not read, so no files can be created. Skip this file.";

protected:
    TranslatorStep(std::string name, std::string caption, std::string createCaption, int boxes);
    void AddBox(int index, std::string label, std::string unit = "");
    std::vector<std::string> SlotValues() const;
    bool RefuseUnlessUsable() const;
    bool usable_ = false;
};

// Makes the form of that name ("Kinetic", "Compliance", "TWKinetic", "SAKinetic",
// "SAcompliance", "Steer", "TruckKinIndy", "TruckCompIndy", "TruckKinSA", "TruckCompSA",
// "TruckSteer"); nullptr for any other name.
std::unique_ptr<TranslatorStep> MakeStep(const std::string& name, const std::string& exportDir);

// The table rows of one side (or the average block) against a column, measured from a design
// row: sign +1 gives value(i) - value(d), -1 value(d) - value(i).
std::vector<std::string> ChangeRows(const VantiroSupport::ExportTable& t, int cases, int block, int xColumn,
                                    int yColumn, int designRow, int sign);
// The gear ratio of a steering export's first average row: the box text, or "" for a zero rack
// travel.
std::string GearRatioText(const VantiroSupport::ExportTable& t);

}  // namespace TranslatorForms

/*
 * Turns suspension and steering exports into .par dataset files, one step object per form.
 * MakeStep picks the class by form name; its Load checks the exports, fills the boxes and sets
 * usable_, without which Create refuses. On the kinematics forms TakeParameters may then replace
 * boxes from a file, after which those that come from the exports are filled again. Create reads
 * the dataset list from a template, merges the boxes into the main file, builds the table rows and
 * passes all texts to RunCreate. Steering keeps its export in its own table; the others share the
 * state behind Translator().
 */
#include "translator/TranslatorForms.h"

#include <cctype>
#include <cmath>

#include "translator/TranslatorTemplates.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

using namespace VantiroSupport;

namespace TranslatorForms {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Tpl(const char* form, const char* name) { return TranslatorTemplates::Text(form, name); }

// The number is joined straight to the path, so each DatasetPaths entry must bring its own
// trailing separator. Callers count entries from 1: a path "Susp\" with number 12 gives
// "Susp\12.par".
std::string FilePath(const DatasetList& list, int entry) {
    return list.DatasetPaths[static_cast<size_t>(entry)] + std::to_string(list.FileNumbers[static_cast<size_t>(entry)]) +
           ".par";
}

// Runs one Create: with the database held, the dataset list and index texts are worked out (a
// missing index file or folder ends it with its message), then everything is written in one
// step.
template <class Build>
bool RunCreate(Build build, const char* doneMessage) {
    try {
        if (!WriteDatasets(build)) return false;
    } catch (const KvError& e) {
        MsgBox(std::string(e.what()) + "\r\nNo dataset was written.", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    MsgBox(doneMessage, MsgButtons::OK);
    return true;
}

}  // namespace

// Gives one row per case, with x as exported and y as the change from the design row, where y is
// therefore 0. With a design value of 10 and a case value of 12, sign 1 gives 2 and sign -1 gives
// -2. Cases count from 1, designRow must be one of the table's rows, and zero cases give an empty
// list.
std::vector<std::string> ChangeRows(const ExportTable& t, int cases, int block, int xColumn, int yColumn, int designRow,
                                    int sign) {
    std::vector<std::string> rows;
    for (int i = 1; i <= cases; ++i) {
        const float y = sign > 0 ? t(block, yColumn, i) - t(block, yColumn, designRow)
                                 : t(block, yColumn, designRow) - t(block, yColumn, i);
        rows.push_back(TableRow(t(block, xColumn, i), y));
    }
    return rows;
}

// Divides column 66 by column 10, both from the first case of block 1: 8 over 0.5 gives "16", or
// "-16" when column 4 of that case is positive. An empty text means column 10 was zero, which
// SteerStep::Load takes as its cue to stop.
std::string GearRatioText(const ExportTable& t) {
    const float rack = t(1, 10, 1);
    if (rack == 0.0f) return "";
    const std::string ratio = ShortestSingle(t(1, 66, 1) / rack);
    // A first case that steers to a positive angle flips the sign of the text's number.
    if (t(1, 4, 1) > 0.0f) return ShortestDouble(-Val(ratio));
    return ratio;
}

// ---- TranslatorStep ----

TranslatorStep::TranslatorStep(std::string name, std::string caption, std::string createCaption, int boxes)
    : Name(std::move(name)), Caption(std::move(caption)), CreateCaption(std::move(createCaption)),
      Parm(static_cast<size_t>(boxes + 1)), Hidden(static_cast<size_t>(boxes + 1), false) {}

void TranslatorStep::AddBox(int index, std::string label, std::string unit) {
    BoxList.push_back({index, std::move(label), std::move(unit)});
}

// Parm and Hidden have one element more than the form has boxes, so box numbers from 1 index them
// directly. Numbers outside the range count as not visible.
bool TranslatorStep::BoxVisible(int i) const { return i >= 0 && i < static_cast<int>(Hidden.size()) && !Hidden[static_cast<size_t>(i)]; }

std::vector<std::string> TranslatorStep::SlotValues() const { return Parm; }

// True means refused, and the caller must leave at once. The Load methods set usable_ after their
// checks, so before that the boxes and design rows Create relies on may not have been read.
bool TranslatorStep::RefuseUnlessUsable() const {
    if (usable_) return false;
    MsgBox(kNotUsable, MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

namespace {

// Gate for the forms built on the ride export. The table's own case count must match
// ExportCaseCount, because the row loops in Create run up to that count when they index the table.
bool RideExportRead() {
    const TranslatorState& t = Translator();
    if (t.ExportCaseCount > 0 && t.SdfExportTable.Cases() == t.ExportCaseCount) return true;
    MsgBox("No ride export has been read; choose a ride file in the translator first.", MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

// ---- Independent and twist-axle kinematics ----

// The reading of "Get Vantiro Parameters from ParsFile": items (fields between commas or line
// ends) up to and including the first one beginning with "END".
class KinematicsBase : public TranslatorStep {
public:
    using TranslatorStep::TranslatorStep;
    // The jounce boxes depend on Combo1 alone; testing them first means Hidden has no say. The
    // roll steer box follows Check1, and since its number stays 0 on a form without one, the > 0
    // test keeps box 0 from matching.
    bool BoxVisible(int i) const override {
        if (i == jounceLeft_ || i == jounceRight_) return Combo1 == 1;
        if (i == rollSteerBox_ && rollSteerBox_ > 0) return Check1 == 1;
        return TranslatorStep::BoxVisible(i);
    }
    std::string PickerFolder() const override {
        return DiskPath(Translator().TranslatorRootDir, "Suspensions\\" + pickerFolder_);
    }

protected:
    // What "Get parameters" may change, kept so that a bad file changes nothing.
    struct Boxes {
        std::vector<std::string> Parm;
        int Combo1;
    };
    Boxes SavedBoxes() const { return {Parm, Combo1}; }
    // Whether an item or line ends the file's reading: it begins with "END".
    static bool Ends(const std::string& text, bool& ended) {
        // Three letters in either case are enough, so "End" and "ENDFILE" both stop the reading,
        // while "EN" does not. Callers use ended afterwards to tell a proper stop from a file that
        // simply ran out.
        ended = Upper(text.substr(0, 3)) == "END";
        return ended;
    }
    // A bad file puts every box back and says so; a good one has the exports' boxes refilled (a
    // form without its exports has nothing to refill).
    void Finish(bool good, const Boxes& before, const char* message) {
        if (!good) {
            Parm = before.Parm;
            Combo1 = before.Combo1;
            MsgBox(message, MsgButtons::OK);
            return;
        }
        // The exports win over the file: boxes filled here lose the values just read. Before a
        // successful Load usable_ is false and the boxes stay as they are.
        if (usable_) FillFromExports();
    }
    virtual void FillFromExports() = 0;
    // Sets the list from a parameter file value; false when it is no valid index.
    bool TakeListIndex(const std::string& value) {
        double v = 0;
        if (!ParseNumber(value, v) || v != std::floor(v) || v < -1 || v > 1) return false;
        Combo1 = static_cast<int>(v);
        return true;
    }
    // Camber and toe of both wheels at their design rows, 5 decimals, into the given boxes.
    void FillAlignment(int camberLeft, int camberRight, int toeLeft, int toeRight) {
        const TranslatorState& t = Translator();
        const ExportTable& e = t.SdfExportTable;
        Parm[static_cast<size_t>(camberLeft)] = RoundText(e(2, 6, t.LeftDesignRow), 5);
        Parm[static_cast<size_t>(camberRight)] = RoundText(e(3, 6, t.RightDesignRow), 5);
        Parm[static_cast<size_t>(toeLeft)] = RoundText(e(2, 7, t.LeftDesignRow), 5);
        Parm[static_cast<size_t>(toeRight)] = RoundText(e(3, 7, t.RightDesignRow), 5);
    }
    // Parameter names and their box numbers, counted from 1 and collected from the main template
    // in Load. The number -1 stands for the list value Combo1 instead of a box.
    ParameterSlots slots_;
    int jounceLeft_ = 0, jounceRight_ = 0, rollSteerBox_ = 0;
    std::string pickerFolder_;
};

// Serves three forms through two flags. twist_ adds the roll export, another main template and six
// roll tables; truck_ changes the design row used for right-hand tables. The two exclude each
// other, since each depends on a different form name.
class KineticStep : public KinematicsBase {
public:
    KineticStep(std::string name, std::string caption, bool twist)
        : KinematicsBase(std::move(name), std::move(caption),
                         twist ? "Create the Twist Axle Kinematic Files" : "Create the Ride Kinematic Files", 13),
          twist_(twist), truck_(Name == "TruckKinIndy") {
        HasJounceList = HasFilePicker = true;
        Hidden[0] = Hidden[1] = true;
        jounceLeft_ = 12;
        jounceRight_ = 13;
        pickerFolder_ = "Kin_Indy";
        AddBox(2, "Unsprung mass (both sides)", "kg");
        AddBox(3, "Spin inertia for each wheel: Left", "kg-m2");
        AddBox(4, "Spin inertia for each wheel: Right", "kg-m2");
        AddBox(5, "Track: distance between the two wheel centers", "mm");
        AddBox(6, "Height of the wheel centers above the sprung mass origin", "mm");
        AddBox(7, "Lateral coordinate of suspension center", "mm");
        AddBox(8, "Static Alignment Settings: Camber, Left", "deg");
        AddBox(9, "Static Alignment Settings: Camber, Right", "deg");
        AddBox(10, "Static Alignment Settings: Toe, Left", "deg");
        AddBox(11, "Static Alignment Settings: Toe, Right", "deg");
        AddBox(12, "Kinematics Based on Jounce: jounce at design load, Left", "mm");
        AddBox(13, "Kinematics Based on Jounce: jounce at design load, Right", "mm");
    }
    void SetExportDir(const std::string& dir) { exportDir_ = dir; }

    // Returns false on success as well as on failure, so usable_ is what tells them apart. Both
    // exports are checked before any box is filled, and a failed read leaves boxes and usable_
    // unchanged.
    bool Load() override {
        if (!RideExportRead()) return false;
        if (twist_ && !ReadRollExport(exportDir_)) return false;
        CollectParameterSlots(MainTemplate(), slots_);
        Combo1 = 0;
        FillFromExports();
        usable_ = true;
        return false;
    }

    // Splits each item at its first blank, so "abc 12.5" sets the box of parameter ABC to "12.5".
    // Values go into the boxes at once; Finish undoes them if the file cannot be read, a list
    // index is refused or no END item turns up.
    void TakeParameters(const std::string& path) override {
        const Boxes before = SavedBoxes();
        std::string text;
        bool ok = modSafeFunctions::ReadWholeFile(path, text);
        bool ended = false;
        if (ok) {
            for (std::string item : DelimitedItems(text)) {
                // A leading blank would otherwise leave the key empty. In an item of blanks alone
                // the search gives npos, and erase then clears it.
                item.erase(0, item.find_first_not_of(' '));
                const size_t blank = item.find(' ');
                const std::string key = blank == std::string::npos ? "" : Upper(item.substr(0, blank));
                const std::string value = blank == std::string::npos ? "" : item.substr(blank + 1);
                // One name may own several slots. The search ends at the first that is a box; a -1
                // slot sets the list and the search goes on, so a single item can set both. Slots
                // with other numbers are passed over.
                for (int s = 1; ok && s <= slots_.SlotCount; ++s) {
                    if (slots_.ParameterNames[static_cast<size_t>(s)] != key) continue;
                    const int n = slots_.SlotNumbers[static_cast<size_t>(s)];
                    if (n >= 1 && n < static_cast<int>(Parm.size())) {
                        Parm[static_cast<size_t>(n)] = value;
                        break;
                    }
                    if (n == -1) ok = TakeListIndex(value);
                }
                if (!ok || Ends(item, ended)) break;
            }
        }
        Finish(ok && ended, before, "Bad Parsfile");
    }

    bool Create() override {
        if (RefuseUnlessUsable()) return false;
        const TranslatorState& t = Translator();
        return RunCreate(
            [&](std::vector<ParameterFile>& files, std::map<std::string, std::string>& indexes) {
                DatasetList list;
                if (twist_) ReadSidedDatasetList(MainTemplate(), list);
                else ReadDatasetList(MainTemplate(), list, false);
                const std::vector<std::string> values = SlotValues();
                const ParFileBuilder build(list.FileNumbers, values, Combo1, Check1);
                files.push_back({FilePath(list, 1), build.MainFile(MainTemplate())});
                // With a nonzero TranslatorSymmetry the ride loop writes left tables alone, and
                // the right entries get no file from it. The roll tables further down do not look
                // at this flag and come in pairs.
                const bool both = t.TranslatorSymmetry == 0;
                // Left ride tables are entries 2 to 6, and the twist form adds roll tables 7 to 9.
                // Right twins thus start at 7 (2 + 5) or 10 (2 + 8); right Camber is entry 9 or
                // 12.
                const int right = twist_ ? 8 : 5;  // entry of a right-hand twin = left entry + right
                const int n = t.ExportCaseCount;
                const ExportTable& ride = t.SdfExportTable;
                // Name follows "Left" or "Right" in the template name, Entry is the left file's
                // place in the dataset list and YColumn the export column. TwoTables marks
                // templates that take rows twice, at 3 and 6, instead of once at 4. Sign goes to
                // ChangeRows; for SusX, -1 gives design value minus case value.
                struct Wheel {
                    const char* Name;
                    int Entry, YColumn, Sign;
                    bool TwoTables;
                };
                const Wheel wheels[] = {{"Dive", 2, 5, 1, true},
                                        {"SusX", 3, 76, -1, true},
                                        {"Camber", 4, 6, 1, false},
                                        {"SusLat", 5, 75, 1, true},
                                        {"Toe", 6, 7, 1, false}};
                for (const Wheel& w : wheels) {
                    for (int side = 0; side < (both ? 2 : 1); ++side) {
                        const int entry = w.Entry + (side ? right : 0);
                        std::string tpl = Tpl("Kinetic", ((side ? "Right" : "Left") + std::string(w.Name)).c_str());
                        // The wheel templates are shared with the other kinematics forms, so
                        // right-hand ones carry the entry of the shorter list. For right Dive the
                        // first [[7]] becomes [[10]]; left entries are the same in both lists and
                        // need no change.
                        if (twist_ && side)  // the file identity names this list's own entry
                            tpl = ReplaceOnce(tpl, "[[" + std::to_string(w.Entry + 5) + "]]", "[[" + std::to_string(entry) + "]]");
                        // The truck edition refers every right-hand table to the left design
                        // row, all but the first table of the right dive file.
                        const int design = side && !truck_ ? t.RightDesignRow : t.LeftDesignRow;
                        // For right Toe, x is column 1 and y column 7 of block 3, less the value
                        // at the right design row; on the truck form the same block is read, but
                        // less the value at the left design row.
                        const std::vector<std::string> rows = ChangeRows(ride, n, side ? 3 : 2, 1, w.YColumn, design, w.Sign);
                        std::map<int, std::vector<std::string>> at;
                        if (w.TwoTables && truck_ && side && w.Entry == 2)
                            at = {{3, ChangeRows(ride, n, 3, 1, w.YColumn, t.RightDesignRow, w.Sign)}, {6, rows}};
                        else if (w.TwoTables)
                            at = {{3, rows}, {6, rows}};
                        else
                            at = {{4, rows}};
                        files.push_back({FilePath(list, entry), build.TableFile(tpl, at)});
                    }
                }
                if (twist_) {
                    struct Roll {
                        const char* Name;
                        int Entry, YColumn;
                        bool TwoTables;
                    };
                    // Roll tables take x from column 3 instead of 1 and use the roll export's own
                    // case count and design rows. Adding 8 for the right side puts these files at
                    // entries 15 to 17, after the right ride tables at 10 to 14.
                    const Roll rolls[] = {{"CamberR", 7, 6, false}, {"SusLatR", 8, 75, true}, {"ToeR", 9, 7, false}};
                    for (const Roll& r : rolls) {
                        for (int side = 0; side < 2; ++side) {
                            const std::string tpl = Tpl("TWKinetic", ((side ? "Right" : "Left") + std::string(r.Name)).c_str());
                            const std::vector<std::string> rows =
                                ChangeRows(t.RollExportTable, t.RollCaseCount, side ? 3 : 2, 3, r.YColumn,
                                           side ? t.RollRightDesignRow : t.RollLeftDesignRow, 1);
                            std::map<int, std::vector<std::string>> at;
                            if (r.TwoTables) at = {{3, rows}, {6, rows}};
                            else at = {{4, rows}};
                            files.push_back({FilePath(list, r.Entry + (side ? 8 : 0)), build.TableFile(tpl, at)});
                        }
                    }
                    // The index rewriter must match the reader chosen above, sided with sided and
                    // plain with plain. These forms pass the shared IndexEntryCount, while the
                    // solid, compliance and steering steps pass the list's own DatasetCount.
                    indexes = RewriteSidedDatasetIndex(list, t.IndexEntryCount);
                } else {
                    indexes = RewriteDatasetIndex(list, t.IndexEntryCount);
                }
            },
            "Kinematic files completed");
    }

protected:
    void FillFromExports() override {
        FillAlignment(8, 9, 10, 11);
        Parm[5] = RoundText(Translator().ExportTrackWidth, 2);
    }

private:
    std::string MainTemplate() const { return Tpl(twist_ ? "TWKinetic" : "Kinetic", "Kin_Indy"); }
    static std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
        const size_t p = text.find(from);
        if (p != std::string::npos) text.replace(p, from.size(), to);
        return text;
    }
    bool twist_, truck_;
    std::string exportDir_;
};

// ---- Solid-axle kinematics ----

class SolidKineticStep : public KinematicsBase {
public:
    SolidKineticStep(std::string name, std::string caption, std::string exportDir)
        : KinematicsBase(std::move(name), std::move(caption), "Create the Solid Axle Kinematic Files", 15),
          exportDir_(std::move(exportDir)) {
        HasJounceList = HasRollSteerCheck = HasFilePicker = true;
        Hidden[0] = true;
        Check1 = 1;
        Option1 = 0;
        Combo1 = -1;
        jounceLeft_ = 14;
        jounceRight_ = 15;
        rollSteerBox_ = 5;
        pickerFolder_ = "Kin_Solid";
        AddBox(1, "Spin axis: height of the wheel spin axis above the sprung mass origin", "mm");
        AddBox(2, "Distance between the two wheel center planes (track)", "mm");
        AddBox(3, "Height of the axle C.G. above the sprung mass origin", "mm");
        AddBox(4, "Lateral coordinate of axle center", "mm");
        AddBox(5, "Linear roll steer coefficient", "deg/deg");
        AddBox(6, "Unsprung mass", "kg");
        AddBox(7, "Spin inertia, Left wheel", "kg-m2");
        AddBox(8, "Axle roll & yaw inertia", "kg-m2");
        AddBox(9, "Spin inertia, Right wheel", "kg-m2");
        AddBox(10, "Wheel Toe and Camber: Toe, Left", "deg");
        AddBox(11, "Wheel Toe and Camber: Toe, Right", "deg");
        AddBox(12, "Wheel Toe and Camber: Camber, Left", "deg");
        AddBox(13, "Wheel Toe and Camber: Camber, Right", "deg");
        AddBox(14, "Kinematics Based on Jounce: jounce at design load, Left", "mm");
        AddBox(15, "Kinematics Based on Jounce: jounce at design load, Right", "mm");
    }

    bool Load() override {
        if (!RideExportRead()) return false;
        if (!ReadRollExport(Name == "TruckKinSA" ? Translator().TranslatorExportDir : exportDir_)) return false;
        CollectParameterSlots(Tpl("SAKinetic", "SAkin"), slots_);
        Combo1 = 0;
        FillFromExports();
        usable_ = true;
        return false;
    }

    // Whole lines up to and including the first one beginning with "END"; the first slot of a
    // line's keyword decides.
    void TakeParameters(const std::string& path) override {
        const Boxes before = SavedBoxes();
        std::string text;
        bool ok = modSafeFunctions::ReadWholeFile(path, text);
        bool ended = false;
        if (ok) {
            for (const std::string& line : modSafeFunctions::SplitLines(text)) {
                // Leading blanks are not removed here, unlike in KineticStep: a line starting with
                // a blank has its first blank at position 0, so its key is empty and the slot loop
                // is skipped.
                const size_t blank = line.find(' ');
                const std::string key = blank == std::string::npos ? "" : Upper(line.substr(0, blank));
                const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
                for (int s = 1; !key.empty() && s <= slots_.SlotCount; ++s) {
                    if (slots_.ParameterNames[static_cast<size_t>(s)] != key) continue;
                    const int n = slots_.SlotNumbers[static_cast<size_t>(s)];
                    if (n >= 1 && n < static_cast<int>(Parm.size())) Parm[static_cast<size_t>(n)] = value;
                    else if (n == -1) ok = TakeListIndex(value);
                    break;
                }
                if (!ok || Ends(line, ended)) break;
            }
        }
        Finish(ok && ended, before, "Bad file");
    }

    bool Create() override {
        if (RefuseUnlessUsable()) return false;
        const TranslatorState& t = Translator();
        return RunCreate(
            [&](std::vector<ParameterFile>& files, std::map<std::string, std::string>& indexes) {
                DatasetList list;
                ReadDatasetList(Tpl("SAKinetic", "SAkin"), list, true);
                const std::vector<std::string> values = SlotValues();
                const ParFileBuilder build(list.FileNumbers, values, Combo1, Check1);
                files.push_back({FilePath(list, 1), build.MainFile(Tpl("SAKinetic", "SAkin"))});
                const ExportTable& ride = t.SdfExportTable;
                const ExportTable& roll = t.RollExportTable;
                // All five tables come from block 1, so one set of files serves the axle without
                // left and right twins. Ride rows take x from column 1 and roll rows from column
                // 3. As in KineticStep, column 76 is the one taken with a reversed sign.
                const auto a = ChangeRows(ride, t.ExportCaseCount, 1, 1, 5, t.LeftDesignRow, 1);
                const auto b = ChangeRows(ride, t.ExportCaseCount, 1, 1, 76, t.LeftDesignRow, -1);
                const auto c = ChangeRows(ride, t.ExportCaseCount, 1, 1, 75, t.LeftDesignRow, 1);
                const auto d = ChangeRows(roll, t.RollCaseCount, 1, 3, 75, t.RollLeftDesignRow, 1);
                const auto e = ChangeRows(roll, t.RollCaseCount, 1, 3, 4, t.RollLeftDesignRow, 1);
                files.push_back({FilePath(list, 2), build.TableFile(Tpl("SAKinetic", "Dive"), {{3, a}, {6, a}})});
                files.push_back({FilePath(list, 3), build.TableFile(Tpl("SAKinetic", "SusX"), {{3, b}, {6, b}})});
                files.push_back({FilePath(list, 4), build.TableFile(Tpl("SAKinetic", "SusLat"), {{3, c}, {6, c}})});
                files.push_back({FilePath(list, 5), build.TableFile(Tpl("SAKinetic", "SusLatR"), {{3, d}, {6, d}})});
                files.push_back({FilePath(list, 6), build.TableFile(Tpl("SAKinetic", "RollSteer"), {{4, e}})});
                indexes = RewriteDatasetIndex(list, list.DatasetCount);
            },
            "Solid Axle Kinematic files completed");
    }

protected:
    void FillFromExports() override {
        const TranslatorState& t = Translator();
        FillAlignment(12, 13, 10, 11);
        Parm[2] = RoundText(t.ExportTrackWidth, 2);
        // One value serves the whole axle, read from the left wheel's block: a column 46 value of
        // 8 becomes 0.08 in the deg/deg box.
        Parm[5] = RoundText(t.SdfExportTable(2, 46, t.LeftDesignRow) / 100.0f, 5);
    }

private:
    std::string exportDir_;
};

// ---- Compliance ----

// The spring scale: the mean of the two spring ratio boxes, 1 when it is not positive.
bool SpringScale(const std::vector<std::string>& parm, float& c) {
    double left = 0, right = 0;
    if (!ParseNumber(parm[1], left) || !ParseNumber(parm[2], right)) {
        MsgBox("The spring ratio boxes must hold numbers; no files were created.", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    c = (static_cast<float>(left) + static_cast<float>(right)) * 0.5f;
    // Ratios of 0.8 and 1.0 give 0.9. Forcing a mean of zero or less to 1 matters because Create
    // divides by c.
    if (c <= 0.0f) c = 1.0f;
    return true;
}

std::vector<std::string> CarpetRows() {
    const TranslatorState& t = Translator();
    float m = 0.0f;
    if (t.ExportHasStabilizerBar) {
        const ExportTable& a = t.SdfExportTable;
        const double track = t.ExportTrackWidth;
        // Takes a quarter of track squared times column 39, converted with 57.29578 degrees per
        // radian, off column 42. With 1,000,000 in column 42, 40 in column 39 and a track of 2000,
        // the second term is about 698,132 and m about 301.87. The work is done in double because
        // subtracting two large floats would lose digits. Without a stabilizer bar m stays 0.
        m = static_cast<float>((static_cast<double>(a(1, 42, t.LeftDesignRow)) -
                                track * track * static_cast<double>(a(1, 39, t.LeftDesignRow)) * 0.25 / 57.29578) /
                               1000.0);
    }
    return {PrintRow({0, 0, 1000}), PrintRow({0, 0, 0}), PrintRow({1, m, m})};
}

// The boxes ask for the inverse of the exported value: 1.25 gives 0.8. Zero gives "1", which
// avoids a division by zero.
std::string Ratio(float value) { return value == 0.0f ? "1" : RoundText(1.0f / value, 4); }

// solid_ selects the box layout, the main template and the way spring rows are scaled. From box 8
// on, a number can mean different things in the two layouts, so Load and the constructor must be
// changed together. Hidden boxes 5 and 6 are merely left out of view and still go to
// ParFileBuilder through SlotValues.
class ComplianceStep : public TranslatorStep {
public:
    ComplianceStep(std::string name, std::string caption, bool solid, bool hideForces)
        : TranslatorStep(std::move(name), std::move(caption),
                         solid ? "Create the Solid Axle Compliance Files" : "Create the Ride Compliance Files", 25),
          solid_(solid) {
        Hidden[0] = true;
        if (hideForces) Hidden[5] = Hidden[6] = true;
        const char* sides[] = {"left", "right"};
        // The boxes both kinds share come first.
        AddBox(1, "Springs: ratio spring compression / suspension jounce, left", "--");
        AddBox(2, "Springs: ratio spring compression / suspension jounce, right", "--");
        AddBox(3, "Spring seat height adjustment, left", "mm");
        AddBox(7, "Spring seat height adjustment, right", "mm");
        AddBox(4, "Auxiliary roll damping", "N-m sec/deg");
        if (!hideForces) {
            AddBox(5, "External vertical force at spring, left", "N");
            AddBox(6, "External vertical force at spring, right", "N");
        }
        if (!solid) {
            AddBox(8, "Shock absorbers: ratio shock compression / suspension jounce, left", "--");
            AddBox(9, "Shock absorbers: ratio shock compression / suspension jounce, right", "--");
            const char* coeff[] = {"Toe / Fx", "Steer / Fy", "Steer / Mz", "Camber / Fx", "Inclination / Fy",
                                   "Inclination / Mz", "Longitudinal displacement / Fx", "Lateral displacement / Fy"};
            const char* units[] = {"deg/N", "deg/N", "deg/(N-m)", "deg/N", "deg/N", "deg/(N-m)", "mm/N", "mm/N"};
            // Coefficient k takes two neighbouring boxes, left at 10 + 2k and right one above:
            // Steer / Mz, with k = 2, is 14 and 15. Load writes to these numbers directly, so
            // reordering the names would mislabel its values.
            for (int k = 0; k < 8; ++k)
                for (int s = 0; s < 2; ++s)
                    AddBox(10 + 2 * k + s, std::string("Compliance coefficients: ") + coeff[k] + ", " + sides[s], units[k]);
        } else {
            AddBox(8, "Lateral spring spacing (Aprox. Values)", "mm");
            AddBox(9, "Shock absorbers: ratio shock compression / suspension jounce, left", "--");
            AddBox(10, "Shock absorbers: ratio shock compression / suspension jounce, right", "--");
            AddBox(11, "Lateral damper spacing (Aprox. Values)", "mm");
            const char* coeff[] = {"Toe / Fx", "Steer / Fy", "Steer / Mz", "Camber / Fx", "Inclination / Fy", "Inclination / Mz"};
            const char* units[] = {"deg/N", "deg/N", "deg/(N-m)", "deg/N", "deg/N", "deg/(N-m)"};
            for (int k = 0; k < 6; ++k)
                for (int s = 0; s < 2; ++s)
                    AddBox(12 + 2 * k + s, std::string("Compliance coefficients: ") + coeff[k] + ", " + sides[s], units[k]);
            AddBox(24, "Axle lateral compliance", "mm/N");
            AddBox(25, "Axle longitudinal compliance", "mm/N");
        }
    }

    bool Load() override {
        if (!RideExportRead()) return false;
        const TranslatorState& t = Translator();
        const ExportTable& e = t.SdfExportTable;
        auto L = [&](int j) { return e(2, j, t.LeftDesignRow); };
        auto R = [&](int j) { return e(3, j, t.RightDesignRow); };
        auto A = [&](int j) { return e(1, j, t.LeftDesignRow); };
        if (!solid_) {
            Parm[1] = Ratio(L(73));
            Parm[2] = Ratio(R(73));
            Parm[8] = Ratio(L(65));
            Parm[9] = Ratio(R(65));
            Parm[10] = RoundText(L(52), 8);
            Parm[11] = RoundText(R(52), 8);
            // Steer / Fy is divided by 1000 and Steer / Mz multiplied by 1000, both with the sign
            // turned on the right: 0.5 in column 86 on both sides gives 0.0005 and -0.0005.
            Parm[12] = RoundText(L(86) / 1000.0f, 8);
            Parm[13] = RoundText(-R(86) / 1000.0f, 8);
            Parm[14] = RoundText(L(87) * 1000.0f, 8);
            Parm[15] = RoundText(R(87) * -1000.0f, 8);
            Parm[16] = Parm[17] = "0";
            Parm[18] = RoundText(L(16), 8);
            Parm[19] = RoundText(R(16), 8);
            Parm[20] = RoundText(L(19) * 1000.0f, 8);
            Parm[21] = RoundText(R(19) * 1000.0f, 8);
            Parm[22] = Inverse(L(21), "Left wheel Longitudinal Stiffness is zero");
            Parm[23] = Inverse(R(21), "Right wheel Longitudinal Stiffness is zero");
            Parm[24] = RoundText(L(14), 8);
            Parm[25] = RoundText(R(14), 8);
        } else {
            Parm[1] = Ratio(L(73));
            Parm[2] = Ratio(R(73));
            Parm[9] = Ratio(L(65));
            Parm[10] = Ratio(R(65));
            for (int k = 12; k <= 23; ++k) Parm[static_cast<size_t>(k)] = "0";
            Parm[24] = Inverse(A(20), "Axle Lateral Stiffness is zero");
            Parm[25] = Inverse(A(21), "Axle Longitudinal Stiffness is zero");
            // A negative wheel rate has no spacing either: the zero case's message and "0".
            if (A(39) <= 0.0f) {
                MsgBox("Wheel rate is zero, check export file", MsgButtons::OK);
                Parm[8] = "0";
            } else {
                // The test above keeps the divisor positive, and fabs keeps the root real when
                // column 42 is negative. Values of 1,000,000 in column 42 and 50 in column 39 give
                // sqrt(2,291,831.2), or 1513.88 mm.
                Parm[8] = RoundText(std::sqrt(std::fabs(static_cast<double>(A(42))) * 57.29578 * 2.0 / A(39)), 2);
            }
            Parm[11] = Parm[8];
        }
        usable_ = true;
        return false;
    }

    bool Create() override {
        if (RefuseUnlessUsable()) return false;
        float c = 1;
        if (!SpringScale(Parm, c)) return false;
        const TranslatorState& t = Translator();
        return RunCreate(
            [&](std::vector<ParameterFile>& files, std::map<std::string, std::string>& indexes) {
                const std::string main = solid_ ? Tpl("SAcompliance", "SAcompliance") : Tpl("Compliance", "SuspComp");
                DatasetList list;
                ReadDatasetList(main, list, true);
                const std::vector<std::string> values = SlotValues();
                const ParFileBuilder build(list.FileNumbers, values, Combo1, Check1);
                files.push_back({FilePath(list, 1), build.MainFile(main)});
                const ExportTable& a = t.SdfExportTable;
                std::vector<std::string> rows;
                for (int i = 1; i <= t.ExportCaseCount; ++i) {
                    // The two columns are scaled in opposite ways, which leaves their product
                    // unchanged. With c = 0.8, a case of 40 and 2000 becomes 50 and 1600 for the
                    // solid axle, and 32 and 2500 otherwise.
                    if (solid_) rows.push_back(TableRow(a(1, 1, i) / c, a(1, 38, i) * c));
                    else rows.push_back(TableRow(a(1, 1, i) * c, a(1, 38, i) / c));
                }
                files.push_back({FilePath(list, 2), build.TableFile(Tpl("Compliance", "SpringTm"), {{4, rows}, {7, rows}})});
                files.push_back({FilePath(list, 3), build.TableFile(Tpl("Compliance", "AuxMom"), {{9, CarpetRows()}})});
                indexes = RewriteDatasetIndex(list, list.DatasetCount);
            },
            solid_ ? "Solid Axle Compliance files completed" : "Compliance files completed");
    }

private:
    static std::string Inverse(float value, const char* zeroMessage) {
        if (value == 0.0f) {
            MsgBox(zeroMessage, MsgButtons::OK);
            return "Error";
        }
        return RoundText(1.0f / value, 8);
    }
    bool solid_;
};

// ---- Steering ----

class SteerStep : public TranslatorStep {
public:
    // truck changes the label of box 1 here and, in Create, the templates, the list reader and the
    // file count: three files for the truck form, five for the other.
    SteerStep(std::string name, std::string caption, bool truck)
        : TranslatorStep(std::move(name), std::move(caption), "Create the Steer Files", 9), truck_(truck) {
        Hidden[0] = true;
        if (truck)
            AddBox(1, "Kinematic Properties: Nominal steering gear ratio", "deg/deg");
        else
            AddBox(1, "Kinematics: Nominal steering gear ratios, Front", "deg/(deg or mm)");
        AddBox(2, "Kingpin Geometry: Lateral offset @ center, Left-Front", "mm");
        AddBox(3, "Kingpin Geometry: Lateral offset @ center, Right-Front", "mm");
        AddBox(4, "Kingpin Geometry: Kingpin inclination, Left-Front", "deg");
        AddBox(5, "Kingpin Geometry: Kingpin inclination, Right-Front", "deg");
        AddBox(6, "Kingpin Geometry: X coord. of KP @ center, Left-Front", "mm");
        AddBox(7, "Kingpin Geometry: X coord. of KP @ center, Right-Front", "mm");
        AddBox(8, "Kingpin Geometry: Caster angle, Left-Front", "deg");
        AddBox(9, "Kingpin Geometry: Caster angle, Right-Front", "deg");
        Combo1 = -1;
    }

    // The steering export goes into the form's own table: the shared one keeps the ride export.
    bool Load() override {
        const TranslatorState& t = Translator();
        auto progress = [this](bool visible, const std::string& text) {
            if (Progress) Progress(visible, text);
        };
        progress(true, "");
        Parm[1] = "0";
        ExportFile f;
        const ReadResult r = ReadExportFile(DiskPath(t.TranslatorExportDir, t.SteerFileName), 10, f,
                                            [&](const std::string& text) { progress(true, text); });
        // After a "No" to the zero-track question the line stays with the track width.
        if (r.Outcome != ReadOutcome::Declined) progress(false, "");
        if (r.Outcome == ReadOutcome::Failed) {
            MsgBox(r.Message, MsgButtons::OK, MsgIcon::Exclamation);
            return false;
        }
        if (r.Outcome == ReadOutcome::Declined) return false;
        // The new export replaces the old one just after the failed and declined outcomes are out
        // of the way; until then f is local and steer_ is untouched.
        steer_ = std::move(f);
        const ExportTable& e = steer_.Table;
        const std::string ratio = GearRatioText(e);
        // The one path in these steps where Load returns true. Box 1 keeps "0" and usable_ is not
        // set here, though steer_ already holds the new table.
        if (ratio.empty()) {
            MsgBox("Rack/Gear travel is zero in the steer file, correct before proceeding", MsgButtons::OK);
            return true;
        }
        Parm[1] = ratio;
        const int l = steer_.LeftDesignRow, rr = steer_.RightDesignRow;
        // Each column fills a left box from block 2 and the right box after it from block 3:
        // column 67 goes to boxes 2 and 3, 8 to 4 and 5, 68 to 6 and 7, and 5 to 8 and 9.
        const int columns[] = {67, 8, 68, 5};
        for (int k = 0; k < 4; ++k) {
            Parm[static_cast<size_t>(2 + 2 * k)] = ShortestSingle(e(2, columns[k], l));
            Parm[static_cast<size_t>(3 + 2 * k)] = ShortestSingle(e(3, columns[k], rr));
        }
        usable_ = true;
        return false;
    }

    bool Create() override {
        if (RefuseUnlessUsable()) return false;
        const ExportTable& e = steer_.Table;
        const int n = e.Cases();
        return RunCreate(
            [&](std::vector<ParameterFile>& files, std::map<std::string, std::string>& indexes) {
                const char* form = truck_ ? "TruckSteer" : "Steer";
                const std::string main = Tpl(form, "SteerTx");
                DatasetList list;
                if (truck_) ReadTruckSteerDatasetList(main, list);
                else ReadSteerDatasetList(main, list);
                const std::vector<std::string> values = SlotValues();
                const ParFileBuilder build(list.FileNumbers, values, Combo1, Check1);
                // Entry of the left steering table, with the right one next. The truck list has
                // them at 2 and 3; the other puts TqSW at 2 and StrCmp at 3, which moves them to 4
                // and 5.
                const int kin = truck_ ? 2 : 4;
                files.push_back({FilePath(list, 1), build.MainFile(main)});
                files.push_back({FilePath(list, kin), build.TableFile(Tpl(form, "lStrKin"),
                                                                      {{4, ChangeRows(e, n, 2, 10, 4, steer_.LeftDesignRow, 1)}})});
                files.push_back({FilePath(list, kin + 1), build.TableFile(Tpl(form, "rStrKin"),
                                                                          {{4, ChangeRows(e, n, 3, 10, 4, steer_.RightDesignRow, 1)}})});
                if (!truck_) {
                    // Two rows describe a straight line: 0 at 0, and the design row's column 18
                    // value at 1, which is thus the slope.
                    const std::vector<std::string> comp = {"0.0, 0.0", "1.0," + ShortestSingle(e(1, 18, steer_.LeftDesignRow))};
                    files.push_back({FilePath(list, 3), build.TableFile(Tpl(form, "StrCmp"), {{4, comp}})});
                    // A zero angle in the first case cannot serve as the divisor below, so after
                    // the message 1 takes its place and the run goes on. With column 66 at 30 and
                    // an angle of 2, the last row starts with 15.
                    float steer = e(1, 4, 1);
                    if (steer == 0.0f) {
                        MsgBox("No steer angles in Steer File", MsgButtons::OK);
                        steer = 1.0f;
                    }
                    const std::vector<std::string> torque = {"0, 0.0, 200.0", "0.0, 0.0, 0.0",
                                                             ShortestSingle(e(1, 66, 1) / steer) + ", 1.0, 1.0"};
                    files.push_back({FilePath(list, 2), build.TableFile(Tpl(form, "TqSW"), {{9, torque}})});
                }
                indexes = RewriteDatasetIndex(list, list.DatasetCount);
            },
            "Steer files completed");
    }

    const ExportFile& SteerExport() const { return steer_; }

private:
    bool truck_;
    ExportFile steer_;
};

}  // namespace

// Names must match exactly, letter case included; an unknown one gives a null pointer that the
// caller has to test. exportDir is the folder of the roll export and matters for "TWKinetic" and
// "SAKinetic"; "TruckKinSA" reads from the translator's own folder and the other forms need no
// roll data.
std::unique_ptr<TranslatorStep> MakeStep(const std::string& name, const std::string& exportDir) {
    if (name == "Kinetic" || name == "TruckKinIndy" || name == "TWKinetic") {
        const bool twist = name == "TWKinetic";
        auto s = std::make_unique<KineticStep>(name, twist ? "Twist Axle Kinetics" : name == "Kinetic" ? "Kinematics" : "Truck Kinematics", twist);
        s->SetExportDir(exportDir);
        return s;
    }
    if (name == "SAKinetic" || name == "TruckKinSA")
        return std::make_unique<SolidKineticStep>(name, name == "SAKinetic" ? "Solid Axle Kinetics" : "Truck Solid Axle Kinematics",
                                                  exportDir);
    if (name == "Compliance") return std::make_unique<ComplianceStep>(name, "Compliances and Ratios", false, false);
    if (name == "TruckCompIndy") return std::make_unique<ComplianceStep>(name, "Truck Compliances and Ratios", false, true);
    if (name == "SAcompliance") return std::make_unique<ComplianceStep>(name, "Solid Axle Compliance", true, false);
    if (name == "TruckCompSA") return std::make_unique<ComplianceStep>(name, "Truck Solid Axle Compliance", true, true);
    if (name == "Steer") return std::make_unique<SteerStep>(name, "Steering", false);
    if (name == "TruckSteer") return std::make_unique<SteerStep>(name, "Truck Steering", true);
    return nullptr;
}

}  // namespace TranslatorForms

/*
 * Reads a model file into the shared Template tables and turns to the template file when that
 * fails. OpenModelFile takes the path from the global ModelFile, loads the file into memory, lets
 * ReadModel fill the tables and then has the program's own reader check the same text. ReadModel
 * takes one item after another, so the order of its statements is the file format. Its marker
 * follows the finished sections, and Report uses it with the error number to choose the message
 * and the next step. A fallback changes ModelFile itself to the template's path.
 */
#include "plugins/import/TemplateModel.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ModelFileText.h"
#include "app/modFileIO.h"
#include "plugins/import/OstrelObjects.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace OstrelImport {

TemplateTables Template;
std::string ModelFile;

namespace modVariables {
// Empties these seven tables only. OpenModelFile clears the log book itself, and ReadModel fills
// the relationships anew on either of its branches.
void ClearModel() {
    Template.Bodies.clear();
    Template.Points.clear();
    Template.Components.clear();
    Template.Assemblies.clear();
    Template.Graphics.clear();
    Template.LoadCases.clear();
    Template.LoadStatements.clear();
}
}  // namespace modVariables

namespace modFileIO {

namespace {

using ModelFileText::ItemReader;

constexpr int kErrFileNotFound = 53;
constexpr int kErrPathNotFound = 76;
constexpr int kRefused = -1;  // the program's reader refuses the file; already said

// The numeric value of a text: its leading number, 0 without one.
double NumericValue(const std::string& text) {
    // An error from Val counts as 0, so ReadModel can test whether an item is a number without
    // ending the read.
    try {
        return Val(text);
    } catch (const KvError&) {
        return 0;
    }
}

// lrint rounds to the nearest whole number, in the default rounding mode with halves going to the
// even one: 2.5 gives 2 and 3.5 gives 4. A result outside 16 bits raises Overflow.
int16_t IntegerValue(const std::string& text) { return ToInteger(std::lrint(NumericValue(text))); }

// A count: a whole number read as an Integer field.
int Count(ItemReader& in) { return in.Integer(); }

void ReadModel(ItemReader& in, std::string& marker) {
    TemplateTables& t = Template;
    ProjectHeaderRecord& h = t.ProjectHeader;
    h.PictureFile = in.Text();
    h.Reserved1 = in.Text();
    h.CompanyName = in.Text();
    h.EngineerName = in.Text();
    h.StartDate = in.Text();
    h.Reserved2 = in.Text();
    h.Reserved3 = in.Text();
    h.PositionText = in.Text();
    // Only the first four characters count. A text that matches neither leaves SuspensionPosition
    // at its former value.
    if (h.PositionText.compare(0, 4, "Fron") == 0) t.SuspensionPosition = 1;
    else if (h.PositionText.compare(0, 4, "Rear") == 0) t.SuspensionPosition = 2;
    h.SuspensionTypeName = in.Text();
    const std::string flag = in.Text();
    // The flag is optional in the file. When this item is neither word it is already the note, so
    // no further item may be read, or every later field would shift by one.
    if (flag == "TRUE" || flag == "FALSE") {
        h.HeaderFlag = flag;
        h.HeaderNote = in.Text();
    } else {
        h.HeaderNote = flag;
        h.HeaderFlag = "FALSE";
    }

    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) t.AxisMatrix(r, c) = in.Single();
    for (auto& label : t.AxisLabels) label = in.Text();
    t.ModelUnits.DistanceIndex = in.Integer();
    t.ModelUnits.ForceIndex = in.Integer();
    t.ModelUnits.AngleIndex = in.Integer();
    marker = "Cover";

    int n = Count(in);
    // A count of 0 or less leaves the table as ClearModel emptied it, and the next item belongs to
    // the next section. The points, components and assemblies follow the same pattern.
    if (n > 0) {
        t.Bodies.assign(n, {});
        for (auto& b : t.Bodies) {
            b.Number = in.Integer();
            b.Name = in.Text();
            b.SymmetricBodyNumber = in.Integer();
            b.Letter = in.Text();
            b.Show = in.Integer();
        }
    }
    marker = "Bodies";

    n = Count(in);
    if (n > 0) {
        t.Points.assign(n, {});
        for (auto& p : t.Points) {
            p.PointNumber = in.Integer();
            p.X = in.Double();
            p.Y = in.Double();
            p.Z = in.Double();
            p.Name = in.Text();
            p.RelativePoint = in.Integer();
            p.RelativeType = in.Integer();
            p.Letter = in.Text();
            p.Show = in.Integer();
        }
    }
    marker = "Points";

    n = Count(in);
    if (n > 0) {
        t.Components.assign(n, {});
        for (auto& c : t.Components) {
            c.Number = in.Integer();
            c.ComponentType = in.Integer();
            for (int k = 1; k <= 6; ++k) c.Param(k) = in.Double();
            c.Name = in.Text();
            c.Show = in.Integer();
        }
    }
    marker = "Components";

    n = Count(in);
    if (n > 0) {
        t.Assemblies.assign(n, {});
        for (auto& a : t.Assemblies) {
            a.Component = in.Integer();
            a.Position = in.Integer();
            a.Connection = in.Integer();
            a.Reference1 = in.Integer();
            a.Reference2 = in.Integer();
            a.Name = in.Text();
            a.Show = in.Integer();
            a.Letter = in.Text();
        }
    }
    marker = "Assemblies";

    n = Count(in);
    if (n > 0) {
        t.Graphics.assign(n, {});
        // Reads the eight numbers of one graphic record. takePoint1 is false when the first of
        // them has already been taken from the reader as a possible name.
        auto eight = [&](GraphicRecord& g, bool takePoint1) {
            if (takePoint1) g.Point1 = in.Integer();
            g.Point2 = in.Integer();
            g.Param1 = in.Single();
            g.Param2 = in.Single();
            g.Param3 = in.Single();
            g.GraphicType = in.Integer();
            g.Color = in.Integer();
            g.Alpha = in.Single();
        };
        eight(t.Graphics[0], true);
        const std::string after = in.Text();
        // The item after the first record settles the layout for the whole table: "Bar" has the
        // value 0 and is a name, while "1203" is the first point of record 2.
        bool named = NumericValue(after) == 0;
        if (named) {
            t.Graphics[0].Name = after;
        } else if (n > 1) {
            // The older layout without names: the item is the next record's first point.
            t.Graphics[1].Point1 = IntegerValue(after);
            eight(t.Graphics[1], false);
        }
        // With names, only record 1 has been read so far; without them record 2 has been read as
        // well, so the loop starts at 3.
        for (int i = named ? 2 : 3; i <= n; ++i) {
            eight(t.Graphics[i - 1], true);
            if (named) t.Graphics[i - 1].Name = in.Text();
        }
    }
    marker = "Graphics";

    const std::string runType = in.Text();
    // The run type may be absent. A positive number here is already the count of load cases;
    // otherwise the item is the run type and the count follows it.
    if (NumericValue(runType) > 0) {
        t.CurrentRunType.clear();
        n = IntegerValue(runType);
    } else {
        t.CurrentRunType = runType;
        n = Count(in);
    }
    t.LoadCases.assign(n > 0 ? n : 0, {});
    for (auto& name : t.LoadCases) name = in.Text();
    marker = "Cases";

    n = Count(in);
    if (n > 0) {
        t.LoadStatements.assign(n, {});
        for (auto& s : t.LoadStatements) {
            s.CaseNumber = in.Integer();
            s.ElementNumber = in.Integer();
            s.Axis = in.Integer();
            s.Value = in.Double();
            s.Kind = in.Integer();
        }
    }
    // This is the last marker set, so a failure in the relationships, settings, vehicle data or
    // anything after them is still reported with "Loads".
    marker = "Loads";

    n = Count(in);
    if (n > 0) {
        t.Relationships.assign(n, {});
        for (auto& r : t.Relationships) {
            const std::string first = in.Text();
            // Two record layouts are accepted: number, name, twelve values, or name, twelve
            // values, number. Each record is tested on its own, by whether its first item has a
            // value above 0.
            const bool numberFirst = NumericValue(first) > 0;
            if (numberFirst) {
                r.Number = IntegerValue(first);
                r.Name = in.Text();
            } else {
                r.Name = first;
            }
            for (int k = 1; k <= 3; ++k)
                for (int c = 1; c <= 4; ++c) r.At(k, c) = in.Single();
            if (!numberFirst) r.Number = in.Integer();
        }
    } else {
        // Without relationships in the file, four are made up. Each gets 1 at (1,1), (2,2) and
        // (3,3), and number i above 1 has the entry at i - 1 negated: "Symmetric-2" is number 3
        // and holds 1, -1, 1.
        const char* names[] = {"Equal", "Symmetric-1", "Symmetric-2", "Symmetric-3"};
        t.Relationships.assign(4, {});
        for (int i = 1; i <= 4; ++i) {
            RelationshipRecord& r = t.Relationships[i - 1];
            r.Number = static_cast<int16_t>(i);
            r.Name = names[i - 1];
            for (int k = 1; k <= 3; ++k) r.At(k, k) = 1.0f;
            if (i > 1) r.At(i - 1, i - 1) = -1.0f;
        }
    }

    // This item is consumed whether or not it is the keyword. Without the keyword the view
    // settings keep their former values and the vehicle data come next.
    if (in.Text() == "SETTINGS") {
        ViewSettingsRecord& v = t.ViewSettings;
        for (float& x : v.Record1) x = in.Single();
        if (v.Record1[0] == 0 && v.Record1[1] == 0 && v.Record1[2] == 0) v.Record1[0] = v.Record1[1] = v.Record1[2] = 2000.0f;
        v.Record2a = in.Single();
        v.Record2b = in.Single();
        v.Record2c = in.Integer();
        // The item must still be read, or the later ones would land in the wrong fields.
        in.Single();  // replaced by the unit's own value
        v.Record3 = (t.ModelUnits.DistanceLabel == "in" || t.ModelUnits.DistanceLabel == "ft") ? 78.74f : 2000.0f;
        v.Record4a = in.Single();
        v.Record4b = in.Integer();
        v.Record4c = in.Integer();
        v.Record4d = in.Integer();
        v.VerticalScale = in.Single();
        v.HorizontalScale = in.Single();
        for (int16_t& x : v.Record5) x = in.Integer();
        v.Record6a = in.Integer();
        v.Record6b = in.Integer();
        v.FrontClippingScale = in.Single();
        v.RearClippingScale = in.Single();
        for (float& x : v.AmbientColour) x = in.Single();
        for (auto& a : v.LightTable)
            for (auto& b : a)
                for (float& c : b) c = in.Single();
        v.Record8[0] = in.Integer();
        v.Record8[1] = in.Integer();
        v.Record9 = in.Integer();
    }

    // These are the last items every file must hold; each part after them is read only if the
    // reader is not at its end.
    for (int16_t& k : t.VehicleKeyPoints) k = in.Integer();
    for (float& v : t.VehicleValues) v = in.Single();

    if (!in.AtEnd()) {
        t.CFactor = in.Double();
        // A value below 10 is taken as the camber, and CFactor becomes 10: a lone 1.5 gives camber
        // 1.5. With 12 followed by 0.5, CFactor is 12 and the camber 0.5, since a further item
        // replaces InitialCamber.
        if (t.CFactor < 10.0) {
            t.InitialCamber = t.CFactor;
            t.CFactor = 10.0;
        }
    } else {
        t.InitialCamber = 0.0;
        t.CFactor = 10.0;
    }
    if (!in.AtEnd()) t.InitialCamber = in.Double();
    t.InitialToe = in.AtEnd() ? 0.0 : in.Double();
    if (!in.AtEnd()) {
        n = Count(in);
        t.LogBook.assign(n > 0 ? n : 0, {});
        for (auto& e : t.LogBook) {
            e.Date = in.Text();
            e.Engineer = in.Text();
            e.Comment = in.Text();
        }
    }
    if (!in.AtEnd()) {
        n = Count(in);
        if (n > 0) {
            t.LeafSpringTables.assign(n, {});
            for (auto& leaf : t.LeafSpringTables) {
                leaf.Flag = in.Integer();
                leaf.LeafCount = in.Integer();
                // Stations beyond the table's 17 are a subscript failure, checked before the read.
                for (int j = 1; j <= leaf.LeafCount + 2; ++j) {
                    // A LeafCount of 15 means 17 stations and just fits; 16 fails at the
                    // eighteenth, after 17 have been stored.
                    if (j > 17) throw SubscriptOutOfRange();
                    for (int v = 1; v <= 5; ++v) leaf.Station[j - 1][v - 1] = in.Double();
                }
            }
        }
    }
}

void Message(const std::string& text) { MsgBox(text, MsgButtons::OK, MsgIcon::None, "OstrelImport"); }

enum class Next { End, FallBack };

// The message of a failed read and what follows it.
Next Report(int number, const std::string& marker) {
    const bool isTemplate = ModelFile == TemplateFilePath();
    switch (number) {
    case ModelFileText::kErrOverflow:
        Message("Error in Model File, File isn't Format Correctly.\r\nStarting point to look for the problem in " + marker +
                " or above that.");
        return Next::FallBack;
    case ModelFileText::kErrTypeMismatch:
        Message("Error loading Model File, File Formatted Incorrectly.\r\n\r\nProblem occurred reading the " + marker +
                " section.");
        return Next::FallBack;
    case kErrFileNotFound:
        Message(isTemplate ? "Template File Missing" : "File Doesn't Exist\r\nCheck File Name.");
        return Next::FallBack;
    case ModelFileText::kErrPastEnd:
        Message("Model file is incomplete.\r\nLast Complete Section Read\r\n" + marker);
        return Next::FallBack;
    case kErrPathNotFound:
        Message("Path Not found\r\nFile didn't Load");
        return Next::FallBack;
    default:
        Message("Error in Loading Model\r\nError Number " + std::to_string(number));
        return Next::End;
    }
}

}  // namespace

// True only when the file named by ModelFile at the call was read and accepted. False can still
// leave a usable model in Template, namely the template's, with ModelFile now naming that file.
bool OpenModelFile() {
    for (;;) {
        Template.LogBook.clear();
        modVariables::ClearModel();
        std::string marker = "Beginning";
        int failure = 0;
        try {
            std::ifstream file(ModelFile, std::ios::binary);
            if (!file) {
                // Tells a missing folder (76) from a missing file (53). A bare file name has no
                // parent and counts as a missing file; the error_code overload keeps is_directory
                // from throwing.
                const std::filesystem::path parent = std::filesystem::path(ModelFile).parent_path();
                std::error_code ec;
                failure = (parent.empty() || std::filesystem::is_directory(parent, ec)) ? kErrFileNotFound : kErrPathNotFound;
            } else {
                std::ostringstream bytes;
                bytes << file.rdbuf();
                ItemReader in(bytes.str());
                ReadModel(in, marker);
                // What the program's reader refuses is refused here too: a model made from it
                // would not open.
                std::string refusal;
                // The tables are already filled when this check runs. If it refuses the text, the
                // fallback's own call clears them before it reads the template.
                if (::modFileIO::CheckModelText(bytes.str(), refusal)) return true;
                Message(ModelFile + "\r\n" + refusal);
                failure = kRefused;
            }
        } catch (const KvError& e) {
            failure = e.Number();
        } catch (const std::exception&) {
            failure = 7;  // out of memory
        }
        const bool isTemplate = ModelFile == TemplateFilePath();
        // A refusal has had its message, so Report is skipped for it. Otherwise Report runs first,
        // so a failing template is announced too. The isTemplate test ends the recursion: the
        // template is never used as its own replacement.
        if (failure == kRefused ? isTemplate : (Report(failure, marker) == Next::End || isTemplate)) return false;
        // Must be set before the nested call, which takes its path from ModelFile and recognises
        // the template by it.
        ModelFile = TemplateFilePath();
        // The template is read in the file's place; the caller still learns the file failed.
        OpenModelFile();
        return false;
    }
}

}  // namespace modFileIO
}  // namespace OstrelImport

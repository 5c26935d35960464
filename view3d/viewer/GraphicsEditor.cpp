#include "view3d/viewer/GraphicsEditor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLists.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/INI.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace {

constexpr const char* kSym = "(SYM)";

bool EndsWithSym(const std::string& name) {
    return name.size() >= 5 && name.compare(name.size() - 5, 5, kSym) == 0;
}

bool TakesOrientationPoint(int kind) { return modMCS::GraphicTakesOrientationPoint(kind); }
// Kinds drawn with one diameter: box 2 takes box 1's value.
bool CopiesFirstDiameter(int kind) { return kind == 12 || kind == 14 || kind == 15 || kind == 16; }

// The point lists show a point as three blanks, its letter in parentheses and its name; body
// headings and the closing blank entry look otherwise.
bool IsPointEntryText(const std::string& text) { return text.rfind("   (", 0) == 0; }


}  // namespace

// ---- the entry panel ----

GraphicsPanel::GraphicsPanel() {
    Kinds.onSelect = [this] { cboGraphicElementTypes_Click(); };
    Point1.onSelect = [this] { listSelected(kPoint1, Point1); };
    Point2.onSelect = [this] { listSelected(kPoint2, Point2); };
    Orientation.onSelect = [this] { listSelected(kOrientation, Orientation); };
    Colors.onSelect = [this] { listSelected(kColor, Colors); };
}

void GraphicsPanel::FillLists() {
    Kinds.Clear();
    modMCS::FillGraphicElementCombo(Kinds);
    modPoints::FillPointCombo(Point1, true);
    modPoints::FillPointCombo(Point2, true);
    modPoints::FillPointCombo(Orientation, true);
    FillColorCombobox();
    UnitLabel = ModelUnits.DistanceLabel;
}

void GraphicsPanel::FillColorCombobox() {
    Colors.Clear();
    for (const MaterialRecord& m : MaterialLibrary) Colors.AddItem(m.Name);
}

void GraphicsPanel::listSelected(Control c, const ListTarget& list) {
    edited();
    if (list.ListIndex() >= 0) Paints[c] = Paint::Normal;
}

const std::string& GraphicsPanel::Text(Control c) const {
    return c == kComment ? comment_ : param_.at(static_cast<size_t>(c - kParam1));
}

void GraphicsPanel::SetText(Control c, const std::string& text) {
    std::string& box = c == kComment ? comment_ : param_.at(static_cast<size_t>(c - kParam1));
    if (box == text) return;  // a text box reports a change only when its text changes
    box = text;
    edited();
}

int GraphicsPanel::KindNumber() const {
    const int p = Kinds.ListIndex();
    return p >= 0 ? Kinds.ItemData(p) : 0;
}

std::string GraphicsPanel::KindText() const {
    const int p = Kinds.ListIndex();
    return p >= 0 ? Kinds.ItemText(p) : std::string();
}

GraphicsPanel::Entry GraphicsPanel::EntryOf(const ListTarget& list) {
    const int p = list.ListIndex();
    if (p < 0) return Entry::None;
    const std::string text = list.ItemText(p);
    if (IsPointEntryText(text)) return Entry::Point;
    if (text == " " && list.ItemData(p) == 0) return Entry::Blank;
    return Entry::Heading;
}

bool GraphicsPanel::ChoosePoint(ListTarget& list, int pointNumber) {
    for (int e = 0; e < list.ListCount(); ++e) {
        if (list.ItemData(e) != pointNumber || !IsPointEntryText(list.ItemText(e))) continue;
        list.SetListIndex(e);
        return true;
    }
    return false;
}

std::string GraphicsPanel::ParameterName(int k) const {
    const std::string box = modMCS::TrimBlanks(ParamCaption[static_cast<size_t>(k)]);
    return box.empty() ? "Parameter " + std::to_string(k + 1) : box;
}

::BoxNumber GraphicsPanel::ReadParameter(int k) const {
    const std::string& text = param_[static_cast<size_t>(k)];
    // The boxes show their numbers with thousands separators.
    return ReadBoxNumber(text, ParameterName(k), BoxField::Single, EmptyBox::Zero, Grouping::Thousands);
}

void GraphicsPanel::cboGraphicElementTypes_Click() {
    const int p = Kinds.ListIndex();
    if (p == -1) {
        ParamCaption = {"", "", ""};
        edited();
        return;
    }
    const int n = Kinds.ItemData(p);
    {
        INI ini;
        ini.SetSection("Element" + std::to_string(n));
        for (int k = 0; k < 3; ++k) ParamCaption[k] = ini.KeyGet("NA", "Param" + std::to_string(k + 1), "");
    }
    if (n == 6) {
        Point2.SetListIndex(-1);
        Point2Enabled = false;
    } else {
        Point2Enabled = true;
    }
    if (n == 4 || n == 13 || n == 18 || n == 10) {
        OrientationEnabled = true;
        OrientationCaption = n == 10 ? "Point 3" : "Orientation Point";
    } else {
        OrientationEnabled = false;
        OrientationCaption.clear();
        Orientation.SetListIndex(-1);
    }
    for (int k = 0; k < 3; ++k) {
        const bool used = !modMCS::TrimBlanks(ParamCaption[k]).empty();
        ParamEnabled[k] = used;
        Paints[kParam1 + k] = used ? Paint::Normal : Paint::Unused;
        if (!used) SetText(static_cast<Control>(kParam1 + k), "");
        if (k == 2 && n == 2) {
            UnitVisible[k] = false;
        } else {
            UnitVisible[k] = used;
            UnitEnabled[k] = used;
        }
    }
    edited();
}

void GraphicsPanel::LeaveParameter(int k) {
    const std::string u = modMCS::UpperCase(UnitLabel);
    std::string pattern;
    if (u == "IN" || u == "FT") pattern = "#,###.00";
    else if (u == "MM" || u == "CM" || u == "M") pattern = "#,###";
    else return;
    // Only a number Apply would take is shown rounded; anything else stays as typed, so that
    // Apply refuses it as it stands ("12,5" is no 125).
    const ::BoxNumber typed = ReadParameter(k - 1);
    if (!typed.ok || modMCS::TrimBlanks(Text(static_cast<Control>(kParam1 + k - 1))).empty()) return;
    // The pattern shows nothing (or a lone sign) for a number that rounds to 0: the box keeps
    // the 0 the user typed, for Apply to read as a number.
    std::string shown = FormatNumber(typed.value, pattern);
    if (shown.find_first_of("123456789") == std::string::npos) shown = FormatNumber(0.0, pattern);
    if (shown.find_first_of("0123456789") == std::string::npos) shown = "0";
    SetText(static_cast<Control>(kParam1 + k - 1), shown);
}

bool GraphicsPanel::CheckEntries() {
    // Each missing entry is painted red and named below the message.
    std::string missing;
    auto test = [&](Control c, bool ok, const char* what, const std::string& box) {
        Paints[c] = ok ? Paint::Normal : Paint::Missing;
        if (!ok) missing += std::string("\r\nA ") + what + " is required in " + box + ".";
    };
    test(kComment, !modMCS::TrimBlanks(comment_).empty(), "comment", "Graphic Comment");
    test(kKind, Kinds.ListIndex() >= 0, "kind", "Graphic Element Type");
    test(kPoint1, EntryOf(Point1) == Entry::Point, "point", "Point 1");
    // Point 2 is required except for the sphere; a body heading is never a point.
    const Entry p2 = EntryOf(Point2);
    test(kPoint2, KindText() == "Sphere" ? p2 != Entry::Heading : p2 == Entry::Point, "point", "Point 2");
    test(kColor, Colors.ListIndex() >= 0, "colour", "Color");
    for (int k = 0; k < 3; ++k)
        if (ParamEnabled[k]) test(static_cast<Control>(kParam1 + k), !param_[k].empty(), "number", ParameterName(k));
    const int kind = KindNumber();
    const std::string orientation = OrientationCaption.empty() ? "Orientation Point" : OrientationCaption;
    if (kind == 4 || kind == 10) test(kOrientation, EntryOf(Orientation) == Entry::Point, "point", orientation);
    else if (kind == 13 || kind == 18) test(kOrientation, EntryOf(Orientation) != Entry::Heading, "point", orientation);
    if (!missing.empty()) {
        MsgBox(kRequiredMessage + std::string("\r\n") + missing, MsgButtons::OK);
        return false;
    }
    return true;
}

void GraphicsPanel::ClearEntries() {
    SetText(kComment, "");
    NonSymmetric = false;
    Colors.SetListIndex(-1);
    Kinds.SetListIndex(-1);
    Orientation.SetListIndex(-1);
    Point1.SetListIndex(-1);
    Point2.SetListIndex(-1);
    for (int k = 0; k < 3; ++k) SetText(static_cast<Control>(kParam1 + k), "");
}

// ---- the editor ----

GraphicsEditor::GraphicsEditor() {
    Panel.onEdit = [this] { ApplyEnabled = Unapplied = true; };
}

void GraphicsEditor::Form_Load() {
    AddEnabled = DeleteEnabled = AddRemoveEnabled;
    FillListView();
    Panel.FillLists();
    if (!Rows.empty()) lvwGraphics_ItemClick(1);
    else ApplyEnabled = false;
    Unapplied = false;
}

void GraphicsEditor::FillListView() {
    Rows.clear();
    for (int i = 1; i <= Graphics.Count(); ++i)
        if (!EndsWithSym(Graphics[i].Name)) Rows.push_back({"K" + std::to_string(i), Graphics[i].Name});
    if (SelectedRow > static_cast<int>(Rows.size())) SelectedRow = 0;
}

void GraphicsEditor::SetListWidth(int twips) { listWidth_ = twips; }

int GraphicsEditor::ColumnWidth() const {
    // Room for the vertical scroll bar once the rows do not fit.
    return listWidth_ - (Rows.size() > 18 ? 335 : 90);
}

void GraphicsEditor::lvwGraphics_ItemClick(int row) {
    if (row < 1 || row > static_cast<int>(Rows.size())) return;
    CurrentGraphic = std::stoi(Rows[static_cast<size_t>(row - 1)].key.substr(1));
    CurrentListRow = row;
    SelectedRow = row;
    FillGraphicInfromation();
    ApplyEnabled = Unapplied = false;
}

void GraphicsEditor::FillGraphicInfromation() {
    const int i = CurrentGraphic, n = Graphics.Count();
    if (!Graphics.Valid(i)) return;
    const GraphicRecord g = Graphics[i];
    GraphicsPanel& p = Panel;
    p.NonSymmetric = i != n ? !EndsWithSym(Graphics[i + 1].Name) : true;
    p.SetText(GraphicsPanel::kComment, modMCS::TrimBlanks(g.Name));

    // The kind first: its configuration decides which boxes are filled below.
    const int kindPos = g.GraphicType - 1;
    const bool kindListed = kindPos >= 0 && kindPos < p.Kinds.ListCount();
    p.Kinds.SetListIndex(kindListed ? kindPos : -1);
    p.Paints[GraphicsPanel::kKind] = kindListed ? Paint::Normal : Paint::Missing;

    // Selects the entry of the point at position k of Points; no point (k = -1), or no entry
    // for it, leaves the list without a choice and red.
    auto showPoint = [&](PanelList& list, GraphicsPanel::Control c, int k) {
        if (k > 0 && GraphicsPanel::ChoosePoint(list, Points[k].PointNumber)) return;
        list.SetListIndex(-1);
        p.Paints[c] = Paint::Missing;
    };
    showPoint(p.Point1, GraphicsPanel::kPoint1, modPoints::FindPointIndex(static_cast<int>(g.Point1)));
    if (g.Point2 != 0) {
        p.Point2Enabled = true;
        showPoint(p.Point2, GraphicsPanel::kPoint2, modPoints::FindPointIndex(static_cast<int>(g.Point2)));
    } else {
        p.Point2.SetListIndex(-1);
        if (g.GraphicType == 6) p.Point2Enabled = false;
        // Every kind but the sphere needs its second point.
        else if (p.KindText() != "Sphere") p.Paints[GraphicsPanel::kPoint2] = Paint::Missing;
    }

    if (p.ParamEnabled[0]) p.SetText(GraphicsPanel::kParam1, ShortestSingle(g.Param1));
    if (p.ParamEnabled[1]) p.SetText(GraphicsPanel::kParam2, ShortestSingle(g.Param2));

    const int kind = p.KindNumber();
    if (TakesOrientationPoint(kind)) {
        const bool optional = kind == 13 || kind == 18;
        if (optional && g.Param3 == 0) {
            p.Orientation.SetListIndex(-1);
            p.Paints[GraphicsPanel::kOrientation] = Paint::Normal;
        } else {
            showPoint(p.Orientation, GraphicsPanel::kOrientation,
                      modPoints::FindPointIndex(static_cast<double>(g.Param3)));
        }
    } else {
        if (p.ParamEnabled[2]) p.SetText(GraphicsPanel::kParam3, ShortestSingle(g.Param3));
        p.Orientation.SetListIndex(-1);
        p.Paints[GraphicsPanel::kOrientation] = Paint::Normal;
    }

    const int colorPos = g.Color - 1;
    if (colorPos >= 0 && colorPos < p.Colors.ListCount()) {
        p.Colors.SetListIndex(colorPos);
    } else {
        p.Colors.SetListIndex(-1);
        // Color 0 is "none chosen"; a number beyond the library names a colour that is missing.
        p.Paints[GraphicsPanel::kColor] = colorPos >= 0 ? Paint::Missing : Paint::Normal;
    }
}

bool GraphicsEditor::cmdApply_Click() {
    ApplyEnabled = false;
    if (!Panel.CheckEntries()) return false;
    GraphicsPanel& p = Panel;
    // The comment is the element's name in the file, which cannot carry a double quote.
    if (const std::string why = BoxTextRefusal(p.Text(GraphicsPanel::kComment), "Graphic Comment"); !why.empty()) {
        p.Paints[GraphicsPanel::kComment] = Paint::Missing;
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    const float alpha = p.KindText() == "Tire" ? 0.5f : 1.0f;
    const int t = p.KindNumber();
    const int p1 = p.Point1.ItemData(p.Point1.ListIndex());
    const int p2 = t == 6 || p.Point2.ListIndex() < 0 ? 0 : p.Point2.ItemData(p.Point2.ListIndex());
    if (CopiesFirstDiameter(t)) p.SetText(GraphicsPanel::kParam2, p.Text(GraphicsPanel::kParam1));

    float v[3] = {};
    for (int k = 0; k < 3; ++k) {
        // The third box of a kind that takes an orientation point holds no number of its own.
        if (k == 2 && TakesOrientationPoint(t)) break;
        const ::BoxNumber typed = p.ReadParameter(k);
        if (!typed.ok) {
            p.Paints[GraphicsPanel::kParam1 + k] = Paint::Missing;
            MsgBox(typed.message, MsgButtons::OK, MsgIcon::Exclamation);
            return false;
        }
        v[k] = static_cast<float>(typed.value);
    }
    float v1 = v[0], v2 = v[1], v3 = v[2], v3Twin = v[2];
    try {
        if (TakesOrientationPoint(t)) {
            // The orientation point's number; 0 when none is chosen (kinds 13 and 18 allow that).
            int number = 0;
            if (GraphicsPanel::EntryOf(p.Orientation) == GraphicsPanel::Entry::Point) {
                const int k = modPoints::FindPointIndex(p.Orientation.ItemData(p.Orientation.ListIndex()));
                if (k > 0) number = Points[k].PointNumber;
            }
            v3 = static_cast<float>(number);
            v3Twin = static_cast<float>(modPoints::SymmetricNumber(number));
        }
    } catch (const KvError& e) {
        ReportError(e.what(), "frmGraphics", "cmdApply_Click", 110);
        return false;
    }
    const int color = p.Colors.ListIndex() + 1;
    const std::string comment = p.Text(GraphicsPanel::kComment);
    const int p1Twin = modPoints::SymmetricNumber(p1), p2Twin = modPoints::SymmetricNumber(p2);

    if (Rows.empty()) AddingGraphic = true;
    if (AddingGraphic) {
        const int before = Graphics.Count();
        modCreateDelete::CreateGraphicsStatement(p1, p2, v1, v2, v3, t, color, alpha, comment, kKeep);
        if (Graphics.Count() == before) return false;  // the table refused the append (reported)
        const int m = Graphics.Count();
        if (!p.NonSymmetric)
            modCreateDelete::CreateGraphicsStatement(p1Twin, p2Twin, v1, v2, v3Twin, t, color, alpha,
                                                     comment + kSym, kKeep);
        Rows.push_back({"K" + std::to_string(m), Graphics[m].Name});
        AddingGraphic = false;
        lvwGraphics_ItemClick(static_cast<int>(Rows.size()));
    } else {
        const int i = CurrentGraphic;
        if (!Graphics.Valid(i)) return false;
        const std::string storedName = Graphics[i].Name;
        modCreateDelete::CreateGraphicsStatement(p1, p2, v1, v2, v3, t, color, alpha, comment, i);
        if (CurrentListRow >= 1 && CurrentListRow <= static_cast<int>(Rows.size()))
            Rows[static_cast<size_t>(CurrentListRow - 1)].text = comment;
        if (!p.NonSymmetric) {
            // Only the element's own twin is overwritten; an element without one gets it
            // inserted right after it, so no other element is lost.
            const bool twinFollows = i < Graphics.Count() && Graphics[i + 1].Name == storedName + kSym;
            if (twinFollows) {
                modCreateDelete::CreateGraphicsStatement(p1Twin, p2Twin, v1, v2, v3Twin, t, color, alpha,
                                                         comment + kSym, i + 1);
            } else {
                modCreateDelete::InsertGraphicsStatement(p1Twin, p2Twin, v1, v2, v3Twin, t, color, alpha,
                                                         comment + kSym, i + 1);
                // The rows after this one name records that moved up by one.
                FillListView();
                SelectedRow = CurrentListRow;
            }
        }
    }
    if (AddRemoveEnabled) AddEnabled = DeleteEnabled = true;
    Unapplied = false;
    ModelChanged = true;
    return true;
}

void GraphicsEditor::cmdAddGraphicElement_Click() {
    AddingGraphic = true;
    GraphicsPanel& p = Panel;
    p.SetText(GraphicsPanel::kComment, "");
    p.Kinds.SetListIndex(-1);
    p.Point1.SetListIndex(-1);
    p.Point2.SetListIndex(-1);
    for (int k = 0; k < 3; ++k) p.SetText(static_cast<GraphicsPanel::Control>(GraphicsPanel::kParam1 + k), "0");
    p.Colors.SetListIndex(-1);
    p.Orientation.SetListIndex(-1);
    p.NonSymmetric = false;
    AddEnabled = DeleteEnabled = false;
    ApplyEnabled = Unapplied = true;
    FocusComment = true;
}

void GraphicsEditor::cmdDeleteGraphicElement_Click() {
    if (Rows.empty() || SelectedRow < 1) return;
    const int i = std::stoi(Rows[static_cast<size_t>(SelectedRow - 1)].key.substr(1));
    if (!Graphics.Valid(i)) return;
    // The twin is found by the stored name, whatever the comment box now shows.
    const std::string name = Graphics[i].Name;
    modCreateDelete::DeleteGraphicsStatement(i);
    if (Graphics.Valid(i) && Graphics[i].Name == name + kSym) modCreateDelete::DeleteGraphicsStatement(i);
    FillListView();
    SelectedRow = 0;
    if (!Rows.empty()) {
        lvwGraphics_ItemClick(1);
    } else {
        Panel.ClearEntries();
        CurrentGraphic = CurrentListRow = 0;
        Unapplied = false;
    }
    ModelChanged = true;
}

bool GraphicsEditor::cmdOK_Click() {
    if (Rows.empty()) return true;
    if (!Panel.CheckEntries()) return false;
    // A refused entry keeps the window open with its box red.
    return cmdApply_Click();
}

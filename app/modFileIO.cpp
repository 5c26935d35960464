#include "app/modFileIO.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <new>
#include <vector>

#include "util/INI.h"
#include "util/KvError.h"
#include "app/ModelFileText.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/UserPrompt.h"
#include "app/ViewDefaults.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "app/modVehicle.h"
#include "util/NumberFormat.h"
#include "util/clsFile.h"
#include "util/modSafeFunctions.h"

namespace modFileIO {

namespace {

using ModelFileText::Item;
using ModelFileText::ItemReader;
using ModelFileText::RecordWriter;

SuspensionPictureWindow* g_picture = nullptr;

constexpr const char* kCrLf = "\r\n";

// What reading has completed, in file order. The first nine are the sections the messages name.
enum Level {
    kBeginning,
    kCover,
    kBodies,
    kPoints,
    kComponents,
    kAssemblies,
    kGraphics,
    kCases,
    kLoads,
    kRelationships,
    kView,
    kVehicle,
    kAll,
};

const char* SectionName(int level) {
    static const char* const names[] = {"Beginning", "Cover", "Bodies", "Points", "Components",
                                        "Assemblies", "Graphics", "Cases", "Loads"};
    return names[level < kLoads ? level : kLoads];
}

// How far a load got: the level completed and the reading step under way (the "in line" of the
// last message).
struct Progress {
    int done = kBeginning;
    int step = 4;
};

// A whole model file as read, before it replaces the model.
struct Staged {
    ProjectHeaderRecord header;
    AxisMatrixType axes;
    std::array<std::string, 4> labels;
    int16_t distanceIndex = 0, forceIndex = 0, angleIndex = 0;
    Table<BodyRecord> bodies;
    Table<PointRecord> points;
    Table<ComponentRecord> components;
    Table<AssemblyRecord> assemblies;
    Table<GraphicRecord> graphics;
    std::string runType;
    Table<std::string> loadCases;
    Table<LoadStatementRecord> loadStatements;
    bool relationshipsRead = false;  // false: the four built-in relationships
    Table<RelationshipRecord> relationships;
    bool viewRead = false;           // false: the view values stay as they are
    ViewSettingsRecord view;
    std::array<int16_t, 9> keyPoints{};
    std::array<float, 12> vehicleValues{};
    double cFactor = 10.0, initialCamber = 0, initialToe = 0;
    Table<LogBookEntry> logBook;
    Table<LeafSpringTable> leafSprings;
};

// The leaf counts the solver's preparation can take: it reads the row after the k + 2 station
// rows, so k + 3 must lie within the 17 rows of a station table.
constexpr int kMaxLeafCount = 14;

KvError LeafCountError(int spring, int leaves) {
    return KvError("Leaf spring " + std::to_string(spring) + " has " + std::to_string(leaves) +
                       " leaves; a leaf spring has 0 to " + std::to_string(kMaxLeafCount) + " leaves",
                   ModelFileText::kErrSubscript);
}

// A record the reader refuses although every item is of its type: what it holds would make
// every run or the next save fail. Carries the section the record belongs to.
class RecordRefused : public KvError {
public:
    RecordRefused(const std::string& description, std::string section)
        : KvError(description, kErrRefused), section_(std::move(section)) {}
    const std::string& Section() const { return section_; }
    static constexpr int kErrRefused = 380;

private:
    std::string section_;
};

// A count must be a whole number: a count read from a fraction takes the items after it for
// the wrong fields, and the file would read on out of step. Such a file counts as incomplete.
class CountNotWhole : public KvError {
public:
    explicit CountNotWhole(const std::string& item)
        : KvError("The count " + modSafeFunctions::QuoteItem(item) + " is not a whole number.",
                  ModelFileText::kErrPastEnd) {}
};

int WholeCount(const Item& it) {
    const double v = ItemReader::DoubleOf(it);
    if (v != std::floor(v)) throw CountNotWhole(it.text);
    return CInt(v);
}

// A count item: a negative count holds no records.
int CountOf(ItemReader& r) {
    int n = WholeCount(r.Next());
    return n > 0 ? n : 0;
}

// Whether a point coordinate can be written so that it reads back.
bool CoordWritable(double v) {
    float stored = 0;
    return FileCoordinate(v, stored);
}

// The first point whose coordinates cannot be written, or 0.
int UnwritablePoint(const Table<PointRecord>& points = Points) {
    for (int i = 1; i <= points.Count(); ++i)
        for (int k = 1; k <= 3; ++k)
            if (!CoordWritable(points[i].Coord(k))) return i;
    return 0;
}

std::string PointBeyondRange(int i, const Table<PointRecord>& points = Points) {
    const PointRecord& pt = points[i];
    std::string at;
    for (int k = 1; k <= 3; ++k) at += (k > 1 ? ", " : "") + ShortestDouble(pt.Coord(k));
    return "Point " + std::to_string(pt.PointNumber) + " (" + pt.Name + ") lies at " + at +
           ", beyond the coordinates a model file can hold";
}

// The axis convention: every entry -1, 0 or 1.
void CheckAxes(const AxisMatrixType& axes) {
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) {
            const float e = axes(row, col);
            if (e != -1.0f && e != 0.0f && e != 1.0f)
                throw RecordRefused("The axis convention holds " + ShortestSingle(e) + " in row " + std::to_string(row) +
                                        ", column " + std::to_string(col) + "; its entries are -1, 0 or 1.",
                                    "Cover");
        }
}

// The four built-in relationships copy ("Equal") or mirror ("Symmetric-1..3") a point onto its
// twins: every entry of their matrices is -1, 0 or 1, as in the axis convention. Anything else
// is damage that would throw every twin far off (2147483648 puts them at X = 1.7E+12).
// entries: the twelve matrix items as the file holds them, row by row (see MatrixFields): the
// message quotes the entry as written, since a Single shows 1.0000001 as 1.
void CheckBuiltInRelationship(const RelationshipRecord& rel, const std::array<std::string, 12>& entries) {
    if (rel.Number < 1 || rel.Number > kBuiltInRelationshipCount) return;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) {
            const float e = rel.At(row, col);
            if (e == -1.0f || e == 0.0f || e == 1.0f) continue;
            const std::string& entry = entries[static_cast<size_t>(4 * (row - 1) + col - 1)];
            throw RecordRefused("The relationship \"" + rel.Name + "\" (number " + std::to_string(rel.Number) +
                                    ") holds " + modSafeFunctions::QuoteItem(entry) + " in row " + std::to_string(row) +
                                    ", column " + std::to_string(col) +
                                    "; a built-in relationship copies or mirrors a point, its entries are -1, "
                                    "0 or 1.",
                                "Relationships");
        }
}

// The units record: each index must name a unit the settings file lists.
void CheckUnits(int distanceIndex, int forceIndex, int angleIndex) {
    const struct {
        const char* kind;
        int index;
    } used[] = {{"Distance", distanceIndex}, {"Force", forceIndex}, {"Angle", angleIndex}};
    for (const auto& u : used) {
        if (ReadUnitSettings(u.kind).Find(u.index)) continue;
        throw RecordRefused("The units record names " + std::string(u.kind) + " unit " + std::to_string(u.index) +
                                ", which " + SettingsFileName() + " does not list as a usable unit in section [" +
                                u.kind + "].",
                            "Cover");
    }
}

// Field-by-field access to the file, one class per direction, so that every record layout below
// is written down once and serves the reader and the writer alike. End() closes a record.
class FieldIn {
public:
    explicit FieldIn(ItemReader& r) : r_(r) {}
    void Int(int16_t& v) { v = r_.Integer(); }
    void Sgl(float& v) { v = r_.Single(); }
    void Dbl(double& v) { v = r_.Double(); }
    void Txt(std::string& v) { v = r_.Text(); }
    void Coord(double& v) { v = r_.Double(); }
    void Count(int16_t& v) { v = static_cast<int16_t>(WholeCount(r_.Next())); }
    void End() {}

private:
    ItemReader& r_;
};

// Reads Singles as FieldIn does and keeps each item's text as the file holds it.
class TextKeepingIn {
public:
    explicit TextKeepingIn(ItemReader& r) : r_(r) {}
    void Sgl(float& v) {
        const Item it = r_.Next();
        v = ItemReader::SingleOf(it);
        texts.at(n_++) = it.text;
    }
    std::array<std::string, 12> texts;

private:
    ItemReader& r_;
    size_t n_ = 0;
};

class FieldOut {
public:
    explicit FieldOut(RecordWriter& w) : w_(w) {}
    void Int(int16_t v) { w_.Integer(v); }
    void Sgl(float v) { w_.Single(v); }
    void Dbl(double v) { w_.Double(v); }
    void Txt(const std::string& v) { w_.Text(v); }
    // Coordinates go out rounded to two decimals and as Singles.
    void Coord(double v) {
        float stored = 0;
        if (!FileCoordinate(v, stored)) throw Overflow();
        w_.Single(stored);
    }
    void Count(int16_t v) { w_.Integer(v); }
    void End() { w_.End(); }

private:
    RecordWriter& w_;
};

template <class IO, class B>
void BodyFields(IO& io, B& b) {
    io.Int(b.Number);
    io.Txt(b.Name);
    io.Int(b.SymmetricBodyNumber);
    io.Txt(b.Letter);
    io.Int(b.Show);
}

template <class IO, class P>
void PointFields(IO& io, P& pt) {
    io.Int(pt.PointNumber);
    io.Coord(pt.X);
    io.Coord(pt.Y);
    io.Coord(pt.Z);
    io.Txt(pt.Name);
    io.Int(pt.RelativePoint);
    io.Int(pt.RelativeType);
    io.Txt(pt.Letter);
    io.Int(pt.Show);
}

template <class IO, class C>
void ComponentFields(IO& io, C& c) {
    io.Int(c.Number);
    io.Int(c.ComponentType);
    for (auto& x : c.P) io.Dbl(x);
    io.Txt(c.Name);
    io.Int(c.Show);
}

template <class IO, class A>
void AssemblyFields(IO& io, A& a) {
    io.Int(a.Component);
    io.Int(a.Position);
    io.Int(a.Connection);
    io.Int(a.Reference1);
    io.Int(a.Reference2);
    io.Txt(a.Name);
    io.Int(a.Show);
    io.Txt(a.Letter);
}

// A graphic element without its name (the older layout has none).
template <class IO, class G>
void GraphicFields(IO& io, G& g) {
    io.Int(g.Point1);
    io.Int(g.Point2);
    io.Sgl(g.Param1);
    io.Sgl(g.Param2);
    io.Sgl(g.Param3);
    io.Int(g.GraphicType);
    io.Int(g.Color);
    io.Sgl(g.Alpha);
}

template <class IO, class L>
void StatementFields(IO& io, L& ls) {
    io.Int(ls.CaseNumber);
    io.Int(ls.ElementNumber);
    io.Int(ls.Axis);
    io.Dbl(ls.Value);
    io.Int(ls.Kind);
}

// Per row k = 1..3: M(k, 1..3), then offset(k).
template <class IO, class R>
void MatrixFields(IO& io, R& rel) {
    for (auto& row : rel.M)
        for (auto& x : row) io.Sgl(x);
}

template <class IO, class E>
void LogFields(IO& io, E& e) {
    io.Txt(e.Date);
    io.Txt(e.Engineer);
    io.Txt(e.Comment);
}

// Records 32 to 41, the light table a value a record.
template <class IO, class V>
void ViewFields(IO& io, V& v) {
    for (auto& x : v.Record1) io.Sgl(x);
    io.End();
    io.Sgl(v.Record2a);
    io.Sgl(v.Record2b);
    io.Int(v.Record2c);
    io.End();
    io.Sgl(v.Record3);
    io.End();
    io.Sgl(v.Record4a);
    io.Int(v.Record4b);
    io.Int(v.Record4c);
    io.Int(v.Record4d);
    io.End();
    io.Sgl(v.VerticalScale);
    io.Sgl(v.HorizontalScale);
    for (auto& x : v.Record5) io.Int(x);
    io.End();
    io.Int(v.Record6a);
    io.Int(v.Record6b);
    io.Sgl(v.FrontClippingScale);
    io.Sgl(v.RearClippingScale);
    io.End();
    for (auto& x : v.AmbientColour) io.Sgl(x);
    io.End();
    for (auto& a : v.LightTable)
        for (auto& b : a)
            for (auto& c : b) {
                io.Sgl(c);
                io.End();
            }
    io.Int(v.Record8[0]);
    io.Int(v.Record8[1]);
    io.End();
    io.Int(v.Record9);
    io.End();
}

// Records 42 and 43, one value a record.
template <class IO, class K, class W>
void VehicleFields(IO& io, K& keyPoints, W& values) {
    for (auto& k : keyPoints) {
        io.Int(k);
        io.End();
    }
    for (auto& x : values) {
        io.Sgl(x);
        io.End();
    }
}

// A leaf spring's beam number, leaf count k and station rows 1..k+2, columns 1..5.
template <class IO>
void LeafFields(IO& io, LeafSpringTable& t, int spring) {
    io.Int(t.BeamNumber);
    io.End();
    io.Count(t.LeafCount);
    io.End();
    if (t.LeafCount < 0 || t.LeafCount > kMaxLeafCount) throw LeafCountError(spring, t.LeafCount);
    for (int row = 1; row <= t.LeafCount + 2; ++row) {
        for (int col = 1; col <= 5; ++col) io.Dbl(t.At(row, col));
        io.End();
    }
}

// A table: its count, then that many records.
template <class R, class Fields>
void ReadTable(ItemReader& r, Table<R>& table, Fields fields) {
    FieldIn in(r);
    for (int n = CountOf(r); n > 0; --n) {
        R rec;
        fields(in, rec);
        table.Append(rec);
    }
}

// Writes what write() writes; a number it cannot write is refused naming the item that holds it
// and the number.
template <class Write>
void WriteNamed(const std::string& item, Write write) {
    try {
        write();
    } catch (const ModelFileText::ValueOverflow& e) {
        const std::string value = std::isnan(e.Value()) ? "a value that is no number" : "an infinite value";
        throw KvError(item + " holds " + value + ", which a model file cannot hold. Nothing was saved.",
                      ModelFileText::kErrOverflow);
    }
}

template <class R, class Fields, class Name>
void WriteTable(RecordWriter& w, const Table<R>& table, Fields fields, Name name) {
    FieldOut out(w);
    w.Integer(table.Count()).End();
    for (const R& rec : table) {
        WriteNamed(name(rec), [&] { fields(out, rec); });
        w.End();
    }
}

// Reads the whole record sequence into s. Older layouts are told apart by whether an item is a
// bare number where the current layout has a quoted text.
void Parse(ItemReader& r, Staged& s, Progress& p) {
    FieldIn in(r);
    ProjectHeaderRecord& h = s.header;
    p.step = 5;
    h.PictureFile = r.Text();
    p.step = 6;
    for (std::string* t : {&h.Reserved1, &h.CompanyName, &h.EngineerName, &h.StartDate, &h.Reserved2,
                           &h.Reserved3, &h.PositionText})
        *t = r.Text();
    p.step = 7;
    h.SuspensionTypeName = r.Text();
    std::string flag = r.Text();
    if (flag == "TRUE" || flag == "FALSE") {
        h.HeaderFlag = flag;
        h.HeaderNote = r.Text();
    } else {
        h.HeaderFlag = "FALSE";
        h.HeaderNote = flag;
    }
    p.step = 8;
    for (auto& row : s.axes.M)
        for (float& x : row) in.Sgl(x);
    for (int k = 1; k <= 3; ++k) in.Txt(s.labels[k]);
    CheckAxes(s.axes);
    in.Int(s.distanceIndex);
    in.Int(s.forceIndex);
    in.Int(s.angleIndex);
    CheckUnits(s.distanceIndex, s.forceIndex, s.angleIndex);
    p.done = kCover;

    p.step = 9;
    ReadTable(r, s.bodies, [](auto& io, auto& b) { BodyFields(io, b); });
    p.done = kBodies;
    p.step = 10;
    ReadTable(r, s.points, [](auto& io, auto& pt) { PointFields(io, pt); });
    // Points that place one another would move at every open and save.
    if (const std::vector<int> loop = Module1::RelativeLoop(s.points); !loop.empty())
        throw RecordRefused(Module1::RelativeLoopText(s.points, loop), "Points");
    p.done = kPoints;
    p.step = 11;
    ReadTable(r, s.components, [](auto& io, auto& c) { ComponentFields(io, c); });
    p.done = kComponents;
    p.step = 12;
    ReadTable(r, s.assemblies, [](auto& io, auto& a) { AssemblyFields(io, a); });
    p.done = kAssemblies;

    // The older layout has no names: a bare number after the first eight items is the next
    // element's Point1. With a single element that number belongs to the next step.
    p.step = 13;
    if (int n = CountOf(r); n > 0) {
        bool named = true;
        for (int i = 1; i <= n; ++i) {
            GraphicRecord g;
            GraphicFields(in, g);
            if (i == 1) named = !ModelFileText::IsBareNumber(r.Peek());
            if (named) g.Name = r.Text();
            s.graphics.Append(g);
        }
    }
    p.done = kGraphics;

    // Files without a run type start with the case count.
    p.step = 14;
    {
        Item it = r.Next();
        double count = 0;
        int n;
        if (ModelFileText::IsBareNumber(it, &count)) {
            s.runType.clear();
            n = WholeCount(it);
        } else {
            s.runType = it.text;
            n = WholeCount(r.Next());
        }
        for (; n > 0; --n) s.loadCases.Append(r.Text());
    }
    p.done = kCases;

    p.step = 15;
    ReadTable(r, s.loadStatements, [](auto& io, auto& ls) { StatementFields(io, ls); });
    p.done = kLoads;

    // Older files put the Number first; names are quoted, so a bare number tells them apart.
    p.step = 16;
    if (int n = CountOf(r); n > 0) {
        s.relationshipsRead = true;
        for (; n > 0; --n) {
            RelationshipRecord rel;
            Item first = r.Next();
            double number = 0;
            const bool numberFirst = ModelFileText::IsBareNumber(first, &number);
            if (numberFirst) {
                rel.Number = CInt(number);
                rel.Name = r.Text();
            } else {
                rel.Name = first.text;
            }
            TextKeepingIn matrix(r);
            MatrixFields(matrix, rel);
            if (!numberFirst) rel.Number = r.Integer();
            CheckBuiltInRelationship(rel, matrix.texts);
            s.relationships.Append(rel);
        }
    }
    p.done = kRelationships;

    // Without the marker the item in its place is dropped and the key points follow.
    p.step = 17;
    if (r.Text() == "SETTINGS") {
        ViewFields(in, s.view);
        float* first = s.view.Record1;
        if (first[0] == 0 && first[1] == 0 && first[2] == 0) first[0] = first[1] = first[2] = 2000.0f;
        s.viewRead = true;
    }
    p.done = kView;

    p.step = 18;
    VehicleFields(in, s.keyPoints, s.vehicleValues);
    p.done = kVehicle;

    // Trailing blocks, each only while items are left. A file whose only trailing item is below
    // 10 is an older file holding the initial camber there; when more items follow, the first
    // one is the CFactor whatever its value.
    p.step = 19;
    if (!r.AtEnd()) {
        double first = r.Double();
        if (r.AtEnd() && first < 10.0) {
            s.initialCamber = first;
        } else {
            s.cFactor = first;
        }
    }
    if (!r.AtEnd()) s.initialCamber = r.Double();
    if (!r.AtEnd()) s.initialToe = r.Double();
    if (!r.AtEnd()) ReadTable(r, s.logBook, [](auto& io, auto& e) { LogFields(io, e); });
    if (!r.AtEnd()) {
        const int n = CountOf(r);
        for (int spring = 1; spring <= n; ++spring) {
            LeafSpringTable t;
            LeafFields(in, t, spring);
            s.leafSprings.Append(t);
        }
    }
    p.done = kAll;
}

void UpdatePictureWindow(const std::string& pictureFile) {
    if (!g_picture) return;
    if (pictureFile.empty()) {
        if (g_picture->Visible()) g_picture->Unload();
        return;
    }
    if (g_picture->Visible()) g_picture->Unload();
    if (CurrentModel.TemplateFile() && !CurrentModel.ModelTemplate()) {
        g_picture->ShowBehind();
    } else {
        g_picture->Unload();
    }
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The steps that follow a load and report nothing: each one that fails is skipped.
void AfterLoad(bool complete) {
    auto quietly = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    quietly([] {
        MaterialLibrary.Reset();
        std::string bytes;
        if (!modSafeFunctions::ReadWholeFile(modSafeFunctions::AppDirectory() + kMaterialLibraryFileName, bytes))
            return;
        ItemReader r(bytes);
        Table<MaterialRecord> lib;
        try {
            for (int n = CountOf(r); n > 0; --n) {
                MaterialRecord m;
                m.Number = r.Integer();
                for (float& x : m.Ambient) x = r.Single();
                for (float& x : m.Diffuse) x = r.Single();
                for (float& x : m.Specular) x = r.Single();
                m.Shininess = r.Single();
                m.Name = r.Text();
                lib.Append(m);
            }
        } catch (const KvError&) {
            // A damaged library keeps the materials read before the damage.
        }
        MaterialLibrary = lib;
    });
    if (complete) ModelChanged = false;
    quietly([] { modMCS::UpdateSymmetryAxis(); });
    quietly([] { modPoints::ClearRelationshipNumbers(); });
    quietly([] { modMCS::ClearComponentNumbers(); });
    quietly([] { modMCS::MarkUsedComponentNumbers(); });
    quietly([] { modPoints::MarkUsedRelationshipNumbers(); });
}

// Replaces the model by what s holds, up to the level the reading completed, with the
// bookkeeping each part needs. p.done follows along so a failure here names its section too.
void Commit(Staged& s, int levelRead, Progress& p) {
    p.done = kBeginning;
    LogBook.Reset();
    LeafSpringTables.Reset();
    modMCS::ClearModel();
    SuspensionPosition = 0;
    if (levelRead < kCover) return;

    UpdatePictureWindow(s.header.PictureFile);
    ProjectHeader = s.header;
    const std::string position = s.header.PositionText.substr(0, 4);
    if (position == "Fron") SuspensionPosition = kFront;
    if (position == "Rear") SuspensionPosition = kRear;
    AxisMatrix = s.axes;
    for (int k = 1; k <= 3; ++k) AxisLabels[k] = s.labels[k];
    p.step = 8;
    modMCS::SetModelUnits(s.forceIndex, s.distanceIndex, s.angleIndex);
    p.done = kCover;
    if (levelRead < kBodies) return;

    Bodies = s.bodies;
    p.done = kBodies;
    p.step = 9;
    modMCS::ClearBodyNumbers();
    if (levelRead < kPoints) return;

    Points = s.points;
    p.done = kPoints;
    p.step = 10;
    modPoints::ClearSubPointNumbers();
    modMCS::MarkUsedNumbers();
    if (levelRead < kComponents) return;
    Components = s.components;
    p.done = kComponents;
    if (levelRead < kAssemblies) return;
    Assemblies = s.assemblies;
    p.done = kAssemblies;
    if (levelRead < kGraphics) return;
    Graphics = s.graphics;
    p.done = kGraphics;
    if (levelRead < kCases) return;
    CurrentRunType = s.runType;
    LoadCases = s.loadCases;
    p.done = kCases;
    if (levelRead < kLoads) return;
    LoadStatements = s.loadStatements;
    p.done = kLoads;
    if (levelRead < kRelationships) return;

    p.step = 16;
    if (s.relationshipsRead) {
        Relationships = s.relationships;
    } else {
        CreateBuiltInRelationships();
        Relationships.Resize(kBuiltInRelationshipCount);
    }
    Module1::Cleanoffs();
    // A model whose relative points leave the range of the file could never be saved.
    if (int i = UnwritablePoint()) throw RecordRefused(PointBeyondRange(i) + ".", "Relationships");
    if (levelRead < kView) return;

    p.step = 17;
    if (s.viewRead) {
        ViewSettings = s.view;
        const std::string unit = Upper(ModelUnits.DistanceLabel);
        ViewSettings.Record3 = (unit == "IN" || unit == "FT") ? 78.74f : 2000.0f;
    }
    if (levelRead < kVehicle) return;

    p.step = 18;
    VehicleKeyPoints = s.keyPoints;
    if (!CurrentModel.ModelTemplate()) modVehicle::UpdateSteeringPointsFlag();
    VehicleValues = s.vehicleValues;
    if (levelRead < kAll) return;

    p.step = 19;
    CFactor = s.cFactor;
    InitialCamber = s.initialCamber;
    InitialToe = s.initialToe;
    LogBook = s.logBook;
    LeafSpringTables = s.leafSprings;
    p.done = kAll;
}

KvError FileError(int number) {
    switch (number) {
    case 53: return KvError("File not found", 53);
    case 76: return KvError("Path not found", 76);
    default: return KvError("Path/File access error", 75);
    }
}

// The run-time error number of a failed file-system call.
int ErrorNumberOf(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return 76;
    case ENOSPC:
    case EDQUOT: return 61;
    default: return 75;
    }
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& path) {
    size_t p = path.find_last_of("/\\");
    if (p == std::string::npos) return ".";
    return p == 0 ? path.substr(0, 1) : path.substr(0, p);
}

std::string ReadModelBytes(const std::string& path) {
    struct stat st {};
    if (path.empty()) throw FileError(53);
    if (stat(path.c_str(), &st) != 0) throw FileError(IsFolder(FolderOf(path)) ? 53 : 76);
    std::string bytes;
    if (S_ISDIR(st.st_mode) || !modSafeFunctions::ReadWholeFile(path, bytes)) throw FileError(75);
    return bytes;
}

// refusedIn: the section of a refused record (see RecordRefused); detail: a line that says
// more than the message of the failure's kind. Both may be empty.
std::string ReadFailureText(int number, const std::string& description, const Progress& p, bool isDefault,
                            const std::string& refusedIn, const std::string& detail) {
    const std::string section = SectionName(p.done);
    std::string text;
    switch (number) {
    case RecordRefused::kErrRefused:
        text = std::string("Error loading Model File, File Formatted Incorrectly.") + kCrLf + kCrLf +
               "Problem occurred reading the " + refusedIn + " section." + kCrLf + description;
        break;
    case ModelFileText::kErrOverflow:
        text = std::string("Error in Model File, File isn't Format Correctly.") + kCrLf +
               "Starting point to look for the problem in " + section + " or above that.";
        break;
    case ModelFileText::kErrTypeMismatch:
        text = std::string("Error loading Model File, File Formatted Incorrectly.") + kCrLf + kCrLf +
               "Problem occurred reading the " + section + " section.";
        break;
    case 53:
        text = isDefault ? std::string("Template File Missing")
                         : std::string("File Doesn't Exist") + kCrLf + "Check File Name.";
        break;
    case ModelFileText::kErrPastEnd:
        text = std::string("Model file is incomplete.") + kCrLf + "Last Complete Section Read" + kCrLf + section;
        if (!detail.empty()) text += std::string(kCrLf) + kCrLf + detail;
        break;
    case 76: text = std::string("Path Not found") + kCrLf + "File didn't Load"; break;
    default:
        text = std::string("Error in Loading Model") + kCrLf + "Problem occurred reading the " + section +
               " section." + kCrLf + "Error Number " + std::to_string(number) + kCrLf + description + kCrLf +
               "in line " + std::to_string(p.step);
        break;
    }
    return text;
}

void ReportReadFailure(int number, const std::string& description, const Progress& p, bool isDefault,
                       const std::string& refusedIn, const std::string& detail) {
    MsgBox(ReadFailureText(number, description, p, isDefault, refusedIn, detail), MsgButtons::OK, MsgIcon::Information);
}

// What a failed read says: the kind, the description, the section of a refused record and a
// line that says more.
struct ReadFailure {
    int number = 0;
    std::string description, refusedIn, detail;
};

// Runs a reading step; false with the failure when it raises one.
template <class F>
bool Attempt(F&& step, ReadFailure& f) {
    try {
        step();
        return true;
    } catch (const RecordRefused& e) {
        f.number = e.Number();
        f.description = e.what();
        f.refusedIn = e.Section();
    } catch (const CountNotWhole& e) {
        f.number = e.Number();
        f.detail = e.what();
    } catch (const KvError& e) {
        f.number = e.Number();
        f.description = e.what();
    } catch (const std::bad_alloc&) {
        f.number = 7;
        f.description = "Out of memory";
    } catch (const std::exception& e) {
        f.number = 5;
        f.description = e.what();
    }
    return false;
}

void Load(bool mayFallBack) {
    const bool isDefault = CurrentModel.ModelTemplate();
    if (isDefault) AddRemoveEnabled = true;

    Staged s;
    Progress p;
    ReadFailure f;
    const bool read = Attempt(
        [&] {
            ItemReader r(ReadModelBytes(CurrentModel.ModelFile()));
            Parse(r, s, p);
            Commit(s, kAll, p);
            AfterLoad(true);
        },
        f);
    if (read) return;
    ReportReadFailure(f.number, f.description, p, isDefault, f.refusedIn, f.detail);

    if (!isDefault) {
        // Never leave a model behind the name of a file it did not come from: the next Save
        // would overwrite that file.
        if (mayFallBack) {
            CurrentModel.SetModelFile(modSafeFunctions::AppDirectory() + kDefaultTemplateName);
            Load(false);
        }
        return;
    }
    // The default template stays as far as it was read; nothing is there to fall back on.
    try {
        Progress q;
        Commit(s, p.done, q);
        AfterLoad(false);
    } catch (const std::exception&) {
    }
}

// What opening the file does to its relative points, on copies of its tables: a point the
// placing takes beyond the range of the file refuses the file as the reader does; one whose
// control point or relationship is missing, or that the placing would take past any number,
// refuses it too (the reader would open it with an error message and the point misplaced).
void CheckRelativePoints(const Staged& s) {
    Table<PointRecord> points = s.points;
    int failed = 0;
    const Module1::Placing placing =
        Module1::PlaceRelativePoints(points, s.relationshipsRead ? s.relationships : BuiltInRelationships(), &failed);
    const std::string point = failed ? "Point " + std::to_string(points[failed].PointNumber) + " (" + points[failed].Name + ")" : "";
    if (placing == Module1::Placing::ControlMissing) {
        const PointRecord& p = points[failed];
        const bool control = std::any_of(points.begin(), points.end(), [&](const PointRecord& q) { return q.PointNumber == p.RelativePoint; });
        throw RecordRefused(point + " is placed from point " + std::to_string(p.RelativePoint) + " by relationship " +
                                std::to_string(p.RelativeType) + ", but the model has no " +
                                (control ? "relationship " + std::to_string(p.RelativeType) : "point " + std::to_string(p.RelativePoint)) + ".",
                            "Relationships");
    }
    if (placing == Module1::Placing::Overflow)
        throw RecordRefused(point + " would lie beyond the coordinates a model file can hold.", "Relationships");
    if (int i = UnwritablePoint(points)) throw RecordRefused(PointBeyondRange(i, points) + ".", "Relationships");
}

void WriteRecords(RecordWriter& w) {
    if (int i = UnwritablePoint()) throw KvError(PointBeyondRange(i), ModelFileText::kErrOverflow);
    FieldOut out(w);
    const ProjectHeaderRecord& h = ProjectHeader;
    for (const std::string* t : {&h.PictureFile, &h.Reserved1, &h.CompanyName, &h.EngineerName, &h.StartDate,
                                 &h.Reserved2, &h.Reserved3, &h.PositionText, &h.SuspensionTypeName,
                                 &h.HeaderFlag, &h.HeaderNote})
        w.Text(*t).End();
    WriteNamed("The axis convention", [&] {
        for (const auto& row : AxisMatrix.M)
            for (float x : row) w.Single(x);
    });
    for (int k = 1; k <= 3; ++k) w.Text(AxisLabels[k]);
    w.End();
    w.Integer(ModelUnits.DistanceIndex).Integer(ModelUnits.ForceIndex).Integer(ModelUnits.AngleIndex).End();

    WriteTable(w, Bodies, [](auto& io, auto& b) { BodyFields(io, b); }, [](const BodyRecord& b) { return "The body " + b.Name; });
    WriteTable(w, Points, [](auto& io, auto& pt) { PointFields(io, pt); },
               [](const PointRecord& p) { return "Point " + std::to_string(p.PointNumber) + " (" + p.Name + ")"; });
    WriteTable(w, Components, [](auto& io, auto& c) { ComponentFields(io, c); },
               [](const ComponentRecord& c) { return "The component " + c.Name; });
    WriteTable(w, Assemblies, [](auto& io, auto& a) { AssemblyFields(io, a); },
               [](const AssemblyRecord& a) { return "The assembly " + a.Name; });
    WriteTable(w, Graphics, [](auto& io, auto& g) {
        GraphicFields(io, g);
        io.Txt(g.Name.empty() ? std::string(" ") : g.Name);
    }, [](const GraphicRecord& g) { return "The graphic element " + g.Name; });
    w.Text(CurrentRunType).End();
    w.Integer(LoadCases.Count()).End();
    for (const std::string& c : LoadCases) w.Text(c).End();
    WriteTable(w, LoadStatements, [](auto& io, auto& ls) { StatementFields(io, ls); }, [](const LoadStatementRecord& ls) {
        const std::string c = ls.CaseNumber >= 1 && ls.CaseNumber <= LoadCases.Count() ? LoadCases[ls.CaseNumber]
                                                                                          : std::to_string(ls.CaseNumber);
        return "A load statement of the case " + c;
    });
    WriteTable(w, Relationships, [](auto& io, auto& rel) {
        io.Txt(rel.Name);
        MatrixFields(io, rel);
        io.Int(rel.Number);
    }, [](const RelationshipRecord& rel) { return "The relationship " + rel.Name; });

    // The point records are out; the relative points are brought up to date in memory only.
    Module1::Cleanoffs();

    w.Text("SETTINGS").End();
    WriteNamed("The 3-D view settings", [&] { ViewFields(out, ViewSettings); });
    WriteNamed("The vehicle data", [&] {
        VehicleFields(out, VehicleKeyPoints, VehicleValues);
        w.Double(CFactor).End();
        w.Double(InitialCamber).End();
        w.Double(InitialToe).End();
    });
    WriteTable(w, LogBook, [](auto& io, auto& e) { LogFields(io, e); }, [](const LogBookEntry&) { return std::string(); });
    w.Integer(LeafSpringTables.Count()).End();
    int spring = 0;
    for (LeafSpringTable& t : LeafSpringTables) {
        ++spring;
        const int beam = modMCS::FindComponent(static_cast<int>(t.BeamNumber));
        WriteNamed("The station table of leaf spring " + std::to_string(spring) +
                       (beam > 0 ? " (" + Components[beam].Name + ")" : std::string()),
                   [&] { LeafFields(out, t, spring); });
    }
}

}  // namespace

bool FileCoordinate(double value, float& stored) {
    const double r = std::nearbyint(value * 100.0) / 100.0;
    if (!FitsSingle(r)) return false;
    stored = static_cast<float>(r);
    return true;
}

bool CheckModelText(const std::string& bytes, std::string& message) {
    Staged s;
    Progress p;
    ReadFailure f;
    if (Attempt(
            [&] {
                ItemReader r(bytes);
                Parse(r, s, p);
                CheckRelativePoints(s);
            },
            f))
        return true;
    message = ReadFailureText(f.number, f.description, p, false, f.refusedIn, f.detail);
    return false;
}

void OpenModelFile() { Load(true); }

bool WriteModelFile() {
    const std::string path = CurrentModel.ModelFile();
    try {
        if (!IsFolder(FolderOf(path))) throw FileError(76);
        clsFile target;
        target.Init(path);
        if (target.Exists() && (IsFolder(path) || target.ReadOnly())) throw FileError(75);

        RecordWriter w;
        WriteRecords(w);
        int err = 0;
        std::string reason;
        if (!modSafeFunctions::TrySafeWriteFile(path, w.str(), &err, &reason))
            throw KvError(reason, ErrorNumberOf(err));
        return true;
    } catch (const ModelFileText::QuoteInText& e) {
        MsgBox(std::string("Error in writing File") + kCrLf + QuotedNameMessage(e.Text()) + kCrLf +
                   "The file was not saved.",
               MsgButtons::OK, MsgIcon::Information);
    } catch (const KvError& e) {
        MsgBox(std::string("Error in writing File") + kCrLf + "Error number " + std::to_string(e.Number()) + kCrLf +
                   e.what(),
               MsgButtons::OK, MsgIcon::Information);
    } catch (const std::exception& e) {
        MsgBox(std::string("Error in writing File") + kCrLf + "Error number 5" + kCrLf + e.what(), MsgButtons::OK,
               MsgIcon::Information);
    }
    return false;
}

bool NameHasQuote(const std::string& name) { return name.find('"') != std::string::npos; }

std::string QuotedNameMessage(const std::string& name) {
    return "The name [" + name + "] contains a double quote (\")." + kCrLf +
           "A model file cannot hold double quotes in names; please use another character.";
}

bool RefuseQuotedName(const std::string& name) {
    if (!NameHasQuote(name)) return false;
    MsgBox(QuotedNameMessage(name), MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

SuspensionPictureWindow* InstallSuspensionPictureWindow(SuspensionPictureWindow* window) {
    SuspensionPictureWindow* old = g_picture;
    g_picture = window;
    return old;
}

}  // namespace modFileIO

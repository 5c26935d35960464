// An older model read, renumbered and written: the readers' notations, the conversion's
// numbering rules, the vehicle key points, the writer, and the shipped suspension fixture, which
// the program opens and solves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"
#include "tests/import/ImportFixture.h"
#include "tools/ExampleModels.h"

using namespace OstrelImport;

namespace {

// A small model: bodies 1 and 2 with mirror points in body 2, ground and relative points,
// components with every notation, assemblies to ground and to a body.
const char* kSmall =
    "<1> 100 <5> 10\n"
    "<3> 2.5E2 <7>10\n"
    "TITLE small\n"
    "PARAMETERS\n"
    "1 101 102 201 202 103 104 203 204 0 77\n"
    "1200 |#5#*2| 3.5\n"
    "8 9\n"
    "UNITS MM\n"
    "BODIES\n"
    "\n"
    "1 ARM\n"
    "1 0 -700 300 WHEEL\n"
    "2 0 -600 300 REF POINT\n"
    "3 10 -650 500 TOP\n"
    "4 -10 -700 150 BOTTOM\n"
    "5 GROUND 10 20 30 FIXED POINT\n"
    "7 RELATE 101 1 -1 1 DERIVED\n"
    "\n"
    "2 ARM LEFT\n"
    "1 SYMMX 101 WHEEL(SYM)\n"
    "2 SYMMX 102 REF(SYM)\n"
    "3 SYMMX 103 TOP(SYM)\n"
    "4 SYMMX 104 BOTTOM(SYM)\n"
    "DONE\n"
    "\n"
    "COMPONENTS\n"
    "12 2 100 0.5E1 |#1#*1| 0 0 0 Coil spring\n"
    "13 5 |l 101 103| 0 0 0 0 0 Link\n"
    "\n"
    "ASSEMBLY\n"
    "12 -1 103 Spring\n"
    "13 104 1 102 105 Link end\n"
    "12 -1 203 0 Mirror spring\n"
    "\n";

class ConversionTest : public ImportTest {};

TEST_F(ConversionTest, TheReadersTakeCellsReferencesUnitsAndPointKeywords) {
    clsImportOstrel c;
    c.SetPathFileName(Orl("small.orl", kSmall));
    c.ReadSpreadSheetData();
    EXPECT_EQ(c.SpreadSheetCells[3], 250);
    EXPECT_EQ(c.SpreadSheetCells[7], 10);
    c.ReadParametersSection();
    EXPECT_EQ(c.Vehicle->SuspensionType, "Front Suspension");
    const double keys[] = {101, 102, 201, 202, 103, 104, 203, 204, 0};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(c.Vehicle->VehiclePoints->Item(k)->Value, keys[k - 1]) << k;
    EXPECT_EQ(c.Vehicle->Parameters->Item(1)->Value, 1200);
    EXPECT_EQ(c.Vehicle->Parameters->Item(2)->Value, 20);
    EXPECT_FLOAT_EQ(c.Vehicle->Parameters->Item(3)->Value, 3.5);
    EXPECT_EQ(c.Vehicle->Parameters->Item(8)->Value, 8);
    EXPECT_EQ(c.Vehicle->Parameters->Item(9)->Value, 9);
    c.ReadUnitsSection();
    EXPECT_EQ(Template.ModelUnits.DistanceLabel, "mm");
    EXPECT_EQ(Template.ModelUnits.ForceIndex, 1);
    c.ReadBodiesSection();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(c.InputBodyNames[2], "ARM LEFT");
    EXPECT_EQ(c.InputPoints[5].OldNumber, 105);
    EXPECT_EQ(c.InputPoints[5].Relation, -1);
    EXPECT_EQ(c.InputPointValues[5][2], 30);
    EXPECT_EQ(c.InputPointNames[5], "FIXED POINT");
    EXPECT_EQ(c.InputPoints[6].Relation, 101);
    EXPECT_EQ(c.InputPointValues[6][1], -1);
    EXPECT_EQ(c.InputPoints[7].OldNumber, 201);
    EXPECT_EQ(c.InputPoints[7].Relation, 2);
    EXPECT_EQ(c.InputPoints[7].Partner, 101);
    EXPECT_EQ(c.InputPointNames[7], "WHEEL(SYM)");
    c.ReadComponentsSection();
    ASSERT_EQ(c.ConvertedComponents.Count(), 2);
    auto spring = c.ConvertedComponents.Item("C12");
    EXPECT_EQ(spring->Parameters->Item(2)->Value, 5);
    EXPECT_EQ(spring->Parameters->Item(3)->Value, 100);
    EXPECT_EQ(spring->Name, "Coil spring");
    EXPECT_FLOAT_EQ(c.ConvertedComponents.Item("C13")->Parameters->Item(1)->Value, std::sqrt(100.f + 2500 + 40000));
    c.ReadAssemblySection();
    ASSERT_EQ(c.ConvertedAssemblies.Count(), 3);
    auto link = c.ConvertedAssemblies.Item(2);
    EXPECT_EQ(link->Reference1, 102);
    EXPECT_EQ(link->Reference2, 105);
    EXPECT_EQ(link->Name, "Link end");
    auto mirror = c.ConvertedAssemblies.Item(3);
    EXPECT_EQ(mirror->Reference1, 0);
    EXPECT_EQ(mirror->Name, "0 Mirror spring");
}

TEST_F(ConversionTest, UnitsCodesTable) {
    struct Case {
        const char* line;
        const char* force;
        const char* distance;
    } cases[] = {{"UNITS MM", "N", "mm"}, {"UNITS mi", "N", "mm"}, {"UNITS II", "lbs", "in"},
                 {"UNITS\tIM", "lbs", "in"}, {"UNITS XX", "", ""}};
    for (const Case& u : cases) {
        clsImportOstrel c;  // every conversion starts without units
        c.SetPathFileName(Orl("units.orl", std::string("TITLE\n") + u.line + "\n"));
        c.ReadUnitsSection();
        EXPECT_EQ(Template.ModelUnits.ForceLabel, u.force) << u.line;
        EXPECT_EQ(Template.ModelUnits.DistanceLabel, u.distance) << u.line;
    }
}

TEST_F(ConversionTest, MirrorPairsGroundRelativeAndExtraPoints) {
    auto c = Converted(Orl("small.orl", kSmall));
    // Old body 1 holds the mirrored points: it becomes body 1 under the name of old body 2.
    EXPECT_EQ(c->ConvertedBodies->Item("B1")->Name, "ARM LEFT");
    EXPECT_EQ(c->ConvertedBodies->Item("B41")->Name, "ARM LEFT(SYM)");
    EXPECT_EQ(c->ConvertedBodies->Item("B41")->Show, 0);
    auto twin = Point(*c, 4101);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->RelativeType, 2);
    EXPECT_EQ(twin->RelativePoint, 101);
    EXPECT_EQ(twin->Show, 0);
    // The older first coordinate is the program's Y.
    EXPECT_EQ(Point(*c, 101)->X, -700);
    EXPECT_EQ(Point(*c, 101)->Y, 0);
    auto fixed = Point(*c, -105);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->RelativeType, 0);
    auto derived = Point(*c, 107);
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->RelativeType, 6);
    EXPECT_EQ(derived->RelativePoint, 101);
    auto relationship = c->ConvertedRelationships->Item("R6");
    EXPECT_EQ(relationship->Name, "DERIVED");
    EXPECT_EQ(relationship->YScaleFactor, -1);

    // Assembly to ground at point 103: a ground point at that point.
    auto spring = c->ConvertedAssemblies.Item(1);
    auto ground = Point(*c, spring->Position);
    ASSERT_TRUE(ground) << spring->Position;
    EXPECT_EQ(ground->Name, "UPPER BALL JOINT(GND)");  // key points are named before
    EXPECT_EQ(ground->RelativeType, 1);
    EXPECT_EQ(ground->RelativePoint, 103);
    // Its mirror: a point of ground body -6 mirrored from 103.
    auto mirror = c->ConvertedAssemblies.Item(3);
    EXPECT_EQ(mirror->Position, -601);
    EXPECT_EQ(Point(*c, -601)->Name, "UPPER BALL JOINT(GND)(SYM)");
    EXPECT_EQ(Point(*c, -601)->RelativeType, 2);
    EXPECT_EQ(Point(*c, -601)->RelativePoint, 103);
    // Assembly to a whole body: a point of that body at the other end's point.
    auto link = c->ConvertedAssemblies.Item(2);
    auto extra = Point(*c, link->Connection);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->Name, "LOWER BALL JOINT(ARM LEFT)");
    EXPECT_EQ(extra->RelativeType, 1);
    EXPECT_EQ(extra->RelativePoint, 104);
    // Key points of a front suspension get the standard names.
    EXPECT_EQ(Point(*c, 101)->Name, "WHEEL CENTER");
    EXPECT_EQ(Point(*c, 4101)->Name, "WHEEL CENTER(SYM)");
    EXPECT_EQ(Point(*c, 4102)->Name, "SPINDLE REFERENCE(SYM)");
    EXPECT_EQ(Point(*c, 103)->Name, "UPPER BALL JOINT");
    EXPECT_EQ(Point(*c, 4104)->Name, "LOWER BALL JOINT(SYM)");
}

TEST_F(ConversionTest, AMirrorPointBeforeItsPartnerAndMissingKeyPoints) {
    const std::string text =
        "TITLE\nPARAMETERS\n2 101 999 0 0 0 0 0 0 0\n0\n0\nUNITS MM\nBODIES\n\n"
        "2 LEFT\n1 SYMMX 101 A(SYM)\n\n1 RIGHT\n1 1 2 3 A\nDONE\n";
    auto c = Converted(Orl("order.orl", text));
    EXPECT_TRUE(Point(*c, 101));
    ASSERT_TRUE(Point(*c, 4101));
    EXPECT_EQ(Point(*c, 4101)->RelativePoint, 101);
    // The missing key point is named once and left 0; the units are set all the same.
    EXPECT_TRUE(prompt.Saw("names point 999")) << prompt.All();
    EXPECT_EQ(c->Vehicle->VehiclePoints->Item(2)->Value, 0);
    EXPECT_EQ(c->Vehicle->DistanceIndex(), UnitIndex("Distance", "mm"));
    // A rear suspension names only the wheel centres and references.
    EXPECT_EQ(Point(*c, 101)->Name, "WHEEL CENTER");
}

TEST_F(ConversionTest, TheWriterTakesTheTemplateAndTheDefaultName) {
    auto c = Converted(Orl("front.orl", kSmall));
    Point(*c, 101)->X = 12.3456789;
    std::string name;
    ASSERT_TRUE(c->SaveModel(name)) << prompt.All();
    EXPECT_EQ(name, dir.Path("front.kvm"));
    const std::string text = dir.Read("front.kvm");
    EXPECT_NE(text.find("101,12.35,0,300,\"WHEEL CENTER\""), std::string::npos) << text;  // as the program writes it
    EXPECT_NE(text.find("\r\n5\r\n\"Equal\","), std::string::npos);  // 4 built-in + 1 converted
    EXPECT_NE(text.find("\"DERIVED\",1,0,0,1,0,1,0,-1,0,0,1,1,6\r\n"), std::string::npos) << text;

    // The program reads the result without a word.
    prompt.Clear();
    ExampleModels::PrepareProgramState();
    Open(name);
    EXPECT_EQ(CurrentModel.ModelFile(), name);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(Points.Count(), 13);
}

TEST_F(ConversionTest, NothingIsWrittenWithoutATemplateOrWhenARecordFails) {
    dir.Write("kept.kvm", "old model");
    auto c = Converted(Orl("small.orl", kSmall));
    std::filesystem::remove(TemplateFilePath());
    prompt.Clear();
    std::string name = dir.Path("kept.kvm");
    EXPECT_FALSE(c->SaveModel(name));
    EXPECT_EQ(prompt.All(), "Template File Missing\n");
    EXPECT_EQ(dir.Read("kept.kvm"), "old model");

    std::filesystem::copy_file(kPluginResources + "/Model_Template.wqz", TemplateFilePath());
    Point(*c, 101)->Name = "a \"quoted\" name";  // a text the format cannot hold
    prompt.Clear();
    EXPECT_FALSE(c->SaveModel(name));
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_NE(prompt.Last().find("in OstrelImport.clsImportOstrel.SaveModel at line"), std::string::npos);
    EXPECT_EQ(dir.Read("kept.kvm"), "old model");

    // A target whose folder is a file cannot be written, even by root.
    Point(*c, 101)->Name = "A";
    dir.Write("folder", "");
    prompt.Clear();
    name = dir.Path("folder/model.kvm");
    EXPECT_FALSE(c->SaveModel(name));
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();
}

// A settings file that cannot give the units stops the conversion before anything is made or
// written, with a message naming the file, the section and the key.
TEST_F(ConversionTest, ADamagedSettingsFileStopsTheConversion) {
    const std::string good = dir.Read("plugins/OstrelImport.ini");
    auto without = [&](const std::string& line) {
        std::string s = good;
        const size_t at = s.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        return s.erase(at, line.size() + (s[at + line.size()] == '\r' ? 2 : 1));
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        return s.replace(s.find(from), from.size(), to);
    };
    const struct {
        std::string text, where;
    } cases[] = {
        {without("Unit1=mm"), "section [Distance], key Unit1: missing or empty"},
        {without("Unit1=N"), "section [Force], key Unit1: missing or empty"},
        {without("[Distance]"), "section [Distance], key Count: missing"},
        {without("Count=2"), "section [Angle], key Count: missing"},
        {replaced("Count=4", "Count=four"), "section [Force], key Count: \"four\" is not a number of units"},
        {replaced("Unit3=kgf", "Unit3=n"), "section [Force], key Unit3: the unit \"n\" is listed twice"},
        {replaced("Unit3=in", "Unit3=inch"), "section [Distance]: no key Unit<n> names the unit \"in\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        dir.Write("plugins/OstrelImport.ini", c.text);
        try {
            clsImportOstrel converter;
            ADD_FAILURE() << "the converter was made";
        } catch (const SettingsFault& e) {
            EXPECT_EQ(std::string(e.what()), SettingsFilePath() + ", " + c.where + ".");
            EXPECT_NE(std::string(e.what()).find("OstrelImport.ini"), std::string::npos);
        }
    }
}

// Without its units the model is not written: millimetres would be read as metres.
TEST_F(ConversionTest, AModelWithoutUnitsIsNotWritten) {
    std::string orl = kSmall;
    orl.replace(orl.find("UNITS MM"), 8, "UNITS XX");
    dir.Write("kept.kvm", "old model");
    auto c = Converted(Orl("small.orl", orl), 1);
    EXPECT_TRUE(prompt.Saw("gives no units")) << prompt.All();
    prompt.Clear();
    std::string name = dir.Path("kept.kvm");
    EXPECT_FALSE(c->SaveModel(name));
    EXPECT_TRUE(prompt.Saw("units could not be set")) << prompt.All();
    EXPECT_EQ(dir.Read("kept.kvm"), "old model");
}

// A template the program's reader refuses is refused by the plug-in too: nothing is written and
// the message names the template. A written model is read with the program's checks first.
TEST_F(ConversionTest, ATemplateOrModelTheProgramRefusesIsNotHandedOver) {
    const std::string good = dir.Read("plugins/Model_Template.wqz");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.rfind(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    std::string leaf = "1\r\n0\r\n15\r\n";
    for (int row = 0; row < 17; ++row) leaf += "0,0,0,0,0\r\n";
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"an axis entry outside -1..1", replaced("1,0,0,0,1,0,0,0,1,", "2,0,0,0,1,0,0,0,1,"), "axis convention holds 2"},
        {"a relationship count that overruns its section", replaced("\r\n4\r\n\"Equal\"", "\r\n6\r\n\"Equal\""),
         "Last Complete Section Read"},
        {"a leaf spring with 15 leaves", replaced("0\r\n0\r\n0\r\n0\r\n", "0\r\n0\r\n0\r\n" + leaf),
         "Leaf spring 1 has 15 leaves"},
        {"a load statement count that is no whole number", replaced("\"Ride\"\r\n0\r\n0\r\n", "\"Ride\"\r\n0\r\n0.5\r\n"),
         "is not a whole number"},
    };
    auto c = Converted(Orl("small.orl", kSmall));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        dir.Write("plugins/Model_Template.wqz", k.text);
        dir.Write("kept.kvm", "old model");
        prompt.Clear();
        std::string name = dir.Path("kept.kvm");
        EXPECT_FALSE(c->SaveModel(name));
        EXPECT_EQ(dir.Read("kept.kvm"), "old model");
        EXPECT_TRUE(prompt.Saw(TemplateFilePath())) << prompt.All();
        EXPECT_TRUE(prompt.Saw(k.said)) << prompt.All();
    }

    // The template is good but the plug-in's settings number the units otherwise than the
    // program's: the model it would write names a unit the program does not have.
    dir.Write("plugins/Model_Template.wqz", good);
    std::string ini = dir.Read("plugins/OstrelImport.ini");
    const std::string count = "[Distance]\r\nCount=5";
    ini.replace(ini.find(count), count.size(), "[Distance]\r\nCount=9");
    for (int i = 5; i < 9; ++i) ini.replace(ini.find("[Angle]"), 0, "Unit" + std::to_string(i) + "=u" + std::to_string(i) + "\r\n");
    ini.replace(ini.find("Unit1=mm"), 8, "Unit1=um");
    ini.replace(ini.find("Unit8=u8"), 8, "Unit8=mm");
    dir.Write("plugins/OstrelImport.ini", ini);
    auto other = Converted(Orl("small.orl", kSmall));
    EXPECT_EQ(other->Vehicle->DistanceIndex(), 8);
    prompt.Clear();
    std::string name = dir.Path("kept.kvm");
    EXPECT_FALSE(other->SaveModel(name));
    EXPECT_TRUE(prompt.Saw("would not open in the program")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Distance unit 8")) << prompt.All();
    EXPECT_EQ(dir.Read("kept.kvm"), "old model");
}

// Relative points (ground, extra, mirrored and derived ones) are written where the program puts
// them: opening the file moves no point.
TEST_F(ConversionTest, RelativePointsAreWrittenWhereTheProgramPutsThem) {
    auto c = Converted(Orl("small.orl", kSmall));
    std::string name = dir.Path("small.kvm");
    ASSERT_TRUE(c->SaveModel(name)) << prompt.All();
    ModelFile = name;
    ASSERT_TRUE(OstrelImport::modFileIO::OpenModelFile());
    const std::vector<PointRecord> written = Template.Points;
    ExampleModels::PrepareProgramState();
    Open(name);
    ASSERT_EQ(CurrentModel.ModelFile(), name);
    ASSERT_EQ(static_cast<size_t>(Points.Count()), written.size());
    int relative = 0;
    for (size_t i = 0; i < written.size(); ++i) {
        const PointRecord& p = Points[static_cast<int>(i) + 1];
        SCOPED_TRACE(p.Name);
        EXPECT_EQ(p.PointNumber, written[i].PointNumber);
        relative += p.RelativePoint != 0;
        EXPECT_NEAR(p.X, written[i].X, 1e-3);
        EXPECT_NEAR(p.Y, written[i].Y, 1e-3);
        EXPECT_NEAR(p.Z, written[i].Z, 1e-3);
    }
    EXPECT_GE(relative, 8);
    // The ground point of the spring lies at the upper ball joint (103: X -650, Y 10, Z 500),
    // its mirror on the other side.
    const auto at = [&](int number) {
        for (const PointRecord& p : written)
            if (p.PointNumber == number) return p;
        return PointRecord();
    };
    const int ground = c->ConvertedAssemblies.Item(1)->Position;
    EXPECT_EQ(at(ground).X, -650);
    EXPECT_EQ(at(ground).Z, 500);
    EXPECT_EQ(at(-601).X, 650);
    EXPECT_EQ(at(-601).Y, 10);
}

// The point records of a model file's text, as lines.
std::vector<std::string> PointLines(const std::string& text) {
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(text);
    const size_t bodies = 13, points = bodies + 1 + static_cast<size_t>(std::stoi(lines[bodies]));
    return {lines.begin() + static_cast<long>(points) + 1,
            lines.begin() + static_cast<long>(points) + 1 + std::stoi(lines[points])};
}

// A converted model is written as the program writes it: its coordinates rounded to two
// decimals (1E-05 is 0) and its relative points where the program puts them from those, so
// that opening it in the program and saving it changes no point record.
TEST_F(ConversionTest, AConvertedModelRoundTripsThroughTheProgramUnchanged) {
    std::string odd = kSmall;
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"1 0 -700 300 WHEEL", "1 0.00001 -700.004 300.125 WHEEL"},
             {"3 10 -650 500 TOP", "3 10.005 -650.333333 500.0049 TOP"},
             {"7 RELATE 101 1 -1 1 DERIVED", "7 RELATE 101 1.23456 -1.00001 0.3333333 DERIVED"}})
        odd.replace(odd.find(from), from.size(), to);
    auto c = Converted(Orl("odd.orl", odd));
    std::string name = dir.Path("odd.kvm");
    ASSERT_TRUE(c->SaveModel(name)) << prompt.All();
    const std::string converted = dir.Read("odd.kvm");
    EXPECT_NE(converted.find("\r\n101,-700,0,300.12,\"WHEEL CENTER\""), std::string::npos) << converted;
    EXPECT_NE(converted.find("\r\n103,-650.33,10.01,500,\"UPPER BALL JOINT\""), std::string::npos) << converted;

    ExampleModels::PrepareProgramState();
    Open(name);
    ASSERT_EQ(CurrentModel.ModelFile(), name);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_TRUE(Save(dir.Path("saved.kvm"))) << prompt.All();
    const std::vector<std::string> before = PointLines(converted), after = PointLines(dir.Read("saved.kvm"));
    ASSERT_EQ(after.size(), before.size());
    int relative = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i], before[i]);
        relative += before[i].find(",\"DERIVED\",") != std::string::npos || before[i].find("(GND)") != std::string::npos;
    }
    EXPECT_GE(relative, 3);
}

// A coordinate of the older file beyond what a model file holds is named by its point and the
// line of the file it stands on; nothing is written.
TEST_F(ConversionTest, ACoordinateBeyondASingleIsNamedByItsPointAndLine) {
    const struct {
        const char* from;
        const char* to;
        const char* said;
    } cases[] = {
        {"3 10 -650 500 TOP", "3 10 -650 5E39 TOP", "The point 103 (TOP) on line 14 of "},
        {"7 RELATE 101 1 -1 1 DERIVED", "7 RELATE 101 1 -1e300 1 DERIVED", "The point 107 (DERIVED) on line 17 of "},
    };
    for (const auto& k : cases) {
        std::string orl = kSmall;
        orl.replace(orl.find(k.from), std::strlen(k.from), k.to);
        const std::string path = Orl("big.orl", orl);
        auto c = Converted(path);
        dir.Write("big.kvm", "old model");
        prompt.Clear();
        std::string name = dir.Path("big.kvm");
        EXPECT_FALSE(c->SaveModel(name)) << k.to;
        EXPECT_EQ(dir.Read("big.kvm"), "old model");
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_EQ(prompt.Last().find(k.said + path + " has the coordinate "), 0u) << prompt.All();
        EXPECT_TRUE(prompt.Saw("beyond what a model file can hold")) << prompt.All();
        EXPECT_FALSE(prompt.Saw("Overflow")) << prompt.All();
    }
}

// A template whose relationship "Equal" is damaged to 1E+38 has no point of its own to show it,
// but the model made with it would put a ground point at -6.5E+40 (1E+38 as a Single times -650).
// The plug-in's reading of its template, the program's own, refuses the entry by name and
// nothing is written.
TEST_F(ConversionTest, ARelationshipThatWouldPutAPointOutOfRangeIsRefusedBeforeWriting) {
    std::string tmpl = dir.Read("plugins/Model_Template.wqz");
    const std::string equal = "\"Equal\",1,0,0,0,";
    tmpl.replace(tmpl.find(equal), equal.size(), "\"Equal\",1E+38,0,0,0,");
    dir.Write("plugins/Model_Template.wqz", tmpl);
    auto c = Converted(Orl("small.orl", kSmall));
    dir.Write("kept.kvm", "old model");
    prompt.Clear();
    std::string name = dir.Path("kept.kvm");
    EXPECT_FALSE(c->SaveModel(name));
    EXPECT_EQ(dir.Read("kept.kvm"), "old model");
    EXPECT_TRUE(prompt.Saw("Model_Template.wqz")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("The relationship \"Equal\" (number 1) holds \"1E+38\" in row 1, column 1"))
        << prompt.All();
}

// Not run by default (a minute): 2,487 templates, each with one number item replaced by a
// value at or beyond the edge of its field or one byte changed. Whatever the plug-in writes
// with them, the program opens without a word. Run with --gtest_also_run_disabled_tests
// --gtest_filter='*MutatedTemplates*'; it prints its figures.
TEST_F(ConversionTest, DISABLED_MutatedTemplates) {
    const std::string good = dir.Read("plugins/Model_Template.wqz");
    const std::string orl = Orl("small.orl", kSmall);
    const char* const values[] = {"1E+38", "-1E+38", "3.402823E+38", "3.4028235E+38", "1E+39", "2147483648", "32768",
                                  "-32769", "1E-45", "0", "-1", "0.5", "\"x\"", "1E+300"};
    std::mt19937 random(2487);
    int written = 0, refused = 0, opened = 0;
    for (int run = 0; run < 2487; ++run) {
        std::string t = good;
        if (run % 4 == 3) {
            t[random() % t.size()] = "0123456789-+.E,\"\r\n"[random() % 17];
        } else {
            std::vector<std::pair<size_t, size_t>> numbers;  // unquoted items
            for (size_t i = 0; i < t.size();) {
                if (t[i] == '"') {
                    i = t.find('"', i + 1) + 1;
                    continue;
                }
                const size_t end = t.find_first_of(",\r", i);
                if (end > i) numbers.push_back({i, end - i});
                i = end + (t[end] == '\r' ? 2 : 1);
            }
            const auto [at, size] = numbers[random() % numbers.size()];
            t.replace(at, size, values[random() % std::size(values)]);
        }
        dir.Write("plugins/Model_Template.wqz", t);
        auto c = std::make_unique<clsImportOstrel>();
        c->SetPathFileName(orl);
        for (const ConversionStep& step : ConversionSteps()) {
            try {
                step.run(*c);
            } catch (const KvError&) {
            }
        }
        std::string name = dir.Path("small.kvm");
        std::filesystem::remove(name);
        prompt.Clear();
        if (!c->SaveModel(name)) {
            ++refused;
            continue;
        }
        ++written;
        ExampleModels::PrepareProgramState();
        prompt.Clear();
        Open(name);
        if (CurrentModel.ModelFile() == name && prompt.messages.empty()) ++opened;
        else ADD_FAILURE() << "the program refuses what the plug-in wrote (run " << run << "):\n" << prompt.All();
    }
    std::cout << "2487 mutated templates: " << written << " converted models written, " << opened
              << " of them opened by the program without a word; " << refused << " refused by the plug-in\n";
}

// The shipped suspension: converted byte for byte as checked once by hand, then opened and solved
// by the program in a ride run.
TEST_F(ConversionTest, TheFixtureSuspensionConvertsOpensAndSolves) {
    auto c = Converted(kOstrelData + "/front.orl");
    std::string name = dir.Path("front.kvm");
    ASSERT_TRUE(c->SaveModel(name)) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    const std::string golden = kOstrelData + "/front.kvm";
    if (std::getenv("KINEVRA_REGENERATE_FIXTURES")) std::ofstream(golden, std::ios::binary) << dir.Read("front.kvm");
    EXPECT_EQ(ReadBytes(golden), dir.Read("front.kvm")) << "regenerate with KINEVRA_REGENERATE_FIXTURES=1";

    ExampleModels::PrepareProgramState();
    Open(name);
    ASSERT_EQ(CurrentModel.ModelFile(), name);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_TRUE(modRun::WriteStandardLoadCases("Ride")) << prompt.All();
    StopSolution = false;
    modRun::RunHooks hooks;
    EXPECT_EQ(modRun::SolveModel(hooks), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    // It is the shipped front double wishbone in the older axes: at the design height the same
    // kingpin inclination, caster and camber (less the example's initial camber) on both wheels.
    int design = 0;
    for (int c = 1; c <= LoadCases.Count(); ++c)
        if (LoadCases[c] == "Z 310.00") design = c;
    ASSERT_GT(design, 0);
    for (int side : {1, 3}) {
        EXPECT_NEAR(SdfValues(design, 8, side), 10.213, 0.01);
        EXPECT_NEAR(SdfValues(design, 5, side), 3.927, 0.01);
        EXPECT_NEAR(SdfValues(design, 6, side), -0.034, 0.01);
    }
}

// Damaged inputs end in messages, never a crash; a template that cannot be read writes nothing,
// and whatever is written is a model file the plug-in's reader takes whole.
TEST_F(ConversionTest, TruncatedAndMutatedInputsNeverCrashOrWriteADamagedFile) {
    std::string orl;
    ASSERT_TRUE(modSafeFunctions::ReadWholeFile(kOstrelData + "/front.orl", orl));
    const std::string wqz = dir.Read("plugins/Model_Template.wqz");
    std::mt19937 random(20261219);
    const char junk[] = {'|', '#', '<', '>', ' ', '\n', '9', '-', 'E', '"', 'l', '*', '\0'};
    for (int run = 0; run < 120; ++run) {
        std::string input = orl, tmpl = wqz;
        std::string& victim = run % 3 == 2 ? tmpl : input;
        if (run % 2) {
            victim.resize(random() % victim.size());
        } else {
            for (int k = 0; k < 4; ++k) victim[random() % victim.size()] = junk[random() % sizeof junk];
        }
        dir.Write("plugins/Model_Template.wqz", tmpl);
        dir.Write("target.kvm", "old model");
        prompt.Clear();
        std::unique_ptr<clsImportOstrel> c;
        try {
            c = std::make_unique<clsImportOstrel>();
        } catch (const KvError&) {
            FAIL() << "the converter could not be made";
        }
        c->SetPathFileName(dir.Write("input.orl", input));
        for (const ConversionStep& step : ConversionSteps()) {
            try {
                step.run(*c);
            } catch (const KvError&) {
            }
        }
        std::string name = dir.Path("target.kvm");
        const bool written = c->SaveModel(name);
        if (!written) {
            EXPECT_EQ(dir.Read("target.kvm"), "old model") << run;
            continue;
        }
        prompt.Clear();
        ModelFile = name;
        EXPECT_TRUE(OstrelImport::modFileIO::OpenModelFile()) << run << "\n" << prompt.All();
    }
}

}  // namespace

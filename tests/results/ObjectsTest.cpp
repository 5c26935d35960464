/*
 * Checks the keyed collections of load cases and SDFs, the page measurements taken from a printer,
 * and the export kind proposed from a model. The collection tests work on local objects alone. The
 * printer tests install a device in place of the current one before they build a clsPrinterInfo,
 * because its constructor already queries the device, and put the old one back at the end. The
 * export kind test feeds its inputs through global model state, row by row, then reads the globals
 * that Store sets.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "results/SdfObjects.h"
#include "solver/SolverState.h"
#include "translator/ExportCodes.h"
#include "util/clsPrinterInfo.h"

namespace {

std::shared_ptr<clsLoadCase> Case(const std::string& name) {
    auto c = std::make_shared<clsLoadCase>();
    c->SetCaseName(name);
    return c;
}

TEST(KeyedCollectionTest, AddItemRemoveClearAndWalk) {
    clsLoadCases cases;
    EXPECT_EQ(cases.Count(), 0);
    auto first = Case("Jounce");
    cases.Add(first, "J");
    cases.Add(Case("Rebound"), "R");
    // Positions count from 1, and the collection hands back the very pointer it was given.
    EXPECT_EQ(cases.Item(1), first);
    EXPECT_EQ(cases("r")->CaseName(), "Rebound");  // keys ignore letter case
    first->SetViewable(true);  // the caller's object is the element
    EXPECT_TRUE(cases(1)->Viewable());

    // "j" clashes with "J" because keys ignore case. The refused Add, like the failed Remove
    // below, leaves the count at 2.
    EXPECT_THROW(cases.Add(Case("x"), "j"), KvError);
    EXPECT_EQ(cases.Count(), 2);
    EXPECT_THROW(cases.Item(3), KvError);
    EXPECT_THROW(cases.Item(0), KvError);
    EXPECT_THROW(cases.Item("none"), KvError);
    EXPECT_THROW(cases.Remove("none"), KvError);
    EXPECT_EQ(cases.Count(), 2);

    std::vector<std::string> names;
    for (const auto& c : cases) names.push_back(c->CaseName());
    EXPECT_EQ(names, (std::vector<std::string>{"Jounce", "Rebound"}));

    cases.Remove(1);
    // Removing the first element moves the later ones down, so "Rebound" is now at position 1.
    EXPECT_EQ(cases(1)->CaseName(), "Rebound");
    cases.Clear();
    EXPECT_EQ(cases.Count(), 0);
    // Clear frees the keys too; otherwise this second "R" would throw as a duplicate.
    cases.Add(Case("again"), "R");
    EXPECT_EQ(cases.Count(), 1);
}

TEST(KeyedCollectionTest, AnSdfSharesItsViewableLoads) {
    clsSDF sdf;
    EXPECT_EQ(sdf.Order(), 0);
    EXPECT_EQ(sdf.ViewableLoads(), nullptr);
    EXPECT_EQ(sdf.ScaleFactor(), 0.0);
    EXPECT_EQ(sdf.SDFName(), "");
    auto loads = std::make_shared<clsLoadCases>();
    sdf.SetViewableLoads(loads);
    // Added after the list was handed to the SDF, yet seen through it: both hold the same list.
    loads->Add(Case("Design"), "D");
    EXPECT_EQ(sdf.ViewableLoads()->Count(), 1);
    sdf.SetSDFName("Camber");
    sdf.SetDisplayedUnits("deg");
    sdf.SetBaseUnits("rad");
    sdf.SetScaleFactor(57.3);
    sdf.SetOrder(6);
    clsSDFs all;
    // The collection gets a new object copied from the local sdf, which stays separate from it.
    all.Add(std::make_shared<clsSDF>(sdf), "Camber");
    EXPECT_EQ(all("CAMBER")->DisplayedUnits(), "deg");
    EXPECT_EQ(all(1)->Order(), 6);
}

class FakePrinter : public PrinterDevice {
public:
    std::map<int, int32_t> caps;
    int queries = 0;
    int32_t GetDeviceCaps(int index) override {
        ++queries;
        // A capability the test has not set throws std::out_of_range instead of reading as 0.
        return caps.at(index);
    }
};

TEST(PrinterInfoTest, MeasuresAcrossWithTheXAndDownWithTheYResolution) {
    FakePrinter p;
    // The two resolutions differ so that a mix-up of the axes shows. Across, 150 / 600 = 0.25 in
    // and 5100 / 600 = 8.5 in; down, 240 / 1200 = 0.2 in and 13200 / 1200 = 11 in.
    p.caps = {{DeviceCaps::kLogPixelsX, 600},       {DeviceCaps::kLogPixelsY, 1200},
              {DeviceCaps::kPhysicalOffsetX, 150},  {DeviceCaps::kPhysicalOffsetY, 240},
              {DeviceCaps::kHorzRes, 4800},         {DeviceCaps::kVertRes, 12720},
              {DeviceCaps::kPhysicalWidth, 5100},   {DeviceCaps::kPhysicalHeight, 13200}};
    PrinterDevice* old = InstallPrinterDevice(&p);
    clsPrinterInfo info;
    EXPECT_EQ(p.queries, 2);
    EXPECT_FLOAT_EQ(info.MarginLeft(), 0.25f);
    EXPECT_FLOAT_EQ(info.MarginTop(), 0.2f);
    EXPECT_FLOAT_EQ(info.PageUsableWidth(), 8.0f);
    EXPECT_FLOAT_EQ(info.PageUsableHeight(), 10.6f);
    EXPECT_FLOAT_EQ(info.PageWidth(), 8.5f);
    EXPECT_FLOAT_EQ(info.PageHeight(), 11.0f);
    // The right margin is what remains of the page: 8.5 - 8.0 - 0.25 = 0.25.
    EXPECT_NEAR(info.MarginRight(), 0.25f, 1e-6);
    EXPECT_NEAR(info.MarginBottom(), 0.2f, 1e-6);

    // A printer changed afterwards is measured with the old resolutions until one is read.
    p.caps[DeviceCaps::kLogPixelsX] = 300;
    EXPECT_FLOAT_EQ(info.PageWidth(), 8.5f);
    EXPECT_EQ(info.ResolutionX(), 300);
    // Reading the resolution also stores it, so the same 5100 dots now measure 5100 / 300 = 17 in.
    EXPECT_FLOAT_EQ(info.PageWidth(), 17.0f);

    // Edge-to-edge printing: every margin 0.
    p.caps[DeviceCaps::kPhysicalOffsetX] = 0;
    p.caps[DeviceCaps::kPhysicalOffsetY] = 0;
    p.caps[DeviceCaps::kHorzRes] = 5100;
    p.caps[DeviceCaps::kVertRes] = 13200;
    EXPECT_EQ(info.MarginLeft() + info.MarginTop() + info.MarginRight() + info.MarginBottom(), 0.0f);

    p.caps[DeviceCaps::kLogPixelsY] = 0;
    // Called for its side effect: it stores the 0, and the height can then no longer be divided by
    // it.
    info.ResolutionY();
    EXPECT_THROW(info.PageHeight(), KvError);
    InstallPrinterDevice(old);
}

TEST(PrinterInfoTest, WithoutAPrinterTheQueryFails) {
    PrinterDevice* old = InstallPrinterDevice(nullptr);
    EXPECT_THROW(clsPrinterInfo(), KvError);
    InstallPrinterDevice(old);
}

TEST(ExportKindTest, ProposalFromTheModel) {
    // The sign of slr counts together with the end: a negative value at end 1 and a positive one
    // at end 2 expect a solid axle, while end 3 expects an independent one for both signs. The row
    // with "Twist" in its file name expects a twist axle.
    const struct {
        int end;
        float slr;
        const char* file;
        bool stabar;
        bool front;
        int axle;
    } cases[] = {
        {1, -300, "front.kvm", false, true, kAxleSolid},
        {2, 300, "rear.kvm", false, false, kAxleSolid},
        {3, 300, "other.kvm", false, false, kAxleIndependent},
        {3, -300, "other.kvm", false, false, kAxleIndependent},
        {1, 300, "Twist_beam.kvm", true, true, kAxleTwist},
        {2, -300, "rear.kvm", true, false, kAxleIndependent},
    };
    const int savedEnd = SuspensionEnd;
    for (const auto& c : cases) {
        // Emptied for each row, or the stabilizer bar of one row would still be found in the next.
        Assemblies.Reset();
        if (c.stabar) {
            AssemblyRecord a;
            a.Name = " stabar center";
            Assemblies.Append(a);
        }
        SuspensionEnd = static_cast<int16_t>(c.end);
        VehicleValues[3] = c.slr;
        CurrentModel.SetModelFile(std::string("/m/") + c.file);
        const ExportKind::Proposal p = ExportKind::Propose();
        EXPECT_EQ(p.StabilizerBar, c.stabar) << c.file;
        EXPECT_EQ(p.Front, c.front) << c.file;
        EXPECT_EQ(p.AxleType, c.axle) << c.file << " end " << c.end;
    }
    SuspensionEnd = static_cast<int16_t>(savedEnd);
    Assemblies.Reset();
    VehicleValues[3] = 0;
    // Store turns the choice into export codes: not front gives 2, no bar gives "F" and the twist
    // axle gives 3.
    ExportKind::Store(false, false, kAxleTwist);
    EXPECT_EQ(ExportFrontRear, 2);
    EXPECT_EQ(ExportStabilizerBar, "F");
    EXPECT_EQ(ExportAxleType, 3);
}

}  // namespace

/*
 * Connects and disconnects the centre of the stabilizer bar and keeps its drawing in step.
 * SetStabarCenter adds or removes the assembly and then passes the same switch to
 * UpdateStabarGraphics, which can also be called alone to refresh the drawing. Before adding
 * anything, each of them collects the names the model lacks, so a refusal leaves no half-written
 * step. The state lives in the model tables, where items are found by fixed names; a renamed item
 * counts as missing.
 */
#include "app/modMCSStabar.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/clsUnitConvertion.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"

namespace modMCS {

namespace {

const std::string kCenter = "Stabar Center";
const std::string kAtBend = "Stabar at Bend";
const std::string kAtLink = "Stabar at Link";
const std::string kLinkAtArm = "Link at Arm";
const std::string kAtBushing = "Stabar at Bushing";
const std::string kSym = "(SYM)";

// Sizes of a row: the bar's thickness D, twice it, or a fixed size in millimetres.
enum class Size { None, Bar, TwiceBar, Link, BushingLength };

// A row names its points instead of numbering them, because the numbers belong to the loaded model
// and are looked up at drawing time.
struct ElementRow {
    std::string name, point1, point2;
    Size param1, param2, param3;
    int graphicType, color;
};

const std::vector<ElementRow>& ElementRows() {
    static const std::vector<ElementRow> rows = {
        {"Stabar End", kAtBend, kAtLink, Size::Bar, Size::Bar, Size::None, 3, 16},
        {"Stabar End" + kSym, kAtBend + kSym, kAtLink + kSym, Size::Bar, Size::Bar, Size::None, 3, 16},
        {kCenter, kAtBend, kAtBend + kSym, Size::Bar, Size::Bar, Size::None, 3, 16},
        {"Stabar Link", kAtLink, kLinkAtArm, Size::Link, Size::Link, Size::None, 3, 8},
        {"Stabar Link" + kSym, kAtLink + kSym, kLinkAtArm + kSym, Size::Link, Size::Link, Size::None, 3, 8},
        {"Stabar Bushing", kAtBushing, kAtBend, Size::TwiceBar, Size::TwiceBar, Size::BushingLength, 8, 19},
        {"Stabar Bushing" + kSym, kAtBushing + kSym, kAtBend + kSym, Size::TwiceBar, Size::TwiceBar,
         Size::BushingLength, 8, 19},
    };
    return rows;
}

// Deleted in this order when the bar is switched off.
const char* const kDeleteOrder[] = {"Stabar Center", "Stabar End",  "Stabar End(SYM)",    "Stabar Link",
                                    "Stabar Link(SYM)", "Stabar Bushing", "Stabar Bushing(SYM)"};

// One line per item of the list that the model does not hold; "" when it holds all.
std::string MissingItems(bool needComponent, const std::vector<std::string>& points) {
    std::string missing;
    if (needComponent && FindComponent(kCenter) < 0) missing += "\r\n- the component \"" + kCenter + "\"";
    // The lookup does not trim, so a point name with a stray blank counts as missing.
    for (const std::string& p : points)
        if (modPoints::FindPointIndex(p) < 0) missing += "\r\n- the point \"" + p + "\"";
    return missing;
}

bool Complete(const std::string& what, const std::string& missing) {
    if (missing.empty()) return true;
    MsgBox("The stabilizer bar cannot be " + what + ". The model has no" + missing, MsgButtons::OK,
           MsgIcon::Exclamation);
    return false;
}

// Requires an existing point: callers run MissingItems first, because a failed lookup gives -1,
// which is no position in Points.
int PointNumberNamed(const std::string& name) { return Points[modPoints::FindPointIndex(name)].PointNumber; }

}  // namespace

bool HasStabarCenter() { return FindAssembly(kCenter) > 0; }

void SetStabarCenter(bool on) {
    if (on && !HasStabarCenter()) {
        // Leaving here skips the drawing too, which needs these items and more and would raise a
        // second message.
        if (!Complete("connected", MissingItems(true, {kAtBushing, kAtBushing + kSym}))) return;
        modCreateDelete::CreateAssmStatement(kCenter, Components[FindComponent(kCenter)].Number,
                                             PointNumberNamed(kAtBushing), PointNumberNamed(kAtBushing + kSym),
                                             0, 0, 3, "", kKeep);
    } else if (!on && HasStabarCenter()) {
        modCreateDelete::DeleteAssmStatement(FindAssembly(kCenter));
    }
    // Runs even when the assembly already was in the wanted state, so repeating a call refreshes
    // the drawing. Drawing needs all eight points, so a bar can be connected and still not be
    // drawn.
    UpdateStabarGraphics(on);
}

void UpdateStabarGraphics(bool on) {
    const bool hadEnd = FindGraphic("Stabar End") > 0;
    if (!on) {
        if (!hadEnd) return;
        // Each position is looked up just before its delete, since an earlier delete may have
        // moved the records.
        for (const char* name : kDeleteOrder)
            if (const int g = FindGraphic(name); g > 0) modCreateDelete::DeleteGraphicsStatement(g);
        return;
    }

    std::vector<std::string> points;
    for (const std::string& p : {kAtBend, kAtLink, kLinkAtArm, kAtBushing}) {
        points.push_back(p);
        points.push_back(p + kSym);
    }
    if (!Complete("drawn", MissingItems(true, points))) return;

    // The sign of P1 is ignored: -20 gives 20 for Bar and 40 for TwiceBar.
    const double bar = std::fabs(Components[FindComponent(kCenter)].Param(1));
    // Brings the fixed sizes into the model's unit: in metres, Link is 0.012 and BushingLength
    // 0.04.
    const double mm = DistanceUnits.ConvertFactor("mm", ModelUnits.DistanceLabel);
    auto size = [&](Size s) -> float {
        switch (s) {
        case Size::Bar: return static_cast<float>(bar);
        case Size::TwiceBar: return static_cast<float>(2.0 * bar);
        case Size::Link: return static_cast<float>(12.0 * mm);
        case Size::BushingLength: return static_cast<float>(40.0 * mm);
        default: return 0.0f;
        }
    };
    for (const ElementRow& row : ElementRows()) {
        // An element that is found is rewritten at its position, so repeated calls add no
        // duplicates.
        const int g = FindGraphic(row.name);
        modCreateDelete::CreateGraphicsStatement(PointNumberNamed(row.point1), PointNumberNamed(row.point2),
                                                 size(row.param1), size(row.param2), size(row.param3),
                                                 row.graphicType, row.color, 1.0f, row.name, g > 0 ? g : kKeep);
    }
}

}  // namespace modMCS

#include "app/modMCSLists.h"

#include "util/INI.h"
#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "app/modVariables.h"
#include "util/NumberFormat.h"

namespace modMCS {

namespace {

// The component catalogue of the settings file, read key by key as the search reaches it.
class ComponentCatalogue {
public:
    ComponentCatalogue() { ini_.SetSection("Components"); }
    int Count() { return Number(ini_.KeyGet("NA", "Count", "")); }
    std::string Name(int i) { return ini_.KeyGet("NA", "Comp" + std::to_string(i), ""); }
    std::string CodeText(int i) { return ini_.KeyGet("NA", "CompType" + std::to_string(i), ""); }
    int Code(int i) { return Number(CodeText(i)); }

private:
    // A catalogue number; a missing or non-numeric value is a type error.
    static int Number(const std::string& text) {
        double v = 0;
        if (!ParseNumber(text, v)) throw KvError("Type mismatch", 13);
        return CInt(v);
    }
    INI ini_;
};

bool ParamsAre(const ComponentRecord& c, const double (&want)[6]) {
    for (int k = 0; k < 6; ++k)
        if (c.P[k] != want[k]) return false;
    return true;
}

}  // namespace

void FillComponentCombo(ListTarget& list) {
    for (const ComponentRecord& c : Components) list.AddItem(c.Name, c.Number);
}

void FillBodyCombo(ListTarget& list) {
    for (const BodyRecord& b : Bodies)
        if (b.Number >= -5 && b.Number <= 40) list.AddItem(b.Name, b.Number);
}

void FillComponentTypeCombo(ListTarget& list) {
    ComponentCatalogue cat;
    const int count = cat.Count();
    bool constraintListed = false;
    for (int i = 0; i < count; ++i) {
        const std::string name = cat.Name(i);
        if (name == "Constraint") {
            if (constraintListed) continue;  // one entry stands for every number of axes
            constraintListed = true;
        }
        list.AddItem(name, i);
    }
}

std::optional<std::string> LookupComponentType(int mode, int typeCode, const std::string& name,
                                               int componentIndex) {
    if (mode != 1 && mode != 2) return std::nullopt;
    if (mode == 2) {
        static constexpr double kNone[6] = {};
        return CatalogueCode(name, name == "Constraint" ? Components[componentIndex].P : kNone);
    }
    ComponentCatalogue cat;
    const int count = cat.Count();
    std::optional<std::string> result;
    const ComponentRecord& c = Components[componentIndex];
    const bool ballJoint = ParamsAre(c, {100, 100, 100, 0, 0, 0});
    const bool slider = ParamsAre(c, {0, 100, 100, 0, 100, 100});
    const bool tieRod = UpperCase(name) == "TIE ROD";
    for (int i = 0; i < count; ++i) {
        if (cat.Code(i) != typeCode) continue;
        const std::string candidate = cat.Name(i);
        if ((candidate == "Ball Joint" && !ballJoint) || (candidate == "Slider" && !slider) ||
            (candidate == "Tie Rod" && !tieRod))
            continue;
        result = candidate;
        // A tube beam with a negative first parameter takes the last entry of its code.
        if (!(typeCode == kCompTubeBeam && c.P[0] < 0)) break;
    }
    return result;
}

std::optional<std::string> CatalogueCode(const std::string& name, const double (&params)[6]) {
    ComponentCatalogue cat;
    const int count = cat.Count();
    std::optional<std::string> result;
    int constrained = 0;
    if (name == "Constraint")
        for (double p : params)
            if (p == 100) ++constrained;
    for (int i = 0; i < count; ++i) {
        if (cat.Name(i) != name) continue;
        result = cat.CodeText(i);
        if (name == "Constraint" && constrained >= 2) {
            --constrained;  // the k-th "Constraint" entry is the one for k constrained axes
            continue;
        }
        break;
    }
    return result;
}

void FillGraphicElementCombo(ListTarget& list) {
    INI ini;
    ini.SetSection("GraphicElements");
    for (int n = 1; n <= kMaxTableCount; ++n) {
        const std::string element = ini.KeyGet("NA", "Element" + std::to_string(n), "");
        if (element.empty()) break;
        list.AddItem(element, n);
    }
}

bool SelectListItem(ListTarget& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.ItemText(i) == text) {
            list.SetListIndex(i);
            return true;
        }
    }
    return false;
}

void SelectListItemByData(ListTarget& list, int data) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.ItemData(i) == data) {
            list.SetListIndex(i);
            return;
        }
    }
}

std::string PointNameFromCombo(const std::string& text) {
    if (TrimBlanks(text).empty()) return {};
    const size_t p = text.rfind(") ");
    if (p == std::string::npos) return text.substr(1);
    return text.substr(p + 2);
}

}  // namespace modMCS

namespace modPoints {

void FillPointCombo(ListTarget& list, bool allBodies) {
    list.Clear();
    for (const BodyRecord& body : Bodies) {
        if (!allBodies && !(body.Number == 81 || (body.Number >= -5 && body.Number <= 40))) continue;
        list.AddItem(body.Name, body.Number);
        for (const PointRecord& p : Points) {
            if (PointBody(p.PointNumber) != body.Number) continue;
            // Mirror twins and offset-relative points are hidden in the short list.
            if (!allBodies && p.RelativeType >= 2 && p.Show != 2) continue;
            const bool patch = modMCS::UpperCase(p.Name) == "TIRE CONTACT PATCH";
            list.AddItem(patch ? "   (TP) TIRE CONTACT PATCH" : "   (" + p.Letter + ") " + p.Name, p.PointNumber);
        }
    }
    list.AddItem(" ", 0);
}

}  // namespace modPoints

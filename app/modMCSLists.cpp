/*
 * Fills lists from the model tables and the settings file, and translates between catalogue names
 * and component type codes. Everything about component types goes through ReadComponentCatalogue,
 * which reads the settings file again on each call and collects faulty entries as problem texts
 * instead of raising them. List entries carry a data value beside their text, and the two select
 * functions search by one or the other. FillPointCombo and PointNameFromCombo belong together: the
 * second strips the prefix that the first puts before a point name.
 */
#include "app/modMCSLists.h"

#include <cmath>

#include "util/INI.h"
#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "app/modVariables.h"
#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"

namespace modMCS {

namespace {

// The text must parse before value is compared; "12.5" parses but fails the floor test. value may
// already be overwritten when the answer is false, so callers use it only on true.
bool WholeInRange(const std::string& text, double low, double high, double& value) {
    return ParseNumber(text, value) && value == std::floor(value) && value >= low && value <= high;
}

// Compares exactly, without tolerance: 99.9 does not count as 100.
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
    // The range takes in the bodies of one side; their twins (41..80 and -10..-6, see
    // MirrorBodyNumber) and body 81 stay out of the list.
    for (const BodyRecord& b : Bodies)
        if (b.Number >= -5 && b.Number <= 40) list.AddItem(b.Name, b.Number);
}

ComponentCatalogue ReadComponentCatalogue() {
    ComponentCatalogue out;
    INI ini;
    ini.SetSection("Components");
    const std::string where = SettingsFileName() + ", section [Components], key ";
    const std::string countText = ini.KeyGet("NA", "Count", "");
    double count = 0;
    // Without a usable count there is no telling how many keys to read, so the function returns
    // with this one problem and no entries. The upper limit also keeps the cast to int in the loop
    // within range.
    if (!WholeInRange(countText, 0, 32767, count)) {
        out.problems.push_back(where + "Count: " +
                               (countText.empty() ? std::string("missing or empty")
                                                  : modSafeFunctions::QuoteItem(countText) + " is not a number of entries") +
                               "; the catalogue lists no component type.");
        return out;
    }
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const std::string n = std::to_string(i);
        const std::string name = ini.KeyGet("NA", "Comp" + n, "");
        const std::string codeText = ini.KeyGet("NA", "CompType" + n, "");
        double code = 0;
        // The name is tested before the code, so an entry that lacks both is reported once.
        if (name.empty()) {
            out.problems.push_back(where + "Comp" + n + ": the entry has no name; entry " + n + " is left out.");
        } else if (!WholeInRange(codeText, -32768, 32767, code)) {
            out.problems.push_back(where + "CompType" + n + ": " +
                                   (codeText.empty() ? std::string("missing or empty")
                                                     : modSafeFunctions::QuoteItem(codeText) + " is not a component type code") +
                                   "; entry " + n + " (" + name + ") is left out.");
        } else {
            // i is stored because left-out entries make key number and vector position differ: if
            // entry 1 is faulty, entries[1] has index 2.
            out.entries.push_back({i, name, static_cast<int>(code)});
        }
    }
    return out;
}

std::vector<std::string> CatalogueProblems() {
    std::vector<std::string> problems = ReadComponentCatalogue().problems;
    INI ini;
    // Testing the first key is enough, because FillGraphicElementCombo stops at the first empty
    // value: without Element1 its list stays empty.
    if (ini.KeyGet("GraphicElements", "Element1", "").empty())
        problems.push_back(SettingsFileName() +
                           ", section [GraphicElements], key Element1: missing or empty; the Graphics window lists no "
                           "kind of graphic element.");
    return problems;
}

std::string CatalogueProblemsText(const std::vector<std::string>& problems) {
    if (problems.empty()) return {};
    return SettingsProblemsText("The catalogues of " + SettingsFileName() + " cannot all be read:", problems);
}

void FillComponentTypeCombo(ListTarget& list) {
    bool constraintListed = false;
    for (const ComponentCatalogue::Entry& e : ReadComponentCatalogue().entries) {
        if (e.name == "Constraint") {
            if (constraintListed) continue;  // one entry stands for every number of axes
            constraintListed = true;
        }
        // The data value is the catalogue position, not the row in the list; the two drift apart
        // once an entry has been skipped, so select by data and not by row.
        list.AddItem(e.name, e.index);
    }
}

std::optional<std::string> LookupComponentType(int mode, int typeCode, const std::string& name,
                                               int componentIndex) {
    if (mode != 1 && mode != 2) return std::nullopt;
    if (mode == 2) {
        static constexpr double kNone[6] = {};
        // The component is read only for "Constraint"; for other names componentIndex is not used
        // and need not be a valid position.
        return CatalogueCode(name, name == "Constraint" ? Components[componentIndex].P : kNone);
    }
    std::optional<std::string> result;
    // From here on componentIndex must be a valid position in Components, since parameters 1 to 6
    // of that record decide between names that share a type code.
    const ComponentRecord& c = Components[componentIndex];
    const bool ballJoint = ParamsAre(c, {100, 100, 100, 0, 0, 0});
    const bool slider = ParamsAre(c, {0, 100, 100, 0, 100, 100});
    const bool tieRod = UpperCase(name) == "TIE ROD";
    for (const ComponentCatalogue::Entry& e : ReadComponentCatalogue().entries) {
        if (e.code != typeCode) continue;
        const std::string& candidate = e.name;
        // These three names are passed over unless the component fits them, and the search goes on
        // to the next entry with the same code. A component with parameters (100, 0, 0, 0, 0, 0)
        // is neither ball joint nor slider, so it takes the first other name listed for its code.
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
    std::optional<std::string> result;
    int constrained = 0;
    if (name == "Constraint")
        for (double p : params)
            if (p == 100) ++constrained;
    for (const ComponentCatalogue::Entry& e : ReadComponentCatalogue().entries) {
        if (e.name != name) continue;
        result = std::to_string(e.code);
        // With three parameters at 100, the first entry lowers the count to 2, the second to 1,
        // and the third ends the loop, so its code is returned. If the catalogue has fewer such
        // entries, the last one found stays as the result; none or one parameter at 100 takes the
        // first.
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
        // A gap ends the list: with Element4 empty, Element5 is not shown even if it is set.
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
    // Catching blank text first also means that text has at least one character, so substr(1)
    // below cannot throw.
    if (TrimBlanks(text).empty()) return {};
    // "   (A) PIVOT" is cut behind ") " and gives "PIVOT". An entry without that mark loses only
    // its first character.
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
        // The whole point table is scanned once per body, which groups the points under their body
        // whatever their order in the table. Points whose body has no record are not listed.
        for (const PointRecord& p : Points) {
            if (PointBody(p.PointNumber) != body.Number) continue;
            // Mirror twins and offset-relative points are hidden in the short list.
            if (!allBodies && p.RelativeType >= 2 && p.Show != 2) continue;
            // This name is recognised in any letter case and shown with the fixed mark TP in place
            // of the point's own letter.
            const bool patch = modMCS::UpperCase(p.Name) == "TIRE CONTACT PATCH";
            list.AddItem(patch ? "   (TP) TIRE CONTACT PATCH" : "   (" + p.Letter + ") " + p.Name, p.PointNumber);
        }
    }
    // Data 0 stands for no point, the meaning GraphicUsesPoint and IsSymmetricBody also give to
    // point number 0.
    list.AddItem(" ", 0);
}

}  // namespace modPoints

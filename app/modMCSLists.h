#pragma once
// Filling list and combo boxes with model items and catalogue entries, selecting an entry by
// text or by its data value, and the catalogues of the settings file: the component catalogue
// (section "Components": "Count", "Comp<i>", "CompType<i>" for i = 0..Count-1) and the graphic
// elements (section "GraphicElements": "Element<n>" for n = 1, 2, ...).
#include <optional>
#include <string>
#include <vector>

#include "util/ListTarget.h"

namespace modMCS {

// Adds every component's Name in table order, data = its Number (the list is not cleared).
void FillComponentCombo(ListTarget& list);
// Adds the Name of every body numbered -5..40, data = its Number (not cleared).
void FillBodyCombo(ListTarget& list);
// The component catalogue as the settings file lists it. An entry is usable when it has a name
// and its "CompType<i>" is a whole number (an Integer); every other entry, and a "Count" that
// is not a whole number 0..32767 (the catalogue then lists nothing), is a problem naming the
// file, the section and the key.
struct ComponentCatalogue {
    struct Entry {
        int index = 0;  // i of its keys: the catalogue position
        std::string name;
        int code = 0;   // the ComponentType it stores
    };
    std::vector<Entry> entries;  // the usable ones, in key order
    std::vector<std::string> problems;
};
ComponentCatalogue ReadComponentCatalogue();

// What the catalogues of the settings file lack that a window needs to give an item its type:
// the problems of the component catalogue, and a section "GraphicElements" without
// "Element1". One line per problem; empty when there is none.
std::vector<std::string> CatalogueProblems();
// The message that names them: "The catalogues of Kinevra.ini cannot all be read:" and the
// lines (the first few); "" when there is no problem.
std::string CatalogueProblemsText(const std::vector<std::string>& problems);

// Adds the usable entries of the component catalogue, data = catalogue position; only the first
// "Constraint" entry is listed (not cleared).
void FillComponentTypeCombo(ListTarget& list);
// Adds "Element<n>" of section "GraphicElements" for n = 1, 2, ... up to the first empty
// value, data = n (not cleared).
void FillGraphicElementCombo(ListTarget& list);

// Selects the first item whose text equals text exactly; false (selection unchanged) when none.
bool SelectListItem(ListTarget& list, const std::string& text);
// Selects the first item whose data equals data; nothing when none.
void SelectListItemByData(ListTarget& list, int data);
// The point name inside a point-combo entry "   (<letter>) <name>"; "" for a blank entry.
std::string PointNameFromCombo(const std::string& text);

// Mode 1: the catalogue name of the component at componentIndex (typeCode its ComponentType,
// name its Name). Mode 2: the type code, as text, of the catalogue name name (componentIndex
// chooses between the "Constraint" entries by its parameters equal to 100). Nothing for any
// other mode or without a match; entries that are not usable are never matched.
std::optional<std::string> LookupComponentType(int mode, int typeCode, const std::string& name,
                                               int componentIndex);
// Mode 2 for parameters not stored yet: the type code, as text, of catalogue name name, where
// the number of parameters equal to 100 chooses between the "Constraint" entries.
std::optional<std::string> CatalogueCode(const std::string& name, const double (&params)[6]);

}  // namespace modMCS

namespace modPoints {

// Clears the list, then adds each body (data = its Number) followed by its points
// ("   (" + Letter + ") " + Name, data = PointNumber), and a closing " " entry with data 0.
// allBodies false lists only bodies 81 and -5..40 and hides their points whose RelativeType
// is 2 or more unless their Show is 2.
void FillPointCombo(ListTarget& list, bool allBodies);

}  // namespace modPoints

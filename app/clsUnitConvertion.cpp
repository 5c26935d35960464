/*
 * Loads unit lists from the settings file and works out the factor between two units of a list.
 * ReadUnitSettings turns one section into usable units and problem texts without showing anything.
 * UnitType appends those units to the list and then shows the problems in one message.
 * ConvertFactor finds both labels through Position and divides their factors. Positions in the
 * list start at 1, while the numbers in the settings keys start at 0.
 */
#include "app/clsUnitConvertion.h"

#include <cmath>
#include <limits>

#include "util/INI.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

clsUnitConvertion ForceUnits;
clsUnitConvertion DistanceUnits;

namespace {
KvError InvalidArgument() { return KvError("Invalid procedure call or argument", 5); }
}  // namespace

UnitSettings ReadUnitSettings(const std::string& kind) {
    UnitSettings out;
    INI ini;
    ini.SetSection(kind);
    const std::string where = SettingsFileName() + ", section [" + kind + "], key ";
    const std::string countText = ini.KeyGet("NA", "Count", "");
    double count = 0;
    // The range and whole-number tests come before the cast to int, so a text such as "2.5" or
    // "-1" ends the read with one problem and no units.
    if (!ParseNumber(countText, count) || count != std::floor(count) || count < 0 || count > 32767) {
        out.problems.push_back(where + "Count: " +
                               (countText.empty() ? std::string("missing or empty")
                                                  : modSafeFunctions::QuoteItem(countText) + " is not a number of units") +
                               "; the section lists no unit.");
        return out;
    }
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
        const std::string conv = "CONV" + std::to_string(i), unit = "UNIT" + std::to_string(i);
        const std::string convText = ini.KeyGet("NA", conv, "");
        const std::string label = ini.KeyGet("NA", unit, "");
        double factor = 0;
        try {
            factor = Val(convText);
        } catch (const KvError&) {
            // Lets the size test below reject the value, so one bad factor costs one unit and not
            // the whole section.
            factor = HUGE_VAL;  // beyond the range of a Double
        }
        const std::string bad = where + conv + ": " + modSafeFunctions::QuoteItem(convText);
        // The negated comparison also catches a NaN, which would pass a plain "greater than" test.
        if (!(std::fabs(factor) <= std::numeric_limits<float>::max())) {
            out.problems.push_back(bad + " is too large for a conversion factor; unit " + std::to_string(i) +
                                   " is left out.");
        } else if (static_cast<float>(factor) == 0) {
            // The test is made on the value as a float: 1e-50 is not 0 as a double but becomes 0
            // as a float, so it is rejected as well.
            out.problems.push_back(bad + " is no conversion factor (0); unit " + std::to_string(i) + " is left out.");
        } else if (label.empty()) {
            out.problems.push_back(where + unit + ": the unit has no label; unit " + std::to_string(i) +
                                   " is left out.");
        } else {
            // Stores the key number and not the place in the vector. If unit 1 of 0..2 is left
            // out, the entries at places 0 and 1 carry the numbers 0 and 2, which is why Find
            // searches by number.
            out.units.push_back({i, label, factor});
        }
    }
    return out;
}

const UnitSettings::Entry* UnitSettings::Find(int number) const {
    for (const Entry& e : units)
        if (e.number == number) return &e;
    return nullptr;
}

void clsUnitConvertion::UnitType(const std::string& strUnitType) {
    const UnitSettings read = ReadUnitSettings(strUnitType);
    for (const UnitSettings::Entry& e : read.units) {
        clsUnit unit;
        unit.SetConvertion(e.factor);
        unit.SetUnit(e.label);
        Add(unit);
    }
    // The usable units are already in the list by now, so a problem with one unit does not hold
    // back the others.
    if (read.problems.empty()) return;
    MsgBox(SettingsProblemsText("The " + strUnitType + " units of " + SettingsFileName() + " are not all usable:",
                                read.problems),
           MsgButtons::OK, MsgIcon::Exclamation);
}

void clsUnitConvertion::PopulateComboBox(ListTarget& cboControl) const {
    for (const clsUnit& u : units_) cboControl.AddItem(u.Unit());
}

void clsUnitConvertion::PopulateComboBox(std::vector<std::string>& cboControl) const {
    for (const clsUnit& u : units_) cboControl.push_back(u.Unit());
}

double clsUnitConvertion::ConvertFactor(const std::string& strFrom, const std::string& strTo) const {
    int from = Position(strFrom), to = Position(strTo);
    // Position answers Count() + 1 for an unknown label, so a result above Count() means "not
    // found".
    if (from > Count() || to > Count()) throw InvalidArgument();
    double f = Item(from).Convertion();
    if (f == 0) throw KvError("Division by zero", 11);
    // With factors 1 for strFrom and 25.4 for strTo the result is 25.4, so a value of 2 becomes
    // 50.8.
    return Item(to).Convertion() / f;
}

void clsUnitConvertion::Add(const clsUnit& unit, const std::string& key) {
    // An empty key means "no key" and may occur many times; only other keys must be unique.
    if (!key.empty()) {
        for (const std::string& k : keys_)
            if (k == key) throw KvError("This key is already associated with an element of this collection", 457);
    }
    units_.push_back(unit);
    keys_.push_back(key);
}

void clsUnitConvertion::Remove(int position) {
    if (position < 1 || position > Count()) throw SubscriptOutOfRange();
    // The same index goes from both vectors, because the lookup by key uses the place of the key
    // to pick the unit.
    units_.erase(units_.begin() + (position - 1));
    keys_.erase(keys_.begin() + (position - 1));
}

const clsUnit& clsUnitConvertion::Item(int position) const {
    if (position < 1 || position > Count()) throw SubscriptOutOfRange();
    return units_[static_cast<size_t>(position - 1)];
}

const clsUnit& clsUnitConvertion::Item(const std::string& key) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (!key.empty() && keys_[i] == key) return units_[i];
    throw InvalidArgument();
}

int clsUnitConvertion::Position(const std::string& strUnit) const {
    // The comparison is exact, letter case included, and the first of several equal labels wins.
    // An empty list gives 1.
    for (int i = 1; i <= Count(); ++i)
        if (units_[static_cast<size_t>(i - 1)].Unit() == strUnit) return i;
    return Count() + 1;
}

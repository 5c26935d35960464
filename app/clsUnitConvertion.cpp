#include "app/clsUnitConvertion.h"

#include "util/INI.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"

clsUnitConvertion ForceUnits;
clsUnitConvertion DistanceUnits;

namespace {
KvError InvalidArgument() { return KvError("Invalid procedure call or argument", 5); }
}  // namespace

void clsUnitConvertion::UnitType(const std::string& strUnitType) {
    INI ini;
    ini.SetSection(strUnitType);
    double count = 0;
    if (!ParseNumber(ini.KeyGet("NA", "Count", ""), count)) throw KvError("Type mismatch", 13);
    int n = CInt(count);
    for (int i = 0; i < n; ++i) {
        clsUnit unit;
        unit.SetConvertion(Val(ini.KeyGet("NA", "CONV" + std::to_string(i), "")));
        unit.SetUnit(ini.KeyGet("NA", "UNIT" + std::to_string(i), ""));
        Add(unit);
    }
}

void clsUnitConvertion::PopulateComboBox(ListTarget& cboControl) const {
    for (const clsUnit& u : units_) cboControl.AddItem(u.Unit());
}

void clsUnitConvertion::PopulateComboBox(std::vector<std::string>& cboControl) const {
    for (const clsUnit& u : units_) cboControl.push_back(u.Unit());
}

double clsUnitConvertion::ConvertFactor(const std::string& strFrom, const std::string& strTo) const {
    int from = Position(strFrom), to = Position(strTo);
    if (from > Count() || to > Count()) throw InvalidArgument();
    double f = Item(from).Convertion();
    if (f == 0) throw KvError("Division by zero", 11);
    return Item(to).Convertion() / f;
}

void clsUnitConvertion::Add(const clsUnit& unit, const std::string& key) {
    if (!key.empty()) {
        for (const std::string& k : keys_)
            if (k == key) throw KvError("This key is already associated with an element of this collection", 457);
    }
    units_.push_back(unit);
    keys_.push_back(key);
}

void clsUnitConvertion::Remove(int position) {
    if (position < 1 || position > Count()) throw SubscriptOutOfRange();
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
    for (int i = 1; i <= Count(); ++i)
        if (units_[static_cast<size_t>(i - 1)].Unit() == strUnit) return i;
    return Count() + 1;
}

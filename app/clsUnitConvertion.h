#pragma once
// Units of one kind (a label and a factor each), loaded from the settings file, and the factor
// between two of them.
#include <string>
#include <vector>

#include "util/ListTarget.h"

class clsUnit {
public:
    double Convertion() const { return convertion_; }
    void SetConvertion(double dblValue) { convertion_ = dblValue; }
    std::string Unit() const { return unit_; }
    void SetUnit(const std::string& strValue) { unit_ = strValue; }

private:
    double convertion_ = 0;
    std::string unit_;
};


// One unit kind as the settings file lists it (section "Force", "Distance" or "Angle": keys
// "Count", "CONV<i>" and "UNIT<i>", i = 0..Count-1). A unit is usable when its label is not
// empty and its factor (the leading number of CONV<i>) is a non-zero Single; every other unit,
// and a "Count" that is not a whole number 0..32767, is a problem naming the file, the section
// and the key.
struct UnitSettings {
    struct Entry {
        int number = 0;  // i of its keys: the index a model file stores
        std::string label;
        double factor = 0;
    };
    std::vector<Entry> units;  // the usable units, in key order
    std::vector<std::string> problems;
    // The usable unit with that number, or nullptr.
    const Entry* Find(int number) const;
};
UnitSettings ReadUnitSettings(const std::string& kind);

class clsUnitConvertion {
public:
    // Appends the usable units of settings section strUnitType (see UnitSettings); the list is
    // not emptied first. The units that are not usable are left out, and one message names
    // each of them (or the "Count" that makes the whole section unusable).
    void UnitType(const std::string& strUnitType);
    // Adds every label in list order; the target is not cleared first.
    void PopulateComboBox(ListTarget& cboControl) const;
    void PopulateComboBox(std::vector<std::string>& cboControl) const;
    // The factor that turns a value in strFrom into strTo (to / from). A label not in the list
    // raises KvError "Invalid procedure call or argument"; a strFrom factor of 0 raises
    // "Division by zero".
    double ConvertFactor(const std::string& strFrom, const std::string& strTo) const;

    // The list itself: positions 1..Count().
    void Add(const clsUnit& unit, const std::string& key = "");
    void Remove(int position);                          // bad position: "Subscript out of range"
    const clsUnit& Item(int position) const;            // bad position: "Subscript out of range"
    const clsUnit& Item(const std::string& key) const;  // unknown key: "Invalid procedure call or argument"
    int Count() const { return static_cast<int>(units_.size()); }
    void Clear() { units_.clear(); }
    // Position of the first unit labelled exactly strUnit, or Count() + 1.
    int Position(const std::string& strUnit) const;
    std::vector<clsUnit>::const_iterator begin() const { return units_.begin(); }
    std::vector<clsUnit>::const_iterator end() const { return units_.end(); }

private:
    std::vector<clsUnit> units_;
    std::vector<std::string> keys_;
};

// The program's force and distance unit lists, filled at start-up.
extern clsUnitConvertion ForceUnits;
extern clsUnitConvertion DistanceUnits;

#pragma once
// The converted model of one import: points, bodies, relationships, components, assemblies,
// graphic elements and the vehicle record, held in keyed collections that hand out free numbers.
// Every class reports a failure as error 0x80040064 with the source
// "OstrelImport.<class>.<member>" and the text "<class> component failure".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/KvError.h"

namespace OstrelImport {

inline constexpr int kComponentFailure = static_cast<int>(0x80040064u);  // -2147221404

// Raises the class error of cls.member.
[[noreturn]] void Fail(const std::string& cls, const std::string& member);

// Runs f; any failure inside becomes the class error of cls.member.
template <class F>
auto Guard(const char* cls, const char* member, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        Fail(cls, member);
    }
}

// A 16-bit Integer from a whole number; "Overflow" outside -32768..32767.
int16_t ToInteger(long value);

// The folder of the plug-in's own library file, ending in a separator; the settings file
// "OstrelImport.ini" and the template "Model_Template.wqz" lie there.
std::string LibraryFolder();
void SetLibraryFolder(const std::string& folder);
std::string SettingsFilePath();  // LibraryFolder() + "OstrelImport.ini"
std::string TemplateFilePath();  // LibraryFolder() + "Model_Template.wqz"

// An ordered collection of shared elements, each under an optional text key that is compared
// without regard to letter case; reached by 1-based position or by key. Failures raise a plain
// KvError; the classes below turn it into their own class error.
template <class T>
class Collection {
public:
    using Element = std::shared_ptr<T>;

    void Add(Element item, const std::optional<std::string>& key = std::nullopt) {
        if (key && find(*key) != entries_.size()) throw KvError("This key is already associated with an element", 457);
        entries_.push_back({key, std::move(item)});
    }
    void Remove(int index) { entries_.erase(entries_.begin() + position(index)); }
    void Remove(const std::string& key) { entries_.erase(entries_.begin() + existing(key)); }
    Element Item(int index) const { return entries_[position(index)].second; }
    Element Item(const std::string& key) const { return entries_[existing(key)].second; }
    bool HasKey(const std::string& key) const { return find(key) != entries_.size(); }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    void Clear() { entries_.clear(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static bool SameKey(const std::string& a, const std::string& b);
    size_t find(const std::string& key) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first && SameKey(*entries_[i].first, key)) return i;
        return entries_.size();
    }
    size_t existing(const std::string& key) const {
        const size_t i = find(key);
        if (i == entries_.size()) throw KvError("Invalid procedure call or argument", 5);
        return i;
    }
    size_t position(int index) const {
        if (index < 1 || index > Count()) throw SubscriptOutOfRange();
        return static_cast<size_t>(index - 1);
    }
    std::vector<std::pair<std::optional<std::string>, Element>> entries_;
};

bool SameKeyText(const std::string& a, const std::string& b);
template <class T>
bool Collection<T>::SameKey(const std::string& a, const std::string& b) {
    return SameKeyText(a, b);
}

// What every collection class of the plug-in offers besides its own Add: removal, access by
// position or key, the count and the elements in order; a failure is the class's own error.
template <class T>
class CollectionClass {
public:
    using Element = std::shared_ptr<T>;
    explicit CollectionClass(const char* cls) : cls_(cls) {}
    void Remove(int Index) {
        Guard(cls_, "Remove", [&] { items_.Remove(Index); });
    }
    void Remove(const std::string& Index) {
        Guard(cls_, "Remove", [&] { items_.Remove(Index); });
    }
    Element Item(int Index) const {
        return Guard(cls_, "Item", [&] { return items_.Item(Index); });
    }
    Element Item(const std::string& Index) const {
        return Guard(cls_, "Item", [&] { return items_.Item(Index); });
    }
    int32_t Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }  // numbers taken before stay taken
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    const char* cls_;
    Collection<T> items_;
};

class clsPoints;

// One point. Its point number, body number and sub-point number stay in step: body x 100 +
// sub-point on a positive body, body x 100 - sub-point on a ground body.
class clsPoint {
public:
    clsPoint();
    std::string Name = " ";
    double X = 0, Y = 0, Z = 0;
    int16_t RelativePoint = 0;
    int16_t RelativeType = 0;
    std::shared_ptr<clsPoints> RelativePoints;
    std::string Letter = " ";
    int16_t Show = 0;

    int16_t PointNumber() const { return pointNumber_; }
    void SetPointNumber(int16_t value);
    int16_t BodyNumber() const { return bodyNumber_; }
    void SetBodyNumber(int16_t value);
    int16_t SubNumber() const { return subNumber_; }
    void SetSubNumber(int16_t value);

private:
    int16_t pointNumber_ = 0;
    int16_t bodyNumber_ = 0;
    int16_t subNumber_ = 0;
};

// The points of one body, keyed "P<number>"; a point added without a sub-number gets the lowest
// free one of 1..100.
class clsPoints : public CollectionClass<clsPoint> {
public:
    clsPoints() : CollectionClass("clsPoints") {}
    void Add(Element& Item, const std::optional<std::string>& Key = std::nullopt);

private:
    int16_t AvailableNumber();
    bool used_[101] = {};
};

class clsBody {
public:
    clsBody();
    std::string Name = " ";
    int16_t Number = 0;
    bool Symmetric = false;
    std::shared_ptr<clsPoints> Points;
    int16_t SymmetricBodyNumber = 0;
    std::string Letter = " ";
    int16_t Show = 0;
};

// The bodies, keyed "B<number>", starting with the two ground bodies -1 and -6; a body added
// without a number gets the lowest free one of 1..40, a symmetric one its twin's number too.
class clsBodies : public CollectionClass<clsBody> {
public:
    clsBodies();
    void Add(Element& Item, const std::optional<std::string>& Key = std::nullopt);

private:
    int16_t AvailableNumber();
    bool used_[111] = {};  // -10..100
};

class clsRelationship {
public:
    std::string Name = " ";
    int16_t Number = 0;
    double XScaleFactor = 0, XAngle = 0;
    double YScaleFactor = 0, YAngle = 0;
    double ZScaleFactor = 0, ZAngle = 0;
};

// The relationships, keyed "R<number>"; numbers 1..4 are the program's built-in ones and never
// handed out. A new collection holds "Equal" as number 5.
class clsRelationships : public CollectionClass<clsRelationship> {
public:
    clsRelationships();
    void Add(Element& Item, const std::optional<std::string>& Key = std::nullopt);

private:
    int16_t NextAvailableNumber();
    bool used_[101] = {};
};

class clsParameter {
public:
    double Value = 0;
};

// Parameters are read by position; a component's carry the keys "P1".."P6".
class clsParameters : public CollectionClass<clsParameter> {
public:
    explicit clsParameters(int count = 0, bool keyed = false);
    void Add(Element Item, const std::optional<std::string>& Key = std::nullopt);
};

class clsComponent {
public:
    clsComponent();
    int16_t Number = 0;
    std::string Name = " ";
    int16_t ComponentType = 0;
    std::shared_ptr<clsParameters> Parameters;
    int16_t Show = 1;
};

// The components, keyed "C<number>"; a component added with number 0 gets the lowest number of
// 1..100 never taken in this collection.
class clsComponents : public CollectionClass<clsComponent> {
public:
    clsComponents() : CollectionClass("clsComponents") {}
    void Add(Element Item, const std::optional<std::string>& Key = std::nullopt);

private:
    int16_t AvailableNumber();
    bool taken_[101] = {};
};

class clsAssembly {
public:
    std::string Name = " ";
    int16_t Component = 0;
    int16_t Position = 0;
    int16_t Connection = 0;
    int16_t Reference1 = 0;
    int16_t Reference2 = 0;
    int16_t Show = 0;
    std::string Letter = " ";
};

class clsGraphic {
public:
    clsGraphic();
    int16_t Point1 = 0;
    int16_t Point2 = 0;
    int16_t GraphicType = 0;
    int16_t Color = 0;
    int16_t Alpha = 0;
    std::shared_ptr<clsParameters> Parameters;
    std::string Name = " ";
};

// Assemblies and graphic elements: added without keys, used by position.
template <class T>
class clsList : public CollectionClass<T> {
public:
    using typename CollectionClass<T>::Element;
    explicit clsList(const char* cls) : CollectionClass<T>(cls) {}
    void Add(Element Item) {
        Guard(this->cls_, "Add", [&] { this->items_.Add(std::move(Item)); });
    }
};

class clsAssemblies : public clsList<clsAssembly> {
public:
    clsAssemblies() : clsList("clsAssemblies") {}
};
class clsGraphics : public clsList<clsGraphic> {
public:
    clsGraphics() : clsList("clsGraphics") {}
};

class clsUnit {
public:
    int16_t Index = 0;
    std::string Label;
};

// Units looked up by label, letter case ignored. Failures are the collection's own.
class clsUnits {
public:
    void Add(std::shared_ptr<clsUnit> unit) { items_.Add(unit, unit->Label); }
    std::shared_ptr<clsUnit> Item(const std::string& label) const { return items_.Item(label); }
    bool Has(const std::string& label) const { return items_.HasKey(label); }
    int32_t Count() const { return items_.Count(); }

private:
    Collection<clsUnit> items_;
};

// A settings file that cannot give the conversion its units. The text names the file, the
// section and the key; the conversion stops before anything is written.
class SettingsFault : public KvError {
public:
    explicit SettingsFault(const std::string& what) : KvError(what, 5) {}
};

// The vehicle data of the converted model, with the unit lists of "OstrelImport.ini". Its
// creation fails with a SettingsFault when a section's "Count" is missing or not a number, a
// "Unit<i>" key is missing, empty or repeats a label, or a list lacks a unit the conversion
// sets ("N" and "lbs", "mm" and "in", "Deg").
class clsVehicle {
public:
    clsVehicle();
    std::shared_ptr<clsParameters> VehiclePoints;  // 9: key point k - 1 at position k
    std::shared_ptr<clsParameters> Parameters;     // 12: vehicle value k - 1 at position k
    std::string SuspensionType;

    std::string DistanceUnits() const { return distanceUnits_; }
    std::string ForceUnits() const { return forceUnits_; }
    std::string AngleUnits() const { return angleUnits_; }
    // Store the label, then take that unit's index from its list; a label not in the list
    // fails after it was stored (a SettingsFault naming the section), and the index keeps its
    // value.
    void SetDistanceUnits(const std::string& label);
    void SetForceUnits(const std::string& label);
    void SetAngleUnits(const std::string& label);
    int16_t DistanceIndex() const { return distanceIndex_; }
    int16_t ForceIndex() const { return forceIndex_; }
    int16_t AngleIndex() const { return angleIndex_; }

private:
    void LoadUnits();
    clsUnits distance_, force_, angle_;
    std::string distanceUnits_, forceUnits_, angleUnits_;
    int16_t distanceIndex_ = 0, forceIndex_ = 0, angleIndex_ = 0;
};

namespace modMain {
// The number of a point's mirror twin.
int16_t MakeSymmetricPoint(int16_t n);
}  // namespace modMain

}  // namespace OstrelImport

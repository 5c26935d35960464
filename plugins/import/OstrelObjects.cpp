/*
 * Numbers, keys and stores the elements of a converted model, and loads the unit lists a vehicle
 * record needs. An element handed to a numbering Add either brings its number or receives a free
 * one, and its default key is built from that number afterwards. Guard turns failures in these
 * steps into the class's own error, while unit loading throws a SettingsFault that names the file
 * and section. The library folder is one value shared by the whole process; it has to be set
 * before a clsVehicle is created, because the constructor reads the settings file from there.
 */
#include "plugins/import/OstrelObjects.h"

#include <cctype>
#include <cstdlib>

#include "util/INI.h"
#include "util/NumberFormat.h"

namespace OstrelImport {

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

std::string NumberKey(const char* letter, int number) { return letter + std::to_string(number); }

// A settings-file text as a 16-bit Integer: a type mismatch unless it is a number.
int16_t IntegerText(const std::string& text) {
    // strtod leaves end just behind the number it read, and only spaces may follow. " 12 " gives
    // 12, while "12x", "mm" and an empty text raise error 13.
    char* end = nullptr;
    const std::string t = text;
    size_t first = t.find_first_not_of(' ');
    if (first == std::string::npos) throw KvError("Type mismatch", 13);
    const double v = std::strtod(t.c_str() + first, &end);
    while (end && *end == ' ') ++end;
    if (end == t.c_str() + first || (end && *end)) throw KvError("Type mismatch", 13);
    return CInt(v);
}
}  // namespace

void Fail(const std::string& cls, const std::string& member) {
    throw KvError(cls + " component failure", kComponentFailure, "OstrelImport." + cls + "." + member);
}

int16_t ToInteger(long value) {
    if (value < -32768 || value > 32767) throw Overflow();
    return static_cast<int16_t>(value);
}

bool SameKeyText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string LibraryFolder() { return Folder(); }
void SetLibraryFolder(const std::string& folder) {
    Folder() = folder;
    // The file paths are formed by plain joining, so the separator is added here. An empty folder
    // stays empty, which makes both paths relative to the current directory.
    if (!Folder().empty() && Folder().back() != '/') Folder() += '/';
}
std::string SettingsFilePath() { return LibraryFolder() + "OstrelImport.ini"; }
std::string TemplateFilePath() { return LibraryFolder() + "Model_Template.wqz"; }

// ---- clsPoint

clsPoint::clsPoint() : RelativePoints(std::make_shared<clsPoints>()) {}

void clsPoint::SetPointNumber(int16_t value) {
    pointNumber_ = value;
    // Division and remainder both truncate toward zero, so 1203 gives body 12 and sub-number 3,
    // and -103 gives body -1 and, through abs, sub-number 3.
    subNumber_ = static_cast<int16_t>(std::abs(value % 100));
    bodyNumber_ = static_cast<int16_t>(value / 100);
}

void clsPoint::SetSubNumber(int16_t value) {
    // Stored before the point number is formed, so it keeps the new value even if that step
    // overflows, as body 328 does at 32800. Body 12 with 3 gives 1203, body -1 with 3 gives -103;
    // with body 0 the point number stays as it was.
    subNumber_ = value;
    Guard("clsPoint", "SubNumber", [&] {
        if (bodyNumber_ > 0) pointNumber_ = ToInteger(ToInteger(bodyNumber_ * 100L) + static_cast<long>(value));
        else if (bodyNumber_ < 0) pointNumber_ = ToInteger(ToInteger(bodyNumber_ * 100L) - static_cast<long>(value));
    });
}

void clsPoint::SetBodyNumber(int16_t value) {
    bodyNumber_ = value;
    // Without a sub-number there is no point number to form yet; SetSubNumber does it later from
    // the body stored above.
    if (subNumber_ == 0) return;
    Guard("clsPoint", "BodyNumber", [&] {
        const long base = ToInteger(value * 100L);
        pointNumber_ = ToInteger(value < 0 ? base - subNumber_ : base + subNumber_);
    });
}

// ---- clsPoints

int16_t clsPoints::AvailableNumber() {
    for (int n = 1; n <= 100; ++n)
        if (!used_[n]) {
            used_[n] = true;
            return static_cast<int16_t>(n);
        }
    return 0;
}

void clsPoints::Add(Element& Item, const std::optional<std::string>& Key) {
    Guard("clsPoints", "Add", [&] {
        if (Item->SubNumber() != 0) {
            // Keeps the index inside used_, which ends at 100. The number is marked before the
            // element is stored, so it stays taken even if the key proves a duplicate.
            if (Item->SubNumber() < 1 || Item->SubNumber() > 100) throw SubscriptOutOfRange();
            used_[Item->SubNumber()] = true;
        } else {
            Item->SetSubNumber(AvailableNumber());
        }
        // Built last, because SetSubNumber may just have changed the point number: on body 12 the
        // free number 1 gives the key "P1201". The body number must therefore be set before the
        // point is added.
        items_.Add(Item, Key ? *Key : NumberKey("P", Item->PointNumber()));
    });
}

// ---- clsBody, clsBodies

clsBody::clsBody() : Points(std::make_shared<clsPoints>()) {}

namespace {
// Pairs bodies 40 apart and ground bodies 5 apart, in both directions: 3 with 43, -1 with -6.
// Numbers outside these ranges, 0 included, keep the twin they came with.
int16_t TwinBody(int16_t number, int16_t current) {
    if (number >= 1 && number <= 40) return static_cast<int16_t>(number + 40);
    if (number >= 41 && number <= 80) return static_cast<int16_t>(number - 40);
    if (number >= -5 && number <= -1) return static_cast<int16_t>(number - 5);
    if (number >= -10 && number <= -6) return static_cast<int16_t>(number + 5);
    return current;
}
}  // namespace

clsBodies::clsBodies() : CollectionClass("clsBodies") {
    auto ground = std::make_shared<clsBody>();
    ground->Name = "Ground";
    ground->Number = -1;
    ground->SymmetricBodyNumber = -6;
    ground->Symmetric = true;
    ground->Show = 1;
    // Both ground bodies go straight into items_, past Add, which would set Show to 1 on the
    // second one as well; this way it keeps 0.
    items_.Add(ground, "B-1");
    auto twin = std::make_shared<clsBody>();
    twin->Name = "Ground";
    twin->Number = -6;
    twin->SymmetricBodyNumber = -1;
    twin->Symmetric = true;
    items_.Add(twin, "B-6");
}

int16_t clsBodies::AvailableNumber() {
    // The slots of used_ begin at body -10, hence the shift by 10: body 1 is slot 11. The search
    // ends at 40 because 41 to 80 are the twins' numbers.
    for (int n = 1; n <= 40; ++n)
        if (!used_[n + 10]) {
            used_[n + 10] = true;
            return static_cast<int16_t>(n);
        }
    return 0;
}

void clsBodies::Add(Element& Item, const std::optional<std::string>& Key) {
    Guard("clsBodies", "Add", [&] {
        if (Item->Number != 0) {
            if (Item->Number < -10 || Item->Number > 100) throw SubscriptOutOfRange();
            used_[Item->Number + 10] = true;
            // A twin number given by the caller is kept; only 0 is filled in. For a body without a
            // number the twin is derived from the new number, so the first free number 1 gets twin
            // 41. The twin body itself is not created here.
            if (Item->SymmetricBodyNumber == 0 && Item->Symmetric)
                Item->SymmetricBodyNumber = TwinBody(Item->Number, Item->SymmetricBodyNumber);
        } else {
            Item->Number = AvailableNumber();
            if (Item->Symmetric) Item->SymmetricBodyNumber = TwinBody(Item->Number, Item->SymmetricBodyNumber);
        }
        Item->Show = (Item->Number >= 41 && Item->Number <= 80) ? 0 : 1;
        items_.Add(Item, Key ? *Key : NumberKey("B", Item->Number));
    });
}

// ---- clsRelationships

clsRelationships::clsRelationships() : CollectionClass("clsRelationships") {
    auto equal = std::make_shared<clsRelationship>();
    equal->Name = "Equal";
    // Add writes the number into its argument and takes it by reference, so a named variable is
    // needed. Number 0 makes it hand out 5, and the key becomes "R5".
    Add(equal);
}

int16_t clsRelationships::NextAvailableNumber() {
    for (int n = 5; n <= 100; ++n)
        if (!used_[n]) {
            used_[n] = true;
            return static_cast<int16_t>(n);
        }
    return 0;
}

void clsRelationships::Add(Element& Item, const std::optional<std::string>& Key) {
    Guard("clsRelationships", "Add", [&] {
        if (Item->Number == 0) Item->Number = NextAvailableNumber();
        items_.Add(Item, Key ? *Key : NumberKey("R", Item->Number));
    });
}

// ---- clsParameters, clsComponent, clsComponents, clsGraphic

clsParameters::clsParameters(int count, bool keyed) : CollectionClass("clsParameters") {
    for (int i = 1; i <= count; ++i)
        items_.Add(std::make_shared<clsParameter>(),
                   keyed ? std::optional<std::string>("P" + std::to_string(i)) : std::nullopt);
}
void clsParameters::Add(Element Item, const std::optional<std::string>& Key) {
    Guard("clsParameters", "Add", [&] { items_.Add(std::move(Item), Key); });
}

clsComponent::clsComponent() : Parameters(std::make_shared<clsParameters>(6, true)) {}
clsGraphic::clsGraphic() : Parameters(std::make_shared<clsParameters>(3, false)) {}

int16_t clsComponents::AvailableNumber() {
    for (int n = 1; n <= 100; ++n)
        if (!taken_[n]) {
            taken_[n] = true;
            return static_cast<int16_t>(n);
        }
    return 0;
}

void clsComponents::Add(Element Item, const std::optional<std::string>& Key) {
    Guard("clsComponents", "Add", [&] {
        if (Item->Number != 0) {
            if (Item->Number < 1 || Item->Number > 100) throw SubscriptOutOfRange();
            taken_[Item->Number] = true;
        } else {
            Item->Number = AvailableNumber();
        }
        items_.Add(Item, Key ? *Key : NumberKey("C", Item->Number));
    });
}

// ---- clsVehicle

clsVehicle::clsVehicle() {
    LoadUnits();
    VehiclePoints = std::make_shared<clsParameters>(9, false);
    Parameters = std::make_shared<clsParameters>(12, false);
}

void clsVehicle::LoadUnits() {
    INI ini;
    ini.SetConfigName(SettingsFilePath());
    struct Section {
        const char* name;
        clsUnits* list;
        std::vector<const char*> needed;  // the labels the conversion sets
    };
    const Section sections[] = {{"Force", &force_, {"N", "lbs"}}, {"Distance", &distance_, {"mm", "in"}},
                                {"Angle", &angle_, {"Deg"}}};
    for (const Section& section : sections) {
        const std::string where = SettingsFilePath() + ", section [" + section.name + "], key ";
        ini.SetSection(section.name);
        const std::string countText = ini.KeyGet("NA", "Count", "");
        int16_t count = 0;
        try {
            count = IntegerText(countText);
        } catch (const KvError&) {
            // -1 lets an unreadable count share the test below with a negative one. A count of 0
            // passes that test but fails later, at the needed labels.
            count = -1;
        }
        if (count < 0)
            throw SettingsFault(where + "Count: " +
                                (countText.empty() ? std::string("missing") : "\"" + countText + "\" is not a number of units") +
                                ".");
        // Keys start at 0: a Count of 2 reads Unit0 and Unit1, and a unit's index is the number in
        // its key.
        for (int i = 0; i < count; ++i) {
            const std::string key = "Unit" + std::to_string(i);
            auto unit = std::make_shared<clsUnit>();
            unit->Label = ini.KeyGet("NA", key, "");
            unit->Index = static_cast<int16_t>(i);
            if (unit->Label.empty()) throw SettingsFault(where + key + ": missing or empty.");
            // Tested before Add so that the message can name the key; Add would raise only the
            // bare duplicate-key error. Letter case is ignored, so "mm" and "MM" clash.
            if (section.list->Has(unit->Label))
                throw SettingsFault(where + key + ": the unit \"" + unit->Label + "\" is listed twice.");
            section.list->Add(unit);
        }
        for (const char* label : section.needed) {
            if (!section.list->Has(label))
                throw SettingsFault(SettingsFilePath() + ", section [" + section.name + "]: no key Unit<n> names the unit \"" +
                                    label + "\".");
        }
    }
}

namespace {
int16_t UnitIndex(const clsUnits& list, const char* section, const std::string& label) {
    if (!list.Has(label))
        throw SettingsFault(SettingsFilePath() + ", section [" + section + "]: no key Unit<n> names the unit \"" + label +
                            "\".");
    return list.Item(label)->Index;
}
}  // namespace

void clsVehicle::SetDistanceUnits(const std::string& label) {
    distanceUnits_ = label;
    distanceIndex_ = UnitIndex(distance_, "Distance", label);
}
void clsVehicle::SetForceUnits(const std::string& label) {
    forceUnits_ = label;
    forceIndex_ = UnitIndex(force_, "Force", label);
}
void clsVehicle::SetAngleUnits(const std::string& label) {
    angleUnits_ = label;
    angleIndex_ = UnitIndex(angle_, "Angle", label);
}

// ---- modMain

namespace modMain {
int16_t MakeSymmetricPoint(int16_t n) {
    // Twin bodies are 40 apart, which is 4000 in point numbers: 1203 and 5203. Ground points move
    // by 500, so -103 becomes -603.
    if (n >= 1 && n <= 4000) return static_cast<int16_t>(n + 4000);
    if (n >= 4001 && n <= 8000) return static_cast<int16_t>(n - 4000);
    // Has to stand before the wider 8001 to 9000 test, which contains this range: 8110 becomes
    // 8150 rather than 9110.
    if (n >= 8101 && n <= 8199) return static_cast<int16_t>(n + 40);
    if (n >= 8001 && n <= 9000) return static_cast<int16_t>(n + 1000);
    if (n > 9000) return static_cast<int16_t>(n - 1000);
    if (n >= -599 && n <= -1) return static_cast<int16_t>(n - 500);
    if (n < -600) return static_cast<int16_t>(n + 500);
    return 0;
}
}  // namespace modMain

}  // namespace OstrelImport

/*
 * Holds the logic of the wizard's page: it turns stored settings and a chosen ride export into
 * proposals for the datasets, and returns the names of the forms to run. Load picks the edition,
 * and ChooseEdition restores the folders and replays the stored file choices through the Click
 * methods. A ride file is read into the shared Translator() state as soon as it is picked, whereas
 * roll and steering files are just noted there by name. Next copies the page's fields into that
 * state and returns Chain(); Close saves the choices.
 */
#include "translator/TranslatorWizard.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "translator/VantiroSupport.h"
#include "util/UserPrompt.h"
#include "util/UserSettings.h"

namespace fs = std::filesystem;
using namespace VantiroSupport;

// Assignable, so a caller can put in a fixed time; ReadRide takes the export's read time from it.
std::function<std::time_t()> TranslatorWizard::Clock = [] { return std::time(nullptr); };

namespace {

const char* kSection = "Settings";

std::string Setting(const std::string& key, const std::string& fallback) {
    return UserSettings::GetSetting(kAppTitle, kSection, key, fallback);
}
void Store(const std::string& key, const std::string& value) { UserSettings::SaveSetting(kAppTitle, kSection, key, value); }

// The folder the wizard starts in when none is stored: the user's home folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

// "True"/"False" in any letter case; anything else is no Boolean.
int BooleanSetting(const std::string& text) {
    std::string s = text;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return 1;
    if (s == "false") return 0;
    return -1;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

namespace TranslatorProposals {

// Cuts the model name at its first dot, or at a blank before that dot, and adds the read time; a
// name without a dot stays whole and gets the date stamp. "My car.x" read at time T gives "My T",
// while "My car" with stamp S gives "My car S".
std::string DatasetName(const std::string& modelName, const std::string& readTime, const std::string& dateStamp) {
    size_t p = modelName.find('.');
    const size_t b = modelName.find(' ');
    if (p != std::string::npos && b != std::string::npos && b < p) p = b;
    if (p != std::string::npos) return modelName.substr(0, p) + " " + readTime;
    return modelName + " " + dateStamp;
}

bool Symmetric() {
    const TranslatorState& t = Translator();
    const ExportTable& e = t.SdfExportTable;
    // Starting at zero makes an empty table count as symmetric. Column 75 is summed, not
    // subtracted, so equal and opposite sides cancel there.
    float m = 0.0f;
    for (int i = 1; i <= e.Cases(); ++i) {
        m = std::max({m, std::fabs(e(2, 5, i) - e(3, 5, i)), e(2, 76, i) - e(3, 76, i), e(2, 6, i) - e(3, 6, i),
                      e(2, 75, i) + e(3, 75, i), e(2, 7, i) - e(3, 7, i)});
    }
    return 0.05f > m;
}

std::string DateStamp(const std::string& dateItem) {
    std::string digits;
    for (char c : dateItem)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits.substr(0, 14);
}

std::string TimeText(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace TranslatorProposals

// ChooseEdition sets Front to true and may reread a ride export that sets it again, so the stored
// end has to be applied last. A stored text that is no Boolean leaves Front alone, while for the
// edition it counts as false.
void TranslatorWizard::Load() {
    ChooseEdition(BooleanSetting(Setting("CarLast", "true")) == 1);
    const int front = BooleanSetting(Setting("FrontRear", "true"));
    if (front >= 0) SetFront(front == 1);
}

void TranslatorWizard::ChooseEdition(bool vantiro) {
    Vantiro = vantiro;
    const std::string root = Setting(Key("RootDir"), HomeFolder());
    const std::string exportDir = Setting(Key("ExportDir"), HomeFolder());
    const std::string stored[3] = {Setting(Key("RideF"), ""), Setting(Key("RollF"), ""), Setting(Key("SteerF"), "")};
    SetAxle(kIndependent);
    SetFront(true);
    SetGroup(kGroupKinvo);
    // One bad folder is enough to drop both stored ones: RootDir stays as it was, the export
    // folder becomes the home folder and no file choice is restored.
    if (!IsFolder(root) || !IsFolder(exportDir)) {
        SetExportDir(HomeFolder());
        return;
    }
    SetRootDir(root);
    SetExportDir(exportDir);
    const std::vector<std::string> files = ExportFiles();
    RestoringLists = true;
    RideSelected = RollSelected = SteerSelected = "";
    RestoringLists = false;
    // The ride file goes first because reading it clears RollFileChosen and SteerFileChosen, which
    // the two later clicks set again. A stored name whose file is gone is skipped.
    for (int list = 0; list < 3; ++list) {
        if (std::find(files.begin(), files.end(), stored[list]) == files.end()) continue;
        if (list == 0) ClickRide(stored[list]);
        else if (list == 1) ClickRoll(stored[list]);
        else ClickSteer(stored[list]);
    }
}

bool TranslatorWizard::SetRootDir(const std::string& path) {
    RootDir = path;
    RootValid = IsFolder(path);
    // A Create stopped midway (the program killed) is put right before the database is used.
    if (RootValid) RecoverInterruptedCreate(path);
    return RootValid;
}

void TranslatorWizard::SetExportDir(const std::string& path) {
    ExportDir = path;
    RideSelected = RollSelected = SteerSelected = "";
}

std::vector<std::string> TranslatorWizard::ExportFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    if (!IsFolder(ExportDir)) return names;
    for (const auto& e : fs::directory_iterator(ExportDir, ec))
        if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void TranslatorWizard::ClickRide(const std::string& name) {
    if (RestoringLists) return;
    RideSelected = name;
    ReadRide(name);
}

void TranslatorWizard::ClickRoll(const std::string& name) {
    if (RestoringLists) return;
    RollSelected = name;
    RollFileChosen = true;
    Translator().RollFileName = name;
}

void TranslatorWizard::ClickSteer(const std::string& name) {
    if (RestoringLists) return;
    SteerSelected = name;
    SteerFileChosen = true;
    Translator().SteerFileName = name;
}

void TranslatorWizard::SetFront(bool front) { Front = front; }
void TranslatorWizard::SetAxle(int axle) { AxleType = axle; }
void TranslatorWizard::SetGroup(int group) { GroupOption = group; }
void TranslatorWizard::SetSymmetric(bool symmetric) {
    Symmetry = symmetric ? 1 : 2;
    // The template code tests this shared flag for zero, so it is -1 or 0, unlike Symmetry's 1 or
    // 2.
    Translator().TranslatorSymmetry = symmetric ? -1 : 0;
}

std::string TranslatorWizard::GroupCaption(int group) const {
    const char* end = Front ? "Front" : "Rear";
    return group == kGroupPlain ? end : std::string("Kinvo: ") + end;
}

// Read into a staging copy first: the shared state takes the export over only when all of it
// was read, so a damaged file leaves the last good ride export in place.
void TranslatorWizard::ReadRide(const std::string& name) {
    TranslatorState& t = Translator();
    ExportFile f;
    const ReadResult r = ReadExportFile(DiskPath(ExportDir, name), 1, f);
    if (r.Outcome == ReadOutcome::Failed) {
        MsgBox(r.Message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // A new ride export cancels the earlier roll and steering choices, so Next can ask about them
    // again.
    SteerFileChosen = RollFileChosen = false;
    t.RideFileName = name;
    t.TranslatorExportDir = ExportDir;
    t.RideFileReadTime = Clock();
    t.ExportModelName = f.ModelName;
    ModelLabel = f.ModelName;
    t.ExportTrackWidth = f.TrackWidth;
    // After a declined zero track width, the file name, read time, model name and width above are
    // already replaced, but the table, design rows, axle and proposals stay those of the last full
    // read.
    if (r.Outcome == ReadOutcome::Declined) return;

    const std::string& codes = f.AverageData;
    // ReadExportFile has checked that the line starts with the 12 characters "Average Data", so
    // index 12 is the first code after them. "Average Data1T3" means front, stabilizer bar and
    // twist axle; a line without codes gives rear, no bar and independent.
    SetFront(codes.size() >= 13 && codes[12] == '1');
    t.ExportHasStabilizerBar = codes.size() >= 14 && codes[13] == 'T' ? -1 : 0;
    SetAxle(kIndependent);
    if (codes.size() >= 15 && codes[14] == '2') SetAxle(kSolid);
    if (codes.size() >= 15 && codes[14] == '3') SetAxle(kTwist);

    t.SdfExportTable = f.Table;
    t.ExportCaseCount = static_cast<int16_t>(f.Table.Cases());
    t.LeftDesignRow = f.LeftDesignRow;
    t.RightDesignRow = f.RightDesignRow;
    t.ExportDateStamp = TranslatorProposals::DateStamp(f.DateItem);
    const std::string readTime = TranslatorProposals::TimeText(t.RideFileReadTime);
    DatasetNameText = TranslatorProposals::DatasetName(t.ExportModelName, readTime, t.ExportDateStamp);
    // Symmetric() looks at the shared table, so it has to run after SdfExportTable is stored
    // above.
    SetSymmetric(TranslatorProposals::Symmetric());
    Description = "Generated by Kinevra : " + t.ExportModelName + " : " + readTime;
    NextEnabled = true;
}

std::vector<std::string> TranslatorWizard::Chain() const {
    std::vector<std::string> forms;
    if (Vantiro) {
        if (AxleType == kIndependent) forms = {"Kinetic", "Compliance"};
        if (AxleType == kSolid) forms = {"SAKinetic", "SAcompliance"};
        if (AxleType == kTwist) forms = {"TWKinetic", "Compliance"};
        if (Front) forms.push_back("Steer");
    } else {
        if (AxleType == kIndependent) forms = {"TruckKinIndy", "TruckCompIndy"};
        if (AxleType == kSolid) forms = {"TruckKinSA", "TruckCompSA"};
        if (Front) forms.push_back("TruckSteer");
    }
    return forms;
}

// Returns an empty list when a name is refused or a question is answered with No. A refused name
// returns before the shared state is touched, a No after it was filled.
std::vector<std::string> TranslatorWizard::Next() {
    TranslatorState& t = Translator();
    const std::string group = GroupOption == kGroupPlain   ? GroupCaption(kGroupPlain)
                              : GroupOption == kGroupKinvo ? GroupCaption(kGroupKinvo)
                                                           : GroupName;
    // The index files and the templates' fields are separated by line ends and grave accents.
    for (const std::string* s : {static_cast<const std::string*>(&DatasetNameText), &group})
        if (s->find_first_of("\r\n`") != std::string::npos) {
            MsgBox(TranslatorWizardText::kBadName, MsgButtons::OK, MsgIcon::Exclamation);
            return {};
        }
    t.DatasetName = DatasetNameText;
    t.TranslatorRootDir = RootDir;
    t.DatasetGroup = group;
    // For a symmetric suspension both words are empty, so the template fields and link names built
    // from them carry no side.
    t.LeftWord = t.TranslatorSymmetry ? "" : "Left";
    t.RightWord = t.TranslatorSymmetry ? "" : "Right";
    if (Front && !SteerFileChosen &&
        MsgBox(TranslatorWizardText::kSteerQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::No)
        return {};
    if (AxleType != kIndependent && !RollFileChosen &&
        MsgBox(TranslatorWizardText::kRollQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::No)
        return {};
    return Chain();
}

void TranslatorWizard::Close(bool minimised, int left, int top) {
    if (!minimised) UserSettings::StoreWindowPlace(left, top);
    Store("CarLast", Vantiro ? "True" : "False");
    Store(Key("RootDir"), RootDir);
    Store(Key("ExportDir"), ExportDir);
    Store(Key("RideF"), RideSelected);
    // A rear suspension keeps the steering name stored earlier and an independent one the roll
    // name, while RideF above is overwritten even by an empty selection.
    if (Front && !SteerSelected.empty()) Store(Key("SteerF"), SteerSelected);
    if (!RollSelected.empty() && AxleType != kIndependent) Store(Key("RollF"), RollSelected);
    Store("FrontRear", Front ? "True" : "False");
}

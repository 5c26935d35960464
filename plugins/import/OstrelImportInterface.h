#pragma once
// The older-model import plug-in as the program sees it. The plug-in's root object is the class
// factory; each command asks it for a new import object, runs the import dialog on it once, reads
// the converted file's name and drops the object. Only that name crosses: no model data is shared,
// and no exception leaves the plug-in.
#include <QString>
#include <QtPlugin>
#include <memory>

namespace OstrelImportIdentity {
// The identity the plug-in's metadata carries; the program checks it before it uses the plug-in.
inline constexpr const char* kTypeLibraryName = "OstrelImport";
inline constexpr const char* kTypeLibraryId = "{7132F311-5541-4779-A1CF-42E241545746}";
inline constexpr const char* kTypeLibraryVersion = "2.0";
inline constexpr const char* kClassName = "clsMain";
inline constexpr const char* kClassId = "{4F5CC609-A3EE-47F5-AB99-C7DC7535C84F}";
inline constexpr const char* kInterfaceName = "_clsMain";
inline constexpr const char* kInterfaceId = "{7CC46664-2D81-4616-AE40-188D0B5B5E33}";
inline constexpr const char* kProgId = "OstrelImport.clsMain";
}  // namespace OstrelImportIdentity

// One import object (_clsMain).
class OstrelImportObject {
public:
    virtual ~OstrelImportObject() = default;
    // The converted file's full path when the user ticked "Open File In Kinevra" and that
    // conversion wrote the file; "" otherwise.
    virtual QString KinevraFileName() const = 0;
    // Runs the import dialog modally. False, with the failure's text ("clsMain component
    // failure"), when it could not be run; KinevraFileName then keeps its value.
    virtual bool StartOstrelImport(QString* failure) = 0;
};

// The plug-in's root object: the class factory.
class OstrelImportFactory {
public:
    virtual ~OstrelImportFactory() = default;
    // A new, separate import object for every call.
    virtual std::unique_ptr<OstrelImportObject> CreateInstance() = 0;
    // True when no import object of the plug-in is alive.
    virtual bool CanUnloadNow() const = 0;
};

#define OstrelImportFactory_iid "OstrelImport.clsMain/{4F5CC609-A3EE-47F5-AB99-C7DC7535C84F}"
Q_DECLARE_INTERFACE(OstrelImportFactory, OstrelImportFactory_iid)

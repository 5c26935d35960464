#pragma once
// The interface of the older-model import plug-in as the program sees it: one object per
// command, the import dialog run to its end, then the path of the converted model when the user
// asked to open it.
#include <QString>
#include <QtPlugin>

class OstrelImportInterface {
public:
    virtual ~OstrelImportInterface() = default;
    // Runs the import dialog modally; it converts a model and writes a Kinevra model file.
    virtual void StartOstrelImport() = 0;
    // After StartOstrelImport: the converted file's full path when the user ticked
    // "Open File In Kinevra", else "".
    virtual QString KinevraFileName() const = 0;
};

// The plug-in's class and interface identifiers.
#define OstrelImportInterface_iid "{7CC46664-2D81-4616-AE40-188D0B5B5E33}"
Q_DECLARE_INTERFACE(OstrelImportInterface, OstrelImportInterface_iid)

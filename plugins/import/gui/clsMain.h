/*
 * Declares the object that runs one import dialog at a time and the factory that creates it, tied
 * by a count of live objects that decides CanUnloadNow.
 */
#pragma once
// The plug-in's public class and its factory, the root object Qt's plug-in loader creates.
#include <QObject>
#include <atomic>

#include "plugins/import/OstrelImportInterface.h"

class clsMain : public OstrelImportObject {
public:
    clsMain();
    ~clsMain() override;
    QString KinevraFileName() const override { return kinevraFileName_; }
    bool StartOstrelImport(QString* failure) override;

    static int LiveObjects();

private:
    // Replaced only when a dialog run completes; a failed run leaves the earlier value.
    QString kinevraFileName_;
};

class OstrelImportPlugin : public QObject, public OstrelImportFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OstrelImportFactory_iid FILE "OstrelImport.json")
    Q_INTERFACES(OstrelImportFactory)
public:
    OstrelImportPlugin();
    std::unique_ptr<OstrelImportObject> CreateInstance() override;
    bool CanUnloadNow() const override { return clsMain::LiveObjects() == 0; }
};

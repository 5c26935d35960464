#pragma once
// The file of the open model: its path, folder and name, and whether it is a template.
#include <functional>
#include <string>

class clsModel {
public:
    // "Model_Template.kvx" in the program directory.
    clsModel();

    // Name without its last four characters; fewer than four raises KvError "Invalid procedure
    // call or argument".
    std::string ModelFileNameNoExt() const;
    // True when the upper-cased file name contains "KVX" anywhere (kept as set).
    bool TemplateFile() const { return templateFile_; }
    // The file name is exactly "Model_Template.kvx", letter case included.
    bool ModelTemplate() const;
    // The file has the read-only attribute; a missing file raises KvError "File not found".
    bool ReadOnly() const;

    std::string ModelFile() const { return modelFile_; }
    // Splits the path at its last separator ("\\" or "/") into folder (with the separator) and
    // name, recomputes TemplateFile and sets the main window's caption to the path.
    void SetModelFile(const std::string& strValue);
    std::string ModelDirectory() const { return modelDirectory_; }
    // ModelFile = strValue + ModelFileName, no separator added.
    void SetModelDirectory(const std::string& strValue);
    std::string ModelFileName() const { return modelFileName_; }
    // ModelFile = ModelDirectory + strValue; TemplateFile recomputed.
    void SetModelFileName(const std::string& strValue);

    // Where SetModelFile sends the new caption; the windows layer installs the main window's.
    static void SetCaptionSink(std::function<void(const std::string&)> sink);

private:
    std::string modelFile_;
    std::string modelDirectory_;
    std::string modelFileName_;
    bool templateFile_ = false;
};

inline constexpr const char* kDefaultTemplateName = "Model_Template.kvx";

// The open model's identity, created by start-up and kept for the whole run.
extern clsModel CurrentModel;

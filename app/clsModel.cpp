/*
 * Keeps a model file's full path, folder and name in step: each setter rewrites the stored strings
 * that depend on the one it was given. SetModelFile splits a path, while the other two setters
 * rebuild the path by plain joining. Only SetModelFile passes the path on to the caption sink. The
 * template flag is stored when the name is set, whereas ReadOnly asks the file system at each
 * call.
 */
#include "app/clsModel.h"

#include <sys/stat.h>

#include "util/KvError.h"
#include "app/modMCSLookups.h"
#include "util/modSafeFunctions.h"

namespace {

std::function<void(const std::string&)>& CaptionSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

bool NamesTemplate(const std::string& fileName) {
    return modMCS::UpperCase(fileName).find("KVX") != std::string::npos;
}

}  // namespace

clsModel CurrentModel;

clsModel::clsModel()
    : modelFile_(modSafeFunctions::AppDirectory() + kDefaultTemplateName),
      modelDirectory_(modSafeFunctions::AppDirectory()),
      modelFileName_(kDefaultTemplateName),
      templateFile_(true) {}

std::string clsModel::ModelFileNameNoExt() const {
    // The length test keeps size() - 4 from wrapping round, as it is unsigned. "a.kvx" gives "a",
    // and a name of exactly four characters gives "".
    if (modelFileName_.size() < 4) throw KvError("Invalid procedure call or argument", 5);
    return modelFileName_.substr(0, modelFileName_.size() - 4);
}

bool clsModel::ModelTemplate() const { return modelFileName_ == kDefaultTemplateName; }

bool clsModel::ReadOnly() const {
    struct stat st {};
    if (stat(modelFile_.c_str(), &st) != 0) throw KvError("File not found", 53);
    // True only when the owner, group and others all lack write permission: mode 0444 gives true,
    // 0644 false.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void clsModel::SetModelFile(const std::string& strValue) {
    modelFile_ = strValue;
    size_t p = std::string::npos;
    // Testing i before the decrement lets the loop reach index 0 and skip an empty string without
    // wrapping.
    for (size_t i = strValue.size(); i-- > 0;) {
        if (modSafeFunctions::IsPathSeparator(strValue[i])) {
            p = i;
            break;
        }
    }
    if (p == std::string::npos) {
        modelFileName_ = strValue;
        modelDirectory_.clear();
    } else {
        modelFileName_ = strValue.substr(p + 1);
        modelDirectory_ = strValue.substr(0, p + 1);
    }
    templateFile_ = NamesTemplate(modelFileName_);
    if (CaptionSink()) CaptionSink()(strValue);
}

void clsModel::SetModelDirectory(const std::string& strValue) {
    modelDirectory_ = strValue;
    modelFile_ = strValue + modelFileName_;
}

void clsModel::SetModelFileName(const std::string& strValue) {
    modelFileName_ = strValue;
    modelFile_ = modelDirectory_ + strValue;
    templateFile_ = NamesTemplate(strValue);
}

void clsModel::SetCaptionSink(std::function<void(const std::string&)> sink) { CaptionSink() = std::move(sink); }

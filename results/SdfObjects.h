#pragma once
// SDF display settings and load cases as objects in keyed collections. Nothing in the program
// creates them yet; the result views work on the program-wide tables.
#include <cstdint>
#include <memory>
#include <string>

#include "util/KeyedCollection.h"

class clsLoadCase {
public:
    void SetViewable(bool vData) { viewable_ = vData; }
    bool Viewable() const { return viewable_; }
    void SetCaseName(const std::string& vData) { caseName_ = vData; }
    std::string CaseName() const { return caseName_; }

private:
    bool viewable_ = false;
    std::string caseName_;
};

class clsLoadCases : public KeyedCollection<clsLoadCase> {};

class clsSDF {
public:
    int16_t Order() const { return order_; }
    void SetOrder(int16_t intValue) { order_ = intValue; }
    // The load cases in which the SDF is viewable; shared with the caller, not copied.
    void SetViewableLoads(std::shared_ptr<clsLoadCases> oLoadCases) { viewableLoads_ = std::move(oLoadCases); }
    std::shared_ptr<clsLoadCases> ViewableLoads() const { return viewableLoads_; }
    void SetScaleFactor(double dblScaleFactor) { scaleFactor_ = dblScaleFactor; }
    double ScaleFactor() const { return scaleFactor_; }
    void SetDisplayedUnits(const std::string& strDisplayedUnits) { displayedUnits_ = strDisplayedUnits; }
    std::string DisplayedUnits() const { return displayedUnits_; }
    void SetBaseUnits(const std::string& strBaseUnits) { baseUnits_ = strBaseUnits; }
    std::string BaseUnits() const { return baseUnits_; }
    void SetSDFName(const std::string& strSDFName) { sdfName_ = strSDFName; }
    std::string SDFName() const { return sdfName_; }

private:
    int16_t order_ = 0;
    std::shared_ptr<clsLoadCases> viewableLoads_;
    double scaleFactor_ = 0.0;
    std::string displayedUnits_;
    std::string baseUnits_;
    std::string sdfName_;
};

class clsSDFs : public KeyedCollection<clsSDF> {};

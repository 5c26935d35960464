#pragma once
// The components editor's working state over an empty model, with the shipped settings file
// (its component catalogue) in a program folder of the test's own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "editors/components/ComponentEditor.h"
#include "tests/support/LookupFixture.h"
#include "tests/support/TempFolder.h"

class ComponentsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        dir.ProvideResources({"Kinevra.ini"});
        AxisLabels = {"", "X", "Y", "Z"};
        ModelUnits.ForceLabel = "N";
        ModelUnits.DistanceLabel = "mm";
        ModelUnits.AngleLabel = "DEG";
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    void TearDown() override {
        AddRemoveEnabled = false;
        ModelChanged = false;
        ModelTest::TearDown();
    }

    // A component stored through the create operation (its number marked used); its position.
    static int Store(const std::string& name, int type, std::initializer_list<double> p, int show = 1) {
        double v[6] = {};
        int k = 0;
        for (double x : p) v[k++] = x;
        modCreateDelete::CreateCompStatement(name, v[0], v[1], v[2], v[3], v[4], v[5], kKeep, type, show, kKeep);
        return Components.Count();
    }
    static const ComponentRecord* Find(const std::string& name) {
        for (const ComponentRecord& c : Components)
            if (c.Name == name) return &c;
        return nullptr;
    }

    // The type-list position of a catalogue entry.
    int TypePosition(int catalogueIndex) const {
        for (int pos = 0; pos < ed.typeList.ListCount(); ++pos)
            if (ed.typeList.ItemData(pos) == catalogueIndex) return pos;
        return -1;
    }
    void Choose(int catalogueIndex) { ed.ChooseType(TypePosition(catalogueIndex)); }
    int EntryOf(const std::string& name) const {
        for (size_t i = 0; i < ed.entries.size(); ++i)
            if (ed.entries[i].text == name) return static_cast<int>(i);
        return -1;
    }
    // The user presses the mouse on a list entry.
    void Show(const std::string& name) { ed.lvwComponents_MouseDown(EntryOf(name)); }
    // Add, a name and a type, as the user begins a new component.
    void BeginNew(const std::string& name, int catalogueIndex) {
        ed.cmdAddComponent_Click();
        ed.EditName(name);
        Choose(catalogueIndex);
    }
    // The method of an axis page chosen by its code.
    void ChooseMethod(int axis, int method) {
        auto& list = ed.pages[static_cast<size_t>(axis)].methods;
        for (int pos = 0; pos < list.ListCount(); ++pos)
            if (list.ItemData(pos) == method) ed.ChooseMethod(axis, pos);
    }
    void Coefficients(int axis, std::initializer_list<const char*> texts) {
        int j = 0;
        for (const char* t : texts) ed.EditCoefficient(axis, j++, t);
    }
    // 0 typed into every box the panel offers for typing that is still empty (an empty one is
    // refused): the parameter rows and the coefficients of the ticked axes' pages.
    void ZeroEmptyBoxes() {
        for (int i = 1; i <= 6; ++i) {
            const ComponentEditor::ParamRow& r = ed.rows[static_cast<size_t>(i)];
            if (r.boxVisible && r.boxEnabled && r.text.empty()) ed.EditParam(i, "0");
        }
        for (int axis = 1; axis <= 6; ++axis) {
            const auto& tick = ed.dof[static_cast<size_t>(axis)];
            if (!tick.ticked || !tick.visible) continue;
            const auto& page = ed.pages[static_cast<size_t>(axis)];
            for (int j = 0; j < 6; ++j)
                if (page.coefVisible[static_cast<size_t>(j)] && page.coefEnabled[static_cast<size_t>(j)] &&
                    page.coef[static_cast<size_t>(j)].empty())
                    ed.EditCoefficient(axis, j, "0");
        }
    }
    std::string Rows(bool (*pick)(const ComponentEditor::ParamRow&)) const {
        std::string s;
        for (int i = 1; i <= 6; ++i) s += pick(ed.rows[static_cast<size_t>(i)]) ? '1' : '0';
        return s;
    }

    TempFolder dir;
    ComponentEditor ed;
};

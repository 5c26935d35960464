#pragma once
// The program as a user starts it: the shipped settings file, template and material library in a
// program folder of the test's own, the start-up state, and the main window shown on the
// template.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "editors/components/gui/frmComponents3.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmComponents3.h"
#include "util/gui/clsFileOpenSaveDialog.h"

class FreshMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
        CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
        win = new frmMain();
        MainWindow = win;
        win->MDIForm_Load();
        win->show();
        WindowTest::Settle();
    }
    void TearDown() override {
        clsFileOpenSaveDialog::testAnswer = nullptr;
        WindowRegistry::CloseAll();
        WindowTest::Settle();
        delete win;
        MainWindow = nullptr;
        modMCS::ClearModel();
        AddRemoveEnabled = false;
        ModelChanged = false;
        CurrentModel = clsModel();
    }

    // The user picks an entry of a drop-down list.
    static void Choose(QComboBox* box, const QString& text) {
        const int pos = box->findText(text);
        ASSERT_GE(pos, 0) << text.toStdString();
        box->setCurrentIndex(pos);
        emit box->activated(pos);
    }
    // Components entered as a user does: Add Component, the name, the type, the boxes the type
    // shows typed in order, Apply; nothing may be said.
    struct NewComponent {
        const char *name, *type;
        std::vector<const char*> params;
    };
    void EnterComponents(frmComponents3& w, const std::vector<NewComponent>& parts) {
        Ui::frmComponents3* cu = w.ui();
        for (const NewComponent& c : parts) {
            QTest::mouseClick(cu->cmdAddComponent, Qt::LeftButton);
            WindowTest::TypeInto(cu->txtComponentName, c.name);
            Choose(cu->cboComponentType, c.type);
            QLineEdit* boxes[6] = {cu->txtParam_1, cu->txtParam_2, cu->txtParam_3,
                                   cu->txtParam_4, cu->txtParam_5, cu->txtParam_6};
            for (size_t k = 0; k < c.params.size(); ++k) WindowTest::TypeInto(boxes[k], c.params[k]);
            QTest::mouseClick(cu->cmdApply, Qt::LeftButton);
            ASSERT_TRUE(prompt.messages.empty()) << c.name << ": " << prompt.All();
        }
    }
    // The side-bar button opens the editor; the window as its class.
    template <class W>
    W* SideBar(int button, const char* form) {
        win->VelkBut_Click(button);
        WindowTest::Settle();
        auto* w = qobject_cast<W*>(WindowRegistry::Find(form));
        EXPECT_NE(w, nullptr) << form;
        return w;
    }

    TempFolder dir;
    ScriptedPrompt prompt;
    frmMain* win = nullptr;
};

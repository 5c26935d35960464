/*
 * Edits twelve stored SDF names, an X and a Y choice for each of six run-type groups. The
 * constructor fills every pair of boxes with its group's names and then selects the stored values;
 * OK writes all twelve back, while Cancel closes without saving. Loading and saving share one flat
 * array in which a group's X name comes directly before its Y name.
 */
#include "results/gui/frmProgramSetup.h"

#include <QComboBox>

#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/frmMain.h"
#include "app/modMCSLists.h"
#include "results/PlotDefaults.h"
#include "ui_frmProgramSetup.h"
#include "util/gui/QtListTarget.h"

namespace {
FormFactory::AutoRegister reg("frmProgramSetup", FormFactory::Kind::TopLevel,
                              [] { return new frmProgramSetup(MainWindow.data()); });
}

frmProgramSetup::frmProgramSetup(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmProgramSetup>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

frmProgramSetup::~frmProgramSetup() = default;

QComboBox* frmProgramSetup::cboX(int i) const {
    QComboBox* boxes[6] = {ui_->cboX_0, ui_->cboX_1, ui_->cboX_2, ui_->cboX_3, ui_->cboX_4, ui_->cboX_5};
    // Indexes outside 0 to 5 fall on the nearest box, so the result is not null. cboY does the
    // same.
    return boxes[std::clamp(i, 0, 5)];
}

QComboBox* frmProgramSetup::cboY(int i) const {
    QComboBox* boxes[6] = {ui_->cboY_0, ui_->cboY_1, ui_->cboY_2, ui_->cboY_3, ui_->cboY_4, ui_->cboY_5};
    return boxes[std::clamp(i, 0, 5)];
}

void frmProgramSetup::Form_Load() {
    // Box pair i belongs to kGroups[i]. Because the accessors clamp, a seventh group would refill
    // the last pair.
    for (size_t i = 0; i < PlotDefaults::kGroups.size(); ++i) {
        const std::vector<std::string> names = PlotDefaults::Names(PlotDefaults::kGroups[i].SdfGroup);
        for (QComboBox* box : {cboX(static_cast<int>(i)), cboY(static_cast<int>(i))}) {
            box->clear();
            for (const std::string& n : names) box->addItem(ToQt(n));
            // Qt selects the first item added to an empty box; this removes that choice so that
            // only LoadPlotDefaults decides.
            box->setCurrentIndex(-1);
        }
    }
    LoadPlotDefaults();
}

void frmProgramSetup::LoadPlotDefaults() {
    const std::array<std::string, 12> values = PlotDefaults::Load();
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 2; ++k) {
            QComboBox* box = k == 0 ? cboX(i) : cboY(i);
            // Group 3, for example, has its X name at 6 and its Y name at 7. cmdOK_Click must use
            // the same places.
            const std::string& value = values[static_cast<size_t>(2 * i + k)];
            ComboListTarget list(box);
            // With nothing stored, the second entry is shown if there is one, and OK then saves it
            // as the default.
            if (value.empty()) {
                if (box->count() > 1) list.SetListIndex(1);
            } else if (!modMCS::SelectListItem(list, value)) {
                // A name the list no longer holds stays in the box, so OK keeps it stored.
                box->setEditText(ToQt(value));
            }
        }
    }
}

void frmProgramSetup::cmdOK_Click() {
    std::array<std::string, 12> values;
    for (int i = 0; i < 6; ++i) {
        // Takes the text and not the index, since a stored name missing from the list has no
        // index.
        values[static_cast<size_t>(2 * i)] = FromQt(cboX(i)->currentText());
        values[static_cast<size_t>(2 * i + 1)] = FromQt(cboY(i)->currentText());
    }
    PlotDefaults::Save(values);
    close();
}

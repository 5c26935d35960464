// An error raised inside a window's handler ends at the application's guard: the standard error
// box names the window and the handler, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <new>
#include <stdexcept>

#include "tests/support/ScriptedPrompt.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "util/KvError.h"
#include "util/gui/GuardedApplication.h"

namespace {

// A form with a handler that raises what it is told to, and one that works.
struct ProbeForm {
    // Declared first because the initializers below pass its address; as parent it also deletes
    // the buttons and the box.
    QWidget form;
    QPushButton* raising = new QPushButton("Apply", &form);
    QPushButton* working = new QPushButton("Other", &form);
    QLineEdit* box = new QLineEdit(&form);
    // Must be set before cmdApply is clicked; calling an empty std::function would itself throw
    // bad_function_call and falsify the expected text.
    std::function<void()> raise;
    int worked = 0;

    // The object names matter: the error box builds its place from them, so "frmProbe" and
    // "cmdApply" become "Kinevra.frmProbe.cmdApply_Click".
    ProbeForm() {
        form.setObjectName("frmProbe");
        raising->setObjectName("cmdApply");
        working->setObjectName("cmdOther");
        box->setObjectName("txtValue");
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(raising), static_cast<QWidget*>(working), static_cast<QWidget*>(box)})
            layout->addWidget(w);
        // The lambdas hold this, so a ProbeForm must stay where it was built and not be copied or
        // moved.
        QObject::connect(raising, &QPushButton::clicked, [this] { raise(); });
        QObject::connect(working, &QPushButton::clicked, [this] { ++worked; });
        form.show();
        WindowTest::Settle();
    }
};

// The other tests throw out of Qt handlers and depend on this: with a plain QApplication the
// exceptions would not be caught at the application.
TEST(GuardedApplicationTest, TestsRunUnderTheProgramsGuard) {
    EXPECT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(GuardedApplicationTest, RaisedErrorShowsTheStandardBoxAndTheProgramGoesOn) {
    // The cases cover the program's own error, two standard exceptions and a thrown int. The int
    // carries no text, so its box says "Unknown error"; the others show their own message.
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* shown;
    } cases[] = {
        {"program error", [] { throw Overflow(); }, "Overflow\r\nin Kinevra.frmProbe.cmdApply_Click at line 0"},
        {"library error", [] { throw std::out_of_range("vector::at"); },
         "vector::at\r\nin Kinevra.frmProbe.cmdApply_Click at line 0"},
        {"memory", [] { throw std::bad_alloc(); }, "std::bad_alloc\r\nin Kinevra.frmProbe.cmdApply_Click at line 0"},
        {"anything else", [] { throw 42; }, "Unknown error\r\nin Kinevra.frmProbe.cmdApply_Click at line 0"},
    };
    for (const Case& c : cases) {
        ProbeForm probe;
        probe.raise = c.raise;
        // A new prompt for each case starts the message count at zero.
        ScriptedPrompt prompt;
        QTest::mouseClick(probe.raising, Qt::LeftButton);
        // Stops here if no box came, since messages[0] is read below.
        ASSERT_EQ(prompt.messages.size(), 1u) << c.what << "\n" << prompt.All();
        EXPECT_EQ(prompt.Last(), c.shown) << c.what;
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Critical) << c.what;
        // The window is still there and its other handlers still answer.
        EXPECT_TRUE(probe.form.isVisible()) << c.what;
        QTest::mouseClick(probe.working, Qt::LeftButton);
        EXPECT_EQ(probe.worked, 1) << c.what;
        // The same handler raises again the next time: each time is one box.
        QTest::mouseClick(probe.raising, Qt::LeftButton);
        EXPECT_EQ(prompt.messages.size(), 2u) << c.what;
    }
}

// The part after the underscore depends on what was running: a button's click, a key typed into a
// box, or a queued call on the form.
TEST(GuardedApplicationTest, HandlerIsNamedByHowItWasReached) {
    ProbeForm probe;
    probe.raise = [] { throw KvError("Type mismatch", 13); };
    int typed = 0;
    QObject::connect(probe.box, &QLineEdit::textEdited, [&typed](const QString&) {
        // Counted before the throw, so typed proves that the handler ran even though it never
        // finishes.
        ++typed;
        throw KvError("Type mismatch", 13);
    });
    ScriptedPrompt prompt;
    probe.raising->setFocus();
    // Space presses the focused button, so the error is named _Click although a key caused it.
    QTest::keyClick(probe.raising, Qt::Key_Space);
    QTest::keyClick(probe.box, Qt::Key_A);
    // The queued call only runs in processEvents below. No control is involved, so the name falls
    // back to Form_QueuedCall.
    QMetaObject::invokeMethod(&probe.form, [] { throw KvError("Invalid procedure call or argument", 5); },
                              Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(typed, 1);
    ASSERT_EQ(prompt.messages.size(), 3u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, "Type mismatch\r\nin Kinevra.frmProbe.cmdApply_Click at line 0");
    EXPECT_EQ(prompt.messages[1].text, "Type mismatch\r\nin Kinevra.frmProbe.txtValue_KeyPress at line 0");
    EXPECT_EQ(prompt.messages[2].text,
              "Invalid procedure call or argument\r\nin Kinevra.frmProbe.Form_QueuedCall at line 0");
}

// A menu is a window of its own, but an error in one of its commands is named after the command
// in the window whose menu bar holds it, however the command was chosen.
TEST(GuardedApplicationTest, AMenuCommandIsNamedAfterItselfNotAfterItsMenu) {
    QMainWindow main;
    main.setObjectName("frmProbe");
    QMenu* tools = main.menuBar()->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    QAction* translator = tools->addAction("&Translator");
    // This object name, not the visible text "&Translator", is what the error box shows.
    translator->setObjectName("mnuToolsTranslator");
    translator->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QObject::connect(translator, &QAction::triggered, [] { throw KvError("Path not found", 76); });
    QMenu* nested = tools->addMenu("&More");
    nested->setObjectName("mnuToolsMore");
    QAction* deep = nested->addAction("&Deep");
    deep->setObjectName("mnuToolsMoreDeep");
    QObject::connect(deep, &QAction::triggered, [] { throw Overflow(); });
    // The shortcut further down needs an active window to reach.
    WindowTest::Activate(&main);
    ScriptedPrompt prompt;

    // popup returns at once, whereas exec would wait for a choice and block the test.
    tools->popup(main.mapToGlobal(QPoint(10, 10)));
    WindowTest::Settle();
    // The click goes to the menu itself, at the middle of the command's own rectangle.
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(translator).center());
    WindowTest::Settle();
    tools->popup(main.mapToGlobal(QPoint(10, 10)));
    // Marks the command as the current one, so that Return chooses it.
    tools->setActiveAction(translator);
    QTest::keyClick(tools, Qt::Key_Return);
    WindowTest::Settle();
    WindowTest::Activate(&main);  // the popups had the keyboard
    QTest::keyClick(&main, Qt::Key_T, Qt::ControlModifier);
    WindowTest::Settle();
    // The submenu is opened directly, without its parent menu, and its command must still be
    // traced to frmProbe.
    nested->popup(main.mapToGlobal(QPoint(30, 30)));
    WindowTest::Settle();
    QTest::mouseClick(nested, Qt::LeftButton, {}, nested->actionGeometry(deep).center());
    WindowTest::Settle();

    ASSERT_EQ(prompt.messages.size(), 4u) << prompt.All();
    // Mouse, keyboard and shortcut gave the first three messages, and all must carry the same
    // name; the fourth comes from the nested command.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(prompt.messages[k].text, "Path not found\r\nin Kinevra.frmProbe.mnuToolsTranslator_Click at line 0") << k;
    EXPECT_EQ(prompt.messages[3].text, "Overflow\r\nin Kinevra.frmProbe.mnuToolsMoreDeep_Click at line 0");
}

}  // namespace

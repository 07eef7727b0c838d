/*
 * Tests CMyTabCtrl's page changes. Before the current tab changes, the owning CDialogB is asked
 * through OnMayLeavePage with the old tab and the control's id, and only a yes lets the change go
 * on and calls OnPageChanged with the new tab. CPagesDialog records each call and its answer is
 * set by allowLeave; Fixture builds a shown dialog holding the tab control with id 1500 and three
 * pages.
 */
#include "UiTest.h"

#include "ui/common/ControlId.h"
#include "ui/common/PrivateMessages.h"
#include "ui/controls/DialogB.h"
#include "ui/controls/MyTabCtrl.h"

#include <QTabBar>
#include <QTest>

#include <vector>

namespace {

class CPagesDialog : public CDialogB {
public:
    // The answer every may-leave question gets.
    bool allowLeave = true;
    std::vector<int> asked;    // tab index of each may-leave-page
    std::vector<int> changed;  // tab index of each page-changed
    // Control id passed by the most recent call of either kind.
    int lastControl = 0;

    bool OnMayLeavePage(int tab, int controlId) override
    {
        asked.push_back(tab);
        lastControl = controlId;
        return allowLeave;
    }
    void OnPageChanged(int tab, int controlId) override
    {
        changed.push_back(tab);
        lastControl = controlId;
    }
};

struct Fixture {
    CPagesDialog dialog;
    // Declared after dialog so the dialog already exists when it becomes the tab control's parent;
    // the tab control is then deleted with the dialog.
    CMyTabCtrl* tabs = new CMyTabCtrl(&dialog);
    QWidget* pages[3] = {new QWidget, new QWidget, new QWidget};

    Fixture()
    {
        SetControlId(tabs, 1500);
        for (int i = 0; i < 3; ++i)
            tabs->addTab(pages[i], QStringLiteral("Pagina %1").arg(i));
        tabs->setGeometry(0, 0, 400, 300);
        dialog.resize(400, 300);
        dialog.show();
    }

    void ClickTab(int index)
    {
        // Clicks the centre of the tab's rectangle in the tab bar.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    }
};

}  // namespace

class TestTabCtrl : public QObject {
    Q_OBJECT
private slots:
    void AllowedChangeShowsAndEnablesTheNewPage()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
        QVERIFY(!f.pages[1]->isEnabled());  // pages not shown are disabled
        f.ClickTab(1);
        QCOMPARE(f.tabs->currentIndex(), 1);
        // The question names the tab being left (0) and the notice names the tab reached (1).
        QCOMPARE(f.dialog.asked, std::vector<int>{0});
        QCOMPARE(f.dialog.changed, std::vector<int>{1});
        QCOMPARE(f.dialog.lastControl, 1500);
        QVERIFY(f.pages[1]->isVisible());
        QVERIFY(f.pages[1]->isEnabled());
        QVERIFY(!f.pages[0]->isVisible());
        QVERIFY(!f.pages[0]->isEnabled());
    }

    void RefusedChangeKeepsThePage()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
        f.dialog.allowLeave = false;
        f.ClickTab(2);
        QCOMPARE(f.tabs->currentIndex(), 0);
        QVERIFY(f.pages[0]->isVisible());
        QVERIFY(f.pages[0]->isEnabled());
        QVERIFY(!f.pages[2]->isVisible());
        QVERIFY(f.dialog.changed.empty());
        // Keyboard and Ctrl+Tab are refused the same way.
        QTest::keyClick(f.tabs->tabBar(), Qt::Key_Right);
        QTest::keyClick(f.tabs, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.tabs->currentIndex(), 0);
        QCOMPARE(f.dialog.asked.size(), size_t(3));
        // Clicking the tab already shown asks nothing.
        f.ClickTab(0);
        QCOMPARE(f.dialog.asked.size(), size_t(3));
    }

    void TheQuestionSentToTheControlReachesTheDialog()
    {
        Fixture f;
        f.dialog.allowLeave = false;
        // Sent straight to the control; m_allowed is filled in with the dialog's answer.
        CMayLeavePageEvent ask(0, 1500);
        QCoreApplication::sendEvent(f.tabs, &ask);
        QVERIFY(!ask.m_allowed);
        f.dialog.allowLeave = true;
        CMayLeavePageEvent again(0, 1500);
        QCoreApplication::sendEvent(f.tabs, &again);
        QVERIFY(again.m_allowed);
        QCOMPARE(f.dialog.asked.size(), size_t(2));
    }
};

KORA_UI_TEST(TestTabCtrl);
#include "test_tab_ctrl.moc"

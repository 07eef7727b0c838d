/*
 * Tab control whose tab changes can be refused by its parent. A custom tab bar intercepts mouse,
 * key and wheel input, and the control itself intercepts Ctrl page switching. Each of these first
 * calls MayLeavePage, which sends a may-leave-page event synchronously to the parent and reads
 * back its answer. After a change, PageChanged disables the old page, enables the new one and
 * sends the parent a page-changed event. The first page becoming current is not reported.
 */
#include "ui/controls/MyTabCtrl.h"

#include "ui/common/ControlId.h"
#include "ui/common/PrivateMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

// The tab bar asks before any change the user starts with mouse, keys or wheel.
class CMyTabBar : public QTabBar {
public:
    explicit CMyTabBar(CMyTabCtrl* owner) : QTabBar(owner), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const int hit = tabAt(event->position().toPoint());
        // Only a left click on a different tab is questioned; a click on the current tab or on
        // empty bar space goes straight through.
        if (event->button() == Qt::LeftButton && hit >= 0 && hit != currentIndex() && !m_owner->MayLeavePage()) {
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Every key on the bar is questioned, including keys that would not change the tab.
        if (!m_owner->MayLeavePage()) {
            event->accept();
            return;
        }
        QTabBar::keyPressEvent(event);
    }

#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override
    {
        if (!m_owner->MayLeavePage()) {
            event->accept();
            return;
        }
        QTabBar::wheelEvent(event);
    }
#endif

private:
    CMyTabCtrl* m_owner;
};

CMyTabCtrl::CMyTabCtrl(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new CMyTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, &CMyTabCtrl::PageChanged);
}

CMyTabCtrl::~CMyTabCtrl()
{
    // Pages removed while the control is torn down are no page changes.
    disconnect(this, &QTabWidget::currentChanged, this, &CMyTabCtrl::PageChanged);
}

bool CMyTabCtrl::MayLeavePage()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return true;
    // Sent synchronously, so the parent's answer is already in ask when sendEvent returns. A
    // control with no parent always allows the change.
    CMayLeavePageEvent ask(currentIndex(), ControlId(this));
    QApplication::sendEvent(parent, &ask);
    return ask.m_allowed;
}

void CMyTabCtrl::PageChanged(int index)
{
    // The page no longer shown is disabled, so only the current page is ever enabled.
    if (m_iShown >= 0 && m_iShown != index) {
        if (QWidget* old = widget(m_iShown))
            old->setEnabled(false);
    }
    if (QWidget* page = widget(index))
        page->setEnabled(true);
    // A change from no page, such as the first tab being added, and a change to no page (index -1)
    // are not reported to the parent.
    const bool first = m_iShown < 0;
    m_iShown = index;
    if (first || index < 0)
        return;
    if (QWidget* parent = parentWidget()) {
        CPageChangedEvent told(index, ControlId(this));
        QApplication::sendEvent(parent, &told);
    }
}

void CMyTabCtrl::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+PgUp/PgDown change the page from anywhere in the control.
    const bool switching = (event->modifiers() & Qt::ControlModifier) &&
                           (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                            event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
    if (switching && !MayLeavePage()) {
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

bool CMyTabCtrl::event(QEvent* event)
{
    // Passed on, so a dialog can put the same question before it closes.
    if (event->type() == PrivateEventType(WM_APP_MAY_LEAVE_PAGE)) {
        // The question is forwarded unchanged to this control's parent and marked as handled here.
        // The answer travels back in the same event object to whoever sent it.
        auto* ask = static_cast<CMayLeavePageEvent*>(event);
        if (QWidget* parent = parentWidget()) {
            QApplication::sendEvent(parent, ask);
        }
        return true;
    }
    return QTabWidget::event(event);
}

void CMyTabCtrl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    // A page added behind the current one starts disabled. The page that becomes current is
    // enabled by PageChanged instead.
    if (index != currentIndex()) {
        if (QWidget* page = widget(index))
            page->setEnabled(false);
    }
}

#pragma once

#include <QTabWidget>

// A tab control whose pages can refuse to be left: before the user changes the tab
// it asks the parent (may-leave-page); a refusal keeps the current page. After a
// change the parent hears page-changed. Only the page shown is enabled.
class CMyTabCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit CMyTabCtrl(QWidget* parent = nullptr);
    ~CMyTabCtrl() override;

    // The question the control puts to its parent; true when the page may go.
    bool MayLeavePage();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void tabInserted(int index) override;

private:
    friend class CMyTabBar;
    void PageChanged(int index);

    int m_iShown = -1;
};

#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <cstdint>

class QAbstractItemView;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QMenu;

// Base of every editor window: paints the shared background, keeps Enter and Esc
// from closing a dialog that serves as a page inside another, routes menu commands
// and the private messages of the custom controls to virtual handlers.
class CDialogB : public QDialog {
    Q_OBJECT
public:
    explicit CDialogB(QWidget* parent = nullptr);
    ~CDialogB() override;

    // Enter and Esc; ignored while the dialog is a child window (a tab page).
    virtual void OnOK();
    virtual void OnCancel();

    // The row at the foot of a dialog: "OK" (the default) and "Annulla", named by
    // their captions and wired to OnOK and OnCancel.
    QHBoxLayout* OkCancelRow();

    // A command from a menu built by the helpers below. True when handled.
    virtual bool OnCommand(int commandId);
    virtual void OnListClicked(int controlId, int item, int subItem);
    // False refuses leaving the page.
    virtual bool OnMayLeavePage(int tab, int controlId);
    virtual void OnPageChanged(int tab, int controlId);

    // Context menu for a list box at the global cursor position: selects the item
    // under the cursor (when there is one) and returns the popup at position of
    // menu menuId. Null when the cursor is outside the list or the popup is missing.
    QMenu* ListBoxContextMenu(QListWidget* list, const QPoint& globalPos, int menuId, int position);
    // The same for a list view; the hit test looks 2 pixels above the cursor and
    // the hit item is scrolled into view and made current and selected.
    QMenu* ListViewContextMenu(QAbstractItemView* view, const QPoint& globalPos, int menuId, int position);
    // Shows the popup at the position; a chosen command goes to OnCommand.
    void TrackPopupMenu(QMenu* menu, const QPoint& globalPos);
    // Appends an item captioned like the dialog's control with that id, whose
    // command id is the control id. Nothing when the dialog has no such control.
    void AppendControlItem(QMenu* menu, int controlId, bool enabled);

    static void AddComboString(QComboBox* combo, const QString& text, uint32_t value);
    // False when no item has the value (the selection stays).
    static bool SelectComboValue(QComboBox* combo, uint32_t value);
    // Makes the row whose item keeps the value (Qt::UserRole) current; false when
    // no row has it (the current row stays).
    static bool SelectListValue(QListWidget* list, uint32_t value);
    // 0 when nothing is selected.
    static uint32_t ComboValue(const QComboBox* combo);
    // Reads a decimal number from the edit, clamps it into [low, high] (either
    // order) and writes the clamped number back when it differs. Returns it.
    static int ClampEditToRange(QLineEdit* edit, int low, int high);

    // Per-dialog state for derived dialogs.
    QRect m_rect;
    int m_iState = 0;

public slots:
    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The last popup the helpers made; replaced on each use.
    QPointer<QMenu> m_popup;
    void ReplacePopup(QMenu* menu);
};

#pragma once

#include <QEvent>

// The editor's private window messages between a control and its dialog.
enum PrivateMessage : int {
    WM_APP_LIST_CLICKED = 6,
    WM_APP_MAY_LEAVE_PAGE = 8,
    WM_APP_PAGE_CHANGED = 9,
};

inline QEvent::Type PrivateEventType(PrivateMessage message)
{
    return static_cast<QEvent::Type>(static_cast<int>(QEvent::User) + static_cast<int>(message));
}

// A list asks its dialog to act on a click (click mode 2 of CListCtrlEx).
class CListClickedEvent : public QEvent {
public:
    CListClickedEvent(int controlId, int item, int subItem)
        : QEvent(PrivateEventType(WM_APP_LIST_CLICKED)), m_controlId(controlId), m_item(item), m_subItem(subItem)
    {
    }
    int m_controlId;
    int m_item;
    int m_subItem;
};

// A tab control asks whether the page with index tab may be left. The receiver
// clears m_allowed to refuse; a window that does not answer lets the page go.
class CMayLeavePageEvent : public QEvent {
public:
    CMayLeavePageEvent(int tab, int controlId)
        : QEvent(PrivateEventType(WM_APP_MAY_LEAVE_PAGE)), m_tab(tab), m_controlId(controlId)
    {
    }
    int m_tab;
    int m_controlId;
    bool m_allowed = true;
};

class CPageChangedEvent : public QEvent {
public:
    CPageChangedEvent(int tab, int controlId)
        : QEvent(PrivateEventType(WM_APP_PAGE_CHANGED)), m_tab(tab), m_controlId(controlId)
    {
    }
    int m_tab;
    int m_controlId;
};

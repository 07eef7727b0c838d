#pragma once

class QObject;
class QWidget;

// Dialog templates name their controls by number; the widgets carry that number
// as a property so dialogs and messages can refer to them the same way.
void SetControlId(QObject* control, int id);
// 0 when the control has none.
int ControlId(const QObject* control);
// The first child of parent (at any depth) with that id, or null.
QWidget* FindControl(const QWidget* parent, int id);

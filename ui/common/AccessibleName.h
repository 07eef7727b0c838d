#pragma once

#include <QString>

class QWidget;

// Screen readers, and tests that drive the editor as a user would, find a control
// by its caption; a control without a label of its own is named here.

// The caption as read aloud: "&Rosa squadra" -> "Rosa squadra", "A && B" -> "A & B".
QString WithoutMnemonic(const QString& caption);
// Names the control after its caption (mnemonic marker removed).
void SetAccessibleCaption(QWidget* control, const QString& caption);

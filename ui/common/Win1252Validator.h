#pragma once

#include <QValidator>

// Refuses input holding a character that Windows-1252 cannot store, so that a
// text typed or pasted into an edit is never silently changed on its way into the
// database.
class CWin1252Validator : public QValidator {
    Q_OBJECT
public:
    explicit CWin1252Validator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};

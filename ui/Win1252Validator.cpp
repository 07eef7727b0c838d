#include "ui/Win1252Validator.h"

#include "ui/UiText.h"

// Text that IsWin1252Encodable passes is Acceptable, anything else Invalid, never Intermediate.
QValidator::State CWin1252Validator::validate(QString& input, int& /*pos*/) const
{
    return IsWin1252Encodable(input) ? Acceptable : Invalid;
}

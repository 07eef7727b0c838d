/*
 * Accepts an edit's text only when all of it can be encoded in Windows-1252, and rejects the input
 * otherwise.
 */
#include "ui/common/Win1252Validator.h"

#include "ui/common/UiText.h"

QValidator::State CWin1252Validator::validate(QString& input, int& /*pos*/) const
{
    return IsWin1252Encodable(input) ? Acceptable : Invalid;
}

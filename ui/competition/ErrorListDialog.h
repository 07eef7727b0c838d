#pragma once

#include "competitions/ErrorList.h"

class QWidget;

// The error message window of the editors' checks: the problems found, "OK" to
// go back and put them right, "Ignora" to accept the data as it is. True for
// "Ignora".
bool AskIgnoreErrors(const TErrorList& errors, QWidget* parent);

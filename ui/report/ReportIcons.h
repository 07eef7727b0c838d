#pragma once

#include <QIcon>

// The 16 x 16 icon of a report entry type (category, information, success,
// warning, error); our own drawings. Types outside the table get the category's.
QIcon ReportTypeIcon(int type);

/*
 * Stores a dialog control number as a dynamic property on each widget and finds a widget again by
 * that number among all of a parent's descendants.
 */
#include "ui/common/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kProperty = "koraControlId";
}

void SetControlId(QObject* control, int id)
{
    control->setProperty(kProperty, id);
}

int ControlId(const QObject* control)
{
    // A null control, or one never given a number, reads as 0.
    return control ? control->property(kProperty).toInt() : 0;
}

QWidget* FindControl(const QWidget* parent, int id)
{
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (ControlId(child) == id)
            return child;
    }
    return nullptr;
}

/*
 * Strips '&' mnemonic markers from a caption and gives the result to a widget as its accessible
 * name, so a control is found by the text a user sees.
 */
#include "ui/common/AccessibleName.h"

#include <QWidget>

QString WithoutMnemonic(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A doubled marker stands for the character itself.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                text += caption[++i];
            // A lone '&' is dropped, including one at the very end.
            continue;
        }
        text += caption[i];
    }
    return text;
}

void SetAccessibleCaption(QWidget* control, const QString& caption)
{
    control->setAccessibleName(WithoutMnemonic(caption));
}

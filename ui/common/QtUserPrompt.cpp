/*
 * Shows the core's questions as Qt message boxes captioned with the editor's title and maps the
 * clicked button back to a PromptAnswer. Ask chooses the thread: with no QApplication it answers
 * at once, and on the GUI thread it asks directly. From any other thread it blocks until the GUI
 * thread has asked. MakeBox builds the box, and AskHere shows it and deletes it. A box closed
 * without a choice gives the answer that changes nothing.
 */
#include "ui/common/QtUserPrompt.h"

#include "ui/common/UiText.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

// The answer that changes nothing: what a box closed without a choice means.
PromptAnswer SafeAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    // OkCancel and YesNoCancel fall back to Cancel.
    default: return PromptAnswer::Cancel;
    }
}

}  // namespace

QMessageBox* CQtUserPrompt::MakeBox(const std::string& text, PromptButtons buttons, PromptIcon icon,
                                    std::optional<PromptAnswer> defaultAnswer) const
{
    // Critical stays for any icon value not listed below.
    QMessageBox::Icon boxIcon = QMessageBox::Critical;
    switch (icon) {
    case PromptIcon::Information: boxIcon = QMessageBox::Information; break;
    case PromptIcon::Warning: boxIcon = QMessageBox::Warning; break;
    case PromptIcon::Error: boxIcon = QMessageBox::Critical; break;
    case PromptIcon::Question: boxIcon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    QMessageBox::StandardButton preferred = QMessageBox::Ok;
    switch (buttons) {
    case PromptButtons::Ok: break;
    case PromptButtons::OkCancel: standard = QMessageBox::Ok | QMessageBox::Cancel; break;
    case PromptButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        // Yes is the default of both Yes/No boxes unless another shown answer is asked for; the Ok
        // boxes keep Ok.
        preferred = QMessageBox::Yes;
        break;
    case PromptButtons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        preferred = QMessageBox::Yes;
        break;
    }
    if (defaultAnswer) {
        // Only a button the box shows can be its default.
        QMessageBox::StandardButton asked = QMessageBox::NoButton;
        switch (*defaultAnswer) {
        case PromptAnswer::Ok: asked = QMessageBox::Ok; break;
        case PromptAnswer::Cancel: asked = QMessageBox::Cancel; break;
        case PromptAnswer::Yes: asked = QMessageBox::Yes; break;
        case PromptAnswer::No: asked = QMessageBox::No; break;
        }
        // Example: asking for Cancel as the default of a YesNo box is ignored, and Yes stays the
        // default.
        if (standard.testFlag(asked))
            preferred = asked;
    }
    // The QPointer gives a null parent once the parent widget has been destroyed.
    auto* box = new QMessageBox(boxIcon, EditorCaption(), FromWin1252(text), standard, m_parent.data());
    box->setDefaultButton(preferred);
    box->setTextFormat(Qt::PlainText);  // names may hold '<' and '&'
    return box;
}

PromptAnswer CQtUserPrompt::AskHere(const std::string& text, PromptButtons buttons, PromptIcon icon,
                                    std::optional<PromptAnswer> defaultAnswer)
{
    QMessageBox* box = MakeBox(text, buttons, icon, defaultAnswer);
    // exec returns the standard button that was clicked. Cancel is not listed below and reaches
    // SafeAnswer, which gives Cancel for both boxes that show that button.
    const int result = box->exec();
    delete box;
    switch (result) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    default:
        return SafeAnswer(buttons);  // closed without a choice
    }
}

PromptAnswer CQtUserPrompt::Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon icon,
                                std::optional<PromptAnswer> defaultAnswer)
{
    // A question for which QuestionDeletesData is true defaults to No, unless the caller chose a
    // default.
    if (!defaultAnswer && QuestionDeletesData(stringId))
        defaultAnswer = PromptAnswer::No;
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app))  // no interface to ask on
        return SafeAnswer(buttons);
    if (QThread::currentThread() == app->thread())
        return AskHere(text, buttons, icon, defaultAnswer);
    // The lambda writes answer before the blocking call returns, so this value is read only if it
    // never ran.
    PromptAnswer answer = PromptAnswer::Cancel;
    QMetaObject::invokeMethod(
        app, [&] { answer = AskHere(text, buttons, icon, defaultAnswer); }, Qt::BlockingQueuedConnection);
    return answer;
}

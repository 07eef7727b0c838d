#pragma once

#include "common/UserPrompt.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QMessageBox;

// Message boxes for the core: caption "Editor" (string 899), Windows-1252 text.
// Safe to call from a worker thread: the box is shown on the interface thread,
// and the caller waits for the answer.
class CQtUserPrompt : public IUserPrompt {
public:
    explicit CQtUserPrompt(QWidget* parent = nullptr) : m_parent(parent) {}

    PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon icon,
                     std::optional<PromptAnswer> defaultAnswer = std::nullopt) override;

    // Builds the box Ask shows (not yet shown); for Ask itself and for tests.
    QMessageBox* MakeBox(const std::string& text, PromptButtons buttons, PromptIcon icon,
                         std::optional<PromptAnswer> defaultAnswer = std::nullopt) const;

private:
    PromptAnswer AskHere(const std::string& text, PromptButtons buttons, PromptIcon icon,
                         std::optional<PromptAnswer> defaultAnswer);

    QPointer<QWidget> m_parent;
};

#pragma once

#include "common/UserPrompt.h"

#include <string>

// kora-db's prompt: every message goes to stderr as one line of UTF-8. Nobody can
// be asked, so questions get Yes (warnings keep coming) and OK/Cancel gets OK.
// Messages are counted, for commands whose exit code says whether any came.
class CStderrPrompt : public IUserPrompt {
public:
    // How a message's own line breaks show on its single line.
    enum class Breaks { Blank, Slash };

    explicit CStderrPrompt(Breaks breaks = Breaks::Blank) : m_eBreaks(breaks) {}

    PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon icon,
                     std::optional<PromptAnswer> defaultAnswer = std::nullopt) override;

    int MessageCount() const { return m_iMessages; }

    // Windows-1252 text as one UTF-8 line: Blank turns CR and LF into blanks, Slash
    // drops CR and turns LF into " / ".
    static std::string OneLine(const std::string& text, Breaks breaks);

private:
    Breaks m_eBreaks;
    int m_iMessages = 0;
};

#include "cli/StderrPrompt.h"

#include "common/Text.h"

#include <cstdio>

PromptAnswer CStderrPrompt::Ask(int /*stringId*/, const std::string& text, PromptButtons buttons,
                                PromptIcon /*icon*/, std::optional<PromptAnswer> /*defaultAnswer*/)
{
    ++m_iMessages;
    std::fprintf(stderr, "%s\n", OneLine(text, m_eBreaks).c_str());
    return buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
}

std::string CStderrPrompt::OneLine(const std::string& text, Breaks breaks)
{
    std::string out;
    for (char c : Win1252ToUtf8(text)) {
        if (c == '\r')
            out += breaks == Breaks::Blank ? " " : "";
        else if (c == '\n')
            out += breaks == Breaks::Blank ? " " : " / ";
        else
            out += c;
    }
    return out;
}

#include "cli/StderrPrompt.h"

#include "common/Text.h"

#include <cstdio>

PromptAnswer CStderrPrompt::Ask(int stringId, const std::string& text, PromptButtons buttons,
                                PromptIcon /*icon*/, std::optional<PromptAnswer> defaultAnswer)
{
    ++m_iMessages;
    std::fprintf(stderr, "%s\n", OneLine(text, m_eBreaks).c_str());
    if (buttons == PromptButtons::Ok)
        return PromptAnswer::Ok;
    // Nobody is asked in a batch run: the question takes its default answer (the
    // first button when it has none, No for the table's deleting questions) and
    // says which.
    PromptAnswer answer = buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
    if (defaultAnswer)
        answer = *defaultAnswer;
    else if (QuestionDeletesData(stringId))
        answer = PromptAnswer::No;
    static const char* const kNames[] = {"Ok", "Cancel", "Yes", "No"};
    std::fprintf(stderr, "(not asked in a batch run: answered %s)\n", kNames[static_cast<int>(answer)]);
    return answer;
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

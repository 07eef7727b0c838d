#pragma once

#include <optional>
#include <string>
#include <vector>

// How the core talks to the person in front of the program. The core never shows
// anything itself: where a message box or a question is due it calls this
// interface, which the GUI answers with dialogs, kora-db on the terminal and the
// tests by recording. Texts are Windows-1252 bytes, already formatted.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };
enum class PromptIcon { Information, Warning, Error, Question };

// The table's questions whose Yes deletes data: 207 (new squad), 222 (the whole
// squad), 238 (one player), 860 (players and staff). Asked without a default answer,
// they still default to No.
inline bool QuestionDeletesData(int stringId)
{
    return stringId == 207 || stringId == 222 || stringId == 238 || stringId == 860;
}

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;

    // stringId is the number of the table text the message was made from
    // (0 for texts built otherwise); callers use it to recognise messages.
    // defaultAnswer is what Enter answers; unset: the first button (Ok or Yes).
    virtual PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon icon,
                             std::optional<PromptAnswer> defaultAnswer = std::nullopt) = 0;

    void Tell(int stringId, const std::string& text, PromptIcon icon = PromptIcon::Error)
    {
        Ask(stringId, text, PromptButtons::Ok, icon);
    }

    // A Yes/No question whose Yes destroys data: No is the default, so that a hasty
    // Enter keeps everything.
    bool ConfirmDestructive(int stringId, const std::string& text)
    {
        return Ask(stringId, text, PromptButtons::YesNo, PromptIcon::Question, PromptAnswer::No) == PromptAnswer::Yes;
    }
};

// Answers every question with a fixed answer and keeps what was said; used where
// nobody can be asked (batch runs) and by the tests.
class CRecordingPrompt : public IUserPrompt {
public:
    struct Message {
        int stringId;
        std::string text;
        PromptButtons buttons;
        std::optional<PromptAnswer> defaultAnswer = std::nullopt;
    };

    explicit CRecordingPrompt(PromptAnswer answer = PromptAnswer::Ok) : m_answer(answer) {}

    PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon /*icon*/,
                     std::optional<PromptAnswer> defaultAnswer = std::nullopt) override
    {
        m_messages.push_back({stringId, text, buttons, defaultAnswer});
        if (buttons == PromptButtons::Ok)
            return PromptAnswer::Ok;
        return m_answer;
    }

    const std::vector<Message>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    PromptAnswer m_answer;
    std::vector<Message> m_messages;
};

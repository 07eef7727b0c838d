#pragma once

#include <string>
#include <vector>

// One line of what an editor check found: the table text it was made from (0 for
// names, season texts and empty lines) and the finished text.
struct TMessageLine {
    int m_iStringId = 0;
    std::string m_strText;
};

// What the error message dialog shows: an optional header text and the lines.
// The dialog offers "OK" (back to the editor) and "Ignora" (accept as it is).
struct TErrorList {
    int m_iHeaderId = 0;  // table text above the lines; 0 for none
    std::vector<TMessageLine> m_aLines;

    bool Empty() const { return m_aLines.empty(); }
    void Add(int stringId, std::string text) { m_aLines.push_back({stringId, std::move(text)}); }
    bool Contains(int stringId) const
    {
        for (const TMessageLine& line : m_aLines) {
            if (line.m_iStringId == stringId)
                return true;
        }
        return false;
    }
    // The header (when there is one) and the lines, joined by CR LF.
    std::string Text() const;
};

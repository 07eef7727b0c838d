/*
 * Joins the error list into one text for the dialog, with the header first when it is set.
 */
#include "competitions/ErrorList.h"

#include "common/StringTable.h"

std::string TErrorList::Text() const
{
    std::string out;
    if (m_iHeaderId != 0) {
        out += LoadString(m_iHeaderId);
        out += "\r\n";
    }
    for (const TMessageLine& line : m_aLines) {
        out += line.m_strText;
        out += "\r\n";
    }
    return out;
}

/*
 * Collects load issues in the order they are added and answers per-file questions about them.
 * CannotOpen and Damaged each build a TLoadIssue and pass it to Add. The queries scan every entry
 * and compare file names as exact strings. Format renders one entry, and Text joins all of them.
 */
#include "common/LoadReport.h"

#include <algorithm>

void CLoadReport::Add(TLoadIssue issue)
{
    m_aIssues.push_back(std::move(issue));
}

void CLoadReport::CannotOpen(const std::string& file, const std::string& reason)
{
    TLoadIssue issue;
    issue.m_eKind = TLoadIssue::Kind::CannotOpen;
    issue.m_strFile = file;
    issue.m_strWhat = reason;
    Add(std::move(issue));
}

void CLoadReport::Damaged(const std::string& file, int line, const std::string& where, const std::string& what)
{
    // Kind is left at its default, Damaged, so this builder sets only the place and the message.
    TLoadIssue issue;
    issue.m_strFile = file;
    issue.m_iLine = line;
    issue.m_strWhere = where;
    issue.m_strWhat = what;
    Add(std::move(issue));
}

bool CLoadReport::Mentions(const std::string& file) const
{
    return std::any_of(m_aIssues.begin(), m_aIssues.end(), [&](const TLoadIssue& i) { return i.m_strFile == file; });
}

bool CLoadReport::CouldNotOpen(const std::string& file) const
{
    return std::any_of(m_aIssues.begin(), m_aIssues.end(), [&](const TLoadIssue& i) {
        return i.m_strFile == file && i.m_eKind == TLoadIssue::Kind::CannotOpen;
    });
}

bool CLoadReport::HasDamage(const std::string& file) const
{
    return std::any_of(m_aIssues.begin(), m_aIssues.end(), [&](const TLoadIssue& i) {
        return i.m_strFile == file && i.m_eKind == TLoadIssue::Kind::Damaged;
    });
}

std::string CLoadReport::Format(const TLoadIssue& issue)
{
    if (issue.m_eKind == TLoadIssue::Kind::CannotOpen)
        return issue.m_strFile + ": cannot open: " + issue.m_strWhat;
    std::string out = issue.m_strFile;
    if (issue.m_iLine > 0)
        out += ":" + std::to_string(issue.m_iLine);
    out += ": ";
    if (!issue.m_strWhere.empty())
        out += issue.m_strWhere + ": ";
    return out + issue.m_strWhat;
}

std::string CLoadReport::Text() const
{
    std::string out;
    for (const TLoadIssue& issue : m_aIssues)
        out += Format(issue) + "\n";
    return out;
}

/*
 * Accumulates one object's check messages, separated by CR LF, keeping the highest type as its
 * severity.
 */
#include "tools/ProblemLog.h"

void CProblemLog::Add(int type, const std::string& message)
{
    if (!m_strText.empty())
        m_strText += "\r\n";
    m_strText += message;
    if (type > m_iSeverity)
        m_iSeverity = type;
}

void CProblemLog::AddTo(CReportModel& report, ReportHandle parent, const std::string& title) const
{
    if (HasProblems())
        report.AddEntry(parent, m_iSeverity, title, m_strText);
}

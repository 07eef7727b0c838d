#pragma once

#include "report/ReportModel.h"

#include <string>

// What the checks found about one object: the worst severity so far and the
// messages, one per line. An object whose log stays at success gets no entry.
class CProblemLog {
public:
    void Add(int type, const std::string& message);
    int Severity() const { return m_iSeverity; }
    const std::string& Text() const { return m_strText; }
    bool HasProblems() const { return m_iSeverity > RITYPE_SUCCESS; }
    // Adds an entry of the log's severity under parent when there is a problem.
    void AddTo(CReportModel& report, ReportHandle parent, const std::string& title) const;

private:
    int m_iSeverity = RITYPE_SUCCESS;
    std::string m_strText;
};

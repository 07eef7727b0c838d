#pragma once

#include "competitions/Calendar.h"
#include "competitions/DBCompetition.h"
#include "ui/controls/DialogB.h"

#include <map>
#include <memory>
#include <vector>

class CCompetitionRegistry;
class CDBCompetition;
class IUserPrompt;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;
class TCompleteWorld;

// "KORA Manager 07 - Partite generali" (template 126): on which days the
// competitions of a country play, one season at a time, beside the international
// dates, with the calendar check.
//
// The dialog changes the calendars in the registry it is given as the user clicks
// and puts them back on Cancel. After OK the changes stay in that registry and the
// caller makes them one step of the history:
// - inside the country dialog, give it the registry of the country's working copy
//   (CCountryCompetitionCopy) and apply the copy with the country dialog's OK, so
//   that Cancel there drops the changes too;
// - on its own, give it world.Competitions() and call CDocument::Commit once exec()
//   returned Accepted.
// The world gives the country (continent, first reserve level), the international
// dates and, for the comparison column, the first leagues of the other countries.
class CDlgCalender : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDC_SEASON = 2016,
        IDC_SEASON_TEXT = 2015,
        IDC_CALENDAR = 1077,
        IDC_COMPARE = 1038,
        IDC_MODE_ONE = 1043,
        IDC_MODE_ALL = 1044,
        IDC_MODE_LEVEL = 1045,
        IDC_CHECK = 3,
        IDC_OK = 1,
    };
    static constexpr int kFirstCompetitionColumn = 2;

    CDlgCalender(CCompetitionRegistry& competitions, const TCompleteWorld& world, int country,
                 QWidget* parent = nullptr);
    ~CDlgCalender() override;

    void OnOK() override;
    void OnCancel() override;

    // What a user can do, as the controls do it.
    void SetSeasonPosition(int position);
    void ShowMonth(int month);
    void SetMode(ECalendarEditMode mode);
    // A click on the cell of a day and a table column; true when a day changed.
    bool ClickCell(int day, int column);
    // Compares with the first league of another country (0: none).
    void SelectComparison(int country);
    // "Esegui controllo".
    void RunCheck();
    // Where "Nessun errore rilevato" is told (by default a message box).
    void SetPrompt(IUserPrompt* prompt) { m_pPrompt = prompt; }

    int Season() const { return m_iSeason; }
    const std::vector<CDBCompetition*>& Columns() const { return m_aColumns; }
    ECalendarEditMode Mode() const { return m_eMode; }

    QScrollBar* m_season = nullptr;
    QLabel* m_seasonText = nullptr;
    QTableWidget* m_calendar = nullptr;
    QComboBox* m_compare = nullptr;
    std::vector<QPushButton*> m_months;
    QRadioButton* m_modeOne = nullptr;
    QRadioButton* m_modeAll = nullptr;
    QRadioButton* m_modeLevel = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

private:
    void BuildColumns();
    void Refresh();
    void RefreshColumn(int column);
    // Runs the check; true when the dialog may close.
    bool Check(bool reportNoErrors);
    void Restore();

    CCompetitionRegistry& m_Competitions;
    const TCompleteWorld& m_World;
    int m_iCountry = 0;
    int m_iSeason = 0;
    ECalendarEditMode m_eMode = ECalendarEditMode::OneLeague;
    std::vector<CDBCompetition*> m_aColumns;
    const CDBCompetition* m_pComparison = nullptr;
    IUserPrompt* m_pPrompt = nullptr;
    std::unique_ptr<IUserPrompt> m_pOwnPrompt;
    // The calendars of both seasons of every node of the country as they were on
    // opening: a click may hand a matchday on to a stage that has no column.
    std::map<CompetitionId, std::pair<MatchdayCalendar, MatchdayCalendar>> m_Kept;
};

#pragma once

#include "tools/PlayerDoubles.h"
#include "ui/controls/DialogB.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDocument;
class IUserPrompt;
class QCheckBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Pairs of club players with the same name (template 153), for the whole world,
// one country or one club; saved in three formats or printed.
class CPlayerDouble : public CDialogB {
    Q_OBJECT
public:
    enum {
        IDD = 153,
        IDC_ALL = 1530,
        IDC_ONLY_COUNTRY = 1531,
        IDC_ONLY_CLUB = 1532,
        IDC_SAME_BIRTH = 1533,
        IDC_LIST = 1534,
        IDC_REMOVE_FIRST = 1535,
        IDC_REMOVE_SECOND = 1536,
        IDC_SAVE = 1537,
        IDC_PRINT = 1538,
    };

    // country and club: what the two "Solo da" choices offer (0: hidden).
    CPlayerDouble(CDocument& document, int country, uint32_t clubId, QWidget* parent = nullptr);

    // Where "Salva" writes: the path and the format (index in string 865's list);
    // Qt's save dialog unless replaced. Nothing: cancelled.
    using SaveChooser = std::function<std::optional<std::pair<std::string, int>>()>;
    void SetSaveChooser(SaveChooser chooser) { m_chooseSave = std::move(chooser); }
    // Runs the print dialog over the printer (Qt's unless replaced); true to print.
    // Where a file that cannot be written is reported (message boxes unless set).
    void SetPrompt(IUserPrompt* prompt) { m_pPrompt = prompt; }
    void SetPrintDialogRunner(std::function<bool(QPrinter&)> runner) { m_runPrintDialog = std::move(runner); }

    QTableWidget* List() const { return m_list; }
    QRadioButton* AllButton() const { return m_all; }
    QRadioButton* CountryButton() const { return m_onlyCountry; }
    QRadioButton* ClubButton() const { return m_onlyClub; }
    QCheckBox* SameBirthBox() const { return m_sameBirth; }
    const std::vector<TDoubleRow>& Rows() const { return m_rows; }

    void SortByColumn(int column);
    // Removes the first (side 0) or second player of the selected pair, one step.
    void RemoveSelected(int side);
    bool Save();
    // The list as the printout shows it.
    void Print(QPrinter& printer) const;

private:
    void Rebuild(bool collect);
    void Fill();
    TDoubleFilter Filter() const;

    CDocument& m_document;
    int m_iCountry = 0;
    uint32_t m_uClub = 0;
    std::vector<TDoubleEntry> m_sorted;
    std::vector<TDoubleRow> m_rows;
    int m_iSortColumn = -1;
    bool m_bAscending = true;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_onlyCountry = nullptr;
    QRadioButton* m_onlyClub = nullptr;
    QCheckBox* m_sameBirth = nullptr;
    QTableWidget* m_list = nullptr;
    SaveChooser m_chooseSave;
    IUserPrompt* m_pPrompt = nullptr;
    std::function<bool(QPrinter&)> m_runPrintDialog;
};

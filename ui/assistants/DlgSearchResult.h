#pragma once

#include "tools/PlayerSearch.h"
#include "ui/controls/DialogB.h"

#include <functional>
#include <memory>
#include <vector>

class CDocument;
class QMenu;
class CSearchResultModel;
class QTreeView;

// The players the search finds (template 176), filled by a worker thread while the
// window is open; menu 210 hires, transfers or releases the selected player, or
// closes the window with his club chosen.
class CDlgSearchResult : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 176, IDC_LIST = 1760, kMenuId = 210 };
    enum Commands { ID_HIRE = 21001, ID_TRANSFER = 21002, ID_DELETE = 21003, ID_SHOW_CLUB = 21004 };

    // hireClub: the club (bit 24 for its reserves) "Assumi giocatore" hires into; 0
    // greys that command. offerShowClub: whether "Mostra club" may end the window.
    CDlgSearchResult(CDocument& document, const TSearchCriteria& criteria, uint32_t hireClub = 0,
                     bool offerShowClub = true, QWidget* parent = nullptr);
    ~CDlgSearchResult() override;

    // The club chooser of "Trasferisci giocatore" (CDlgChooseClub unless replaced):
    // gets the country to start in, returns the club reference (0: none).
    void SetClubChooser(std::function<uint32_t(int country)> chooser) { m_chooseClub = std::move(chooser); }
    // Opened from an editor whose OK keeps all its work as one step (and whose
    // Cancel takes it back): the moves change the world without steps of their own.
    void SetWithinCallerStep(bool within) { m_bWithinCallerStep = within; }

    QTreeView* List() const { return m_list; }
    // The text the list shows in a cell.
    QString CellText(int row, int column) const;
    int ListRowCount() const;
    const std::vector<TSearchRow>& Rows() const { return m_rows; }
    bool Searching() const;
    // Waits (handing over results) until the search has ended; false on timeout.
    bool WaitForSearch(int timeoutMs = 30000);
    // Sorts by a column as a click on its header does.
    void SortByColumn(int column);
    void SelectRow(int row);
    // Menu 210 for the selected row, its entries greyed as they apply.
    QMenu* ResultMenu();

    // After "Mostra club": the chosen player and his club (0 for a free agent).
    uint32_t ChosenPerson() const { return m_uChosenPerson; }
    uint32_t ChosenClub() const { return m_uChosenClub; }

    bool OnCommand(int commandId) override;
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Q_INVOKABLE void TakeResults();
    void StopSearch();
    void Refill();
    int SelectedRow() const;
    // Moves the selected player (TransferPerson) as one step; refreshes his row.
    void Move(uint32_t destination, bool reserves, const char* stepName);

    CDocument& m_document;
    uint32_t m_uHireClub = 0;
    bool m_bOfferShowClub = true;
    bool m_bWithinCallerStep = false;
    std::unique_ptr<CPlayerSearchWorker> m_pWorker;
    std::vector<TSearchRow> m_rows;
    int m_iSortColumn = -1;
    bool m_bAscending = true;
    // A model over m_rows: no widget item per row, so a large result lists quickly.
    CSearchResultModel* m_model = nullptr;
    QTreeView* m_list = nullptr;
    std::function<uint32_t(int)> m_chooseClub;
    uint32_t m_uChosenPerson = 0;
    // The player whose row stays selected through a sort.
    uint32_t m_uSelectedPerson = 0;
    uint32_t m_uChosenClub = 0;
};

#pragma once

#include "ui/controls/DialogB.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDocument;
class QListWidget;

// The free agents (template 145): sign the selected ones for a club, or delete them.
class CDlgPlayerWithoutClub : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 145, IDC_LIST = 1450, IDC_TRANSFER = 1451, IDC_DELETE = 1452 };

    CDlgPlayerWithoutClub(CDocument& document, int country, QWidget* parent = nullptr);

    // The club chooser of "&Trasferisci al club" (CDlgChooseClub with reserve teams
    // unless replaced): the club reference, 0 for none.
    void SetClubChooser(std::function<uint32_t(int country)> chooser) { m_chooseClub = std::move(chooser); }

    QListWidget* List() const { return m_list; }
    // The person ids in list order.
    const std::vector<uint32_t>& Persons() const { return m_aPersons; }
    // Both as one step each; false when nothing changed.
    bool TransferSelected();
    bool DeleteSelected();

private:
    void Fill(int currentRow);
    std::vector<uint32_t> Selected() const;

    CDocument& m_document;
    int m_iCountry = 1;
    std::vector<uint32_t> m_aPersons;
    QListWidget* m_list = nullptr;
    std::function<uint32_t(int)> m_chooseClub;
};

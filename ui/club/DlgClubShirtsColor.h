#pragma once

#include "ui/controls/DialogB.h"

class CTextList;
class QListWidget;

// Choose a kit colour from the kit colour list (template 208, "KORA Manager 07 -
// Scelta colore"). The result is the colour's row in the list.
class CDlgClubShirtsColor : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 208, IDC_COLOURS = 2080 };

    CDlgClubShirtsColor(const CTextList& colours, int current, QWidget* parent = nullptr);

    int Result() const { return m_iResult; }
    QListWidget* ColourList() const { return m_list; }
    void OnOK() override;

private:
    QListWidget* m_list = nullptr;
    int m_iResult = -1;
};

// A swatch of a colour 0xRRGGBB, for lists and buttons.
QIcon ColourSwatch(uint32_t rgb);

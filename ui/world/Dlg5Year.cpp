/*
 * Implements the five-year assessment table dialog and the dialog that edits one country's row of
 * it. CDlg5Year edits a working copy of the values in m_Work and copies it back into the caller's
 * table only in OnOK. Change hands one country's seven-value array, also copied, to
 * CDlg5YearChange, and stores it back only when that dialog is accepted. Import and export go
 * through ChooseFile and the world's assessment reader and writer. Every change to m_Work ends
 * with Fill, which rebuilds the list and keeps the selected country.
 */
#include "ui/world/Dlg5Year.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/CountryForm.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Points are held as hundredths in a uint16_t, so this range is 0.00 to 655.35 points.
constexpr TValueRange kPointsRange{0, 65535};
const char* const kTableFilter = "Tabella (*.sav *.txt);;Tutti i file (*)";

// Clamped so it can always index a name array of LANG_COUNT entries.
int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// Turns hundredths into text with two decimals, e.g. 1234 becomes "12.34".
QString Points(uint16_t hundredths)
{
    return QString::asprintf("%.2f", hundredths / 100.0);
}

// The world's file functions take a std::string, so the path is passed in the local 8-bit file
// name encoding.
std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

CDlg5YearChange::CDlg5YearChange(const QString& country, std::array<uint16_t, 7>& values, QWidget* parent)
    : CDialogB(parent), m_Values(values)
{
    setWindowTitle(QStringLiteral("Modifica valutazione quinquennale"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    form->addRow(new QLabel(country, fields));
    // Points with two decimals; the spins hold them in hundredths, as the country does.
    for (int k = 0; k < 6; ++k) {
        // Index 0 of the array is neither shown nor written. k 0 is labelled "Anno -6" and shows
        // values[6]; k 5 is "Anno -1" and shows values[1].
        CSpinEditCtrl* spin = AddSpinRow(form, QStringLiteral("Anno -%1").arg(6 - k), kPointsRange);
        spin->SetDecimalRange(kPointsRange.m_iLow / 100.0, kPointsRange.m_iHigh / 100.0, 2);
        spin->SetValue(values[static_cast<size_t>(6 - k)]);
        m_years[static_cast<size_t>(k)] = spin;
    }
    layout->addWidget(fields);
    layout->addLayout(OkCancelRow());
}

void CDlg5YearChange::OnOK()
{
    // The same reversed index as the constructor. The clamp keeps the cast to uint16_t from
    // wrapping.
    for (int k = 0; k < 6; ++k)
        m_Values[static_cast<size_t>(6 - k)] =
            static_cast<uint16_t>(kPointsRange.Clamp(m_years[static_cast<size_t>(k)]->GetValue()));
    CDialogB::OnOK();
}

// m_Work is a copy, so Cancel leaves the caller's table untouched. m_Result is written only in
// OnOK.
CDlg5Year::CDlg5Year(const TCompleteWorld& world, TAssessmentValues& values, QWidget* parent)
    : CDialogB(parent), m_World(world), m_Result(values), m_Work(values)
{
    setWindowTitle(QStringLiteral("Valutazione quinquennale"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_list = new CListCtrlEx(this);
    m_list->AddColumn(QStringLiteral("Paese"), 0);
    for (int k = 0; k < 6; ++k)
        m_list->AddColumn(QStringLiteral("Anno -%1").arg(6 - k), k + 1, Qt::AlignRight);
    m_list->setRootIsDecorated(false);
    // The names take the room; the values keep their width.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    SetAccessibleCaption(m_list, QStringLiteral("Valutazione quinquennale"));
    layout->addWidget(m_list);

    auto* row = new QHBoxLayout;
    m_change = AddButton(this, QStringLiteral("&Modifica"));
    m_import = AddButton(this, QStringLiteral("&Importa..."));
    m_export = AddButton(this, QStringLiteral("&Esporta..."));
    row->addWidget(m_change);
    row->addStretch();
    row->addWidget(m_import);
    row->addWidget(m_export);
    layout->addLayout(row);
    layout->addLayout(OkCancelRow());
    connect(m_change, &QPushButton::clicked, this, &CDlg5Year::Change);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDlg5Year::Change);
    connect(m_import, &QPushButton::clicked, this, &CDlg5Year::Import);
    connect(m_export, &QPushButton::clicked, this, &CDlg5Year::Export);
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this] { m_change->setEnabled(m_list->currentItem() != nullptr); });
    // Fill runs after m_change exists because it enables or disables that button.
    Fill();
    setMinimumSize(640, 420);
}

void CDlg5Year::Fill()
{
    // The selected country is remembered by its index, because clearing and sorting change the
    // rows. 0 is never a listed country, so it means no selection.
    const int selected = m_list->currentItem() ? static_cast<int>(m_list->currentItem()->data(0, Qt::UserRole).toInt()) : 0;
    m_list->clear();
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        const CCountry& country = m_World.Country(c);
        // Only countries whose low three continent bits are 0 are listed.
        if ((country.m_u8Continent & 7) != 0)
            continue;
        QStringList texts{FromWin1252(country.m_aszName[Language()])};
        // Runs from 6 down to 1 so that column k+1 matches the "Anno -(6-k)" heading.
        for (int k = 6; k >= 1; --k)
            texts << Points(m_Work[static_cast<size_t>(c)][static_cast<size_t>(k)]);
        m_list->AddItem(texts, static_cast<qulonglong>(c));
    }
    // The rows end up in name order, so the earlier selection is found again by the country index
    // stored as item data.
    m_list->sortItems(0, Qt::AscendingOrder);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        for (int k = 1; k <= 6; ++k)
            m_list->topLevelItem(i)->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    for (int k = 1; k <= 6; ++k)
        m_list->resizeColumnToContents(k);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (static_cast<int>(m_list->ItemData(m_list->ItemIndex(m_list->topLevelItem(i)))) == selected)
            m_list->setCurrentItem(m_list->topLevelItem(i));
    // If the remembered country is not in the list, nothing is selected and Modifica is disabled.
    m_change->setEnabled(m_list->currentItem() != nullptr);
}

void CDlg5Year::Change()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const int country = static_cast<int>(m_list->ItemData(m_list->ItemIndex(item)));
    // The dialog edits a copy, so a cancelled dialog changes nothing.
    std::array<uint16_t, 7> values = m_Work[static_cast<size_t>(country)];
    CDlg5YearChange dialog(item->text(0), values, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_Work[static_cast<size_t>(country)] = values;
    Fill();
}

QString CDlg5Year::ChooseFile(bool save)
{
    if (m_chooseFile)
        return m_chooseFile(save);
    const QString title = save ? QStringLiteral("Esporta valutazione quinquennale")
                               : QStringLiteral("Importa valutazione quinquennale");
    return save ? QFileDialog::getSaveFileName(this, title, QStringLiteral("Assessment.sav"), QString::fromLatin1(kTableFilter))
                : QFileDialog::getOpenFileName(this, title, QString(), QString::fromLatin1(kTableFilter));
}

void CDlg5Year::Import()
{
    const QString path = ChooseFile(false);
    if (path.isEmpty())
        return;
    // Read into a copy: a file that cannot be read changes nothing.
    TAssessmentValues read = m_Work;
    // Reads over a copy of the current values, so the file is read into the existing table rather
    // than an empty one.
    if (!TCompleteWorld::ReadAssessmentValues(PathBytes(path), read)) {
        // Both texts come from the string table. "%s" in the message is replaced by the path.
        QMessageBox::warning(this, FromWin1252(LoadString(899)),
                             FromWin1252(LoadString(234)).replace(QStringLiteral("%s"), QDir::toNativeSeparators(path)));
        return;
    }
    m_Work = read;
    Fill();
}

void CDlg5Year::Export()
{
    const QString path = ChooseFile(true);
    if (path.isEmpty())
        return;
    // Writes the working table, including edits not yet confirmed with OK.
    if (!m_World.WriteAssessmentValues(PathBytes(path), m_Work))
        QMessageBox::warning(this, FromWin1252(LoadString(899)),
                             QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(path)));
}

void CDlg5Year::OnOK()
{
    m_Result = m_Work;
    CDialogB::OnOK();
}

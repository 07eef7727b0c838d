/*
 * The pages of the country editor and the small modal dialogs they open. Each page edits m_Work,
 * the country being edited, and some also a TCountryEdit that holds pending cup names, cup money
 * and managers; a page fills its controls in Load and writes them back in Store. The list pages
 * instead act at once in New, Change and Delete and then reload. The child dialogs edit a copy or
 * a reference and write only in OnOK. Throughout, a figure or text the user left as shown stays as
 * stored, even outside its range; a changed figure is clamped.
 */
#include "ui/country/CountryPages.h"

#include "app/WorldOverview.h"
#include "common/Date.h"
#include "common/Language.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CupAlloc.h"
#include "competitions/CupAllocation.h"
#include "competitions/DBCompetition.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/CountryForm.h"
#include "world/Player.h"
#include "world/World.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

int Language()
{
    // The database language, clamped to a valid index of the per-language name arrays, so an
    // out-of-range setting picks the first or the last language.
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

QString DateText(int32_t date)
{
    // A zero day number means no date and shows as a dash; any other shows as day.month.year, e.g.
    // "05.03.1970".
    if (date == 0)
        return QStringLiteral("-");
    int y = 0, m = 0, d = 0;
    SplitDayNumber(date, y, m, d);
    return QString::asprintf("%02d.%02d.%04d", d, m, y);
}

void SetBit(uint8_t& byte, int bit, bool on)
{
    // Sets or clears one bit and keeps the others: bit 2 on 0x01 gives 0x05, clearing it again
    // gives 0x01.
    const auto mask = static_cast<uint8_t>(1u << bit);
    byte = static_cast<uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

bool Bit(uint8_t byte, int bit)
{
    return (byte >> bit) & 1;
}

// The "Nuovo", "Modifica", "Elimina" row under a list; the last two only with a row.
struct TListButtons {
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
};

TListButtons AddListButtons(QWidget* page, QVBoxLayout* layout, CListCtrlEx* list)
{
    auto* row = new QHBoxLayout;
    TListButtons b{AddButton(page, QStringLiteral("&Nuovo")), AddButton(page, QStringLiteral("&Modifica")),
                   AddButton(page, QStringLiteral("&Elimina"))};
    row->addWidget(b.m_new);
    row->addWidget(b.m_change);
    row->addWidget(b.m_delete);
    row->addStretch();
    layout->addLayout(row);
    // The lambda runs once at once, so the buttons start in step with the list, and again on every
    // change of current item.
    auto follow = [list, b] {
        const bool any = list->currentItem() != nullptr;
        b.m_change->setEnabled(any);
        b.m_delete->setEnabled(any);
    };
    QObject::connect(list, &QTreeWidget::currentItemChanged, page, follow);
    follow();
    return b;
}

CListCtrlEx* NewList(QWidget* page, const QString& caption, std::initializer_list<QString> columns)
{
    auto* list = new CListCtrlEx(page);
    int i = 0;
    for (const QString& column : columns)
        list->AddColumn(column, i++);
    list->setRootIsDecorated(false);
    SetAccessibleCaption(list, caption);
    return list;
}

void SelectRow(CListCtrlEx* list, int row)
{
    // Called after every fill: the columns follow what they hold.
    list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (list->topLevelItemCount() == 0)
        return;
    // A remembered row past the end, as after a delete of the last row, lands on the new last row;
    // an empty list gets no current item.
    row = std::clamp(row, 0, list->topLevelItemCount() - 1);
    list->setCurrentItem(list->topLevelItem(row));
}

void FillCountries(QComboBox* combo, const TCompleteWorld& world, const QString& none)
{
    combo->clear();
    // The "none" entry, value 0, is always first; countries 1 to COUNTRY_COUNT-1 follow, sorted by
    // their name in the database language with a locale-aware compare. Each item's value is the
    // country index, so selecting by value still works after the sort.
    CDialogB::AddComboString(combo, none, 0);
    std::vector<std::pair<QString, int>> names;
    for (int i = 1; i < COUNTRY_COUNT; ++i)
        names.emplace_back(FromWin1252(world.Country(i).m_aszName[Language()]), i);
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [name, index] : names)
        CDialogB::AddComboString(combo, name, static_cast<uint32_t>(index));
}

}  // namespace

// ---- general data ------------------------------------------------------------------------

CDlgLand::CDlgLand(CCountry& work, const TCompleteWorld& world, QWidget* parent) : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* country = new CMyGroupBox(QStringLiteral("Paese"), this);
    QFormLayout* form = NewForm(country);
    m_continent = AddComboRow(form, QStringLiteral("Continente"));
    const char* continents[] = {"Europa", "Sud America", "Nord America", "Africa", "Asia", "Oceania"};
    // Each item's value is the continent number 0..5; Load selects by the low three bits of
    // m_u8Continent.
    for (uint32_t c = 0; c < 6; ++c)
        AddComboString(m_continent, QString::fromLatin1(continents[c]), c);
    // The country files do not keep the continent: it comes from countries.sav.
    m_continent->setEnabled(false);
    // Each text row takes its length limit from the size of the field it edits.
    m_association = AddTextRow(form, QStringLiteral("Federazione"), sizeof m_Work.m_szAssociation);
    m_magazine = AddTextRow(form, QStringLiteral("Rivista più importante"), sizeof m_Work.m_szMagazine);
    m_transferProbability =
        AddSpinRow(form, QStringLiteral("Probabilità di trasferimenti all'estero (%)"), kTransferProbabilityRange);
    layout->addWidget(country);

    auto* president = new CMyGroupBox(QStringLiteral("Presidente della federazione"), this);
    QFormLayout* pform = NewForm(president);
    m_presidentFirst = AddTextRow(pform, QStringLiteral("Nome"), sizeof m_Work.m_President.m_szFirstName);
    m_presidentLast = AddTextRow(pform, QStringLiteral("Cognome"), sizeof m_Work.m_President.m_szLastName);
    m_presidentBirth = new CDateSpins(QStringLiteral("Data di nascita"), kPresidentBirthYearRange, president);
    // The date spins are not made by a row builder, so their row label is added here.
    pform->addRow(new CMyStaticControl(QStringLiteral("Data di nascita"), president), m_presidentBirth);
    layout->addWidget(president);

    auto* options = new CMyGroupBox(QStringLiteral("Opzioni"), this);
    auto* olayout = new QVBoxLayout(options);
    m_generateNames = AddCheck(options, QStringLiteral("Genera nomi dei giocatori"));
    m_noStanding = AddCheck(options, QStringLiteral("Nessun posto in piedi negli stadi"));
    m_indoor = AddCheck(options, QStringLiteral("Partecipa al torneo indoor"));
    olayout->addWidget(m_generateNames);
    olayout->addWidget(m_noStanding);
    olayout->addWidget(m_indoor);
    layout->addWidget(options);
    m_ratings = AddButton(this, QStringLiteral("Cambia valutazioni campionato"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_ratings);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    // The page's pending edits are written into m_Work first, because the rating dialog edits the
    // same country record in place.
    connect(m_ratings, &QPushButton::clicked, this, [this] {
        Store();
        CDlgCountryPlayerRating dialog(m_Work, this);
        dialog.exec();
    });
}

CDlgCountryPlayerRating::CDlgCountryPlayerRating(CCountry& country, QWidget* parent)
    : CDialogB(parent), m_Country(country)
{
    setWindowTitle(QStringLiteral("Cambia valutazioni campionato"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    // One spin per league level, captioned "Livello n" and, when the level has a name in the
    // database language, that name in brackets.
    for (size_t k = 0; k < m_levels.size(); ++k) {
        QString caption = QStringLiteral("Livello %1").arg(k + 1);
        const QString name = FromWin1252(country.m_aaszLevelName[k][Language()]);
        if (!name.isEmpty())
            caption += QStringLiteral(" (") + name + QLatin1Char(')');
        m_levels[k] = AddSpinRow(form, caption, kLeagueRatingRange);
        m_levels[k]->SetValue(country.m_au8AveragePlayerRating[k]);
    }
    layout->addWidget(fields);
    layout->addLayout(OkCancelRow());
}

void CDlgCountryPlayerRating::OnOK()
{
    for (size_t k = 0; k < m_levels.size(); ++k)
        if (m_levels[k]->GetValue() != m_Country.m_au8AveragePlayerRating[k])
            m_Country.m_au8AveragePlayerRating[k] =
                static_cast<uint8_t>(kLeagueRatingRange.Clamp(m_levels[k]->GetValue()));
    CDialogB::OnOK();
}

void CDlgLand::Load()
{
    SelectComboValue(m_continent, m_Work.m_u8Continent & 7);
    ShowText(m_association, m_Work.m_szAssociation);
    ShowText(m_magazine, m_Work.m_szMagazine);
    m_transferProbability->SetValue(m_Work.m_u8ProbTransfer);
    ShowText(m_presidentFirst, m_Work.m_President.m_szFirstName);
    ShowText(m_presidentLast, m_Work.m_President.m_szLastName);
    m_presidentBirth->Show(m_Work.m_President.m_BirthDate);
    // The country flags: bit 0 indoor tournament, bit 1 generated names, bit 2 no standing places.
    // Store writes the same three bits and leaves the rest of the byte as it was.
    m_generateNames->setChecked(Bit(m_Work.m_u8CountryFlags, 1));
    m_noStanding->setChecked(Bit(m_Work.m_u8CountryFlags, 2));
    m_indoor->setChecked(Bit(m_Work.m_u8CountryFlags, 0));
}

void CDlgLand::Store()
{
    StoreText(m_association, m_Work.m_szAssociation, sizeof m_Work.m_szAssociation);
    StoreText(m_magazine, m_Work.m_szMagazine, sizeof m_Work.m_szMagazine);
    // As with every spin here, the stored byte changes only when the shown figure differs from it,
    // and is then clamped to the range.
    if (m_transferProbability->GetValue() != m_Work.m_u8ProbTransfer)
        m_Work.m_u8ProbTransfer =
            static_cast<uint8_t>(kTransferProbabilityRange.Clamp(m_transferProbability->GetValue()));
    StoreText(m_presidentFirst, m_Work.m_President.m_szFirstName, sizeof m_Work.m_President.m_szFirstName);
    StoreText(m_presidentLast, m_Work.m_President.m_szLastName, sizeof m_Work.m_President.m_szLastName);
    // Date gives back the stored date unchanged while the spins still show it.
    m_Work.m_President.m_BirthDate = m_presidentBirth->Date(m_Work.m_President.m_BirthDate);
    SetBit(m_Work.m_u8CountryFlags, 1, m_generateNames->isChecked());
    SetBit(m_Work.m_u8CountryFlags, 2, m_noStanding->isChecked());
    SetBit(m_Work.m_u8CountryFlags, 0, m_indoor->isChecked());
}

// ---- national cup and discipline ---------------------------------------------------------

namespace {

// The cup types the script folder defines, "none" first; a type the table does not
// know is offered as it is, so that it is kept.
void FillCupTypes(QComboBox* combo, const TCompleteWorld& world, int current, const QString& none, int kind = -1)
{
    // Signals are blocked while the combo is rebuilt, so its currentIndexChanged handler, which
    // enables the name and money controls, does not run on a half-filled list; Load sets that
    // enablement itself afterwards.
    const QSignalBlocker block(combo);
    combo->clear();
    CDialogB::AddComboString(combo, none, 0);
    const CCupAllocationTable& table = world.Competitions().Allocations();
    // Slot 0 is skipped since value 0 is the "none" entry; empty slots, and allocations of another
    // kind when a kind is given, are left out. Each label reads "n - name".
    for (int i = 1; i < table.Size(); ++i)
        if (const CupAllocation* allocation = table.Get(i); allocation && (kind < 0 || allocation->m_s16Kind == kind))
            CDialogB::AddComboString(combo, QStringLiteral("%1 - ").arg(i) + FromWin1252(allocation->m_szName),
                                     static_cast<uint32_t>(i));
    // A type with no entry in the list, say 17, is appended as an item "17" with value 17 and
    // chosen, so Store writes 17 back unchanged.
    if (!CDialogB::SelectComboValue(combo, static_cast<uint32_t>(current))) {
        CDialogB::AddComboString(combo, QStringLiteral("%1").arg(current), static_cast<uint32_t>(current));
        CDialogB::SelectComboValue(combo, static_cast<uint32_t>(current));
    }
}

}  // namespace

CDlgLandCup::CDlgLandCup(TCountryEdit& edit, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(edit.m_Country, world, parent), m_Edit(edit)
{
    auto* layout = new QVBoxLayout(this);
    auto* cup = new CMyGroupBox(QStringLiteral("Coppa nazionale"), this);
    QFormLayout* form = NewForm(cup);
    m_cupType = AddComboRow(form, QStringLiteral("Tipo Coppa"));
    m_cupName = AddTextRow(form, QStringLiteral("Nome della coppa"), 128);
    m_cupMoney = AddButton(cup, QStringLiteral("Premi per turno..."));
    form->addRow(QString(), m_cupMoney);
    // A new type makes a new cup, named after its type, with its own money.
    connect(m_cupType, &QComboBox::currentIndexChanged, this, [this] {
        // kept is the national cup type stored in the country. Say it is 3: picking type 5
        // disables the name and money controls, picking 3 again enables them; a stored type 0
        // never enables them. The money button also needs at least one round with money.
        const auto kept = static_cast<uint32_t>(m_Work.m_iFACupType);
        m_cupName->setEnabled(kept != 0 && ComboValue(m_cupType) == kept);
        m_cupMoney->setEnabled(m_cupName->isEnabled() && NationalCupMoneyRounds(m_World, m_Work.m_iIndex) > 0);
    });
    connect(m_cupMoney, &QPushButton::clicked, this, [this] {
        // This constructor edits the national cup money and its changed flag held in m_Edit.
        CDlgCupMoney dialog(m_Edit, NationalCupMoneyRounds(m_World, m_Work.m_iIndex), this);
        dialog.exec();
    });
    m_finalStadium = AddComboRow(form, QStringLiteral("Stadio della finale"));
    m_homeAdvantage = AddCheck(cup, QStringLiteral("Si gioca in casa della squadra di categoria inferiore"));
    m_cupTied = AddCheck(cup, QStringLiteral("I giocatori possono essere bloccati in coppa?"));
    form->addRow(m_homeAdvantage);
    form->addRow(m_cupTied);
    layout->addWidget(cup);

    auto* leagueCups = new CMyGroupBox(QStringLiteral("Coppe di lega"), this);
    QFormLayout* lform = NewForm(leagueCups);
    for (size_t k = 0; k < m_leagueCupTypes.size(); ++k) {
        // The type and its money button share a line to keep the page short.
        auto* line = new QWidget(leagueCups);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        auto* typeForm = new QFormLayout;
        typeForm->setContentsMargins(0, 0, 0, 0);
        row->addLayout(typeForm);
        // A nested form layout gives the combo its own label while the money button shares the
        // same line.
        m_leagueCupTypes[k] = AddComboRow(typeForm, QStringLiteral("Coppa di Lega %1").arg(k + 1));
        m_leagueCupMoney[k] = AddButton(line, QStringLiteral("Premi per turno (Coppa di Lega %1)...").arg(k + 1));
        row->addWidget(m_leagueCupMoney[k]);
        row->addStretch();
        lform->addRow(line);
        m_leagueCupNames[k] = AddTextRow(lform, QStringLiteral("Nome della coppa di Lega %1").arg(k + 1), 128);
        connect(m_leagueCupTypes[k], &QComboBox::currentIndexChanged, this, [this, k] { EnableLeagueCup(k); });
        connect(m_leagueCupMoney[k], &QPushButton::clicked, this, [this, k] {
            // Each money dialog edits the money of league cup k and that cup's changed flag in
            // m_Edit.
            CDlgCupMoney dialog(m_Edit.m_aaaiLeagueCupMoney[k], m_Edit.m_abLeagueCupMoneyChanged[k],
                                LeagueCupMoneyRounds(m_World, m_Work.m_iIndex, static_cast<int>(k)), this);
            dialog.exec();
        });
    }
    layout->addWidget(leagueCups);

    auto* superCup = new CMyGroupBox(QStringLiteral("Supercoppa"), this);
    QFormLayout* sform = NewForm(superCup);
    m_superCupType = AddComboRow(sform, QStringLiteral("Tipo Supercoppa"));
    layout->addWidget(superCup);

    auto* cards = new CMyGroupBox(QStringLiteral("Squalifiche"), this);
    QFormLayout* cform = NewForm(cards);
    m_yellowLeague =
        AddSpinRow(cform, QStringLiteral("Ammonizioni per una squalifica in campionato"), kYellowCardsRange);
    m_secondYellowLeague =
        AddCheck(cards, QStringLiteral("Contano anche i gialli della doppia ammonizione (campionato)"));
    cform->addRow(m_secondYellowLeague);
    m_yellowCup = AddSpinRow(cform, QStringLiteral("Ammonizioni per una squalifica in coppa"), kYellowCardsRange);
    m_secondYellowCup = AddCheck(cards, QStringLiteral("Contano anche i gialli della doppia ammonizione (coppa)"));
    cform->addRow(m_secondYellowCup);
    const QString all[] = {QStringLiteral("Squalifiche per ammonizioni valide in tutte le competizioni"),
                           QStringLiteral("Squalifiche per espulsione valide in tutte le competizioni"),
                           QStringLiteral("Squalifiche per doppia ammonizione valide in tutte le competizioni")};
    // The three checks map to bits 0, 1 and 2 of m_uCardsAllCompetition.
    for (size_t i = 0; i < m_allCompetitions.size(); ++i) {
        m_allCompetitions[i] = AddCheck(cards, all[i]);
        cform->addRow(m_allCompetitions[i]);
    }
    layout->addWidget(cards);

    auto* yr = new CMyGroupBox(QStringLiteral("Una giornata di squalifica dopo la doppia ammonizione"), this);
    auto* yrow = new QHBoxLayout(yr);
    // One check per level, mapped to bit k of m_uBanAfterYR.
    for (size_t k = 0; k < m_banAfterYellowRed.size(); ++k) {
        m_banAfterYellowRed[k] = AddCheck(yr, QString::asprintf("Livello %d", static_cast<int>(k) + 1));
        yrow->addWidget(m_banAfterYellowRed[k]);
    }
    yrow->addStretch();
    layout->addWidget(yr);
    layout->addStretch();
}

void CDlgLandCup::Load()
{
    // The combos show the pending types in m_Edit, not those of m_Work, so types chosen earlier in
    // the session come back.
    FillCupTypes(m_cupType, m_World, m_Edit.m_iNationalCupType, QStringLiteral("Nessuna coppa nazionale"));
    for (size_t k = 0; k < m_leagueCupTypes.size(); ++k)
        FillCupTypes(m_leagueCupTypes[k], m_World, m_Edit.m_au8LeagueCupTypes[k], QStringLiteral("Nessuna"));
    // The super cup list offers only allocations of kind CUP_KIND_SUPERCUP.
    FillCupTypes(m_superCupType, m_World, m_Edit.m_iSuperCupType, QStringLiteral("Nessuna supercoppa"),
                 CUP_KIND_SUPERCUP);
    for (size_t k = 0; k < m_leagueCupNames.size(); ++k) {
        // Shows the pending name if one was typed before, otherwise the world's name in the
        // database language.
        ShowText(m_leagueCupNames[k], ShownLeagueCupName(k).c_str());
        EnableLeagueCup(k);
    }
    const std::string name = m_Edit.m_bCupNameChanged ? m_Edit.m_strCupName
                                                      : NationalCupName(m_World, m_Work.m_iIndex, Language());
    ShowText(m_cupName, name.c_str());
    // Same rule as the type handler, which did not run while the combos were filled with signals
    // blocked: the pending type must equal the stored one, and that must be non-zero.
    m_cupName->setEnabled(m_Edit.m_iNationalCupType == m_Work.m_iFACupType && m_Work.m_iFACupType != 0);
    m_cupMoney->setEnabled(m_cupName->isEnabled() && NationalCupMoneyRounds(m_World, m_Work.m_iIndex) > 0);
    m_finalStadium->clear();
    // Value 0 is "Nessuno", then each of the country's stadiums with its number as the value.
    AddComboString(m_finalStadium, QStringLiteral("Nessuno"), 0);
    for (const auto& [number, stadium] : m_Work.Stadiums())
        AddComboString(m_finalStadium, FromWin1252(stadium.m_szName), static_cast<uint32_t>(number));
    if (!SelectComboValue(m_finalStadium, static_cast<uint32_t>(m_Work.m_iCupFinalStadium))) {
        // A number without a stadium stays as it is until the user picks one.
        AddComboString(m_finalStadium, QString::asprintf("(%d)", m_Work.m_iCupFinalStadium),
                       static_cast<uint32_t>(m_Work.m_iCupFinalStadium));
        SelectComboValue(m_finalStadium, static_cast<uint32_t>(m_Work.m_iCupFinalStadium));
    }
    m_homeAdvantage->setChecked(Bit(m_Work.m_u8FACupMisc, 0));
    m_cupTied->setChecked(Bit(m_Work.m_u8FACupMisc, 1));
    // The low seven bits hold the number of yellow cards and bit 7 whether the yellows of a second
    // booking count: 0x85 shows 5 with the check on.
    m_yellowLeague->SetValue(m_Work.m_uBanYellowCard & 0x7F);
    m_secondYellowLeague->setChecked(Bit(m_Work.m_uBanYellowCard, 7));
    m_yellowCup->SetValue(m_Work.m_uBanYellowCardCup & 0x7F);
    m_secondYellowCup->setChecked(Bit(m_Work.m_uBanYellowCardCup, 7));
    for (size_t i = 0; i < m_allCompetitions.size(); ++i)
        m_allCompetitions[i]->setChecked(Bit(m_Work.m_uCardsAllCompetition, static_cast<int>(i)));
    for (size_t k = 0; k < m_banAfterYellowRed.size(); ++k)
        m_banAfterYellowRed[k]->setChecked(Bit(m_Work.m_uBanAfterYR, static_cast<int>(k)));
}

void CDlgLandCup::Store()
{
    // The chosen types are always written to m_Edit, including kept unknown ones that FillCupTypes
    // added to the list.
    m_Edit.m_iNationalCupType = static_cast<int32_t>(ComboValue(m_cupType));
    for (size_t k = 0; k < m_leagueCupTypes.size(); ++k)
        m_Edit.m_au8LeagueCupTypes[k] = static_cast<uint8_t>(ComboValue(m_leagueCupTypes[k]));
    m_Edit.m_iSuperCupType = static_cast<int32_t>(ComboValue(m_superCupType));
    for (size_t k = 0; k < m_leagueCupNames.size(); ++k) {
        const std::string typed = ToWin1252Lossy(m_leagueCupNames[k]->text());
        // A league cup name counts as changed only while its field is enabled, that is while its
        // type is unchanged, and only when it differs from what Load showed; the database language
        // is recorded with it.
        if (m_leagueCupNames[k]->isEnabled() && typed != ShownLeagueCupName(k)) {
            m_Edit.m_abLeagueCupNameChanged[k] = true;
            m_Edit.m_aiLeagueCupNameLanguage[k] = Language();
            m_Edit.m_astrLeagueCupName[k] = typed;
        }
    }
    const std::string shown = ToWin1252Lossy(m_cupName->text());
    // before is worked out the same way as the name Load showed, so an untouched field records no
    // change.
    const std::string before =
        m_Edit.m_bCupNameChanged ? m_Edit.m_strCupName : NationalCupName(m_World, m_Work.m_iIndex, Language());
    if (m_cupName->isEnabled() && shown != before) {
        m_Edit.m_bCupNameChanged = true;
        m_Edit.m_iCupNameLanguage = Language();
        m_Edit.m_strCupName = shown;
    }
    // The final stadium is always written; a number with no stadium was kept in the combo by Load
    // and so writes itself back.
    m_Work.m_iCupFinalStadium = static_cast<int32_t>(ComboValue(m_finalStadium));
    SetBit(m_Work.m_u8FACupMisc, 0, m_homeAdvantage->isChecked());
    SetBit(m_Work.m_u8FACupMisc, 1, m_cupTied->isChecked());
    // Bits 0..6 the number of yellow cards, bit 7 whether a second yellow counts.
    auto cards = [](int count, bool second) {
        // Unlike the other spins, the card counts are always clamped and written: 5 cards with the
        // second yellow counting gives 0x85.
        return static_cast<uint8_t>((kYellowCardsRange.Clamp(count) & 0x7F) | (second ? 0x80 : 0));
    };
    m_Work.m_uBanYellowCard = cards(m_yellowLeague->GetValue(), m_secondYellowLeague->isChecked());
    m_Work.m_uBanYellowCardCup = cards(m_yellowCup->GetValue(), m_secondYellowCup->isChecked());
    for (size_t i = 0; i < m_allCompetitions.size(); ++i)
        SetBit(m_Work.m_uCardsAllCompetition, static_cast<int>(i), m_allCompetitions[i]->isChecked());
    for (size_t k = 0; k < m_banAfterYellowRed.size(); ++k)
        SetBit(m_Work.m_uBanAfterYR, static_cast<int>(k), m_banAfterYellowRed[k]->isChecked());
}

void CDlgLandCup::EnableLeagueCup(size_t k)
{
    // The stored league cup types are packed one byte per cup, cup k in bits 8k to 8k+7: for k = 1
    // and 0x00000700 the type is 7.
    const auto kept = static_cast<uint8_t>(m_Work.m_u32LeagueCupTypes >> (8 * k));
    m_leagueCupNames[k]->setEnabled(kept != 0 && ComboValue(m_leagueCupTypes[k]) == kept);
    m_leagueCupMoney[k]->setEnabled(m_leagueCupNames[k]->isEnabled() &&
                                    LeagueCupMoneyRounds(m_World, m_Work.m_iIndex, static_cast<int>(k)) > 0);
}

std::string CDlgLandCup::ShownLeagueCupName(size_t k) const
{
    // Store compares the typed text with this, so for an untouched field both give the same name
    // and no change is recorded.
    return m_Edit.m_abLeagueCupNameChanged[k]
               ? m_Edit.m_astrLeagueCupName[k]
               : LeagueCupName(m_World, m_Work.m_iIndex, static_cast<int>(k), Language());
}

CDlgCupMoney::CDlgCupMoney(TCountryEdit& edit, int rounds, QWidget* parent)
    : CDlgCupMoney(edit.m_aaiCupMoney, edit.m_bCupMoneyChanged, rounds, parent)
{
}

// The money table has CUP_MONEY_SLOTS slots per category and the last rounds of them are used;
// with 8 slots and 3 rounds the first slot is 5, and slots 5..7 show as Turno 1..3. Rounds are
// clamped to 0..CUP_MONEY_SLOTS, so 0 rounds show no rows.
CDlgCupMoney::CDlgCupMoney(int32_t (&money)[4][8], bool& changed, int rounds, QWidget* parent)
    : CDialogB(parent), m_aaiMoney(money), m_bChanged(changed), m_iFirstSlot(CUP_MONEY_SLOTS - std::clamp(rounds, 0, CUP_MONEY_SLOTS))
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Premi per turno"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto label = [this](const QString& text) {
        auto* l = new CMyStaticControl(text, this);
        l->setWordWrap(false);
        return l;
    };
    for (int c = 0; c < CUP_MONEY_CATEGORIES; ++c)
        grid->addWidget(label(QStringLiteral("Categoria %1").arg(c + 1)), 0, c + 1);
    for (int slot = m_iFirstSlot; slot < CUP_MONEY_SLOTS; ++slot) {
        const int row = slot - m_iFirstSlot;
        const QString round = QStringLiteral("Turno %1").arg(row + 1);
        grid->addWidget(label(round), row + 1, 0);
        // The spins of one round are kept as one entry of m_money, in row order, so OnOK maps row
        // r back to slot m_iFirstSlot + r.
        std::array<CSpinEditCtrl*, 4> spins{};
        for (int c = 0; c < CUP_MONEY_CATEGORIES; ++c) {
            auto* spin = new CSpinEditCtrl(this);
            spin->SetIntRange(kCupMoneyRange.m_iLow, kCupMoneyRange.m_iHigh);
            spin->SetValue(money[c][slot]);
            SetAccessibleCaption(spin, round + QStringLiteral(" - Categoria %1").arg(c + 1));
            spins[static_cast<size_t>(c)] = spin;
            grid->addWidget(spin, row + 1, c + 1);
        }
        m_money.push_back(spins);
    }
    layout->addLayout(grid);
    layout->addLayout(OkCancelRow());
}

void CDlgCupMoney::OnOK()
{
    for (size_t row = 0; row < m_money.size(); ++row) {
        const int slot = m_iFirstSlot + static_cast<int>(row);
        for (int c = 0; c < CUP_MONEY_CATEGORIES; ++c) {
            const int shown = m_money[row][static_cast<size_t>(c)]->GetValue();
            // Untouched amounts stay as they were, even outside the range.
            if (shown != m_aaiMoney[c][slot]) {
                m_aaiMoney[c][slot] = kCupMoneyRange.Clamp(shown);
                // The changed flag is set only when an amount really changes.
                m_bChanged = true;
            }
        }
    }
    CDialogB::OnOK();
}

// ---- referees ----------------------------------------------------------------------------

CDlgRefereeChange::CDlgRefereeChange(CReferee& referee, QWidget* parent) : CDialogB(parent), m_Referee(referee)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Editor di arbitri"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    m_first = AddTextRow(form, QStringLiteral("Nome"), sizeof referee.m_szFirstName);
    m_last = AddTextRow(form, QStringLiteral("Cognome"), sizeof referee.m_szLastName);
    m_peculiarity = AddComboRow(form, QStringLiteral("Peculiarità"));
    for (int i = 0; i < REFEREE_PECULIARITY_COUNT; ++i)
        AddComboString(m_peculiarity, FromWin1252(RefereePeculiarityText(i)), static_cast<uint32_t>(i));
    layout->addWidget(fields);
    layout->addLayout(OkCancelRow());
    ShowText(m_first, referee.m_szFirstName);
    ShowText(m_last, referee.m_szLastName);
    SelectComboValue(m_peculiarity, referee.m_u8Peculiarity);
    setMinimumWidth(420);
}

void CDlgRefereeChange::OnOK()
{
    StoreText(m_first, m_Referee.m_szFirstName, sizeof m_Referee.m_szFirstName);
    StoreText(m_last, m_Referee.m_szLastName, sizeof m_Referee.m_szLastName);
    m_Referee.m_u8Peculiarity = static_cast<uint8_t>(ComboValue(m_peculiarity));
    CDialogB::OnOK();
}

CDlgReferees::CDlgReferees(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = NewList(this, QStringLiteral("Arbitri"), {QStringLiteral("Cognome"), QStringLiteral("Nome"),
                                                      QStringLiteral("Peculiarità")});
    layout->addWidget(m_list);
    const TListButtons b = AddListButtons(this, layout, m_list);
    m_new = b.m_new;
    m_change = b.m_change;
    m_delete = b.m_delete;
    connect(m_new, &QPushButton::clicked, this, &CDlgReferees::New);
    connect(m_change, &QPushButton::clicked, this, &CDlgReferees::Change);
    connect(m_delete, &QPushButton::clicked, this, &CDlgReferees::Delete);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDlgReferees::Change);
}

void CDlgReferees::Load()
{
    // The current row is remembered across the refill and restored by SelectRow, clamped to the
    // new row count.
    const int row = m_list->currentItem() ? m_list->ItemIndex(m_list->currentItem()) : 0;
    m_list->clear();
    // Row i shows referee i, so ItemIndex of the current item is a direct index into Referees().
    for (const CReferee& r : m_Work.Referees())
        m_list->AddItem({FromWin1252(r.m_szLastName), FromWin1252(r.m_szFirstName),
                         FromWin1252(RefereePeculiarityText(r.m_u8Peculiarity))});
    SelectRow(m_list, row);
}

void CDlgReferees::New()
{
    CReferee referee;
    referee.m_u8Peculiarity = REFEREE_PECULIARITY_COUNT - 1;  // "Nessuno"
    CDlgRefereeChange dialog(referee, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The referee is appended only when the dialog is accepted, then selected as the last row.
    m_Work.Referees().push_back(referee);
    Load();
    SelectRow(m_list, static_cast<int>(m_Work.Referees().size()) - 1);
}

void CDlgReferees::Change()
{
    if (!m_list->currentItem())
        return;
    const auto row = static_cast<size_t>(m_list->ItemIndex(m_list->currentItem()));
    // The dialog edits a copy; the stored referee is replaced only when it is accepted.
    CReferee referee = m_Work.Referees()[row];
    CDlgRefereeChange dialog(referee, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_Work.Referees()[row] = referee;
    Load();
}

void CDlgReferees::Delete()
{
    if (!m_list->currentItem())
        return;
    DeleteReferee(m_Work, static_cast<size_t>(m_list->ItemIndex(m_list->currentItem())));
    Load();
}

// ---- youth pool ---------------------------------------------------------------------------

CDlgPlayerpoolChange::CDlgPlayerpoolChange(CPoolEntry& entry, QWidget* parent) : CDialogB(parent), m_Entry(entry)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Giocatori Primavera"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    m_first = AddTextRow(form, QStringLiteral("Nome"), sizeof entry.m_szFirstName);
    m_last = AddTextRow(form, QStringLiteral("Cognome"), sizeof entry.m_szLastName);
    m_knownAs = AddTextRow(form, QStringLiteral("Pseudonimo"), sizeof entry.m_szKnownAs);
    m_birth = new CDateSpins(QStringLiteral("Data di nascita"), kPoolBirthYearRange, fields);
    form->addRow(new CMyStaticControl(QStringLiteral("Data di nascita"), fields), m_birth);
    layout->addWidget(fields);
    layout->addLayout(OkCancelRow());
    ShowText(m_first, entry.m_szFirstName);
    ShowText(m_last, entry.m_szLastName);
    ShowText(m_knownAs, entry.m_szKnownAs);
    m_birth->Show(entry.m_BirthDate);
}

void CDlgPlayerpoolChange::OnOK()
{
    // A youth player without both names would not be written: he needs them.
    if (m_first->text().trimmed().isEmpty() || m_last->text().trimmed().isEmpty()) {
        (m_first->text().trimmed().isEmpty() ? m_first : m_last)->setFocus();
        // Returning without OnOK keeps the dialog open, with the focus on the first of the two
        // names that is blank.
        return;
    }
    StoreText(m_first, m_Entry.m_szFirstName, sizeof m_Entry.m_szFirstName);
    StoreText(m_last, m_Entry.m_szLastName, sizeof m_Entry.m_szLastName);
    StoreText(m_knownAs, m_Entry.m_szKnownAs, sizeof m_Entry.m_szKnownAs);
    m_Entry.m_BirthDate = m_birth->Date(m_Entry.m_BirthDate);
    CDialogB::OnOK();
}

CDlgPlayerpool::CDlgPlayerpool(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = NewList(this, QStringLiteral("Giocatori Primavera"),
                     {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Data di nascita")});
    layout->addWidget(m_list);
    const TListButtons b = AddListButtons(this, layout, m_list);
    m_new = b.m_new;
    m_change = b.m_change;
    m_delete = b.m_delete;
    connect(m_new, &QPushButton::clicked, this, &CDlgPlayerpool::New);
    connect(m_change, &QPushButton::clicked, this, &CDlgPlayerpool::Change);
    connect(m_delete, &QPushButton::clicked, this, &CDlgPlayerpool::Delete);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDlgPlayerpool::Change);
}

void CDlgPlayerpool::Load()
{
    const int row = m_list->currentItem() ? m_list->ItemIndex(m_list->currentItem()) : 0;
    m_list->clear();
    const auto& pool = m_Work.PlayerPool();
    // Invalid entries are not listed, so rows need not match pool positions; each item carries its
    // pool index as data, and Change and Delete use that instead of the row.
    for (size_t i = 0; i < pool.size(); ++i)
        if (pool[i].IsValid())
            m_list->AddItem({FromWin1252(pool[i].m_szLastName), FromWin1252(pool[i].m_szFirstName),
                             DateText(pool[i].m_BirthDate)},
                            i);
    SelectRow(m_list, row);
}

void CDlgPlayerpool::New()
{
    CPoolEntry entry;
    // A new youth player starts with 1 January 1990 as birth date.
    entry.m_BirthDate = DayNumber(1990, 1, 1);
    CDlgPlayerpoolChange dialog(entry, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const size_t index = AddPoolEntry(m_Work, entry);
    Load();
    // The new entry is found by its pool index among the items' data and selected.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->ItemData(row) == index)
            SelectRow(m_list, row);
}

void CDlgPlayerpool::Change()
{
    if (!m_list->currentItem())
        return;
    const auto index = static_cast<size_t>(m_list->ItemData(m_list->ItemIndex(m_list->currentItem())));
    CPoolEntry entry = m_Work.PlayerPool()[index];
    CDlgPlayerpoolChange dialog(entry, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_Work.PlayerPool()[index] = entry;
    Load();
}

void CDlgPlayerpool::Delete()
{
    if (!m_list->currentItem())
        return;
    DeletePoolEntry(m_Work, static_cast<size_t>(m_list->ItemData(m_list->ItemIndex(m_list->currentItem()))));
    Load();
}

// ---- stadiums ----------------------------------------------------------------------------

namespace {

// The range for every seat figure of one stand and kind.
constexpr TValueRange kPlacesRange{0, 200000};

const char* const kStandNames[STADIUM_STAND_COUNT] = {
    "Tribuna principale", "Tribuna opposta", "Curva nord", "Curva sud",
    "Angolo nord-ovest",  "Angolo nord-est", "Angolo sud-ovest", "Angolo sud-est"};

}  // namespace

CDlgStadium::CDlgStadium(CStadium& stadium, QWidget* parent) : CDialogB(parent), m_Stadium(stadium)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Stadi"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    m_name = AddTextRow(form, QStringLiteral("Nome stadio"), sizeof stadium.m_szName);
    m_town = AddTextRow(form, QStringLiteral("Città"), sizeof stadium.m_szTown);
    layout->addWidget(fields);

    auto* stands = new CMyGroupBox(QStringLiteral("Settori"), this);
    auto* grid = new QGridLayout(stands);
    const QString heads[] = {QStringLiteral("Posti a sedere"), QStringLiteral("Posti in piedi"),
                             QStringLiteral("Posti VIP"), QStringLiteral("Abbonamenti"),
                             QStringLiteral("Tifosi ospiti")};
    // Labels on one line: the grid gives them the width they need.
    auto label = [stands](const QString& text) {
        auto* l = new CMyStaticControl(text, stands);
        l->setWordWrap(false);
        return l;
    };
    for (int c = 0; c < 5; ++c)
        grid->addWidget(label(heads[c]), 0, c + 1);
    // One grid row per stand: seats, standing and VIP spins in columns 1 to 3, then the
    // season-ticket and away-fans checks in columns 4 and 5.
    for (int s = 0; s < STADIUM_STAND_COUNT; ++s) {
        const QString stand = QString::fromLatin1(kStandNames[s]);
        grid->addWidget(label(stand), s + 1, 0);
        for (int k = 0; k < 3; ++k) {
            auto* spin = new CSpinEditCtrl(stands);
            spin->SetIntRange(kPlacesRange.m_iLow, kPlacesRange.m_iHigh);
            spin->SetValue(stadium.Capacity(s, static_cast<StadiumPlaceKind>(k)));
            SetAccessibleCaption(spin, stand + QStringLiteral(" - ") + heads[k]);
            connect(spin, &CSpinEditCtrl::ValueChanged, this, &CDlgStadium::ShowTotal);
            // The total follows both set values and raw typing, so it changes before the edit
            // loses the focus.
            connect(spin, &QLineEdit::textEdited, this, &CDlgStadium::ShowTotal);
            m_places[static_cast<size_t>(s)][static_cast<size_t>(k)] = spin;
            grid->addWidget(spin, s + 1, k + 1);
        }
        m_seasonTickets[static_cast<size_t>(s)] = AddCheck(stands, stand + QStringLiteral(" - ") + heads[3]);
        // AddCheck gives the check the stand and heading as its accessible name; the visible text
        // is then removed because the column heading shows it.
        m_seasonTickets[static_cast<size_t>(s)]->setText(QString());
        m_seasonTickets[static_cast<size_t>(s)]->setChecked(stadium.IsSeasonTicketBlock(s));
        m_awayFans[static_cast<size_t>(s)] = AddCheck(stands, stand + QStringLiteral(" - ") + heads[4]);
        m_awayFans[static_cast<size_t>(s)]->setText(QString());
        m_awayFans[static_cast<size_t>(s)]->setChecked(stadium.IsAwayFansBlock(s));
        grid->addWidget(m_seasonTickets[static_cast<size_t>(s)], s + 1, 4, Qt::AlignCenter);
        grid->addWidget(m_awayFans[static_cast<size_t>(s)], s + 1, 5, Qt::AlignCenter);
    }
    layout->addWidget(stands);
    m_total = new CMyStaticControl(this);
    layout->addWidget(m_total);
    layout->addLayout(OkCancelRow());
    ShowText(m_name, stadium.m_szName);
    ShowText(m_town, stadium.m_szTown);
    ShowTotal();
}

void CDlgStadium::ShowTotal()
{
    long long total = 0;
    for (const auto& stand : m_places)
        for (const CSpinEditCtrl* spin : stand)
            total += kPlacesRange.Clamp(spin->GetValue());
    m_total->setText(QStringLiteral("Capienza: %1").arg(total));
}

void CDlgStadium::OnOK()
{
    StoreText(m_name, m_Stadium.m_szName, sizeof m_Stadium.m_szName);
    StoreText(m_town, m_Stadium.m_szTown, sizeof m_Stadium.m_szTown);
    for (int s = 0; s < STADIUM_STAND_COUNT; ++s) {
        // Same order as the spin columns: seats, standing, VIP.
        int32_t* arrays[] = {m_Stadium.m_aiSeats, m_Stadium.m_aiStanding, m_Stadium.m_aiVip};
        for (int k = 0; k < 3; ++k) {
            const int shown = m_places[static_cast<size_t>(s)][static_cast<size_t>(k)]->GetValue();
            // Untouched figures stay as they were, even outside the spin's range.
            if (shown != arrays[k][s])
                arrays[k][s] = kPlacesRange.Clamp(shown);
        }
        m_Stadium.SetSeasonTicketBlock(s, m_seasonTickets[static_cast<size_t>(s)]->isChecked());
        m_Stadium.SetAwayFansBlock(s, m_awayFans[static_cast<size_t>(s)]->isChecked());
    }
    CDialogB::OnOK();
}

CDlgStadiumlist::CDlgStadiumlist(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = NewList(this, QStringLiteral("Stadi"),
                     {QStringLiteral("Nome stadio"), QStringLiteral("Città"), QStringLiteral("Capienza")});
    layout->addWidget(m_list);
    const TListButtons b = AddListButtons(this, layout, m_list);
    m_new = b.m_new;
    m_change = b.m_change;
    m_delete = b.m_delete;
    connect(m_new, &QPushButton::clicked, this, &CDlgStadiumlist::New);
    connect(m_change, &QPushButton::clicked, this, &CDlgStadiumlist::Change);
    connect(m_delete, &QPushButton::clicked, this, &CDlgStadiumlist::Delete);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDlgStadiumlist::Change);
}

void CDlgStadiumlist::Load()
{
    const int row = m_list->currentItem() ? m_list->ItemIndex(m_list->currentItem()) : 0;
    m_list->clear();
    for (const auto& [number, stadium] : m_Work.Stadiums())
        m_list->AddItem({FromWin1252(stadium.m_szName), FromWin1252(stadium.m_szTown),
                         QString::number(stadium.TotalCapacity())},
                        static_cast<qulonglong>(number));
    SelectRow(m_list, row);
}

void CDlgStadiumlist::New()
{
    CStadium stadium;
    std::snprintf(stadium.m_szName, sizeof stadium.m_szName, "Stadion");
    CDlgStadium dialog(stadium, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new stadium is found by the number AddCountryStadium returns and selected.
    const int number = AddCountryStadium(m_Work, stadium);
    Load();
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (static_cast<int>(m_list->ItemData(row)) == number)
            SelectRow(m_list, row);
}

void CDlgStadiumlist::Change()
{
    if (!m_list->currentItem())
        return;
    const auto number = static_cast<int>(m_list->ItemData(m_list->ItemIndex(m_list->currentItem())));
    // The dialog edits a copy found by the number stored in the item; the map is written only when
    // it is accepted.
    CStadium stadium = m_Work.Stadiums().at(number);
    CDlgStadium dialog(stadium, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_Work.Stadiums()[number] = stadium;
    Load();
}

void CDlgStadiumlist::Delete()
{
    if (!m_list->currentItem())
        return;
    DeleteCountryStadium(m_Work, static_cast<int>(m_list->ItemData(m_list->ItemIndex(m_list->currentItem()))));
    Load();
}

// ---- national coach ----------------------------------------------------------------------

CDlgLandNationalcoach::CDlgLandNationalcoach(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* person = new CMyGroupBox(QStringLiteral("Commissario tecnico"), this);
    QFormLayout* form = NewForm(person);
    const CNationalCoach& coach = work.m_NationalCoach;
    m_first = AddTextRow(form, QStringLiteral("Nome"), sizeof coach.m_szFirstName);
    m_last = AddTextRow(form, QStringLiteral("Cognome"), sizeof coach.m_szLastName);
    m_nickname = AddTextRow(form, QStringLiteral("Soprannome"), sizeof coach.m_szNickname);
    m_nationality = AddComboRow(form, QStringLiteral("Nazionalità"));
    FillCountries(m_nationality, world, QStringLiteral(" Nessuna nazionalità"));
    m_birth = new CDateSpins(QStringLiteral("Data di nascita"), kCoachBirthYearRange, person);
    form->addRow(new CMyStaticControl(QStringLiteral("Data di nascita"), person), m_birth);
    layout->addWidget(person);

    auto* skills = new CMyGroupBox(QStringLiteral("Abilità"), this);
    QFormLayout* sform = NewForm(skills);
    const QString names[] = {QStringLiteral("Motivazione"), QStringLiteral("Allenamento"),
                             QStringLiteral("Allenamento portieri"), QStringLiteral("Trattative")};
    for (size_t i = 0; i < m_skills.size(); ++i)
        m_skills[i] = AddSpinRow(sform, names[i], kCoachSkillRange);
    layout->addWidget(skills);
    layout->addStretch();
}

void CDlgLandNationalcoach::Load()
{
    const CNationalCoach& coach = m_Work.m_NationalCoach;
    ShowText(m_first, coach.m_szFirstName);
    ShowText(m_last, coach.m_szLastName);
    ShowText(m_nickname, coach.m_szNickname);
    // A nationality missing from the list shows as the "none" entry.
    if (!SelectComboValue(m_nationality, static_cast<uint32_t>(coach.m_iNationality)))
        SelectComboValue(m_nationality, 0);
    m_birth->Show(coach.m_BirthDate);
    for (size_t i = 0; i < m_skills.size(); ++i)
        m_skills[i]->SetValue(coach.m_au8Skill[i]);
}

void CDlgLandNationalcoach::Store()
{
    CNationalCoach& coach = m_Work.m_NationalCoach;
    StoreText(m_first, coach.m_szFirstName, sizeof coach.m_szFirstName);
    StoreText(m_last, coach.m_szLastName, sizeof coach.m_szLastName);
    StoreText(m_nickname, coach.m_szNickname, sizeof coach.m_szNickname);
    // Say the stored nationality is 250, outside 1..COUNTRY_COUNT-1: with "none" still chosen it
    // stays 250; picking a country writes that country. A valid stored 12 with "none" chosen
    // becomes 0.
    const auto nationality = static_cast<int32_t>(ComboValue(m_nationality));
    // A nationality the list does not hold is kept while "none" stays chosen.
    if (nationality != 0 || (coach.m_iNationality >= 1 && coach.m_iNationality < COUNTRY_COUNT))
        coach.m_iNationality = nationality;
    coach.m_BirthDate = m_birth->Date(coach.m_BirthDate);
    for (size_t i = 0; i < m_skills.size(); ++i)
        if (m_skills[i]->GetValue() != coach.m_au8Skill[i])
            coach.m_au8Skill[i] = static_cast<uint8_t>(kCoachSkillRange.Clamp(m_skills[i]->GetValue()));
}

// ---- youth look --------------------------------------------------------------------------

CDlgLandYouthplayer::CDlgLandYouthplayer(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* look = new CMyGroupBox(QStringLiteral("Aspetto dei giocatori generati"), this);
    QFormLayout* form = NewForm(look);
    m_height = AddSpinRow(form, QStringLiteral("Altezza media (cm)"), kYouthHeightRange);
    m_weight = AddSpinRow(form, QStringLiteral("Peso medio (kg)"), kYouthWeightRange);
    layout->addWidget(look);
    layout->addStretch();
}

void CDlgLandYouthplayer::Load()
{
    m_height->SetValue(m_Work.m_u8YouthHeight);
    m_weight->SetValue(m_Work.m_u8YouthWeight);
}

void CDlgLandYouthplayer::Store()
{
    // Height and weight follow the same rule: written only when the shown figure differs, then
    // clamped.
    if (m_height->GetValue() != m_Work.m_u8YouthHeight)
        m_Work.m_u8YouthHeight = static_cast<uint8_t>(kYouthHeightRange.Clamp(m_height->GetValue()));
    if (m_weight->GetValue() != m_Work.m_u8YouthWeight)
        m_Work.m_u8YouthWeight = static_cast<uint8_t>(kYouthWeightRange.Clamp(m_weight->GetValue()));
}

// ---- complete player list ----------------------------------------------------------------

CDlgPlayerListComplete::CDlgPlayerListComplete(CCountry& work, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(work, world, parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = NewList(this, QStringLiteral("Elenco giocatori"),
                     {QStringLiteral("Nome"), QStringLiteral("Club"), QStringLiteral("Campionato"),
                      QStringLiteral("Pos."), QStringLiteral("Info")});
    // The items are added in one go and then sorted by the name column; clicking a header sorts by
    // that column.
    m_list->setSortingEnabled(true);
    layout->addWidget(m_list);
    // The clubs do not change in this dialog: the list is filled once.
    const int language = Language();
    QList<QTreeWidgetItem*> items;
    // Clubs whose id is not found are skipped; the league shows as "-" when the entry has no
    // league or it is not found.
    for (const TClubListEntry& entry : CollectClubEntries(world, work.m_iIndex)) {
        const CClub* club = world.Country(work.m_iIndex).FindClub(entry.m_uClubId);
        if (!club)
            continue;
        const CDBCompetition* league = entry.m_uLeague ? world.Competitions().Find(entry.m_uLeague) : nullptr;
        const QString clubName = FromWin1252(club->m_aszName[language]);
        const QString leagueName = league ? FromWin1252(league->GetName(language)) : QStringLiteral("-");
        for (int i = 0; i < club->MemberCount(); ++i) {
            const CPlayer* p = world.Persons().Find(club->Member(i));
            // Members not found, or found but not players, are left out.
            if (!p || !p->IsPlayer())
                continue;
            auto* item = new QTreeWidgetItem(QStringList{
                FromWin1252(p->m_szLastName) + QStringLiteral(", ") + FromWin1252(p->m_szFirstName), clubName,
                leagueName, QString::fromLatin1(PositionAbbreviation(p->m_au8Position[0])),
                QStringLiteral("%1 anni, valutazione %2").arg(CurrentAge(p->m_BirthDate)).arg(StatisticsRating(*p))});
            items << item;
        }
    }
    m_list->addTopLevelItems(items);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
}

// Nothing to reload: the constructor built the whole list.
void CDlgPlayerListComplete::Load() {}

// ---- free managers -----------------------------------------------------------------------

namespace {

// Item data for a manager: an existing one carries its id, the key into m_mapManagers; a new one
// carries bit 32 plus its index in m_aNewManagers, so the third new manager has data 0x100000002.
constexpr qulonglong kNewManagerFlag = qulonglong{1} << 32;

const QString kSkillNames[4] = {QStringLiteral("Motivazione"), QStringLiteral("Allenamento"),
                                QStringLiteral("Allenamento portieri"), QStringLiteral("Trattative")};

}  // namespace

CDlgLandManagerList::CDlgLandManagerList(TCountryEdit& edit, const TCompleteWorld& world, QWidget* parent)
    : CDlgLandPage(edit.m_Country, world, parent), m_Edit(edit)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_list = NewList(this, QStringLiteral("Allenatori liberi"), {QStringLiteral("Cognome"), QStringLiteral("Nome")});
    left->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_new = AddButton(this, QStringLiteral("&Nuovo"));
    m_delete = AddButton(this, QStringLiteral("&Elimina"));
    buttons->addWidget(m_new);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    left->addLayout(buttons);
    layout->addLayout(left, 1);

    m_details = new QWidget(this);
    auto* right = new QVBoxLayout(m_details);
    right->setContentsMargins(0, 0, 0, 0);
    auto* personal = new CMyGroupBox(QStringLiteral("Dati personali"), m_details);
    QFormLayout* form = NewForm(personal);
    m_first = AddTextRow(form, QStringLiteral("Nome"), sizeof CPlayer{}.m_szFirstName);
    m_last = AddTextRow(form, QStringLiteral("Cognome"), sizeof CPlayer{}.m_szLastName);
    m_nationality = AddComboRow(form, QStringLiteral("Nazionalità"));
    FillCountries(m_nationality, world, QStringLiteral(" Nessuna nazionalità"));
    m_birth = new CDateSpins(QStringLiteral("Data di nascita"), kManagerBirthYearRange, personal);
    form->addRow(new CMyStaticControl(QStringLiteral("Data di nascita"), personal), m_birth);
    right->addWidget(personal);
    auto* abilities = new CMyGroupBox(QStringLiteral("Abilità"), m_details);
    QFormLayout* aform = NewForm(abilities);
    for (size_t i = 0; i < m_skills.size(); ++i)
        m_skills[i] = AddSpinRow(aform, kSkillNames[i], kManagerSkillRange);
    right->addWidget(abilities);
    right->addStretch();
    layout->addWidget(m_details, 1);

    connect(m_new, &QPushButton::clicked, this, &CDlgLandManagerList::New);
    connect(m_delete, &QPushButton::clicked, this, &CDlgLandManagerList::Delete);
    // The details are first stored into the manager shown until now, found by m_iShownRow, and
    // only then is the new current one shown; the other order would write the old fields into the
    // new manager.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        Store();
        ShowManager();
    });
}

CPlayer* CDlgLandManagerList::Manager(int row)
{
    // Null for a row outside the list, or whose key no longer finds a manager.
    if (row < 0 || row >= m_list->topLevelItemCount())
        return nullptr;
    const qulonglong key = m_list->ItemData(row);
    if (key & kNewManagerFlag) {
        const auto i = static_cast<size_t>(key & 0xFFFFFFFFu);
        return i < m_Edit.m_aNewManagers.size() ? &m_Edit.m_aNewManagers[i] : nullptr;
    }
    const auto found = m_Edit.m_mapManagers.find(static_cast<uint32_t>(key));
    return found == m_Edit.m_mapManagers.end() ? nullptr : &found->second;
}

void CDlgLandManagerList::Load()
{
    const int row = m_list->currentItem() ? m_list->ItemIndex(m_list->currentItem()) : 0;
    // Signals are blocked while the list is rebuilt, so the row-change handler does not Store the
    // detail fields by a row number that is being refilled; ShowManager is called at the end
    // instead.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const auto& [id, manager] : m_Edit.m_mapManagers)
        m_list->AddItem({FromWin1252(manager.m_szLastName), FromWin1252(manager.m_szFirstName)}, id);
    for (size_t i = 0; i < m_Edit.m_aNewManagers.size(); ++i)
        m_list->AddItem({FromWin1252(m_Edit.m_aNewManagers[i].m_szLastName),
                         FromWin1252(m_Edit.m_aNewManagers[i].m_szFirstName)},
                        kNewManagerFlag | i);
    SelectRow(m_list, row);
    ShowManager();
}

void CDlgLandManagerList::ShowManager()
{
    // m_iShownRow records which row the detail controls belong to; Store writes back to that row.
    m_iShownRow = m_list->currentItem() ? m_list->ItemIndex(m_list->currentItem()) : -1;
    const CPlayer* manager = Manager(m_iShownRow);
    m_details->setEnabled(manager != nullptr);
    m_delete->setEnabled(manager != nullptr);
    // With no manager a default CPlayer fills the controls, which are disabled along with the
    // delete button.
    const CPlayer none;
    const CPlayer& shown = manager ? *manager : none;
    ShowText(m_first, shown.m_szFirstName);
    ShowText(m_last, shown.m_szLastName);
    if (!SelectComboValue(m_nationality, shown.m_u8Nationality))
        SelectComboValue(m_nationality, 0);
    m_birth->Show(shown.m_BirthDate);
    for (size_t i = 0; i < m_skills.size(); ++i)
        m_skills[i]->SetValue(shown.m_au8Skill[i]);
}

void CDlgLandManagerList::Store()
{
    CPlayer* manager = Manager(m_iShownRow);
    if (!manager)
        return;
    StoreText(m_first, manager->m_szFirstName, sizeof manager->m_szFirstName);
    StoreText(m_last, manager->m_szLastName, sizeof manager->m_szLastName);
    const auto nationality = static_cast<uint8_t>(ComboValue(m_nationality));
    // Same nationality rule as the coach page: an unknown stored nationality is kept while "none"
    // stays chosen.
    if (nationality != 0 || (manager->m_u8Nationality >= 1 && manager->m_u8Nationality < COUNTRY_COUNT))
        manager->m_u8Nationality = nationality;
    manager->m_BirthDate = m_birth->Date(manager->m_BirthDate);
    for (size_t i = 0; i < m_skills.size(); ++i)
        if (m_skills[i]->GetValue() != manager->m_au8Skill[i])
            manager->m_au8Skill[i] = static_cast<uint8_t>(kManagerSkillRange.Clamp(m_skills[i]->GetValue()));
    // The list shows the names as they are now.
    if (QTreeWidgetItem* item = m_list->topLevelItem(m_iShownRow)) {
        item->setText(0, FromWin1252(manager->m_szLastName));
        item->setText(1, FromWin1252(manager->m_szFirstName));
    }
}

void CDlgLandManagerList::New()
{
    // The manager shown is stored first, since Load will refill the detail controls.
    Store();
    AddManager(m_Edit);
    // Clearing the current item runs the row-change handler, which stores once more and leaves no
    // row shown.
    m_list->setCurrentItem(nullptr);
    Load();
    SelectRow(m_list, m_list->topLevelItemCount() - 1);
}

void CDlgLandManagerList::Delete()
{
    // The shown row's data decides which of the two stores the manager is deleted from.
    const int row = m_iShownRow;
    if (!Manager(row))
        return;
    const qulonglong key = m_list->ItemData(row);
    if (key & kNewManagerFlag)
        DeleteNewManager(m_Edit, static_cast<size_t>(key & 0xFFFFFFFFu));
    else
        DeleteManager(m_Edit, static_cast<uint32_t>(key));
    m_iShownRow = -1;
    Load();
}

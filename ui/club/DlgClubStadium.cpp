/*
 * Builds the stadium page: facility levels, the official ground, latitude and longitude as
 * degrees, minutes and hemisphere, scouting countries, and the city picture. Most controls are
 * tied to club fields through m_bindings. The coordinates use a custom binding that writes back
 * only when the user changed them. Choosing a stadium stores the page, applies the stadium to the
 * club and loads the page again. The city picture's file name goes straight into the club, outside
 * the bindings, and its preview is read from the installation folder.
 */
#include "ui/club/ClubPageHelpers.h"
#include "ui/club/ClubPages.h"

#include "common/CountrySlots.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "ui/choosers/DlgChooseStadion.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/ShowBitmap.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/pictures/Dib.h"
#include "world/ClubEditRules.h"
#include "world/World.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

using namespace ClubPage;

namespace {

// The preview box has a fixed size; pictures are scaled to fit it with their aspect kept.
const QSize kCityPictureSize(240, 150);

// Country choices 0 (none) .. 206 by name; a stored value the list lacks shows as
// nothing selected and is kept.
QComboBox* CountryCombo(QWidget* parent, const TCompleteWorld* world)
{
    auto* combo = new QComboBox(parent);
    CDialogB::AddComboString(combo, QStringLiteral("-"), 0);
    // The database language is clamped so that it always indexes a valid entry of m_aszName.
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        const char* name = world ? world->Country(c).m_aszName[language] : "";
        // A country with an empty name, or any country when there is no world, shows its number
        // instead; an unnamed country 12 shows "12".
        CDialogB::AddComboString(combo, *name ? FromWin1252(name) : QStringLiteral("%1").arg(c),
                                 static_cast<uint32_t>(c));
    }
    return combo;
}

}  // namespace

CDlgClubStadium::CDlgClubStadium(CClub& club, const TClubEditContext& context, CDlgClubParent* parent)
    : CClubPage(club, context, parent)
{
    auto* page = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    page->addLayout(left, 1);
    page->addLayout(right, 1);

    // ---- facilities 0..5 ----
    auto* facilities = Group(this, "Strutture del club");
    auto* facilityGrid = new QGridLayout(facilities);
    const char* facilityCaptions[] = {"Sede club",          "Articoli promozionali", "Reparto medico",
                                      "Settore Primavera",  "Campi di allenamento",  "Campi club"};
    // Facilities 0 to 5 are set here; slot 6 is the research department in the scouting group.
    for (int f = 0; f < 6; ++f) {
        CSpinEditCtrl* spin = Spin(facilityGrid, f, facilityCaptions[f], 0, CLUB_FACILITY_MAX);
        m_bindings.Number(
            spin, [this, f] { return static_cast<int>(m_club.m_au8Facility[f]); },
            [this, f](int v) { m_club.m_au8Facility[f] = static_cast<uint8_t>(v); });
    }
    left->addWidget(facilities);

    // ---- the official ground ----
    auto* ground = Group(this, "Campo ufficiale");
    auto* groundGrid = new QGridLayout(ground);
    m_stadiumName = Edit(groundGrid, 0, "Stadio");
    m_chooseStadium = Button(ground, Text("Seleziona stadio"));
    groundGrid->addWidget(m_chooseStadium, 0, 2);
    connect(m_chooseStadium, &QPushButton::clicked, this, [this] { ChooseStadium(); });
    CSpinEditCtrl* type = Spin(groundGrid, 1, "Tipo", 0, 255);
    m_capacity = Spin(groundGrid, 2, "Capienza", 0, 150000);
    CSpinEditCtrl* location = Spin(groundGrid, 3, "Luogo", 0, 9999);
    QCheckBox* mainStand = Check(ground, "Grande tribuna");
    QCheckBox* national = Check(ground, "Stadio nazionale");
    groundGrid->addWidget(mainStand, 4, 0, 1, 2);
    groundGrid->addWidget(national, 5, 0, 1, 2);
    left->addWidget(ground);

    // The language is read each time the getter runs, so after ReloadPages the stadium name field
    // shows the name in the language then current.
    auto lang = [] { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); };
    m_bindings.Text(m_stadiumName, [this, lang] { return m_club.m_aszStadiumName[lang()]; },
                    sizeof m_club.m_aszStadiumName[0]);
    m_bindings.Number(
        type, [this] { return static_cast<int>(m_club.m_u8StadiumType); },
        [this](int v) { m_club.m_u8StadiumType = static_cast<uint8_t>(v); });
    m_bindings.Number(
        m_capacity, [this] { return m_club.m_iCapacity; }, [this](int v) { m_club.m_iCapacity = v; });
    m_bindings.Number(
        location, [this] { return m_club.m_iStadiumLocation; }, [this](int v) { m_club.m_iStadiumLocation = v; });
    // Each check box owns one bit of m_u8StadiumFlags; the setter changes only that bit and keeps
    // the others.
    for (auto [box, bit] : {std::pair{mainStand, 0x01}, std::pair{national, 0x02}}) {
        const int mask = bit;
        m_bindings.Check(
            box, [this, mask] { return (m_club.m_u8StadiumFlags & mask) != 0; },
            [this, mask](bool on) {
                m_club.m_u8StadiumFlags = static_cast<uint8_t>(on ? m_club.m_u8StadiumFlags | mask
                                                                  : m_club.m_u8StadiumFlags & ~mask);
            });
    }

    // ---- location in degrees and minutes ----
    auto* place = Group(this, "Ubicazione");
    auto* placeGrid = new QGridLayout(place);
    struct TAxis {
        const char* caption;
        const char* positive;
        const char* negative;
        int maxDegrees;
        int32_t CClub::*field;
    };
    const TAxis axes[] = {{"Latitudine", "Nord", "Sud", 90, &CClub::m_iLatitude},
                          {"Longitudine", "Est", "Ovest", 180, &CClub::m_iLongitude}};
    int row = 0;
    for (const TAxis& axis : axes) {
        const QString caption = Text(axis.caption);
        placeGrid->addWidget(new QLabel(caption, place), row, 0);
        auto* degrees = new CSpinEditCtrl(place);
        degrees->setMaximumWidth(90);
        degrees->SetIntRange(0, axis.maxDegrees);
        SetAccessibleCaption(degrees, caption + Text(" - Gradi"));
        auto* minutes = new CSpinEditCtrl(place);
        minutes->setMaximumWidth(90);
        minutes->SetIntRange(0, 59);
        SetAccessibleCaption(minutes, caption + Text(" - Minuti"));
        auto* side = new QComboBox(place);
        AddComboString(side, Text(axis.positive), 0);
        AddComboString(side, Text(axis.negative), 1);
        SetAccessibleCaption(side, caption + Text(" - Emisfero"));
        placeGrid->addWidget(degrees, row, 1);
        placeGrid->addWidget(new QLabel(Text("\xB0"), place), row, 2);
        placeGrid->addWidget(minutes, row, 3);
        placeGrid->addWidget(new QLabel(Text("'"), place), row, 4);
        placeGrid->addWidget(side, row, 5);
        placeGrid->setColumnStretch(6, 1);
        ++row;
        const auto field = axis.field;
        const int maxDegrees = axis.maxDegrees;
        // The coordinate as loaded is shared by both lambdas, and read collects degrees, minutes
        // and hemisphere from the controls.
        auto shown = std::make_shared<TCoordinate>();
        auto read = [=] {
            return TCoordinate{degrees->GetValue(), minutes->GetValue(), side->currentIndex() == 1};
        };
        m_bindings.Add(
            [=, this] {
                // The stored value is split into degrees, minutes and a sign, and the sign picks
                // the hemisphere row.
                const TCoordinate c = SplitCoordinate(m_club.*field);
                degrees->SetValue(c.m_iDegrees);
                minutes->SetValue(c.m_iMinutes);
                // A spin left with empty text after SetValue gets its stored value written as
                // text, so neither field shows blank.
                for (CSpinEditCtrl* spin : {degrees, minutes})
                    if (spin->text().isEmpty())
                        spin->setText(QString::number(spin->StoredValue()));
                side->setCurrentIndex(c.m_bNegative ? 1 : 0);
                *shown = read();
            },
            [=, this] {
                // Only a coordinate the user changed is rebuilt with MakeCoordinate and this
                // axis's degree limit. An untouched value is kept even if splitting and rebuilding
                // would not give it back.
                if (!(read() == *shown))
                    m_club.*field = MakeCoordinate(read(), maxDegrees);
            });
    }
    right->addWidget(place);

    // ---- scouting ----
    auto* scouting = Group(this, "Ricerca");
    auto* scoutGrid = new QGridLayout(scouting);
    CSpinEditCtrl* research = Spin(scoutGrid, 0, "Reparto ricerca", 0, CLUB_FACILITY_MAX);
    // The research department is slot 6 of the same facility array.
    m_bindings.Number(
        research, [this] { return static_cast<int>(m_club.m_au8Facility[6]); },
        [this](int v) { m_club.m_au8Facility[6] = static_cast<uint8_t>(v); });
    const char* countryCaptions[3] = {"Giovani provenienti da...", "Trasferimenti", "Trasferimenti (seconda scelta)"};
    for (int i = 0; i < 3; ++i) {
        QLabel* label = Label(scouting, countryCaptions[i]);
        QComboBox* combo = CountryCombo(scouting, context.m_pWorld);
        label->setBuddy(combo);
        SetAccessibleCaption(combo, label->text());
        scoutGrid->addWidget(label, i + 1, 0);
        scoutGrid->addWidget(combo, i + 1, 1);
        // Combo 0 sets the youth country; combos 1 and 2 set preferred countries 0 and 1. The
        // pointer goes into the club this page edits.
        uint8_t* target = i == 0 ? &m_club.m_u8YouthCountry : &m_club.m_au8PreferredCountry[i - 1];
        m_bindings.Choice(combo, [target] { return static_cast<int>(*target); },
                  [target](int v) { *target = static_cast<uint8_t>(v); });
    }
    right->addWidget(scouting);

    // ---- city picture ----
    auto* city = Group(this, "Immagine citt\xE0");
    auto* cityGrid = new QGridLayout(city);
    cityGrid->addWidget(Label(city, "Nome file attuale"), 0, 0);
    m_cityName = new QLabel(city);
    cityGrid->addWidget(m_cityName, 0, 1);
    m_cityFile = Button(city, Text("Definisci file"));
    cityGrid->addWidget(m_cityFile, 0, 2);
    m_city = new CShowBitmap(city);
    m_city->setFixedSize(kCityPictureSize);
    cityGrid->addWidget(m_city, 1, 0, 1, 3);
    connect(m_cityFile, &QPushButton::clicked, this, [this] { ChooseCityPicture(); });
    right->addWidget(city);
    right->addStretch(1);
}

void CDlgClubStadium::Load()
{
    CClubPage::Load();
    // The picture is not bound to a control, so it is refreshed after the bindings load.
    ShowCityPicture();
}

void CDlgClubStadium::ShowCityPicture()
{
    m_cityName->setText(FromWin1252(m_club.m_strCityPicture));
    CDib dib;
    // An empty path or a file that fails to load clears the preview.
    const std::string path = CityPicturePath(m_ctx.m_strInstallDir, m_club.m_strCityPicture);
    if (!path.empty() && dib.Load(path))
        m_city->ShowBitmap(dib.Image().scaled(kCityPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_city->Clear();
}

void CDlgClubStadium::ChooseStadium()
{
    if (!m_ctx.m_pWorld)
        return;
    // The chooser opens on the club's country, or on country 1 when the club has 0.
    CDlgChooseStadion chooser(*m_ctx.m_pWorld, std::max(m_club.Country(), 1), this);
    if (chooser.exec() != QDialog::Accepted || !chooser.Result())
        return;
    // What the page shows goes in first, so that the choice is not overwritten.
    m_bindings.Store();
    ApplyStadium(m_club, *chooser.Result());
    // Loading shows the stadium fields just applied to the club.
    m_bindings.Load();
}

void CDlgClubStadium::ChooseCityPicture()
{
    const QString folder = QString::fromLocal8Bit((m_ctx.m_strInstallDir + "/city").c_str());
    QString chosen;
    // A chooser given in the context takes the place of the file dialog.
    if (m_ctx.m_chooseCityPicture) {
        chosen = m_ctx.m_chooseCityPicture(folder);
    } else {
        // The filter of string 795: bitmaps, or any file.
        chosen = QFileDialog::getOpenFileName(this, Text("Definisci file"), folder,
                                              Text("Bitmap (*.bmp);;Tutti i file (*)"));
    }
    if (chosen.isEmpty())
        return;
    // The club keeps the file's name; the picture is looked for in the "city" folder.
    std::string name;
    // A file name that cannot be converted leaves the club's picture as it was.
    if (!ToWin1252(QFileInfo(chosen).fileName(), name))
        return;
    // The club changes at once, not on Store, and the label and preview follow.
    m_club.m_strCityPicture = name;
    ShowCityPicture();
}

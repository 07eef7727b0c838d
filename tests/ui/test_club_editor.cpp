/*
 * Qt Widgets tests for the club editor, run against a private copy of the sample installation.
 * TInstall opens that copy in the main window, selects a club and runs the editor through the
 * window's editor runner, then saves and compares files. WhenShown queues a callback that reaches
 * modal choosers and browsers only once their own event loop is running, so it must be called
 * before the click that opens them. The tests cover picture loading, control naming, the club
 * chooser, the national-team lock, Escape, and that every edit reaches exactly one saved field and
 * is reverted by a single undo.
 */
#include "UiTest.h"
#include "DialogTestUtil.h"

#include "TestUtil.h"
#include "TgaTestUtil.h"
#include "app/Document.h"
#include "common/Language.h"
#include "common/UserPrompt.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/choosers/DlgChooseStadion.h"
#include "ui/club/DlgClubBadgeManage.h"
#include "ui/club/DlgClubShirtsColor.h"
#include "ui/controls/SelectColour.h"
#include "ui/controls/ShowBitmap.h"
#include "ui/pictures/KitCtrl.h"
#include "ui/pictures/RenderManager.h"
#include "world/Stadium.h"
#include "persistence/TextLists.h"
#include "ui/club/ClubPages.h"
#include "ui/club/DlgClubParent.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyTabCtrl.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/main/DlgMainMenu.h"
#include "world/ClubEditRules.h"
#include "world/Installation.h"
#include "world/World.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

// Runs act on the first visible modal dialog of type T once the event loop of the
// dialog that opens it runs.
template <class T>
void WhenShown(std::function<void(T*)> act)
{
    // A zero-delay timer fires only when an event loop runs; the earliest such loop is the one the
    // modal dialog starts, so act sees the dialog already open. If no visible T exists at that
    // moment, act never runs, which is why callers set a flag and check it afterwards.
    QTimer::singleShot(0, [act] {
        // The first visible match in top-level order wins, so a hidden dialog of the same type
        // left over from an earlier step is passed over.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(top); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
    });
}

// Finds a descendant by its accessible name rather than by object name, as a screen reader would;
// inputs carry unique names, so the first match is the only one.
QWidget* Named(QWidget* parent, const QString& name)
{
    // findChildren searches recursively, so controls nested inside group boxes or scroll areas are
    // found too.
    for (QWidget* w : parent->findChildren<QWidget*>())
        if (w->accessibleName() == name)
            return w;
    // Callers cast the result with qobject_cast and then check it, so a missing or mistyped
    // control fails the check instead of crashing.
    return nullptr;
}

// The sample installation in a folder of its own, open in the main window.
struct TInstall : TSampleCopy {
    // Stands in for the user when the application asks a question.
    CQuietPrompt prompt;
    // Owns the main window for the whole test; it is destroyed before the copied folder that the
    // base type removes.
    std::unique_ptr<DlgMainMenu> window;

    // languageSelector true shows the editor's database-language combo, which only the
    // second-language edit needs.
    explicit TInstall(bool languageSelector = false)
    {
        // The options point the window at the copied folder, so saving never touches the shared
        // sample.
        TMainMenuOptions options = MainWindowOptions(dir.Path(), prompt);
        options.m_bLanguageSelector = languageSelector;
        window = std::make_unique<DlgMainMenu>(options);
    }

    // Shows the club in the main window's list; false when it is not there.
    bool SelectClub(uint32_t id)
    {
        // The country is taken from the club id, so callers need not know which country a club
        // belongs to.
        const int country = ClubCountryOf(id);
        // Only the low three bits of the country's continent byte are passed when selecting the
        // continent.
        window->SelectContinent(window->World().Country(country).m_u8Continent & 7);
        window->SelectCountry(country);
        // Tries each row in turn until the window reports the wanted club as current; when no row
        // matches, the last row stays selected and the caller gets false.
        for (int row = 0; row < window->ClubList()->count(); ++row) {
            window->SelectClubRow(row);
            if (window->CurrentClub() == id)
                return true;
        }
        return false;
    }

    // Opens the club editor on the selected club; edit acts on it before OK.
    void EditSelected(const std::function<void(CDlgClubParent&)>& edit)
    {
        // The runner captures edit by reference, so it may only be invoked during the OnCommand
        // call below; the show before edit puts the pages on screen so that focus and visibility
        // checks behave as they would for a user.
        window->SetClubEditorRunner([&](CDlgClubParent& editor) {
            editor.show();
            edit(editor);
            // OnOK decides by itself whether the dialog is accepted; the runner reports that
            // decision back to the window.
            editor.OnOK();
            return editor.result() == QDialog::Accepted;
        });
        window->OnCommand(DlgMainMenu::IDC_CLUB_SETTINGS);
    }

    // Writes every modified file of the document into the copied folder, so that changed files can
    // be compared.
    bool Save() { return window->Document().Save(); }

    // The files that differ from the installation as copied.

    // The club as the saved files give it back.
    CClub Reloaded(uint32_t id)
    {
        // A fresh world read from disk, independent of the window's live world, so this shows what
        // was actually written.
        TCompleteWorld world;
        LoadInstallation(world, dir.Path().string());
        const CClub* club = world.Country(ClubCountryOf(id)).FindClub(id);
        // A default club is returned when the id is not found, so the following comparison fails
        // instead of dereferencing null.
        return club ? *club : CClub();
    }
};

// Clubs of countries with at least two clubs: rivals can be chosen there.
uint32_t ClubWithNeighbour(const TCompleteWorld& world)
{
    // Countries are walked from index 1 upward and the first non-national club of the first
    // country with two such clubs is returned; 0 means none.
    for (int c = 1; c < 206; ++c)
        if (world.Country(c).ClubCountWithoutNational() >= 2)
            for (const auto& [id, club] : world.Country(c).Clubs())
                if (!club->IsNationalTeam())
                    return id;
    return 0;
}

// Each slot builds its own installation or folder, so the tests do not share state and can run in
// any order.
class TestClubEditor : public QObject {
    Q_OBJECT
private slots:
    // Badge, kits and city picture as the pages show them, through the renderer
    // plug-in over a small installation.
    void PagesShowBadgeKitsAndCityPicture()
    {
        // A minimal installation is written by hand: an empty archive, one red badge in four sizes
        // and one city picture.
        TempDir install;
        // Creates the parent folders first, since WriteBytes is only given the file path.
        auto write = [&](const std::string& relative, const std::string& bytes) {
            fs::create_directories((install.Path() / relative).parent_path());
            WriteBytes(install.File(relative), bytes);
        };
        write("data/zdata_06.big", "");
        // An 8 by 8 picture filled with 0xFFD01818, whose red component 0xD0 is checked later at
        // the picture's centre.
        const std::string red = testtga::Make(8, 8, testtga::Pixels(8, 8, [](int, int) { return 0xFFD01818u; }), false);
        // The same red picture is written into every size folder, so whichever size the page asks
        // for is present.
        for (int size : {256, 128, 64, 32})
            write("badges/color/badge" + std::to_string(size) + "/ro_ws.tga", red);
        QImage city(64, 40, QImage::Format_RGB32);
        city.fill(QColor(0x30, 0x60, 0x90));
        fs::create_directories(install.Path() / "city");
        QVERIFY(city.save(QString::fromStdString(install.File("city/Roma.bmp")), "BMP"));

        // The real renderer library is loaded; without it IsLoaded fails and the kit views would
        // render no frames.
        TRenderManagerOptions renderer;
        renderer.m_strInstallDir = install.Path().string();
        renderer.m_aLibraryPaths = {KORA_RENDERER_PATH};
        CRenderManager manager(renderer);
        QVERIFY(manager.IsLoaded());
        // Colour lists are read from the source tree's Italian database, so the kit indices used
        // below map to known colours.
        const std::string lists = std::string(KORA_SOURCE_DIR) + "/data/install/database/ita/";
        CTextList teamColours, merchandise, numbers;
        QVERIFY(teamColours.Load(lists + "TeamColour.txt"));
        QVERIFY(merchandise.Load(lists + "MerchandiseColour.txt"));
        QVERIFY(numbers.Load(lists + "ShirtnumberColor.txt"));
        // The context holds raw pointers to the lists and the manager above; they are declared
        // before the editor and therefore outlive it.
        TClubEditContext context;
        context.m_strInstallDir = install.Path().string();
        context.m_pTeamColours = &teamColours;
        context.m_pMerchandiseColours = &merchandise;
        context.m_pNumberColours = &numbers;
        context.m_pRenderManager = &manager;
        QString asked;
        // Replaces the file dialog: it records the folder offered and returns a file that does not
        // exist, so the name changes but no picture can load.
        context.m_chooseCityPicture = [&](const QString& folder) {
            asked = folder;
            return folder + QStringLiteral("/Milano.bmp");
        };

        CClub club;
        club.m_iId = MakeClubId(14, 1);
        // In snprintf, %%d writes a literal %d, so the stored path is color\badge%d\ro_ws.tga,
        // with the size filled in when the picture is read.
        std::snprintf(club.m_szBadge, sizeof club.m_szBadge, "color\\badge%%d\\ro_ws.tga");
        club.m_strCityPicture = "roma.BMP";  // found without regard to case
        club.m_Kit.m_aKit[0].m_au8Colour[0] = 3;  // "Rosso" 0xD01818
        club.m_Kit.m_aKit[1].m_au8Colour[0] = 1;  // "Bianco"
        // The editor is built directly from the context, without the main window or a document.
        CDlgClubParent editor(club, context);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_BADGE);
        auto* badge = static_cast<CDlgClubBadge*>(editor.PageAt(CDlgClubParent::PAGE_BADGE));
        // While the picture is found, the state label shows the stored path unchanged.
        QCOMPARE(badge->PathState()->text(), QStringLiteral("color\\badge%d\\ro_ws.tga"));
        QCOMPARE(badge->Picture()->CurrentMode(), CShowBitmap::Mode::Bitmap);
        const QImage shown = badge->Picture()->Bitmap();
        // The centre pixel is checked rather than the corner, so any scaling at the edges does not
        // matter.
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).red(), 0xD0);
        // A path without a picture: string 789 with the path, and no picture.
        badge->PathEdit()->setText(QStringLiteral("color\\badge%d\\absent.tga"));
        // The signal is emitted by hand, since setText alone does not fire editingFinished.
        emit badge->PathEdit()->editingFinished();
        QCOMPARE(badge->PathState()->text(), QStringLiteral("color\\badge%d\\absent.tga - Non disponibile!"));
        QCOMPARE(badge->Picture()->CurrentMode(), CShowBitmap::Mode::Empty);
        // The browser offers the pictures by folder, the club's own folder first.
        write("badges/italia/badge256/roma.tga", red);
        // 0x000e is 14 and 0x000f is 15, the two countries the file names refer to.
        write("badges/club/badge256/000e0001.tga", red);  // named after clubs of countries 14 and 15
        write("badges/club/badge256/000f0002.tga", red);
        bool browsed = false;
        // Queued before the click below, because the click blocks until the browser closes.
        WhenShown<CDlgClubBadgeManage>([&](CDlgClubBadgeManage* browser) {
            browsed = true;
            // The browser opens on the folder of the club's current badge, color, out of the three
            // folders color, italia and club.
            QCOMPARE(browser->FolderCombo()->currentText(), QStringLiteral("color"));
            QCOMPARE(browser->FolderCombo()->count(), 3);
            QCOMPARE(browser->FileList()->count(), 1);
            QCOMPARE(browser->Preview()->CurrentMode(), CShowBitmap::Mode::Bitmap);
            // By country: the club's own first, all of them on request.
            browser->FolderCombo()->setCurrentIndex(browser->FolderCombo()->findText(QStringLiteral("club")));
            // In the club folder the country filter starts on the edited club's country, 14,
            // leaving only 000e0001.tga; index 0 of the country combo lists both files.
            QCOMPARE(CDialogB::ComboValue(browser->CountryCombo()), 14u);
            QCOMPARE(browser->FileList()->count(), 1);
            QCOMPARE(browser->FileList()->item(0)->text(), QStringLiteral("000e0001.tga"));
            browser->CountryCombo()->setCurrentIndex(0);
            QCOMPARE(browser->FileList()->count(), 2);
            browser->FolderCombo()->setCurrentIndex(browser->FolderCombo()->findText(QStringLiteral("italia")));
            // Changing folder selects that folder's only file, which OK then passes back to the
            // page.
            QCOMPARE(browser->FileList()->currentItem()->text(), QStringLiteral("roma.tga"));
            browser->OnOK();
        });
        badge->BrowseButton()->click();
        QVERIFY(browsed);
        // The chosen file comes back in the same stored form, folder plus badge%d plus file name.
        QCOMPARE(badge->PathState()->text(), QStringLiteral("italia\\badge%d\\roma.tga"));
        QCOMPARE(badge->Picture()->CurrentMode(), CShowBitmap::Mode::Bitmap);

        editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_KITS);
        auto* kits = static_cast<CDlgClubShirts*>(editor.PageAt(CDlgClubParent::PAGE_KITS));
        // Kit 0 uses colour index 3 and kit 1 index 1; both shirt colours are checked as the RGB
        // values the renderer receives.
        QCOMPARE(kits->KitView(0)->Kit().values[KORA_KIT_SHIRT_COLOUR], 0xD01818u);
        QCOMPARE(kits->KitView(1)->Kit().values[KORA_KIT_SHIRT_COLOUR], 0xFFFFFFu);
        // At least one rendered frame per kit view proves that the renderer was really used, not
        // only fed values.
        QVERIFY(kits->KitView(0)->FramesRendered() > 0);
        QVERIFY(kits->KitView(1)->FramesRendered() > 0);

        editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_STADIUM);
        auto* ground = static_cast<CDlgClubStadium*>(editor.PageAt(CDlgClubParent::PAGE_STADIUM));
        QCOMPARE(ground->CityPicture()->CurrentMode(), CShowBitmap::Mode::Bitmap);
        // The stored name keeps its mixed case, though the picture was found as Roma.bmp.
        QCOMPARE(ground->CityFileName()->text(), QStringLiteral("roma.BMP"));
        ground->CityFileButton()->click();
        // The chooser is offered the install's city folder.
        QCOMPARE(asked, QString::fromStdString(install.File("city")));
        QCOMPARE(ground->CityFileName()->text(), QStringLiteral("Milano.bmp"));
        // Milano.bmp does not exist, so the picture goes empty while the name shows the new file.
        QCOMPARE(ground->CityPicture()->CurrentMode(), CShowBitmap::Mode::Empty);

        // OnOK writes the page contents back into the editor's club copy, which is what the two
        // checks read.
        editor.OnOK();
        QCOMPARE(std::string(editor.Club().m_szBadge), std::string("italia\\badge%d\\roma.tga"));
        QCOMPARE(editor.Club().m_strCityPicture, std::string("Milano.bmp"));
    }

    // Opening and confirming the editor on each non-national club of the sample, without any edit,
    // must change nothing in memory or on disk.
    void OkOnEveryClubOfTheSampleKeepsEveryFileByteIdentical()
    {
        TInstall install;
        DlgMainMenu& w = *install.window;
        int opened = 0;
        // Each run visits every page and accepts; opened counts the runs.
        w.SetClubEditorRunner([&](CDlgClubParent& editor) {
            ++opened;
            // Every page shown once, as a user leafing through it would.
            for (int page = 0; page < editor.Tabs()->count(); ++page) {
                // The leave check for the current page runs before each switch, just as a tab
                // change would run it.
                editor.OnMayLeavePage(editor.Tabs()->currentIndex(), 0);
                editor.Tabs()->setCurrentIndex(page);
            }
            editor.OnOK();
            return editor.result() == QDialog::Accepted;
        });
        for (int c = 1; c < 206; ++c) {
            // A reference into the live world, which the editor writes back into on OK.
            const CCountry& country = w.World().Country(c);
            if (country.ClubCountWithoutNational() == 0)
                continue;
            // The ids are collected before any editor runs, so the loop does not walk the club map
            // while OnOK writes into it.
            std::vector<uint32_t> ids;
            for (const auto& [id, club] : country.Clubs())
                if (!club->IsNationalTeam())
                    ids.push_back(id);
            for (uint32_t id : ids) {
                QVERIFY(install.SelectClub(id));
                // A copy taken before the editor runs, so the comparison after it is against the
                // old state.
                const CClub before = *country.FindClub(id);
                w.OnCommand(DlgMainMenu::IDC_CLUB_SETTINGS);
                // The failure message names the club by its name in slot 4.
                QVERIFY2(*country.FindClub(id) == before, before.m_aszName[4]);
            }
        }
        // More than 100 runs shows that selection and the runner really worked, not that the loop
        // skipped everything.
        QVERIFY(opened > 100);
        // An OK with no change must leave no modified flag and no undo step.
        QVERIFY(!w.Document().IsModified());
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(install.Save());
        const std::vector<std::string> changed = install.ChangedFiles();
        // Front of the list is shown only when it exists, so an empty result gives no invalid
        // access.
        QVERIFY2(changed.empty(), changed.empty() ? "" : changed.front().c_str());
    }

    // Every input of every page is named: after its label or its caption, and no
    // two alike, so that a screen reader (and a test) tells them apart.
    void EveryInputIsNamedAfterItsCaption()
    {
        TInstall install;
        DlgMainMenu& w = *install.window;
        // A club whose country has a second club, so the rival choosers are enabled and counted
        // too.
        QVERIFY(install.SelectClub(ClubWithNeighbour(w.World())));
        install.EditSelected([&](CDlgClubParent& editor) {
            // Without the language selector the database language is not switched here.
            auto* general = static_cast<CDlgClub*>(editor.PageAt(CDlgClubParent::PAGE_GENERAL));
            // isVisibleTo is checked against the editor, so the result does not depend on whether
            // the editor is on screen.
            QVERIFY(!general->LanguageCombo()->isVisibleTo(&editor));
            QSet<QString> names;
            int inputs = 0;
            // All descendants are walked, including those on pages not currently shown.
            for (QWidget* widget : editor.findChildren<QWidget*>()) {
                const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
                const bool input = button || qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                                   qobject_cast<QAbstractSlider*>(widget) ||
                                   qobject_cast<QAbstractItemView*>(widget);
                // Parts of other controls (a combo's line edit, a spin's buttons, the tab bar's scroll arrows).
                if (!input || widget->window() != &editor || qobject_cast<QAbstractButton*>(widget->parentWidget()) ||
                    qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QTabBar*>(widget->parentWidget()) ||
                    qobject_cast<CPrivateEditSpinCtrlSpin*>(widget) || widget->inherits("QToolButton"))
                    continue;
                // Only real inputs are counted; the parts skipped above belong to other controls
                // and carry no names of their own.
                ++inputs;
                const QString name = widget->accessibleName();
                QVERIFY2(!name.isEmpty(), widget->metaObject()->className());
                // Duplicate names fail on the second control that carries them.
                QVERIFY2(!names.contains(name), qPrintable(name));
                names.insert(name);
                const auto* pushed = qobject_cast<QAbstractButton*>(widget);
                // Colour buttons are named "group - N", ending in a digit, while their text shows
                // the colour, so they are not compared with their text.
                const bool colourButton = pushed && name.contains(QStringLiteral(" - ")) && name.at(name.size() - 1).isDigit();
                // Names that contain a parenthesis are not compared with their button text either.
                if (pushed && !colourButton && !name.contains(QLatin1Char('(')))
                    QCOMPARE(name, WithoutMnemonic(pushed->text()));
                // Only labels sitting directly beside the control are checked; a buddied label
                // must match the name, or the name must end in " - " plus the label text.
                for (const QLabel* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (label->buddy() == widget)  // the caption, or the caption after its group's
                        QVERIFY2(name == label->text() || name.endsWith(QStringLiteral(" - ") + label->text()),
                                 qPrintable(name));
            }
            // Guards against the filter above skipping nearly every control and passing vacuously.
            QVERIFY(inputs > 100);
        });
    }

    // The club chooser as any editor uses it: by country, with reserve teams when
    // offered, nothing chosen on cancel.
    void ClubChooserReturnsAClubReference()
    {
        // Chooser dialogs are built directly on the world; the window serves only to load it.
        TInstall install;
        const TCompleteWorld& world = install.window->World();
        const uint32_t first = ClubWithNeighbour(world);
        const int country = ClubCountryOf(first);
        int other = 0;
        // The first later country that has at least one non-national club.
        for (int c = country + 1; c < 206 && !other; ++c)
            if (world.Country(c).ClubCountWithoutNational() > 0)
                other = c;
        QVERIFY(other > 0);
        {
            CDlgChooseClub chooser(world, country);
            // An excluded club is left out of the list and cannot be selected, so the count is one
            // below the country's non-national clubs.
            chooser.ExcludeClub(first);
            QVERIFY(!chooser.SelectClub(first));
            QCOMPARE(static_cast<size_t>(chooser.ClubList()->count()), world.Country(country).ClubCountWithoutNational() - 1);
            // Changing the country refills the list with that country's non-national clubs.
            QVERIFY(CDialogB::SelectComboValue(chooser.CountryCombo(), static_cast<uint32_t>(other)));
            QCOMPARE(static_cast<size_t>(chooser.ClubList()->count()), world.Country(other).ClubCountWithoutNational());
            const uint32_t picked = chooser.ClubList()->item(0)->data(Qt::UserRole).toUInt();
            // Reserves must be offered before the checkbox is used.
            chooser.OfferReserves(true);
            qobject_cast<QCheckBox*>(FindControl(&chooser, CDlgChooseClub::IDC_RESERVE))->setChecked(true);
            chooser.OnOK();
            // Ticking the checkbox ORs CLUB_RESERVE_FLAG into the result; the country read back
            // from the id stays other, so the flag does not touch the country part.
            QCOMPARE(chooser.Result(), picked | CLUB_RESERVE_FLAG);
            QCOMPARE(ClubCountryOf(chooser.Result()), other);
        }
        CDlgChooseClub cancelled(world, country);
        cancelled.show();
        // Escape on a shown, non-modal chooser rejects it; the club result stays 0.
        QTest::keyClick(&cancelled, Qt::Key_Escape);
        QCOMPARE(cancelled.Result(), 0u);
        QCOMPARE(cancelled.result(), int{QDialog::Rejected});
    }

    void NationalTeamIsNotEditedHere()
    {
        TInstall install;
        DlgMainMenu& w = *install.window;
        const uint32_t club = ClubWithNeighbour(w.World());
        const int country = ClubCountryOf(club);
        // Shown on screen, so the list's item rectangles are real when the context menu position
        // is computed.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The national team sits in the same country list under CLUB_NUMBER_NATIONAL.
        QVERIFY(install.SelectClub(MakeClubId(country, CLUB_NUMBER_NATIONAL)));
        QVERIFY(!FindControl(&w, DlgMainMenu::IDC_CLUB_SETTINGS)->isEnabled());
        bool opened = false;
        // The assignment both sets the flag and returns true as the runner's result.
        w.SetClubEditorRunner([&](CDlgClubParent&) { return opened = true; });
        // With the national team selected, the command must not reach the runner.
        w.OnCommand(DlgMainMenu::IDC_CLUB_SETTINGS);
        QVERIFY(!opened);
        // The menu is requested at the centre of the selected item, as a right click there would.
        QMenu* menu = w.ClubContextMenu(w.ClubList()->viewport()->mapToGlobal(
                                            w.ClubList()->visualItemRect(w.ClubList()->currentItem()).center()),
                                        Qt::NoModifier);
        QVERIFY(menu);
        bool found = false;
        for (QAction* action : menu->actions())
            if (action->data().toInt() == DlgMainMenu::ID_CONTEXT_CLUB_SETTINGS) {
                found = true;
                QVERIFY(!action->isEnabled());
            }
        // found makes sure the entry exists, since the loop checks nothing when it is absent.
        QVERIFY(found);

        // A club: the button and the menu entry open the editor.
        QVERIFY(install.SelectClub(club));
        // Scrolled into view first, so that the centre of the item lies inside the viewport.
        w.ClubList()->scrollToItem(w.ClubList()->currentItem());
        menu = w.ClubContextMenu(w.ClubList()->viewport()->mapToGlobal(
                                     w.ClubList()->visualItemRect(w.ClubList()->currentItem()).center()),
                                 Qt::NoModifier);
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->data().toInt() == DlgMainMenu::ID_CONTEXT_CLUB_SETTINGS)
                QVERIFY(action->isEnabled());
        QVERIFY(FindControl(&w, DlgMainMenu::IDC_CLUB_SETTINGS)->isEnabled());
        // The context-menu command also reaches the runner once a normal club is selected.
        w.OnCommand(DlgMainMenu::ID_CONTEXT_CLUB_SETTINGS);
        QVERIFY(opened);
    }

    void EscapeLeavesTheClubUntouched()
    {
        TInstall install;
        DlgMainMenu& w = *install.window;
        const uint32_t id = ClubWithNeighbour(w.World());
        QVERIFY(install.SelectClub(id));
        const CClub before = *w.World().Country(ClubCountryOf(id)).FindClub(id);
        bool stillOpen = true;
        w.SetClubEditorRunner([&](CDlgClubParent& editor) {
            editor.show();
            auto* page = static_cast<CDlgClub*>(editor.PageAt(CDlgClubParent::PAGE_GENERAL));
            // A change is typed first, so that Escape has something to discard.
            page->FoundingYear()->setText(QStringLiteral("1990"));
            // Escape where the user types: the whole editor closes.
            QTest::keyClick(page->FoundingYear(), Qt::Key_Escape);
            // The runner returns right after Escape, so visibility is checked here, before the
            // editor is gone.
            stillOpen = editor.isVisible();
            return editor.result() == QDialog::Accepted;
        });
        w.OnCommand(DlgMainMenu::IDC_CLUB_SETTINGS);
        QVERIFY(!stillOpen);
        // The typed year must not reach the live club, and no undo step may exist.
        QVERIFY(*w.World().Country(ClubCountryOf(id)).FindClub(id) == before);
        QVERIFY(!w.Document().CanUndo());
    }

    // Each edit lands in its own field of the saved club and nowhere else; undo
    // after OK gives back every file as it was.
    void EditsLandInTheirFieldAndUndoRestoresTheFiles_data()
    {
        // Each row's number selects one case of the two switches in the test below.
        QTest::addColumn<int>("edit");
        QTest::newRow("name in the second language") << 0;
        QTest::newRow("founding year typed below its range") << 1;
        QTest::newRow("capital at its last position") << 2;
        QTest::newRow("rival chosen from the club chooser") << 3;
        QTest::newRow("header colour of the badge page") << 4;
        QTest::newRow("away shorts colour through the colour dialog") << 5;
        QTest::newRow("stadium chosen from the stadium chooser") << 6;
        QTest::newRow("home win record with opponent and year") << 7;
        QTest::newRow("latitude south and a facility") << 8;
        QTest::newRow("article of the name and sentence form stepped") << 9;
    }

    void EditsLandInTheirFieldAndUndoRestoresTheFiles()
    {
        QFETCH(int, edit);
        // true shows the language selector that case 0 needs.
        TInstall install(true);
        DlgMainMenu& w = *install.window;
        const uint32_t id = ClubWithNeighbour(w.World());
        QVERIFY(install.SelectClub(id));
        // A pointer into the live world, used to read current values so that every edit is a real
        // change.
        const CClub* live = w.World().Country(ClubCountryOf(id)).FindClub(id);
        CClub expected = *live;
        uint32_t rival = 0;
        // Keeps the last club in map order that is neither the edited club, nor its current first
        // rival, nor a national team.
        for (const auto& [other, club] : w.World().Country(ClubCountryOf(id)).Clubs())
            if (other != id && other != live->m_aiRivalClub[0] && !club->IsNationalTeam())
                rival = other;
        // Saved because case 0 switches the global database language; it is restored after the
        // edit.
        const int language = GetDatabaseLanguage();
        QString capitalShown;
        QString yearShown;
        int chosenIndex = -1;
        int stadiumCountry = 0;
        // The first country that has a stadium with key 2, which the stadium case picks.
        for (int c = 1; c < 206 && !stadiumCountry; ++c)
            if (w.World().Country(c).Stadiums().count(2))
                stadiumCountry = c;
        QVERIFY(stadiumCountry > 0);

        install.EditSelected([&](CDlgClubParent& editor) {
            auto* page = static_cast<CDlgClub*>(editor.PageAt(CDlgClubParent::PAGE_GENERAL));
            switch (edit) {
            case 0: {
                // The editor's language switch, then the name as typed in English.
                QComboBox* languages = page->LanguageCombo();
                QVERIFY(languages->isVisibleTo(&editor));
                // Switching the combo changes the database language immediately, and the name
                // field then shows the English name.
                QVERIFY(CDialogB::SelectComboValue(languages, LANG_ENGLISH));
                QCOMPARE(GetDatabaseLanguage(), int{LANG_ENGLISH});
                auto* name = qobject_cast<QLineEdit*>(Named(page, QStringLiteral("Nome del club")));
                QVERIFY(name);
                QCOMPARE(name->text(), QString::fromLatin1(live->m_aszName[LANG_ENGLISH]));
                name->setText(QStringLiteral("Second Language FC"));
                break;
            }
            case 1: {
                CSpinEditCtrl* year = page->FoundingYear();
                year->setFocus();
                year->setText(QStringLiteral("1700"));
                // The focus-out is sent directly so the spin applies its range at once; 1700 lies
                // below the range and is shown as 1800.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(year, &out);
                yearShown = year->text();
                break;
            }
            case 2:
                // Position 2200 is the capital's last position, expected to show 200.000.000 €.
                page->Capital()->SetValue(2200);
                capitalShown = page->CapitalText();
                break;
            case 4: {
                editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_BADGE);
                auto* badge = static_cast<CDlgClubBadge*>(editor.PageAt(CDlgClubParent::PAGE_BADGE));
                CSelectColour* header = badge->ColourPicker(2);
                QVERIFY(header->count() > 10);
                // Picks 7, or 8 when 7 is already selected, so the value always changes.
                header->setCurrentIndex(header->currentIndex() == 7 ? 8 : 7);
                // The combo row is turned into the stored colour index through ItemIndex, because
                // rows and stored values may differ.
                chosenIndex = header->ItemIndex(header->currentIndex());
                break;
            }
            case 5: {
                editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_KITS);
                auto* kits = static_cast<CDlgClubShirts*>(editor.PageAt(CDlgClubParent::PAGE_KITS));
                // Colour 5, or 6 when the away shorts already use 5, so the edit is never a no-op.
                chosenIndex = live->m_Kit.m_aKit[1].m_au8Colour[4] == 5 ? 6 : 5;
                WhenShown<CDlgClubShirtsColor>([&](CDlgClubShirtsColor* dialog) {
                    // The dialog row equals the colour index in the team colour list.
                    dialog->ColourList()->setCurrentRow(chosenIndex);
                    dialog->OnOK();
                });
                kits->ColourButton(1, 4)->click();
                // The button names the colour chosen.
                CTextList colours;
                QVERIFY(colours.Load((install.dir.Path() / "database/ita/TeamColour.txt").string()));
                // The button's new text is the list's name at that index, read from the copied
                // installation.
                QCOMPARE(kits->ColourButton(1, 4)->text(),
                         QString::fromLatin1(colours.Name(static_cast<size_t>(chosenIndex)).c_str()));
                break;
            }
            case 6: {
                editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_STADIUM);
                auto* ground = static_cast<CDlgClubStadium*>(editor.PageAt(CDlgClubParent::PAGE_STADIUM));
                WhenShown<CDlgChooseStadion>([&](CDlgChooseStadion* chooser) {
                    // The chooser may open on another country, so the country with stadium 2 is
                    // selected first.
                    QVERIFY(CDialogB::SelectComboValue(chooser->CountryCombo(), stadiumCountry));
                    QVERIFY(chooser->SelectStadium(2));
                    chooser->OnOK();
                });
                ground->ChooseStadiumButton()->click();
                break;
            }
            case 7: {
                editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_HISTORY);
                QWidget* history = editor.PageAt(CDlgClubParent::PAGE_HISTORY);
                // History inputs are found by their accessible names, which combine the record's
                // group with the field caption.
                auto* score = qobject_cast<QLineEdit*>(Named(history, QStringLiteral("Record vittoria in casa - Risultato")));
                auto* opponent = qobject_cast<QLineEdit*>(Named(history, QStringLiteral("Record vittoria in casa - Avversario")));
                auto* year = qobject_cast<CSpinEditCtrl*>(Named(history, QStringLiteral("Record vittoria in casa - Anno")));
                QVERIFY(score && opponent && year);
                // The score is typed as one string and stored as two goal counts, 7 and 0.
                score->setText(QStringLiteral("7-0"));
                opponent->setText(QStringLiteral("Avversari Uniti"));
                year->setText(QStringLiteral("1999"));
                break;
            }
            case 8: {
                editor.Tabs()->setCurrentIndex(CDlgClubParent::PAGE_STADIUM);
                QWidget* ground = editor.PageAt(CDlgClubParent::PAGE_STADIUM);
                auto* degrees = qobject_cast<CSpinEditCtrl*>(Named(ground, QStringLiteral("Latitudine - Gradi")));
                auto* minutes = qobject_cast<CSpinEditCtrl*>(Named(ground, QStringLiteral("Latitudine - Minuti")));
                auto* side = qobject_cast<QComboBox*>(Named(ground, QStringLiteral("Latitudine - Emisfero")));
                auto* medical = qobject_cast<CSpinEditCtrl*>(Named(ground, QStringLiteral("Reparto medico")));
                QVERIFY(degrees && minutes && side && medical);
                degrees->setText(QStringLiteral("33"));
                minutes->setText(QStringLiteral("75"));  // beyond 59: the rule keeps 59
                // Index 1 of the hemisphere combo gives the negative latitude expected below.
                side->setCurrentIndex(1);
                // The medical facility gets 3 or 4, whichever differs from its current value.
                medical->setText(live->m_au8Facility[2] == 4 ? QStringLiteral("3") : QStringLiteral("4"));
                break;
            }
            case 9: {
                const QString before = page->UsageSentence();
                // Button 0 steps the article of the name and button 3 steps the sentence form; the
                // usage sentence must change.
                page->GrammarButton(0)->click();
                page->GrammarButton(3)->click();
                QVERIFY(page->UsageSentence() != before);
                break;
            }
            case 3:
                WhenShown<CDlgChooseClub>([&](CDlgChooseClub* chooser) {
                    // The country combo is disabled, so a rival can only come from the edited
                    // club's own country.
                    QVERIFY(!chooser->CountryCombo()->isEnabled());
                    QVERIFY(chooser->SelectClub(rival));
                    chooser->OnOK();
                });
                // The second choose button sets the first rival slot, m_aiRivalClub[0].
                page->ChooseButton(1)->click();
                break;
            }
        });
        switch (edit) {
        case 0:
            // The language is restored before any comparison or save, so later steps read the
            // original language.
            SetDatabaseLanguage(language);
            expected.SetName(LANG_ENGLISH, "Second Language FC");
            break;
        case 1:
            QCOMPARE(yearShown, QStringLiteral("1800"));
            expected.m_u16FoundingYear = 1800;
            break;
        case 2:
            // The capital is shown in Italian form, with dots and the euro sign.
            QCOMPARE(capitalShown, QString::fromUtf8("200.000.000 \u20AC"));
            expected.SetCapital(200000000);
            break;
        case 3:
            expected.m_aiRivalClub[0] = rival;
            break;
        case 4:
            // Colour picker 2 of the badge page writes badge setting 3.
            expected.m_au8BadgeSettings[3] = static_cast<uint8_t>(chosenIndex);
            break;
        case 5:
            expected.m_Kit.m_aKit[1].m_au8Colour[4] = static_cast<uint8_t>(chosenIndex);
            break;
        case 6: {
            const CStadium& stadium = w.World().Country(stadiumCountry).Stadiums().at(2);
            // Every name slot of the club takes the stadium's name.
            for (auto& ground : expected.m_aszStadiumName)
                std::snprintf(ground, sizeof ground, "%s", stadium.m_szName);
            // The capacity is capped at 150000: a stadium totalling 160000 is stored as 150000,
            // one of 40000 as 40000.
            expected.m_iCapacity = static_cast<int32_t>(std::min<int64_t>(stadium.TotalCapacity(), 150000));
            break;
        }
        case 7:
            // The record's score, opponent and year land in four separate fields of one record.
            expected.m_aRecord[RECORD_HOME_WIN].m_s8OwnGoals = 7;
            expected.m_aRecord[RECORD_HOME_WIN].m_s8OpponentGoals = 0;
            std::snprintf(expected.m_aRecord[RECORD_HOME_WIN].m_szOpponent, 22, "Avversari Uniti");
            expected.m_aRecord[RECORD_HOME_WIN].m_s16Year = 1999;
            break;
        case 9:
            expected.m_aau8Article[ARTICLE_NAME][language] =
                static_cast<uint8_t>((expected.m_aau8Article[ARTICLE_NAME][language] + 1) % ArticleCount(language));
            // The sentence form wraps the same way, using NameFormCount for the language.
            expected.SetNameForm(language, static_cast<uint8_t>((expected.m_au8NameForm[language] + 1) %
                                                                NameFormCount(language)));
            break;
        case 8:
            // Degrees are held above the low 16 bits and minutes in them, negative for south: 33
            // times 65536 plus 59 is 2162747, stored as -2162747.
            expected.m_iLatitude = -(33 * 65536 + 59);
            expected.m_au8Facility[2] = expected.m_au8Facility[2] == 4 ? 3 : 4;
            break;
        }
        // Exactly one undo step is recorded per accepted edit, named by a "Modifica club " prefix.
        QVERIFY(w.Document().CanUndo());
        // rfind starting at position 0 only matches at the beginning, so this is a prefix test.
        QVERIFY(w.Document().UndoName().rfind("Modifica club ", 0) == 0);
        QVERIFY(install.Save());
        const std::string countryFile = "Country" + std::to_string(ClubCountryOf(id)) + ".sav";
        // Only the club's own country file may differ from the copied installation.
        QCOMPARE(install.ChangedFiles(), std::vector<std::string>{countryFile});
        const CClub reloaded = install.Reloaded(id);
        // The whole club is compared, so any change outside the intended field fails here.
        QVERIFY(reloaded == expected);

        // One undo reverts the whole OK, after which no undo step remains.
        w.Undo();
        QVERIFY(!w.Document().CanUndo());
        QVERIFY(install.Save());
        // After undo and save, every file is byte-identical to the copy again.
        QVERIFY(install.ChangedFiles().empty());
    }
};

}  // namespace

KORA_UI_TEST(TestClubEditor);
#include "test_club_editor.moc"

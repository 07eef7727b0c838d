#include "UiTest.h"
#include "DialogTestUtil.h"

#include "common/UserPrompt.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/main/DlgNewClub.h"
#include "ui/shell/DlgAgreement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTest>

#include <map>
#include <set>

namespace {

bool IsInput(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QSlider*>(widget);
}

// The input controls of the window itself, not the parts inside other controls
// (a combo box's popup list, a menu bar's overflow button).
QList<QWidget*> InputsOf(QWidget* window)
{
    QList<QWidget*> inputs;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !IsInput(widget))
            continue;
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            inner = inner || IsInput(up) || qobject_cast<QMenuBar*>(up);
        if (!inner)
            inputs << widget;
    }
    return inputs;
}

// What a screen reader is told: the name set on the control, else the text of
// the label that names it as its buddy.
QString NameOf(const QWidget* widget)
{
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    for (const QLabel* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == widget)
            return QString(label->text()).remove(QLatin1Char('&'));
    return {};
}

// Buttons are named by their caption without the mnemonic; every other input by
// its control id in captions. Each of those must be found.
void CheckNames(QWidget* window, const std::map<int, QString>& captions)
{
    std::set<int> seen;
    const QList<QWidget*> inputs = InputsOf(window);
    QVERIFY(!inputs.isEmpty());
    for (QWidget* input : inputs) {
        const QByteArray what = QByteArray(input->metaObject()->className()) + " " +
                                QByteArray::number(ControlId(input));
        QString expected;
        if (const auto* button = qobject_cast<QAbstractButton*>(input)) {
            expected = QString(button->text()).remove(QLatin1Char('&'));
        } else {
            const auto found = captions.find(ControlId(input));
            QVERIFY2(found != captions.end(), what.constData());
            expected = found->second;
            seen.insert(found->first);
        }
        QVERIFY2(!expected.isEmpty(), what.constData());
        QCOMPARE(NameOf(input), expected);
        // Combo boxes read out their current entry on this platform; the others
        // give screen readers that very name.
        if (!qobject_cast<QComboBox*>(input)) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
            QVERIFY2(accessible, what.constData());
            QCOMPARE(accessible->text(QAccessible::Name), expected);
        }
    }
    QCOMPARE(seen.size(), captions.size());
}

}  // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void MnemonicMarkersAreDropped_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("marker") << "Impostazioni &squadra" << "Impostazioni squadra";
        QTest::newRow("first letter") << "&Rosa squadra" << "Rosa squadra";
        QTest::newRow("doubled") << "Salva && esci" << "Salva & esci";
        QTest::newRow("at the end") << "Fine&" << "Fine";
        QTest::newRow("none") << "Paese" << "Paese";
    }
    void MnemonicMarkersAreDropped()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(WithoutMnemonic(caption), name);
    }

    void MainWindowInputsAreNamedAfterTheirCaptions()
    {
        CQuietPrompt prompt;
        TMainMenuOptions options;
        options.m_strInstallDir = "/nonexistent-kora-install";
        options.m_bExternal = true;
        // Both the language controls and the internal tools' changing country caption.
        options.m_bLanguageSelector = true;
        options.m_bInternalTools = true;
        options.m_pPrompt = &prompt;
        options.m_strToolsDir = QDir::tempPath().toStdString();
        DlgMainMenu window(options);
        window.SelectCountry(2);
        CheckNames(&window, {{DlgMainMenu::IDC_LANGUAGE, QStringLiteral("Lingua database")},
                             {DlgMainMenu::IDC_CONTINENT, QStringLiteral("Continente")},
                             {DlgMainMenu::IDC_COUNTRIES, QStringLiteral("Paese")},
                             {DlgMainMenu::IDC_CLUBS, QStringLiteral("Club")}});
    }

    void NewClubDialogInputsAreNamedAfterTheirCaptions()
    {
        CDlgNewClub dialog;
        CheckNames(&dialog, {{CDlgNewClub::IDC_NAME, QStringLiteral("Inserisci il nome del nuovo club!")}});
    }

    void AgreementInputsAreNamedAfterTheirCaptions()
    {
        CDlgAgreement dialog;
        CheckNames(&dialog, {});
        QCOMPARE(dialog.TextView()->accessibleName(), QStringLiteral("Contratto di licenza"));
    }
};

KORA_UI_TEST(TestAccessibleNames);
#include "test_accessible_names.moc"

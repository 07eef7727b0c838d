#include "ui/competition/CountryLeagueLevelChange.h"

#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/country/CountryForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The level names are 29-byte buffers with their terminator.
constexpr int kLevelNameChars = 28;
}

CCountryLeagueLevelChange::CCountryLeagueLevelChange(std::string& name, QWidget* parent)
    : CDialogB(parent), m_strName(name)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Nome del livello"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    // The buffer width counts the terminator.
    m_name = AddTextRow(form, QStringLiteral("Nome"), kLevelNameChars + 1);
    m_name->setText(FromWin1252(m_strName));
    m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    layout->addWidget(fields);
    QHBoxLayout* row = OkCancelRow();
    layout->addLayout(row);
}

void CCountryLeagueLevelChange::OnOK()
{
    // An untouched name stays byte for byte what it was.
    if (m_name->text() != FromWin1252(m_strName))
        m_strName = ToWin1252Lossy(m_name->text()).substr(0, kLevelNameChars);
    CDialogB::OnOK();
}

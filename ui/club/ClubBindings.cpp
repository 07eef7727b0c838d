/*
 * Keeps a list of load/store closure pairs. Load runs every load closure and Store every store
 * closure, each in the order they were added. Each typed helper records, through a pointer shared
 * by its two closures, what its control showed after loading. Its store writes back only when the
 * control now differs from that record. Store therefore expects a Load before it; otherwise the
 * comparison is against the initial empty, zero, false or -1 record.
 */
#include "ui/club/ClubBindings.h"

#include "ui/common/UiText.h"
#include "ui/controls/DialogB.h"
#include "ui/controls/SpinEditCtrl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

void CClubBindings::Add(std::function<void()> load, std::function<void()> store)
{
    m_bindings.push_back({std::move(load), std::move(store)});
}

void CClubBindings::Load()
{
    for (const TBinding& b : m_bindings)
        b.load();
}

void CClubBindings::Store()
{
    for (const TBinding& b : m_bindings)
        b.store();
}

std::string EditBytes(const QLineEdit* edit, size_t size)
{
    std::string bytes = ToWin1252Lossy(edit->text());
    // One byte is kept for the terminator, and size 0 leaves the text uncut. For example, size 8
    // turns "Barcelona" into "Barcelo".
    if (size > 0 && bytes.size() > size - 1)
        bytes.resize(size - 1);
    return bytes;
}

void CClubBindings::Text(QLineEdit* edit, std::function<char*()> buffer, size_t size)
{
    Text(
        edit, [buffer] { return static_cast<const char*>(buffer()); },
        [buffer, size](const char* text) {
            char* target = buffer();
            // The whole buffer is zeroed first, so no old bytes follow the new text. strncpy then
            // stops one byte short, which keeps the terminator.
            std::memset(target, 0, size);
            std::strncpy(target, text, size - 1);
        },
        size);
}

void CClubBindings::Text(QLineEdit* edit, std::function<const char*()> get, std::function<void(const char*)> set,
                         size_t size)
{
    edit->setMaxLength(static_cast<int>(size - 1));
    // Shared so the load and store copies of the closure see the same recorded text.
    auto shown = std::make_shared<QString>();
    Add(
        [=] {
            edit->setText(FromWin1252(get()));
            *shown = edit->text();
        },
        [=] {
            // An untouched edit leaves the record's bytes as they were, including any the screen
            // could not show.
            if (edit->text() != *shown)
                set(EditBytes(edit, size).c_str());
        });
}

void CClubBindings::Number(CSpinEditCtrl* spin, std::function<int()> get, std::function<void(int)> set)
{
    auto shown = std::make_shared<int>(0);
    Add(
        [=] {
            spin->SetValue(get());
            // An unchanged value is not shown anew: the text may still be empty.
            if (spin->text().isEmpty())
                spin->setText(QString::number(spin->StoredValue()));
            *shown = spin->GetValue();
        },
        [=] {
            // What was typed counts, clamped as leaving the edit would.
            const int value = std::clamp(spin->GetValue(), spin->Low(), spin->High());
            if (value != *shown)
                set(value);
        });
}

void CClubBindings::Number(QScrollBar* bar, std::function<int()> get, std::function<void(int)> set)
{
    auto shown = std::make_shared<int>(0);
    Add(
        [=] {
            bar->setValue(get());
            *shown = bar->value();
        },
        [=] {
            // setValue clamps into the bar's range, so an out-of-range record that the user leaves
            // alone is not rewritten with the clamped value.
            if (bar->value() != *shown)
                set(bar->value());
        });
}

void CClubBindings::Check(QAbstractButton* box, std::function<bool()> get, std::function<void(bool)> set)
{
    auto shown = std::make_shared<bool>(false);
    Add(
        [=] {
            box->setChecked(get());
            *shown = box->isChecked();
        },
        [=] {
            if (box->isChecked() != *shown)
                set(box->isChecked());
        });
}

void CClubBindings::Choice(QComboBox* combo, std::function<int()> get, std::function<void(int)> set)
{
    auto shown = std::make_shared<int>(-1);
    Add(
        [=] {
            // A value no entry carries leaves no entry chosen, so shown becomes -1.
            if (!CDialogB::SelectComboValue(combo, static_cast<uint32_t>(get())))
                combo->setCurrentIndex(-1);
            *shown = combo->currentIndex();
        },
        [=] {
            // A combo left with no entry never writes back.
            if (combo->currentIndex() != *shown && combo->currentIndex() >= 0)
                set(static_cast<int>(CDialogB::ComboValue(combo)));
        });
}

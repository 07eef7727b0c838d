#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class CSpinEditCtrl;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QScrollBar;

// Moves values between a club record and a page's controls. A value goes back into
// the record only when the user changed its control: what a control cannot show
// exactly (a capital between two steps, a text with a byte the screen has no
// character for) stays in the record as it was.
class CClubBindings {
public:
    void Add(std::function<void()> load, std::function<void()> store);
    void Load();
    void Store();

    // A text of the record; buffer() is asked again at each load and store, so that
    // it may follow the language shown.
    void Text(QLineEdit* edit, std::function<char*()> buffer, size_t size);
    // A text written through a setter (which may keep a second copy in step).
    void Text(QLineEdit* edit, std::function<const char*()> get, std::function<void(const char*)> set,
              size_t size);
    void Number(CSpinEditCtrl* spin, std::function<int()> get, std::function<void(int)> set);
    void Number(QScrollBar* bar, std::function<int()> get, std::function<void(int)> set);
    void Check(QAbstractButton* box, std::function<bool()> get, std::function<void(bool)> set);
    // A combo box whose entries carry values (no entry chosen when the value has none).
    void Choice(QComboBox* combo, std::function<int()> get, std::function<void(int)> set);

private:
    struct TBinding {
        std::function<void()> load;
        std::function<void()> store;
    };
    std::vector<TBinding> m_bindings;
};

// The Windows-1252 bytes of an edit's text, cut to fit a buffer of size bytes.
std::string EditBytes(const QLineEdit* edit, size_t size);

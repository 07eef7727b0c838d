#pragma once

#include "tools/ToolsContext.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// The file dialogs and the list choice of the internal tools, with Qt's dialogs.
// Safe to call from a worker thread: the dialog is shown on the interface thread
// and the caller waits for it.
class CQtFileChooser : public IFileChooser {
public:
    explicit CQtFileChooser(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& defaultExtension) override;
    std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& filter) override;
    std::optional<int> ChooseFromList(const std::string& title, const std::string& prompt,
                                      const std::vector<std::string>& items) override;
    void SetDirectory(const std::string& dir) override { m_strDirectory = dir; }

private:
    std::optional<std::string> ChooseFile(bool save, const std::string& title, const std::string& filter,
                                          const std::string& defaultExtension);

    QPointer<QWidget> m_parent;
    std::string m_strDirectory;
};

// "Name (*.a)|*.a;*.b|All files|*.*||" as Qt's name filters: "Name (*.a *.b)",
// "All files (*)". A pattern "*.*" means every file, as it does on Windows.
QStringList QtNameFilters(const std::string& filter);
// "*.txt", ".txt" or "txt" as the suffix Qt appends: "txt".
QString QtDefaultSuffix(const std::string& defaultExtension);

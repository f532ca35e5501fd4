#pragma once

#include "core/common/ErrorRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// The window's file dialog with its fixed settings: the file types "Text File
// (*.txt)" (first), "Text and CSV files (*.txt *.csv)" and "All files (*)";
// no question of its own before an existing file is replaced (the caller
// asks, through the message-box wrapper); and an Open dialog that returns a
// typed name even when no such file exists. Commands set
// the title and file name before each showing; a cancelled dialog is failure
// 32755. Tests install a script that answers in place of the user.
class CommonDialog
{
public:
    enum class Mode { Open, Save, OpenFiles, Folder };
    // Returns the chosen path, or nothing for Cancel.
    using Script = std::function<std::optional<QString>(Mode mode, const QString& title)>;

    static constexpr const char* Filter = "Text File (*.txt);;Text and CSV files (*.txt *.csv);;All files (*)";

    explicit CommonDialog(QWidget* parent);

    void setDialogTitle(const QString& title) { m_title = title; }
    void setFileName(const QString& name) { m_fileName = name; }
    // File types offered besides the fixed ones, before "All files", for
    // the next showing only.
    void setExtraFileTypes(const QStringList& types) { m_extraTypes = types; }
    // File types offered first, the first of them chosen, for the next
    // showing only.
    void setFirstFileTypes(const QStringList& types) { m_firstTypes = types; }
    // The file types the next showing offers, in order; the first is chosen
    // unless the dialog picks files to attach.
    QStringList nameFilters() const;
    QString fileName() const { return m_fileName; }
    // The file type chosen in the last showing (a script chooses the first
    // offered).
    QString chosenFileType() const { return m_chosenType; }

    // CSV offered with either delimiter, `preferred` first: what a
    // spreadsheet set to the user's language reads as columns.
    static QStringList csvFileTypes(QChar preferred);
    // The delimiter a type of csvFileTypes() names; `otherwise` for any other type.
    static QChar csvDelimiterOf(const QString& type, QChar otherwise);

    // Show the dialog; on success fileName() holds the chosen path. The
    // record is number 0 on success, 32755 when the user cancelled.
    ErrorRecord ShowOpen();
    // An Open dialog where several existing files may be chosen; their
    // paths are fileNames(). A script answers with one path a line.
    ErrorRecord ShowOpenFiles();
    QStringList fileNames() const { return m_fileNames; }
    ErrorRecord ShowSave();
    // A folder; fileName() is its path.
    ErrorRecord ShowFolder();
    // Save, then: a name without a suffix gets defaultSuffix (".csv"), and
    // an existing file is replaced only when the user says so (asked over
    // owner). The path, or nothing when the user cancelled either.
    std::optional<QString> choosePathToSave(QWidget* owner, const QString& defaultSuffix = {});

    static void setScript(Script script);
    // The dialog as it would be shown, for inspection.
    std::unique_ptr<QFileDialog> build(Mode mode) const;

private:
    ErrorRecord show(Mode mode);

    QWidget* m_parent;
    QString m_title;
    QString m_fileName;
    QString m_folder;
    QStringList m_extraTypes;
    QStringList m_firstTypes;
    QStringList m_fileNames;
    QString m_chosenType;
};

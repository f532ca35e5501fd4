#include "gui/common/CommonDialog.h"

#include "gui/common/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <QScopeGuard>

namespace {

CommonDialog::Script& script()
{
    static CommonDialog::Script instance;
    return instance;
}

} // namespace

CommonDialog::CommonDialog(QWidget* parent)
    : m_parent(parent)
{
    // The first dialog opens in the user's documents, or home without them.
    m_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(m_folder).isDir())
        m_folder = QDir::homePath();
}

ErrorRecord CommonDialog::ShowOpen()
{
    return show(Mode::Open);
}

ErrorRecord CommonDialog::ShowOpenFiles()
{
    return show(Mode::OpenFiles);
}

ErrorRecord CommonDialog::ShowSave()
{
    return show(Mode::Save);
}

ErrorRecord CommonDialog::ShowFolder()
{
    return show(Mode::Folder);
}

std::optional<QString> CommonDialog::choosePathToSave(QWidget* owner, const QString& defaultSuffix)
{
    if (ShowSave().number == ErrorRecord::DialogCancelled)
        return std::nullopt;
    QString path = m_fileName;
    if (!defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += defaultSuffix;
    const QFileInfo chosen(path);
    if (chosen.exists() && !chosen.isDir()
        && !MessageBox::Ask(owner, QCoreApplication::translate("CommonDialog", "%1 already exists.\nDo you want to replace it?")
                                       .arg(chosen.fileName())))
        return std::nullopt;
    return path;
}

QStringList CommonDialog::csvFileTypes(QChar preferred)
{
    QStringList types{QCoreApplication::translate("CommonDialog", "CSV, separated by semicolons (*.csv)"),
                      QCoreApplication::translate("CommonDialog", "CSV, separated by commas (*.csv)")};
    if (preferred != u';')
        types.swapItemsAt(0, 1);
    return types;
}

QChar CommonDialog::csvDelimiterOf(const QString& type, QChar otherwise)
{
    const QStringList types = csvFileTypes(u';');
    if (type == types[0])
        return u';';
    if (type == types[1])
        return u',';
    return otherwise;
}

void CommonDialog::setScript(Script newScript)
{
    script() = std::move(newScript);
}

QStringList CommonDialog::nameFilters() const
{
    QStringList filters = m_firstTypes;
    filters += QString::fromLatin1(Filter).split(QStringLiteral(";;"));
    // The extra types go before "All files", which stays last.
    for (const QString& type : m_extraTypes)
        filters.insert(filters.size() - 1, type);
    return filters;
}

std::unique_ptr<QFileDialog> CommonDialog::build(Mode mode) const
{
    auto dialog = std::make_unique<QFileDialog>(m_parent, m_title, m_folder, nameFilters().join(QStringLiteral(";;")));
    dialog->setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name of a missing file is returned too; the caller reports it.
    dialog->setFileMode(mode == Mode::OpenFiles ? QFileDialog::ExistingFiles
                        : mode == Mode::Folder  ? QFileDialog::Directory
                                                : QFileDialog::AnyFile);
    if (mode == Mode::Folder)
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
    // The caller asks before replacing a file, through the message boxes.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    if (mode == Mode::Save) {
        // A name typed without a suffix gets the chosen type's.
        const auto suffixOf = [](const QString& type) {
            return type.contains(QLatin1String("*.csv")) && !type.contains(QLatin1String("*.txt")) ? QStringLiteral("csv")
                                                                                                : QStringLiteral("txt");
        };
        dialog->setDefaultSuffix(suffixOf(m_firstTypes.value(0)));
        QFileDialog* shown = dialog.get();
        QObject::connect(shown, &QFileDialog::filterSelected, shown,
                         [shown, suffixOf](const QString& type) { shown->setDefaultSuffix(suffixOf(type)); });
    }
    // Files to attach may be of any kind.
    if (mode == Mode::OpenFiles)
        dialog->selectNameFilter(QCoreApplication::translate("CommonDialog", "All files (*)"));
    else if (!m_firstTypes.isEmpty())
        dialog->selectNameFilter(m_firstTypes.first());
    if (!m_fileName.isEmpty())
        dialog->selectFile(m_fileName);
    return dialog;
}

ErrorRecord CommonDialog::show(Mode mode)
{
    std::optional<QString> chosen;
    // The extra file types are for this showing only.
    const auto forget = qScopeGuard([this] {
        m_extraTypes.clear();
        m_firstTypes.clear();
    });
    if (script()) {
        chosen = script()(mode, m_title);
        m_chosenType = nameFilters().value(0);
    } else {
        const std::unique_ptr<QFileDialog> dialog = build(mode);
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = dialog->selectedFiles().join(u'\n');
        m_chosenType = dialog->selectedNameFilter();
    }
    if (!chosen) {
        ErrorRecord cancelled;
        cancelled.number = ErrorRecord::DialogCancelled;
        cancelled.source = QStringLiteral("CommonDialog");
        cancelled.description = QCoreApplication::translate("CommonDialog", "Cancel was selected.");
        return cancelled;
    }
    m_fileNames = chosen->split(u'\n', Qt::SkipEmptyParts);
    m_fileName = m_fileNames.value(0);
    // The next dialog opens where the user last was.
    m_folder = mode == Mode::Folder ? m_fileName : QFileInfo(m_fileName).absolutePath();
    return ErrorRecord{};
}

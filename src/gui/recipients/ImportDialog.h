#pragma once

#include "core/recipients/RecipientImport.h"

#include <QDialog>

#include <memory>

class ListAddresses;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Asks how to read a file that is not a plain list file: its encoding and
// delimiter, whether the first row holds column names, which column holds
// the address and the names, which other columns to keep as fields of
// the list and under what names, whether to skip invalid and repeated
// addresses, and whether to replace the list or add to it. Shows the first
// rows as they will be imported and the counts as the choices change.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    // `known`: the list's addresses as it is, indexed, for adding to it.
    // text: the bytes decoded as detected (done off the window's thread).
    ImportDialog(const QString& fileName, QByteArray bytes, QString text, const RecipientImport::Detected& detected,
              std::shared_ptr<const ListAddresses> known, QWidget* parent = nullptr);

    RecipientImport::Settings settings() const { return m_settings; }
    RecipientImport::Kind kind() const { return m_kind; }
    // The file's text in the chosen encoding.
    const QString& text() const { return m_text; }
    bool replacesList() const;

    // Rows in the preview, and rows counted before the counts say "first".
    static constexpr int PreviewRows = 50;
    // Skipped rows the preview shows at most.
    static constexpr int SkippedRowsShown = 1000;
    // Writes every skipped row of the file as CSV; asks where.
    void saveSkippedRows();

    // Counted while the dialog opens, on the window's thread: a few
    // hundredths of a second; the rest is counted when importing.
    static constexpr int CountedRows = 10000;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build(const QString& fileName);
    void fillColumnChoices();
    void takeChoices();
    void takeColumns();
    // The other columns, offered as fields to keep (ticked) under a name.
    void fillFieldChoices();
    void takeFieldChoice(int row);
    // The columns of the preview: the three, the kept fields, the note.
    void setPreviewColumns();
    void decodeAgain();
    void refresh(bool rereadColumns);
    void showSkippedRows();

    QByteArray m_bytes;
    QString m_text;
    RecipientImport::Kind m_kind;
    QStringList m_headings; // the columns to choose from
    RecipientImport::Settings m_settings;
    RecipientImport::Counts m_counts;
    std::shared_ptr<const ListAddresses> m_known;
    QString m_fileName;
    bool m_filling = false;
    QHash<int, RecipientImport::ColumnChoice> m_choices; // by column, what the user chose

    QComboBox* cboEncoding = nullptr;
    QComboBox* cboDelimiter = nullptr;
    QCheckBox* chkHeader = nullptr;
    QComboBox* cboEmail = nullptr;
    QComboBox* cboFirstName = nullptr;
    QComboBox* cboLastName = nullptr;
    QComboBox* cboFullName = nullptr;
    QTableWidget* tblFields = nullptr; // the other columns: keep, name, where from
    QTableWidget* tblPreview = nullptr;
    QCheckBox* chkShowSkipped = nullptr;   // the preview shows only the rows skipped
    QPushButton* cmdSaveSkipped = nullptr; // writes them to a file to fix
    QLabel* lblCounts = nullptr;
    QCheckBox* chkSkipInvalid = nullptr;
    QCheckBox* chkSkipDuplicates = nullptr;
    QRadioButton* optReplace = nullptr;
    QRadioButton* optAdd = nullptr;
    QPushButton* cmdImport = nullptr;
};

/*
 * Lets the user settle how a file's bytes become recipients and shows what each choice leads to.
 * The constructor builds the widgets and then calls refresh(true), which reads the columns, fills
 * the boxes and tables and counts the rows. After that the widgets' signals write into m_settings
 * or m_choices and come back to refresh: with true where the columns may differ, with false where
 * only their use does. The preview, the counts and the skipped rows are all worked out by
 * RecipientImport from m_text, m_kind and m_settings. While code fills widgets m_filling is up, so
 * that their change signals do not run the handlers.
 */
#include "gui/recipients/ImportDialog.h"

#include "gui/common/AccessKeys.h"

#include "core/recipients/ColumnNames.h"
#include "core/recipients/ListAddresses.h"
#include "core/recipients/AddressSyntax.h"
#include "gui/common/CommonDialog.h"
#include "gui/common/MessageBox.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Encoding = TextDecoding::Encoding;

// The order is that of the entries in cboEncoding: build() turns the detected encoding into an
// index (Utf16LE gives 1) and decodeAgain() turns the index back.
const Encoding Encodings[] = {Encoding::Utf8, Encoding::Utf16LE, Encoding::Utf16BE, Encoding::Windows1252};
// Goes in step with DelimiterNames: entry 1 here is the semicolon, and entry 1 there is its label.
// A delimiter added to one needs its place in the other.
const QChar Delimiters[] = {u',', u';', u'\t', u'|'};
// Only marked for translation here; build() passes each through tr() when the box is filled, as no
// translator need be installed yet when these constants are set up.
const char* const DelimiterNames[] = {QT_TRANSLATE_NOOP("ImportDialog", "Comma (,)"), QT_TRANSLATE_NOOP("ImportDialog", "Semicolon (;)"),
                                      QT_TRANSLATE_NOOP("ImportDialog", "Tab"), QT_TRANSLATE_NOOP("ImportDialog", "Vertical bar (|)")};

// The preview shows this many of the kept fields: a file of a thousand
// columns would lay out thousands of cells and headings for each change.
constexpr qsizetype PreviewFields = 20;

// A shorter list comes back whole. The headings and the cells of both kinds of preview go through
// here, so that they stop at the same field and stay in line.
QList<RecipientImport::Settings::KeptColumn> shownFields(const QList<RecipientImport::Settings::KeptColumn>& kept)
{
    return kept.mid(0, PreviewFields);
}

// The buddy is what makes the access key in the label work: the key marked by & moves the focus to
// that widget, which has no text of its own to carry one.
QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The text comes in already decoded, so the bytes are kept only for a change of encoding. build()
// has to run before refresh(), which reads and fills the widgets, and refresh(true) then completes
// the column choices from the detected settings.
ImportDialog::ImportDialog(const QString& fileName, QByteArray bytes, QString text, const RecipientImport::Detected& detected,
                     std::shared_ptr<const ListAddresses> known, QWidget* parent)
    : QDialog(parent)
    , m_bytes(std::move(bytes))
    , m_text(std::move(text))
    , m_kind(detected.kind)
    , m_settings(detected.settings)
    , m_known(std::move(known))
    , m_fileName(fileName)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QCoreApplication::translate("ImportDialog", "Import Recipients"));
    build(fileName);
    refresh(true);
    AccessKeys::giveToButtons(this);
}

// Creates the widgets with the detected settings as their starting state. The signals that change
// how the file is read are connected at the end, when every widget that refresh() touches exists.
void ImportDialog::build(const QString& fileName)
{
    auto* top = new QVBoxLayout(this);
    auto* file = new QLabel(tr("File: %1").arg(QFileInfo(fileName).fileName()), this);
    file->setObjectName(QStringLiteral("lblFile"));
    file->setToolTip(fileName);
    top->addWidget(file);

    auto* reading = new QGridLayout;
    cboEncoding = new QComboBox(this);
    cboEncoding->setObjectName(QStringLiteral("cboEncoding"));
    for (const Encoding e : Encodings)
        cboEncoding->addItem(TextDecoding::name(e));
    cboEncoding->setCurrentIndex(static_cast<int>(std::find(std::begin(Encodings), std::end(Encodings), m_settings.encoding) - std::begin(Encodings)));
    cboDelimiter = new QComboBox(this);
    cboDelimiter->setObjectName(QStringLiteral("cboDelimiter"));
    for (const char* name : DelimiterNames)
        cboDelimiter->addItem(tr(name));
    const auto delimiter = std::find(std::begin(Delimiters), std::end(Delimiters), m_settings.delimiter);
    // A detected delimiter that is not among the four selects the first entry; a semicolon gives
    // index 1.
    cboDelimiter->setCurrentIndex(delimiter == std::end(Delimiters) ? 0 : static_cast<int>(delimiter - std::begin(Delimiters)));
    chkHeader = new QCheckBox(tr("First &row holds column names"), this);
    chkHeader->setObjectName(QStringLiteral("chkHeader"));
    chkHeader->setChecked(m_settings.headerRow);
    reading->addWidget(captionFor(tr("En&coding:"), cboEncoding, this), 0, 0);
    reading->addWidget(cboEncoding, 0, 1);
    reading->addWidget(captionFor(tr("Deli&miter:"), cboDelimiter, this), 0, 2);
    reading->addWidget(cboDelimiter, 0, 3);
    reading->addWidget(chkHeader, 0, 4);

    const auto columnBox = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // The entries hold a heading and a sample value and can be long. Sized to its contents, a
        // box would widen the whole dialog; this way it asks for about 12 characters and grows
        // only with the grid's stretch.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        return box;
    };
    cboEmail = columnBox("cboEmail");
    cboFirstName = columnBox("cboFirstName");
    cboLastName = columnBox("cboLastName");
    cboFullName = columnBox("cboFullName");
    cboFullName->setToolTip(tr("A column with whole names, split at the last blank: \"Anna Marie "
                               "Dupont\" gives the first name \"Anna Marie\" and the last name "
                               "\"Dupont\". Used for the names no column is chosen for."));
    reading->addWidget(captionFor(tr("&E-Mail Address:"), cboEmail, this), 1, 0);
    reading->addWidget(cboEmail, 1, 1);
    reading->addWidget(captionFor(tr("&First Name:"), cboFirstName, this), 1, 2);
    reading->addWidget(cboFirstName, 1, 3);
    reading->addWidget(captionFor(tr("&Last Name:"), cboLastName, this), 2, 2);
    reading->addWidget(cboLastName, 2, 3);
    reading->addWidget(captionFor(tr("F&ull Name:"), cboFullName, this), 2, 0);
    reading->addWidget(cboFullName, 2, 1);
    reading->setColumnStretch(1, 1);
    reading->setColumnStretch(3, 1);
    top->addLayout(reading);

    // The other columns come along as fields of the list, each under a name
    // the user may change; untick one to leave it out.
    tblFields = new QTableWidget(this);
    tblFields->setObjectName(QStringLiteral("tblFields"));
    tblFields->setAccessibleName(tr("Other columns, kept as fields of the list"));
    tblFields->setColumnCount(3);
    tblFields->setHorizontalHeaderLabels({tr("Keep as field"), tr("Column in the file"), tr("First value")});
    tblFields->horizontalHeader()->setStretchLastSection(true);
    tblFields->verticalHeader()->hide();
    tblFields->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tblFields->setSelectionMode(QAbstractItemView::SingleSelection);
    tblFields->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    // Room for the heading and five rows, with a few pixels to spare; further rows scroll. The
    // height left over goes to the preview, which is added with a stretch.
    tblFields->setMaximumHeight(tblFields->verticalHeader()->defaultSectionSize() * 5
                                + tblFields->horizontalHeader()->sizeHint().height() + 4);
    tblFields->setToolTip(tr("Untick a column to leave it out; type over a name to rename the field. The fields can "
                             "be merged into the message as {Name}."));
    top->addWidget(captionFor(tr("Other c&olumns, kept as fields of the list (merged as {Name}):"), tblFields, this));
    top->addWidget(tblFields);
    // The signal also comes when code sets an item or its text, which m_filling filters out.
    // Column 0 carries both the tick and the field's name, so one handler takes either change.
    connect(tblFields, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 0)
            takeFieldChoice(item->row());
    });

    tblPreview = new QTableWidget(this);
    tblPreview->setObjectName(QStringLiteral("tblPreview"));
    tblPreview->setAccessibleName(tr("Preview of the first rows as they will be imported"));
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPreview->setSelectionMode(QAbstractItemView::NoSelection);
    tblPreview->horizontalHeader()->setStretchLastSection(true);
    tblPreview->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    tblPreview->setMinimumSize(560, 200);
    top->addWidget(tblPreview, 1);

    // The rows that will not come in, where they are in the file, and a
    // file of them to fix and import again.
    auto* skippedRow = new QHBoxLayout;
    chkShowSkipped = new QCheckBox(tr("Show only the rows that will be s&kipped"), this);
    chkShowSkipped->setObjectName(QStringLiteral("chkShowSkipped"));
    cmdSaveSkipped = new QPushButton(tr("Sa&ve Skipped Rows..."), this);
    cmdSaveSkipped->setObjectName(QStringLiteral("cmdSaveSkipped"));
    // A button in a dialog is auto-default unless told otherwise: with the focus here, Enter would
    // press this button instead of Import.
    cmdSaveSkipped->setAutoDefault(false);
    cmdSaveSkipped->setToolTip(tr("Writes the rows that will be skipped, with their line numbers and why, to a CSV file you can "
                                  "correct and import"));
    skippedRow->addWidget(chkShowSkipped);
    skippedRow->addStretch();
    skippedRow->addWidget(cmdSaveSkipped);
    top->addLayout(skippedRow);
    // Changes only which rows the preview shows, so the columns need no new reading.
    connect(chkShowSkipped, &QCheckBox::toggled, this, [this] { refresh(false); });
    connect(cmdSaveSkipped, &QPushButton::clicked, this, &ImportDialog::saveSkippedRows);

    lblCounts = new QLabel(this);
    lblCounts->setObjectName(QStringLiteral("lblCounts"));
    lblCounts->setWordWrap(true);
    top->addWidget(lblCounts);

    auto* options = new QGridLayout;
    chkSkipInvalid = new QCheckBox(tr("Skip rows &with invalid addresses"), this);
    chkSkipInvalid->setObjectName(QStringLiteral("chkSkipInvalid"));
    chkSkipInvalid->setChecked(m_settings.skipInvalid);
    chkSkipDuplicates = new QCheckBox(tr("Skip &duplicates"), this);
    chkSkipDuplicates->setObjectName(QStringLiteral("chkSkipDuplicates"));
    chkSkipDuplicates->setChecked(m_settings.skipDuplicates);
    optReplace = new QRadioButton(tr("Re&place the list"), this);
    optReplace->setObjectName(QStringLiteral("optReplace"));
    optAdd = new QRadioButton(tr("&Add to the list"), this);
    optAdd->setObjectName(QStringLiteral("optAdd"));
    // Into a list that has rows, adding loses nothing; replacing is one click (and one undo) away.
    (!m_known || m_known->isEmpty() ? optReplace : optAdd)->setChecked(true);
    options->addWidget(chkSkipInvalid, 0, 0);
    options->addWidget(chkSkipDuplicates, 1, 0);
    options->addWidget(optReplace, 0, 1);
    options->addWidget(optAdd, 1, 1);
    top->addLayout(options);

    auto* buttons = new QDialogButtonBox(this);
    cmdImport = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdImport->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    // Delimiter, heading row and column choice apply to a table only. The encoding, the fields to
    // keep and the skip options stay open for a vCard too.
    const bool table = m_kind != RecipientImport::Kind::VCard;
    // A vCard's other columns are its organisation and title.
    for (QWidget* w : std::initializer_list<QWidget*>{cboDelimiter, chkHeader, cboEmail, cboFirstName, cboLastName, cboFullName})
        w->setEnabled(table);

    // Connected only now: the setCurrentIndex() calls above would otherwise run decodeAgain() and
    // refresh() while later widgets are still null.
    connect(cboEncoding, &QComboBox::currentIndexChanged, this, &ImportDialog::decodeAgain);
    connect(cboDelimiter, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports -1 when nothing is selected; that counts as the first entry rather
        // than reading before the start of the array.
        m_settings.delimiter = Delimiters[std::max(0, index)];
        refresh(true);
    });
    connect(chkHeader, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.headerRow = on;
        refresh(true);
    });
    for (QComboBox* box : {cboEmail, cboFirstName, cboLastName, cboFullName})
        connect(box, &QComboBox::currentIndexChanged, this, &ImportDialog::takeChoices);
    // optReplace is left out on purpose of its partner: the two radio buttons share a parent and
    // exclude each other, so a click on either toggles optAdd, and connecting both would do the
    // work twice.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{chkSkipInvalid, chkSkipDuplicates, optAdd})
        connect(b, &QAbstractButton::toggled, this, &ImportDialog::takeChoices);
}

// The target of the import is not part of m_settings; the radio button itself holds it, so the
// caller has to ask while the dialog still exists.
bool ImportDialog::replacesList() const
{
    return optReplace->isChecked();
}

// Starts from the bytes as read, not from m_text: a decoding with the wrong encoding may have lost
// characters that no second conversion brings back. Other text can mean other headings and
// columns, hence the full refresh.
void ImportDialog::decodeAgain()
{
    m_settings.encoding = Encodings[std::max(0, cboEncoding->currentIndex())];
    m_text = TextDecoding::decode(m_bytes, m_settings.encoding);
    refresh(true);
}

// Serves the four column boxes, the two skip options and the choice between adding and replacing.
// It reads all of them whichever one changed, so the order in which the user sets them does not
// matter.
void ImportDialog::takeChoices()
{
    if (m_filling)
        return;
    takeColumns();
    m_settings.skipInvalid = chkSkipInvalid->isChecked();
    m_settings.skipDuplicates = chkSkipDuplicates->isChecked();
    refresh(false);
}

// Offers the columns of the present reading in each box and selects again what m_settings names.
// The closing takeColumns() writes back what the boxes really show. Say the address was in column
// 3 and a new delimiter leaves one column: findData(3) gives -1, the box falls to "(none)",
// emailColumn becomes -1 and refresh() disables Import.
void ImportDialog::fillColumnChoices()
{
    const RecipientImport::Table table = RecipientImport::preview(m_text, m_kind, m_settings, 1);
    // Cut to the same limit as the boxes below, which also bounds the loop in fillFieldChoices()
    // and the headings handed to otherColumns().
    m_headings = table.headings.mid(0, ColumnNames::MostColumns);
    // Clearing and refilling a box changes its index several times; without the flag each change
    // would run takeChoices() and overwrite m_settings from half-filled boxes.
    m_filling = true;
    const std::pair<QComboBox*, int> boxes[] = {{cboEmail, m_settings.emailColumn},
                                                {cboFirstName, m_settings.firstNameColumn},
                                                {cboLastName, m_settings.lastNameColumn},
                                                {cboFullName, m_settings.fullNameColumn}};
    for (const auto& [box, column] : boxes) {
        box->clear();
        box->addItem(tr("(none)"), -1);
        // A file of a million columns offers the first thousand.
        for (qsizetype c = 0; c < std::min(table.headings.size(), ColumnNames::MostColumns); ++c) {
            // The first row may be shorter than the headings, or there may be no row at all; the
            // column is then offered without a sample.
            const QString sample = table.rows.isEmpty() || c >= table.rows.constFirst().size()
                                       ? QString()
                                       : table.rows.constFirst()[c].trimmed().left(24);
            // Columns count from 1 for the user: an empty heading at index 0 reads "Column 1".
            const QString heading = table.headings[c].isEmpty() ? QStringLiteral("Column %1").arg(c + 1)
                                                                : table.headings[c].left(ColumnNames::LongestHeading);
            // Heading "City" with the first value "Bonn" gives "City (Bonn)". Both go in through
            // one arg() call, so a "%2" within a heading is left as it is.
            box->addItem(sample.isEmpty() || sample == heading ? heading
                                                               : QStringLiteral("%1 (%2)").arg(heading, sample),
                         static_cast<int>(c));
        }
        // Searched by the stored column number, since "(none)" at the top shifts each index by
        // one: column 0 sits at index 1.
        const int at = box->findData(column);
        box->setCurrentIndex(at < 0 ? 0 : at);
    }
    // Lowered before takeColumns(), as fillFieldChoices() below it raises and lowers the flag
    // itself; the flag does not nest.
    m_filling = false;
    takeColumns();
}

// Carries the boxes' choices into m_settings. The four columns have to be set before
// otherColumns() is asked, since it gets m_settings to tell which columns are taken. m_choices
// goes by column number and is not cleared here, so a column taken for a name and later released
// has its earlier tick and field name again.
void ImportDialog::takeColumns()
{
    // Item data: the column, or -1 for "(none)".
    m_settings.emailColumn = cboEmail->currentData().toInt();
    m_settings.firstNameColumn = cboFirstName->currentData().toInt();
    m_settings.lastNameColumn = cboLastName->currentData().toInt();
    m_settings.fullNameColumn = cboFullName->currentData().toInt();
    // The columns not chosen above come along as the list's further fields.
    m_settings.keptColumns = RecipientImport::otherColumns(m_headings, m_settings, m_choices);
    fillFieldChoices();
}

// Builds the table anew, with one row for each column that none of the four boxes uses. With five
// columns, names in 0 and 1 and the address in 2, the table's rows 0 and 1 stand for columns 3 and
// 4.
void ImportDialog::fillFieldChoices()
{
    const RecipientImport::Table first = RecipientImport::preview(m_text, m_kind, m_settings, 1);
    // value() gives an empty row when the file has none, and further down an empty text where the
    // row is too short.
    const QStringList firstRow = first.rows.value(0);
    m_filling = true;
    tblFields->setRowCount(0);
    for (int c = 0; c < m_headings.size(); ++c) {
        // A box set to "(none)" holds -1, which equals no column and so leaves nothing out.
        if (c == m_settings.emailColumn || c == m_settings.firstNameColumn || c == m_settings.lastNameColumn
            || c == m_settings.fullNameColumn)
            continue;
        // A kept column shows the name it will really have. One that is not in keptColumns shows
        // the name the user gave it, or else its heading.
        const auto kept = std::find_if(m_settings.keptColumns.cbegin(), m_settings.keptColumns.cend(),
                                       [c](const RecipientImport::Settings::KeptColumn& k) { return k.column == c; });
        // value() rather than [], so that looking up an untouched column yields the default choice
        // without adding an entry to m_choices.
        const RecipientImport::ColumnChoice choice = m_choices.value(c);
        const QString heading = m_headings[c].isEmpty() ? tr("Column %1").arg(c + 1) : m_headings[c].left(ColumnNames::LongestHeading);
        const QString name = kept != m_settings.keptColumns.cend() ? kept->name
                             : choice.name.isEmpty()                 ? heading
                                                                     : choice.name;
        const int row = tblFields->rowCount();
        tblFields->insertRow(row);
        auto* field = new QTableWidgetItem(name);
        // The table's row is not the column number, since used columns are passed over;
        // takeFieldChoice() reads the number from here.
        field->setData(Qt::UserRole, c);
        field->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        field->setCheckState(choice.keep ? Qt::Checked : Qt::Unchecked);
        tblFields->setItem(row, 0, field);
        // Heading and first value are there to recognise the column by. Without the editable flag
        // the table's edit triggers do not open them.
        for (const auto& [column, text] : {std::pair{1, heading}, std::pair{2, firstRow.value(c).trimmed().left(60)}}) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            tblFields->setItem(row, column, item);
        }
    }
    tblFields->resizeColumnsToContents();
    // At least 160 pixels, so that short headings still leave room to type a longer field name.
    tblFields->setColumnWidth(0, std::max(tblFields->columnWidth(0), 160));
    m_filling = false;
}

// Takes a tick or a new name from the table: it is stored in m_choices, the kept columns are
// worked out from that, and their names go back into the table before the preview follows.
void ImportDialog::takeFieldChoice(int row)
{
    const QTableWidgetItem* field = tblFields->item(row, 0);
    const int column = field->data(Qt::UserRole).toInt();
    // The first change to a column adds its entry here; from then on the entry outlives each
    // rebuilding of the table.
    RecipientImport::ColumnChoice& choice = m_choices[column];
    choice.keep = field->checkState() == Qt::Checked;
    // Both sides are simplified, so that a difference in blanks alone is not taken for a new name.
    // With the heading "Post code", typing "Post code" or clearing the cell both end in an empty
    // choice.name, which stands for "use the heading".
    const QString heading = m_headings.value(column).simplified();
    const QString typed = field->text().simplified();
    // A name left as the heading follows the heading; a cleared one goes back to it.
    choice.name = typed == heading ? QString() : typed;
    m_settings.keptColumns = RecipientImport::otherColumns(m_headings, m_settings, m_choices);
    // The names as they will be, numbered where two would be the same; in
    // place, since the item that changed is still being changed.
    m_filling = true;
    for (int r = 0; r < tblFields->rowCount(); ++r) {
        QTableWidgetItem* item = tblFields->item(r, 0);
        // An item whose column is not among the kept ones finds no match and keeps its text.
        const int c = item->data(Qt::UserRole).toInt();
        for (const RecipientImport::Settings::KeptColumn& k : std::as_const(m_settings.keptColumns))
            if (k.column == c)
                item->setText(k.name);
    }
    // Has to be down before refresh(), which returns at once while the flag is up.
    m_filling = false;
    refresh(false);
}

// Sets the columns that refresh() and showSkippedRows() then fill, so their cells must come in
// this same order. clear() drops the old items along with the headings, which is why this runs
// before any row is set. With 25 kept fields there are 3 + 20 columns, one that says 5 more, and
// the note: 25 in all.
void ImportDialog::setPreviewColumns()
{
    QStringList headings{tr("E-Mail Address"), tr("First Name"), tr("Last Name")};
    for (const RecipientImport::Settings::KeptColumn& k : shownFields(m_settings.keptColumns))
        headings << k.name;
    // Negative when fewer fields are kept than the preview shows: 3 kept gives -17, and no extra
    // column.
    const qsizetype more = m_settings.keptColumns.size() - PreviewFields;
    if (more > 0)
        headings << tr("(%Ln more field(s))", nullptr, int(more));
    headings << tr("Note");
    tblPreview->clear();
    tblPreview->setColumnCount(static_cast<int>(headings.size()));
    tblPreview->setHorizontalHeaderLabels(headings);
}

// Brings the dialog in line with m_settings: the columns if asked for, then the preview, the
// counts and the buttons. The order matters, since fillColumnChoices() may change the settings
// that the rest is worked out from.
void ImportDialog::refresh(bool rereadColumns)
{
    if (m_filling)
        return;
    // A new reading of the file may change the columns to choose from.
    if (rereadColumns)
        fillColumnChoices();

    // The preview: the first rows as they will be imported, or only those skipped.
    const RecipientImport::Table table =
        chkShowSkipped->isChecked() ? RecipientImport::Table{} : RecipientImport::preview(m_text, m_kind, m_settings, PreviewRows);
    tblPreview->setVerticalHeaderLabels({});
    setPreviewColumns();
    // With only the skipped rows wanted, the table is empty and this gives 0 rows;
    // showSkippedRows() sets its own number below.
    tblPreview->setRowCount(static_cast<int>(table.rows.size()));
    // The list's addresses count as duplicates only when adding; when replacing, those rows go
    // away and cannot clash.
    const bool adding = optAdd->isChecked();
    QSet<QString> seen; // the preview's own rows; the list's are looked up
    for (int r = 0; r < table.rows.size(); ++r) {
        // The first row with an address gets no note and later ones with the same key do: if rows
        // 1 and 3 share a key, only row 3 is a duplicate. Validity is tested first, so an invalid
        // address that is also repeated is noted as invalid.
        const Recipient person = RecipientImport::recipientOf(table.rows[r], m_settings);
        const QString key = Recipient::addressKey(person.email);
        QString note;
        if (!AddressSyntax::isValid(person.email))
            note = m_settings.skipInvalid ? tr("Invalid address: skipped") : tr("Invalid address");
        else if (seen.contains(key) || (adding && m_known && m_known->contains(key)))
            note = m_settings.skipDuplicates ? tr("Duplicate: skipped") : QStringLiteral("Duplicate");
        seen.insert(key);
        QStringList cells{person.email, person.firstName, person.lastName};
        // A row that ends before the column gives an empty cell, which keeps the cells after it
        // under their headings.
        for (const RecipientImport::Settings::KeptColumn& k : shownFields(m_settings.keptColumns))
            cells << table.rows[r].value(k.column).trimmed();
        // Fills the column that says how many more fields there are, so that the note does not
        // land in it.
        if (m_settings.keptColumns.size() > PreviewFields)
            cells << QString();
        cells << note;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (!note.isEmpty())
                item->setToolTip(note);
            tblPreview->setItem(r, c, item);
        }
    }
    // Comes after setPreviewColumns(), whose columns it fills, and before the widths are fitted to
    // the contents.
    if (chkShowSkipped->isChecked())
        showSkippedRows();

    tblPreview->resizeColumnsToContents();
    // The last column, the note, is left out because it stretches to the edge. The limit of 260
    // pixels keeps one long value from pushing the other columns out of view.
    for (int c = 0; c + 1 < tblPreview->columnCount(); ++c)
        tblPreview->setColumnWidth(c, std::min(tblPreview->columnWidth(c), 260));

    // The counts, over the whole file or its first rows.
    m_counts = RecipientImport::read(m_text, m_kind, m_settings, optAdd->isChecked() ? m_known.get() : nullptr,
                                     nullptr, CountedRows)
                   .counts;
    // Whole sentences, one count a plural form each, so that a translator can reorder them.
    const QLocale locale;
    // Each tr() call can choose a plural form for one number only, so the sentence is put together
    // from parts with a count each; the valid rows have no noun to inflect and need only the
    // locale's digits.
    const QString rows = m_counts.partial ? tr("In the first %Ln row(s)", nullptr, int(m_counts.rows))
                                          : tr("%Ln row(s)", nullptr, int(m_counts.rows));
    QString text = tr("%1: %2 valid, %3, %4.")
                       .arg(rows, locale.toString(qint64(m_counts.valid)),
                            tr("%Ln invalid address(es)", nullptr, int(m_counts.invalid)),
                            tr("%Ln duplicate(s)", nullptr, int(m_counts.duplicates)));
    text += QLatin1Char(' ');
    text += m_counts.partial
                ? tr("%Ln of them will be imported; the rest is counted when importing.", nullptr, int(m_counts.imported))
                : tr("%Ln will be imported.", nullptr, int(m_counts.imported));
    lblCounts->setText(text);
    lblCounts->setAccessibleName(text);
    // A table needs a column for the address before it can be imported; a vCard does not go by the
    // column boxes.
    cmdImport->setEnabled(m_settings.emailColumn >= 0 || m_kind == RecipientImport::Kind::VCard);
    // Fewer imported than read means that some row is skipped. After a partial count the rows
    // beyond it are unknown, so the button stays on, and saveSkippedRows() says so if it finds
    // none.
    cmdSaveSkipped->setEnabled(m_counts.imported < m_counts.rows || m_counts.partial);
}

// Fills the preview with the rows left out, looking only through the first CountedRows rows and
// stopping at SkippedRowsShown, as this runs on each refresh. The columns are those
// setPreviewColumns() has just set.
void ImportDialog::showSkippedRows()
{
    const RecipientImport::Skipped skipped =
        RecipientImport::skipped(m_text, m_kind, m_settings, optAdd->isChecked() ? m_known.get() : nullptr, SkippedRowsShown,
                                 CountedRows);
    tblPreview->setRowCount(static_cast<int>(skipped.rows.size()));
    QStringList lines;
    for (int r = 0; r < skipped.rows.size(); ++r) {
        const RecipientImport::SkippedRow& row = skipped.rows[r];
        // Shown as it would be imported, with the line to find it by.
        QList<QStringView> fields;
        // These are views into row.fields, which stays alive in skipped until the method ends.
        for (const QString& f : row.fields)
            fields << f;
        QString scratch;
        // A vCard's row has address, first name and last name at 0, 1 and 2; for a table the
        // chosen columns say where they are.
        const RecipientImport::Fields person = m_kind == RecipientImport::Kind::VCard
                                                   ? RecipientImport::Fields{row.fields.value(0), row.fields.value(1), row.fields.value(2)}
                                                   : RecipientImport::fieldsOf(fields, m_settings, scratch);
        QStringList cells{person.email.toString(), person.firstName.toString(), person.lastName.toString()};
        for (const RecipientImport::Settings::KeptColumn& k : shownFields(m_settings.keptColumns))
            cells << row.fields.value(k.column).trimmed();
        if (m_settings.keptColumns.size() > PreviewFields)
            cells << QString();
        // The reason comes with the row, so unlike in refresh() nothing is checked again here.
        cells << row.reason;
        for (int c = 0; c < cells.size(); ++c)
            tblPreview->setItem(r, c, new QTableWidgetItem(cells[c]));
        // The row headings count cards in a vCard file and lines in a table.
        lines << (m_kind == RecipientImport::Kind::VCard ? tr("Card %1") : tr("Line %1")).arg(row.line);
    }
    tblPreview->setVerticalHeaderLabels(lines);
    tblPreview->setAccessibleName(tr("The rows that will be skipped, with their places in the file"));
}

// Asks for the skipped rows without the limits showSkippedRows() sets, so the whole file is read
// and the result can hold more rows than the preview. This happens before the file dialog opens,
// so the user is not asked for a name when there is nothing to write.
void ImportDialog::saveSkippedRows()
{
    const RecipientImport::Skipped skipped =
        RecipientImport::skipped(m_text, m_kind, m_settings, optAdd->isChecked() ? m_known.get() : nullptr);
    if (skipped.total == 0) {
        MessageBox::Inform(this, tr("No row will be skipped."));
        return;
    }
    CommonDialog chooser(this);
    chooser.setDialogTitle(tr("Save Skipped Rows"));
    // "guests.csv" suggests "guests-skipped.csv". Only the last suffix goes: "guests.2.csv"
    // becomes "guests.2-skipped.csv".
    chooser.setFileName(QFileInfo(m_fileName).completeBaseName() + tr("-skipped.csv"));
    if (chooser.ShowSave().number == ErrorRecord::DialogCancelled)
        return;
    QString path = chooser.fileName();
    // "rest" becomes "rest.csv", while "rest.txt" keeps the ending the user typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // QSaveFile writes beside the target and puts the result in its place at commit(), so a
    // failure on the way leaves a file already there as it was.
    QSaveFile file(path);
    const QByteArray bytes = RecipientImport::skippedCsv(skipped, m_kind);
    // Evaluated from left to right: commit() is reached only after the file was opened and every
    // byte was accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        MessageBox::ShowWarning(this, tr("The skipped rows could not be saved as %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    MessageBox::Inform(this, tr("%1 skipped rows were saved as %2. Correct them there, then import that file.")
                                 .arg(QLocale().toString(static_cast<qint64>(skipped.total)), QDir::toNativeSeparators(path)));
}

// The name "Import" has to be the same here and in hideEvent(), as it is what ties the two calls
// together.
void ImportDialog::showEvent(QShowEvent* event)
{
    WindowPlacement::centreOnParentWindow(*this, QStringLiteral("Import"));
    QDialog::showEvent(event);
}

// Import, Cancel and closing the window all hide the dialog, so each of them passes here.
void ImportDialog::hideEvent(QHideEvent* event)
{
    WindowPlacement::rememberSize(*this, QStringLiteral("Import"));
    QDialog::hideEvent(event);
}

#include "gui/recipients/RecipientListView.h"

#include "gui/common/AccessKeys.h"

#include "core/settings/SettingsStore.h"
#include <QMenu>

#include "gui/recipients/RecipientFilterModel.h"
#include "gui/recipients/RecipientOrderModel.h"
#include "core/recipients/RecipientListModel.h"

#include <QCoreApplication>

#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

RecipientListView::RecipientListView(RecipientListModel* list, QWidget* parent)
    : QTableView(parent)
    , m_list(list)
    , m_order(new RecipientOrderModel(list, this))
    , m_shown(new RecipientFilterModel(this))
{
    m_shown->setSourceModel(m_order);
    setModel(m_shown);
    // One line a row, as a report list shows it.
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Scrolled by pixels: the last row ends at the count line.
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    // Several rows for Send to the Selected; the commands act on the current one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsMovable(false);
    // A mark fits the row; rows keep the height of their text.
    const int mark = fontMetrics().height() - 2;
    setIconSize(QSize(mark, mark));
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->setSectionsClickable(true);
    // The list's own order until a heading is clicked.
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &RecipientListView::onSortClicked);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QWidget::customContextMenuRequested, this, &RecipientListView::showColumnMenu);
    m_hiddenFields = SettingsStore::hiddenFields();

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("recipientCounts"));
    auto* row = new QHBoxLayout(m_footer);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(6);
    m_count = new QLabel(m_footer);
    m_count->setObjectName(QStringLiteral("lblRecipientCount"));
    m_removeDuplicates = new QPushButton(QCoreApplication::translate("RecipientListView", "Remove D&uplicates"), m_footer);
    m_removeDuplicates->setObjectName(QStringLiteral("cmdRemoveDuplicates"));
    m_removeDuplicates->setFlat(true);
    m_removeDuplicates->setCursor(Qt::PointingHandCursor);
    m_removeDuplicates->setAccessibleDescription(
        QCoreApplication::translate("RecipientListView", "Removes every row that repeats an earlier row's address"));
    m_doNotMail = new QPushButton(QCoreApplication::translate("RecipientListView", "Do-&Not-Mail"), m_footer);
    m_doNotMail->setObjectName(QStringLiteral("cmdDoNotMail"));
    m_doNotMail->setFlat(true);
    m_doNotMail->setCursor(Qt::PointingHandCursor);
    m_doNotMail->setToolTip(QCoreApplication::translate("RecipientListView",
                                                        "The addresses never mailed, and the mailbox check that finds them"));
    auto* doNotMail = new QMenu(m_doNotMail);
    doNotMail->addAction(QCoreApplication::translate("RecipientListView", "Do-Not-Mail &List..."), this,
                         &RecipientListView::doNotMailListRequested)
        ->setObjectName(QStringLiteral("actFooterDoNotMailList"));
    doNotMail->addAction(QCoreApplication::translate("RecipientListView", "Check &Mailbox..."), this,
                         &RecipientListView::checkMailboxRequested)
        ->setObjectName(QStringLiteral("actFooterCheckMailbox"));
    m_doNotMail->setMenu(doNotMail);
    row->addWidget(m_count, 1);
    row->addWidget(m_removeDuplicates);
    row->addWidget(m_doNotMail);
    connect(m_removeDuplicates, &QPushButton::clicked, this, &RecipientListView::removeDuplicatesRequested);

    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecipientListView::showListSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecipientListView::takeViewSelection);
    connect(list, &RecipientListModel::marksChanged, this, [this] {
        m_shown->marksChanged();
        updateCounts();
    });
    // The count line is a link: to the marked rows, and back to all.
    m_count->setTextFormat(Qt::RichText);
    m_count->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_count, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == QLatin1String("#all"))
            m_shown->setFieldValue(-1, {});
        showMarkedOnly(link == QLatin1String("#marked"));
    });
    connect(list, &QAbstractItemModel::rowsInserted, this, &RecipientListView::updateCounts);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &RecipientListView::updateCounts);
    connect(list, &QAbstractItemModel::modelReset, this, &RecipientListView::updateCounts);
    // A reset of what is shown drops the view's selection; the list's stays.
    connect(m_shown, &QAbstractItemModel::modelReset, this, &RecipientListView::showListSelection);
    // A new choice of rows is followed in filterApplied().
    connect(m_shown, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!m_shown->isRefiltering())
            showListSelection();
    });
    connect(m_order, &RecipientOrderModel::ordered, this, [this] { scrollToPosition(m_list->selectedPosition()); });
    connect(m_shown, &RecipientFilterModel::filterApplied, this, &RecipientListView::filterApplied);
    // New fields come with a reset of the list.
    connect(m_shown, &QAbstractItemModel::modelReset, this, &RecipientListView::hideChosenFields);
    connect(m_shown, &QAbstractItemModel::columnsInserted, this, &RecipientListView::hideChosenFields);
    updateCounts();
    hideChosenFields();
}

bool RecipientListView::isFieldShown(const QString& name) const
{
    return !m_hiddenFields.contains(name, Qt::CaseInsensitive);
}

void RecipientListView::setFieldShown(const QString& name, bool shown)
{
    if (shown == isFieldShown(name))
        return;
    if (shown)
        m_hiddenFields.removeIf([&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    else
        m_hiddenFields << name;
    SettingsStore::setHiddenFields(m_hiddenFields);
    hideChosenFields();
}

void RecipientListView::hideChosenFields()
{
    const QStringList& fields = m_list->rows().fieldNames();
    for (int f = 0; f < fields.size(); ++f)
        setColumnHidden(RecipientListModel::ColumnCount + f, !isFieldShown(fields.at(f)));
}

void RecipientListView::showColumnMenu(const QPoint& where)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuColumns"));
    const QStringList& fields = m_list->rows().fieldNames();
    if (fields.isEmpty())
        menu.addAction(tr("The list has no fields besides the address and the names"))->setEnabled(false);
    for (const QString& name : fields) {
        QAction* show = menu.addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        show->setCheckable(true);
        show->setChecked(isFieldShown(name));
        connect(show, &QAction::toggled, this, [this, name](bool on) { setFieldShown(name, on); });
    }
    AccessKeys::giveTo(&menu);
    menu.exec(header()->viewport()->mapToGlobal(where));
}

QString RecipientListView::countText(int rows, int invalid, int duplicates, int listed)
{
    // The parts are whole phrases, joined by a separator that is not translated.
    const QString separator = QStringLiteral(" \u00b7 ");
    QString text = tr("%Ln recipient(s)", nullptr, rows);
    if (invalid > 0)
        text += separator + tr("%Ln invalid address(es)", nullptr, invalid);
    if (duplicates > 0)
        text += separator + tr("%Ln duplicate(s)", nullptr, duplicates);
    if (listed > 0)
        text += separator + tr("%1 on the do-not-mail list").arg(QLocale().toString(listed));
    return text;
}

void RecipientListView::updateCounts()
{
    QString text = countText(m_list->count(), m_list->invalidCount(), m_list->duplicateCount(), m_list->listedCount());
    const bool narrowed = m_shown->isNarrowed();
    if (narrowed)
        text = tr("%1 shown of %2").arg(QLocale().toString(m_shown->rowCount()), text);
    const int valueColumn = m_shown->valueColumn();
    if (valueColumn >= 0)
        text += QStringLiteral(" \u00b7 ") + tr("only %1 \"%2\"")
                    .arg(m_list->headerData(valueColumn, Qt::Horizontal).toString(), m_valueShown);
    QString rich = text.toHtmlEscaped();
    const bool marked = m_list->invalidCount() + m_list->duplicateCount() + m_list->listedCount() > 0;
    if (m_shown->markedOnly() || valueColumn >= 0) {
        const QString all = tr("Show all");
        text += QStringLiteral(" \u00b7 ") + all;
        rich += QStringLiteral(" \u00b7 <a href=\"#all\">%1</a>").arg(all.toHtmlEscaped());
        m_count->setToolTip(tr("Shows every row of the list again"));
    } else if (marked) {
        rich = QStringLiteral("<a href=\"#marked\">%1</a>").arg(rich);
        m_count->setToolTip(tr("Shows only the marked rows: invalid, duplicate or on the do-not-mail list"));
    } else {
        m_count->setToolTip(QString());
    }
    m_count->setText(rich);
    m_count->setAccessibleName(text);
    // Reached with Tab only when it holds a link.
    m_count->setFocusPolicy(marked || m_shown->markedOnly() || valueColumn >= 0 ? Qt::TabFocus : Qt::NoFocus);
    m_removeDuplicates->setVisible(m_list->duplicateCount() > 0);
}

void RecipientListView::showMarkedOnly(bool markedOnly)
{
    m_shown->setMarkedOnly(markedOnly);
    updateCounts();
    showListSelection();
}

void RecipientListView::showValueOnly(int column, const QString& value)
{
    m_valueShown = column >= 0 ? value.trimmed() : QString();
    m_shown->setFieldValue(column, value);
    updateCounts();
    showListSelection();
}

QList<qsizetype> RecipientListView::selectedRows() const
{
    QList<qsizetype> rows;
    const QModelIndexList selected = selectionModel()->selectedRows();
    rows.reserve(selected.size());
    for (const QModelIndex& index : selected) {
        if (const int position = positionOf(index); position > 0)
            rows.append(position - 1);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<qsizetype> RecipientListView::shownRows() const
{
    QList<qsizetype> rows;
    if (!isNarrowed())
        return rows;
    const int shown = m_shown->rowCount();
    rows.reserve(shown);
    for (int row = 0; row < shown; ++row) {
        if (const int position = positionOf(m_shown->index(row, 0)); position > 0)
            rows.append(position - 1);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool RecipientListView::isNarrowed() const
{
    return m_shown->isNarrowed();
}

QString RecipientListView::countLine() const
{
    return m_count->accessibleName();
}

void RecipientListView::setFindField(QLineEdit* field)
{
    m_find = field;
    connect(field, &QLineEdit::textChanged, m_shown, &RecipientFilterModel::setFindText);
}

void RecipientListView::filterApplied()
{
    updateCounts();
    // A row the find text or the marked-only view hides must not stay
    // selected: Delete would remove a row the user cannot see.
    const int selected = m_list->selectedPosition();
    if (!m_syncing && selected > 0 && !shownIndex(selected).isValid())
        m_list->select(0);
    showListSelection();
    // The selected row stays in sight among the rows now shown, once the
    // scroll range is theirs.
    if (!m_syncing && m_list->selectedPosition() > 0) {
        executeDelayedItemsLayout();
        scrollToPosition(m_list->selectedPosition());
    }
}

void RecipientListView::scrollToPosition(int position)
{
    if (!m_list->isValidPosition(position))
        return;
    const QModelIndex shown = shownIndex(position);
    if (shown.isValid())
        scrollTo(shown);
}

QModelIndex RecipientListView::shownIndex(int position) const
{
    return m_shown->mapFromSource(m_order->mapFromSource(m_list->index(position - 1, 0)));
}

int RecipientListView::positionOf(const QModelIndex& viewIndex) const
{
    const QModelIndex source = m_order->mapToSource(m_shown->mapToSource(viewIndex));
    return source.isValid() ? source.row() + 1 : 0;
}

void RecipientListView::showListSelection()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const int selected = m_list->selectedPosition();
    QModelIndex shown = selected > 0 ? shownIndex(selected) : QModelIndex();
    if (selected > 0 && !shown.isValid() && (m_shown->isNarrowed() || (m_find && !m_find->text().isEmpty()))) {
        // The program selected a row the find text or the marked-only view
        // hides (a new row): show the whole list again rather than hide
        // what was just selected.
        if (m_find)
            m_find->clear();
        m_shown->setFindText(QString());
        m_shown->setMarkedOnly(false);
        m_shown->setFieldValue(-1, {});
        m_valueShown.clear();
        updateCounts();
        shown = shownIndex(selected);
    }
    if (shown.isValid())
        selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clearSelection();
    m_syncing = false;
}

void RecipientListView::takeViewSelection()
{
    if (m_syncing)
        return;
    m_syncing = true;
    // With several rows selected, the commands act on the current one.
    const QModelIndexList rows = selectionModel()->selectedRows();
    const QModelIndex current = currentIndex();
    const bool currentSelected = current.isValid() && selectionModel()->isRowSelected(current.row(), current.parent());
    m_list->select(rows.isEmpty() ? 0 : positionOf(currentSelected ? current : rows.constFirst()));
    m_syncing = false;
}

void RecipientListView::onSortClicked(int section)
{
    // Ascending, descending, then the list's own order again.
    int column = section;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (section == m_order->orderColumn()) {
        if (m_order->sortOrder() == Qt::AscendingOrder)
            order = Qt::DescendingOrder;
        else
            column = -1;
    }
    header()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header()->setSortIndicator(column, order);
    // A long list takes its new order a moment later (ordered()).
    m_order->setOrder(column, order);
}

void RecipientListView::updateGeometries()
{
    if (!m_footer) { // still being built
        QTableView::updateGeometries();
        return;
    }
    if (m_placing)
        return;
    m_placing = true;
    // The table's range is too short until the counts' room is taken off:
    // its clamp would move a list scrolled to its end.
    const int scrolled = verticalScrollBar()->value();
    // The table's own pass takes the room under the rows back and fits the
    // scroll range to the rows' room without the count line.
    QTableView::updateGeometries();
    // Room under the rows for the counts, inside the list's frame.
    const QMargins margins = viewportMargins();
    const int footer = m_footer->sizeHint().height();
    if (margins.bottom() != footer) {
        // The range for the rows' room once the counts have their part goes
        // first: laid out with the table's range, a list that fits only
        // without the count line lost its scroll bar, whose queued return
        // started this pass again, every turn, without end.
        const int rowsRoom = viewport()->height() - (footer - margins.bottom());
        verticalScrollBar()->setPageStep(rowsRoom);
        verticalScrollBar()->setRange(0, std::max(0, verticalHeader()->length() - rowsRoom));
        setViewportMargins(margins.left(), margins.top(), margins.right(), footer);
        verticalScrollBar()->setValue(scrolled);
    }
    placeFooter();
    m_placing = false;
}

void RecipientListView::resizeEvent(QResizeEvent* event)
{
    // A resize can move or widen the viewport without a change of margins, so the footer follows
    // it here too.
    QTableView::resizeEvent(event);
    placeFooter();
}

void RecipientListView::placeFooter()
{
    if (!m_footer)
        return;
    // Between the rows and the horizontal scroll bar, when there is one.
    const QRect rows = viewport()->geometry();
    // QRect::bottom() is the last row of pixels inside: a viewport at 20 with height 100 has
    // bottom 119, so the footer starts at 120, just below.
    m_footer->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), viewportMargins().bottom());
}

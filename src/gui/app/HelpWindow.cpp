/*
 * Shows the topics of a help file beside three ways to find them. showFinder loads the file and
 * refills the lists; each list item carries its topic's position in m_file, and making an item
 * current leads to showTopic, which sets the text and the title. Since the positions belong to the
 * file last loaded, the lists must be refilled or emptied after each load.
 */
#include "gui/app/HelpWindow.h"

#include "core/settings/WindowState.h"
#include "gui/common/WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Holds a topic's position in m_file.topics(), or -1 for the line that says nothing was found.
constexpr int TopicRole = Qt::UserRole + 1;
}

// Qt::Window makes this a window of its own even with a parent, which still owns it.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QCoreApplication::translate("HelpWindow", "Vardelo Help"));
    // As large as when it was last put away.
    const QSize kept = WindowState::loadSize(QStringLiteral("Help"));
    resize(kept.isValid() ? kept : QSize(760, 520));
    // Escape puts the help away, as in a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* splitter = new QSplitter(this);
    m_finder = new QTabWidget(splitter);
    m_finder->setObjectName(QStringLiteral("helpFinder"));

    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_contents->setAccessibleName(QStringLiteral("Contents"));
    m_finder->addTab(m_contents, QCoreApplication::translate("HelpWindow", "&Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* indexLabel = new QLabel(QCoreApplication::translate("HelpWindow", "&Type the word you are looking for:"));
    m_indexFilter = new QLineEdit;
    m_indexFilter->setObjectName(QStringLiteral("helpIndexFilter"));
    // The buddy lets the label's "&" key move the focus to the field, which has no caption of its
    // own.
    indexLabel->setBuddy(m_indexFilter);
    m_index = new QListWidget;
    m_index->setObjectName(QStringLiteral("helpIndex"));
    m_index->setAccessibleName(QStringLiteral("Index"));
    indexLayout->addWidget(indexLabel);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(m_index);
    m_finder->addTab(indexPage, QCoreApplication::translate("HelpWindow", "&Index"));

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    auto* searchLabel = new QLabel(QCoreApplication::translate("HelpWindow", "&Words to find:"));
    m_searchText = new QLineEdit;
    m_searchText->setObjectName(QStringLiteral("helpSearchText"));
    searchLabel->setBuddy(m_searchText);
    auto* searchButton = new QPushButton(QCoreApplication::translate("HelpWindow", "&Find"));
    searchButton->setObjectName(QStringLiteral("helpSearchButton"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchText);
    searchRow->addWidget(searchButton);
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("helpResults"));
    m_results->setAccessibleName(QCoreApplication::translate("HelpWindow", "Topics found"));
    searchLayout->addWidget(searchLabel);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(m_results);
    m_finder->addTab(searchPage, QCoreApplication::translate("HelpWindow", "&Search"));

    m_text = new QTextBrowser(splitter);
    m_text->setObjectName(QStringLiteral("helpTopic"));
    m_text->setAccessibleName(QStringLiteral("Topic"));
    // The browser would otherwise try to load a clicked link as a document; anchorClicked still
    // comes, and the handler below looks the topic up.
    m_text->setOpenLinks(false);
    splitter->setStretchFactor(1, 3);
    // Together the starting widths make 760, the window's default width.
    splitter->setSizes({240, 520});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // One handler serves the three lists. It follows the current item, so arrow keys show topics
    // as clicks do.
    for (QListWidget* list : {m_contents, m_index, m_results}) {
        connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
            // Null when a list is cleared while it has a current item; the topic on show then
            // stays.
            if (item)
                showTopic(item->data(TopicRole).toInt());
        });
    }
    connect(m_indexFilter, &QLineEdit::textChanged, this, &HelpWindow::fillIndex);
    connect(m_searchText, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
    connect(searchButton, &QPushButton::clicked, this, &HelpWindow::runSearch);
    // Links between topics name them by title: [Sending](#Sending a batch).
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // "#Sending a batch" gives "Sending a batch"; a link without a fragment is compared whole.
        // An address that matches no title does nothing. Should two topics share a title, the
        // later one stays on show.
        const QString wanted = url.fragment().isEmpty() ? url.toString() : url.fragment();
        for (int i = 0; i < m_file.topics().size(); ++i) {
            if (m_file.topics()[i].title.compare(wanted, Qt::CaseInsensitive) == 0)
                showTopic(i);
        }
    });
}

// Loads the file anew at each call, so changes to it show the next time help is opened. The window
// is shown even when loading fails, with the reason in place of a topic.
void HelpWindow::showFinder(const QString& helpFile)
{
    m_path = helpFile;
    if (const Result<> loaded = m_file.load(helpFile); !loaded) {
        // The failed load left no topics, so this and the next call only empty their lists.
        fillContents();
        fillIndex(QString());
        m_results->clear();
        m_current = -1;
        setWindowTitle(tr("Vardelo Help"));
        m_text->setMarkdown(tr("# Help is not available\n\nThe help file could not be opened:\n\n"
                               "`%1`\n\n%2.\n\nReinstalling Vardelo puts the help file back "
                               "where the program looks for it.")
                                .arg(QDir::toNativeSeparators(helpFile), loaded.message()));
    } else {
        fillContents();
        // Text still in the filter from last time applies to the new entries too.
        fillIndex(m_indexFilter->text());
        // Old results hold positions in the topics just replaced, and would open the wrong ones.
        m_results->clear();
        if (!m_file.topics().isEmpty())
            m_contents->setCurrentRow(0);
    }
    // Contents is the first tab added, so it is page 0.
    m_finder->setCurrentIndex(0);
    // Opened the first time over the main window, and whole on the screen.
    if (!std::exchange(m_placed, true))
        WindowPlacement::centreOnWindow(*this, parentWidget() ? parentWidget()->window() : nullptr);
    show();
    // Its frame is known once shown.
    WindowPlacement::keepOnScreen(*this);
    raise();
    activateWindow();
    emit finderOpened();
}

// Leaves the window as it is when the position is out of range, which is also how the -1 of an
// empty search result is passed over.
void HelpWindow::showTopic(int topic)
{
    if (topic < 0 || topic >= m_file.topics().size())
        return;
    m_current = topic;
    m_text->setMarkdown(m_file.topics()[topic].markdown);
    // The title names the topic, as help viewers do.
    setWindowTitle(tr("Vardelo Help - %1").arg(m_file.topics()[topic].title));
}

void HelpWindow::fillContents()
{
    m_contents->clear();
    for (int i = 0; i < m_file.topics().size(); ++i) {
        // Made with the list as its parent, the item adds itself at the end and belongs to the
        // list. Row and topic position are therefore the same here, unlike in the index and the
        // results.
        auto* item = new QListWidgetItem(m_file.topics()[i].title, m_contents);
        item->setData(TopicRole, i);
    }
}

// Keeps entries that begin with the filter, in any case: "se" keeps "Sending" but not "Resend". An
// empty filter keeps all. A topic can appear several times, once by title and once for each
// keyword.
void HelpWindow::fillIndex(const QString& filter)
{
    m_index->clear();
    for (const auto& [entry, topic] : m_file.index()) {
        if (!filter.isEmpty() && !entry.startsWith(filter, Qt::CaseInsensitive))
            continue;
        auto* item = new QListWidgetItem(entry, m_index);
        item->setData(TopicRole, topic);
    }
}

void HelpWindow::runSearch()
{
    m_results->clear();
    // Blank text finds nothing, so it leads to the same notice as words no topic holds.
    const QList<int> found = m_file.search(m_searchText->text());
    for (int topic : found) {
        auto* item = new QListWidgetItem(m_file.topics()[topic].title, m_results);
        item->setData(TopicRole, topic);
    }
    if (found.isEmpty())
        (new QListWidgetItem(tr("(no topic holds these words)"), m_results))->setData(TopicRole, -1);
}

// Closing hides the window too, so the size is stored either way, under the name the constructor
// reads it by.
void HelpWindow::hideEvent(QHideEvent* event)
{
    WindowPlacement::rememberSize(*this, QStringLiteral("Help"));
    QWidget::hideEvent(event);
}

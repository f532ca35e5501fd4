#include "gui/sending/StatusProgress.h"

#include "core/batch/BatchSender.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QEvent>

StatusProgress::StatusProgress(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QProgressBar(this))
    , m_line(new QLabel(this))
{
    setObjectName(QStringLiteral("StatusProgress"));
    m_bar->setObjectName(QStringLiteral("prgSending"));
    m_bar->setAccessibleName(QCoreApplication::translate("StatusProgress", "Sending progress"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_line->setObjectName(QStringLiteral("lblProgress"));
    m_line->setBuddy(m_bar); // the words of the bar
    // The line takes the room it is given, and is cut to it, never the window.
    m_line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_line->setMinimumWidth(0);
    m_line->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_line, 3);
    hide();
    // Every notification asks for a redraw; the timer makes it at most 4 a
    // second, and keeps a countdown moving while the batch waits.
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &StatusProgress::refresh);
}

void StatusProgress::watch(BatchSender* sender)
{
    m_sender = sender;
    connect(sender, &BatchSender::progressChanged, this, [this] {
        show();
        // The end of a batch is shown at once; changes during it wait for the timer.
        if (!m_sender->isRunning() || !m_timer.isActive()) {
            refresh();
            m_timer.start();
        }
    });
}

QString StatusProgress::text() const
{
    return m_text;
}

bool StatusProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_line && event->type() == QEvent::Resize)
        fitLine();
    return QWidget::eventFilter(watched, event);
}

void StatusProgress::fitLine()
{
    const QString shown = m_line->fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(0, m_line->contentsRect().width()));
    if (shown != m_line->text())
        m_line->setText(shown);
    m_line->setToolTip(m_text);
}

void StatusProgress::refresh()
{
    if (!m_sender)
        return;
    const BatchProgress& progress = m_sender->progress();
    const int total = std::max(1, progress.total());
    const int done = progress.sent() + progress.refused() + progress.skipped() + progress.uncertain();
    m_bar->setRange(0, total);
    m_bar->setValue(std::min(done, total));
    // A batch that went to the end of its list says so in plain words.
    const bool finished = !m_sender->isRunning() && !progress.hasStopped() && progress.total() > 0;
    const QString line = finished ? progress.doneLine() : progress.line(m_sender->clock()->nowMs());
    if (line != m_text) {
        m_text = line;
        m_bar->setAccessibleDescription(line);
        m_line->setAccessibleDescription(line);
        fitLine();
    }
    if (!m_sender->isRunning())
        m_timer.stop();
}

#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class BatchSender;
class QLabel;
class QProgressBar;

// The band above the status log: a progress bar and a line such as
// "1,234 of 5,000 sent · 1 refused · about 4 min left", and after the batch
// "Done — 177 sent, 2 refused". Hidden until the first batch; redrawn at
// most four times a second.
class StatusProgress : public QWidget
{
    Q_OBJECT

public:
    explicit StatusProgress(QWidget* parent = nullptr);

    void watch(BatchSender* sender);
    // The whole line; the label shows it cut to its width, with the whole
    // of it in the tooltip and the bar's accessible description.
    QString text() const;
    QProgressBar* bar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void fitLine();

    QProgressBar* m_bar;
    QLabel* m_line;
    QString m_text;
    QPointer<BatchSender> m_sender;
    QTimer m_timer;
};

#pragma once

#include "core/journal/DeliveryJournal.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// Asked when Send finds an unfinished batch of the same message to the same
// list: continue with those who have not had it, start over with everyone,
// or cancel. Recipients whose delivery is uncertain, and those the server
// refused for good, are listed and left alone unless the user ticks a box.
class ResumeDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Choice { Continue, StartOver, Cancel };

    explicit ResumeDialog(const DeliveryJournal::Resumable& earlier, QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }
    bool resendUncertain() const;
    bool retryRefused() const;

    QLabel* lblSummary = nullptr;
    QListWidget* lstUncertain = nullptr;
    QCheckBox* chkResendUncertain = nullptr;
    QListWidget* lstRefused = nullptr;
    QCheckBox* chkRetryRefused = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdStartOver = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Why a batch ended, as the question says it.
    static QString endedText(DeliveryJournal::State state, bool refused);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Choice m_choice = Choice::Cancel;
};

#pragma once

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QRadioButton;

// Send Later...: tonight from 20:00, or a date and time of the user's.
class SendLaterDialog : public QDialog
{
    Q_OBJECT

public:
    SendLaterDialog(const QDateTime& now, QWidget* parent = nullptr);
    // When the batch is to start, by the clock the dialog was given.
    QDateTime chosen() const;

private:
    QDateTime m_now;
    QRadioButton* optTonight;
    QRadioButton* optAt;
    QDateTimeEdit* dtpAt;
};

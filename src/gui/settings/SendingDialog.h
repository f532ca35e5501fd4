#pragma once

#include "core/batch/SendingOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

// "Sending": where replies go, what a batch does when the server refuses a recipient, and how
// fast it may send for servers that limit a sender. Unsubscribe... opens
// the list's way out from here.
class SendingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SendingDialog(QWidget* parent = nullptr);

    void setOptions(const SendingOptions& options);
    SendingOptions options() const;
    void setReplyTo(const QString& address);
    QString replyTo() const;

    QLineEdit* txtReplyTo = nullptr;
    QCheckBox* chkGoOn = nullptr;
    QCheckBox* chkAskLarge = nullptr;
    QComboBox* cboPreset = nullptr;
    QSpinBox* spnPace = nullptr;
    QComboBox* cboPer = nullptr;
    QSpinBox* spnDailyLimit = nullptr;
    QCheckBox* chkHours = nullptr; // sending hours; the same start and end send at any hour
    QTimeEdit* tmeHoursFrom = nullptr;
    QTimeEdit* tmeHoursTo = nullptr;
    QSpinBox* spnKeepBatches = nullptr; // how many batches' results the journal keeps; 0: all
    QSpinBox* spnKeepMonths = nullptr;  // and for how many months; 0: of any age
    QPushButton* cmdUnsubscribe = nullptr;
    QPushButton* cmdCheckSending = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyPreset(int index);
    // The preset that matches the numbers, or "Custom".
    void showMatchingPreset();
    bool m_applying = false;
};

#pragma once

#include "core/sending/Unsubscribe.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// "Unsubscribe": the address and web address through which recipients
// leave the list, and whether a footer line names it. OK keeps them only
// when they can be used.
class UnsubscribeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UnsubscribeDialog(QWidget* parent = nullptr);

    void setUnsubscribe(const Unsubscribe& unsubscribe);
    Unsubscribe unsubscribe() const;

    QLineEdit* txtUnsubscribeMail = nullptr;
    QLineEdit* txtUnsubscribeWeb = nullptr;
    QCheckBox* chkFooter = nullptr;
    QLabel* lblProblem = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
};

#pragma once

#include "core/composing/RecipientAttachment.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecipientRows;

// Chooses the list's field that names each recipient's own file, and the
// folder for names that are not whole paths; says what a look at the
// files finds as the choice changes.
class RecipientAttachmentDialog : public QDialog
{
    Q_OBJECT

public:
    // defaultFolder: where the list file came from, for a first choice.
    RecipientAttachmentDialog(const RecipientRows& rows, const RecipientAttachment& current, const QString& defaultFolder,
                              QWidget* parent = nullptr);

    // The choice; an unset one when "(none)" is chosen.
    RecipientAttachment choice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void browse();

    const RecipientRows& m_rows;
    QComboBox* cboField = nullptr;
    QLineEdit* txtFolder = nullptr;
    QPushButton* cmdBrowseFolder = nullptr;
    QLabel* lblFound = nullptr;
};

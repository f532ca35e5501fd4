/*
 * Makes a progress dialog that counts from 0 to maximum and leaves its closing to the caller.
 */
#include "gui/common/ProgressBox.h"

#include <QCoreApplication>
#include <QProgressDialog>

std::unique_ptr<QProgressDialog> ProgressBox::make(QWidget* parent, const QString& label, const char* objectName, int maximum,
                                                   Qt::WindowModality modality)
{
    auto box = std::make_unique<QProgressDialog>(label, QCoreApplication::translate("ProgressBox", "Cancel"), 0, maximum, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setWindowTitle(QStringLiteral("Vardelo"));
    box->setWindowModality(modality);
    // With these on, reaching maximum would reset and hide the box before the caller is done with
    // it.
    box->setAutoClose(false);
    box->setAutoReset(false);
    box->setMinimumDuration(0);
    return box;
}

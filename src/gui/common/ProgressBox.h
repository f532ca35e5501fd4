#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The program's progress box: titled "Vardelo", with Cancel, shown at once
// when made, and neither closing nor resetting itself at its end.
// maximum 0: a box that moves without showing how far.
class ProgressBox
{
public:
    static std::unique_ptr<QProgressDialog> make(QWidget* parent, const QString& label, const char* objectName, int maximum,
                                                 Qt::WindowModality modality = Qt::WindowModal);
};

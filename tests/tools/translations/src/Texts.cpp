// A source with one text, for trying the translation check.
#include <QCoreApplication>

QString greeting()
{
    return QCoreApplication::translate("Texts", "Hello");
}

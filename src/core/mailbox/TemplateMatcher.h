#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A text set in the program that may hold merge fields ("leave {Unsubscribe
// Token}"), matched against what others wrote: the whole text, in any case,
// each field standing for any text. Each literal piece is looked for once,
// leftmost first, so a crafted subject costs no more than a pass over it.
class TemplateMatcher
{
public:
    explicit TemplateMatcher(const QString& text = {});

    bool matches(QStringView text) const;

private:
    QStringList m_pieces; // the literal text between the fields; one more than the fields
};

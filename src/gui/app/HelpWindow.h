#pragma once

#include "gui/app/HelpFile.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

// The help viewer: a modeless window with the topics finder on the left
// (Contents, Index with a filter, full-text Search) and the chosen topic
// on the right.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the help file at its topics finder (the Contents page).
    void showFinder(const QString& helpFile);
    void showTopic(int topic);

    const HelpFile& file() const { return m_file; }
    int currentTopic() const { return m_current; }
    QTextBrowser* topicView() const { return m_text; }

signals:
    // The finder was opened on a help file.
    void finderOpened();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void fillContents();
    void fillIndex(const QString& filter);
    void runSearch();

    HelpFile m_file;
    QString m_path;
    int m_current = -1;
    QTabWidget* m_finder;
    QListWidget* m_contents;
    QLineEdit* m_indexFilter;
    QListWidget* m_index;
    QLineEdit* m_searchText;
    QListWidget* m_results;
    QTextBrowser* m_text;
    bool m_placed = false; // placed once; later the user's place stands
};

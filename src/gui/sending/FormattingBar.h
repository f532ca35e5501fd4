#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class MessageEditor;
class QAction;
class QTextCharFormat;
class QToolButton;

// The formatting commands over the message editor: bold, italic,
// underline, strike-out, lists, alignment, links (web and mail links only),
// size, colour, pictures, clear formatting, undo and redo, each also an action with
// its usual shortcut while the editor has the focus.
class FormattingBar : public QWidget
{
    Q_OBJECT

public:
    // Asks for a link's address, given the present one; nothing for Cancel.
    using LinkAsker = std::function<std::optional<QString>(QWidget* parent, const QString& current)>;

    // Asks for a picture file; nothing for Cancel.
    using PictureFileAsker = std::function<std::optional<QString>(QWidget* parent)>;

    FormattingBar(MessageEditor* editor, QWidget* parent = nullptr);

    // The address as it goes into the message: http, https and mailto
    // only; "example.org" is a web address, "ann@example.org" a mail
    // address. Empty when it cannot be a link.
    static QString linkAddress(const QString& typed);
    static void setLinkAsker(LinkAsker asker);
    static void setPictureFileAsker(PictureFileAsker asker);

    QAction* action(const QString& name) const;

signals:
    // A formatting command changed the text (undo and redo are not one).
    void formatted();

private:
    QAction* addCommand(const QString& name, const QString& text, const QString& tip, const QKeySequence& keys,
                        std::function<void()> run, bool formats = true);
    QToolButton* addButton(QAction* action);
    QToolButton* addMenuButton(const QString& name, const QString& text, const QString& tip, const QList<QAction*>& actions);
    void mergeFormat(const QTextCharFormat& format);
    // Bold, italics, underline, strike-out: the chosen text, else what is typed next.
    void styleChosenOrTyped(const QTextCharFormat& format);
    void toggleList(int style);
    void editLink();
    void insertPicture();
    void removeLink();
    void setSize(qreal points);
    void clearFormatting();
    void showState();

    MessageEditor* m_editor;
};

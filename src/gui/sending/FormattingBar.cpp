/*
 * Builds a row of buttons and menus that format the text of a MessageEditor, and keeps them in
 * step with it. Each command is an action made by addCommand(), whose wrapper runs it, gives the
 * focus back to the editor, emits formatted() where asked to and calls showState(). showState()
 * also runs whenever the editor's cursor or current format changes. The changes go through the
 * editor itself or through cursors on its document, with several edits gathered in one edit block
 * so that they undo as one step. The helpers at the top walk the paragraphs and runs of a
 * selection, and hold the two askers that can stand in for the dialogs.
 */
#include "gui/sending/FormattingBar.h"

#include "gui/common/AccessKeys.h"

#include "gui/common/MessageBox.h"
#include "gui/sending/MessageEditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPainter>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

// One asker for all bars, since it is static; while it is empty, askForLink() opens the real
// dialog.
FormattingBar::LinkAsker& linkAsker()
{
    static FormattingBar::LinkAsker asker;
    return asker;
}

FormattingBar::PictureFileAsker& pictureFileAsker()
{
    static FormattingBar::PictureFileAsker asker;
    return asker;
}

// A small landscape in a frame: the picture command's face.
QIcon pictureIcon(const QColor& ink)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    // With antialiasing, a one-pixel line centred on half a pixel fills whole pixels and stays
    // sharp.
    painter.drawRect(QRectF(1.5, 2.5, 13, 11));
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(10.5, 6), 1.5, 1.5);
    painter.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(6, 7), QPointF(9, 11), QPointF(11, 9), QPointF(14, 13)}));
    return QIcon(pixmap);
}

// No value means the user cancelled, an empty text that the field was cleared; editLink() leaves
// the text alone for the first and removes the link for the second.
std::optional<QString> askForLink(QWidget* parent, const QString& current)
{
    if (linkAsker())
        return linkAsker()(parent, current);
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QCoreApplication::translate("FormattingBar", "Link"),
                                                QCoreApplication::translate("FormattingBar", "Web or e-mail address:"),
                                                QLineEdit::Normal, current, &ok);
    if (!ok)
        return std::nullopt;
    return typed;
}

// The extent of the link under the cursor, or the cursor itself.
QTextCursor linkAround(QTextCursor cursor)
{
    // A selection is taken as the user made it; only a bare cursor in a link is widened.
    if (cursor.hasSelection() || !cursor.charFormat().isAnchor())
        return cursor;
    const QString href = cursor.charFormat().anchorHref();
    const QTextBlock block = cursor.block();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Both ends count as inside: a link at position 10 with 5 characters is found from 10 to
        // 15, and the cursor then selects 10 to 15. The address is compared as well, because a
        // neighbouring fragment shares the border position.
        if (fragment.charFormat().anchorHref() == href && fragment.position() <= cursor.position()
            && cursor.position() <= fragment.position() + fragment.length()) {
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            break;
        }
    }
    return cursor;
}

// Each paragraph the cursor's choice touches, first to last.
template <class Step>
void forEachChosenBlock(const QTextCursor& cursor, Step step)
{
    const QTextDocument* document = cursor.document();
    // Without a selection, start and end are equal and one paragraph is stepped through. A
    // selection that ends at the very start of a paragraph includes it: with "Hello" at 0 to 5 and
    // the next paragraph from 6, selecting 2 to 6 gives both.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        step(block);
        if (block == last)
            break;
    }
}

// Each run of one format within the cursor's choice, with a cursor that
// chooses it.
template <class Step>
void forEachChosenFragment(const QTextCursor& cursor, Step step)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument* document = cursor.document();
    // Gathered first: a changed format merges fragments under an iterator.
    struct Run
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Each fragment is cut to the selection: for 3 to 12, a fragment at 0 to 5 gives 3 to
            // 5 and one at 5 to 20 gives 5 to 12. Fragments outside give from >= to and are
            // dropped, as are all of them when nothing is selected.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                runs.append({from, to, fragment.charFormat()});
        }
    }
    // The positions were noted beforehand, so step may change formats but must not insert or
    // delete text.
    for (const Run& run : runs) {
        QTextCursor part(document);
        part.setPosition(run.from);
        part.setPosition(run.to, QTextCursor::KeepAnchor);
        step(part, run.format);
    }
}

// Out of its list, back at the left margin; plain: its alignment goes too.
void leaveList(const QTextBlock& block, bool plain)
{
    // Taken out before the block format is read: the format names the list it belongs to, and
    // setting an earlier copy would put the paragraph back in. Removal also hands the list's
    // indent to the paragraph, which setIndent(0) undoes.
    if (QTextList* list = block.textList())
        list->remove(block);
    QTextBlockFormat format = plain ? QTextBlockFormat() : block.blockFormat();
    format.setIndent(0);
    QTextCursor(block).setBlockFormat(format);
}

} // namespace

FormattingBar::FormattingBar(MessageEditor* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("formattingBar"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(0);

    // Stands in for QObject::tr within the constructor and names the translation context outright.
    const auto tr = [](const char* text) { return QCoreApplication::translate("FormattingBar", text); };
    QAction* bold = addCommand(QStringLiteral("actBold"), tr("B"), tr("Bold (Ctrl+B)"), QKeySequence::Bold, [this] {
        QTextCharFormat f;
        // From DemiBold up counts as bold, here and in showState(). The two tests have to agree,
        // or the button would show one thing and a press do another.
        f.setFontWeight(m_editor->fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
        styleChosenOrTyped(f);
    });
    QAction* italic = addCommand(QStringLiteral("actItalic"), tr("I"), tr("Italic (Ctrl+I)"), QKeySequence::Italic, [this] {
        QTextCharFormat f;
        f.setFontItalic(!m_editor->fontItalic());
        styleChosenOrTyped(f);
    });
    QAction* underline = addCommand(QStringLiteral("actUnderline"), tr("U"), tr("Underline (Ctrl+U)"), QKeySequence::Underline, [this] {
        QTextCharFormat f;
        f.setFontUnderline(!m_editor->fontUnderline());
        styleChosenOrTyped(f);
    });
    QAction* strike = addCommand(QStringLiteral("actStrikeOut"), tr("S"), tr("Strike out"), QKeySequence(), [this] {
        QTextCharFormat f;
        f.setFontStrikeOut(!m_editor->currentCharFormat().fontStrikeOut());
        styleChosenOrTyped(f);
    });
    // A click flips a checkable action by itself; the showState() that follows every command sets
    // it to what the text really has.
    for (QAction* a : {bold, italic, underline, strike})
        a->setCheckable(true);
    addButton(bold)->setStyleSheet(QStringLiteral("font-weight:bold"));
    addButton(italic)->setStyleSheet(QStringLiteral("font-style:italic"));
    addButton(underline)->setStyleSheet(QStringLiteral("text-decoration:underline"));
    addButton(strike)->setStyleSheet(QStringLiteral("text-decoration:line-through"));

    addButton(addCommand(QStringLiteral("actBullets"), tr("\u2022"), tr("Bulleted list"), QKeySequence(),
                         [this] { toggleList(QTextListFormat::ListDisc); }));
    addButton(addCommand(QStringLiteral("actNumbers"), tr("1."), tr("Numbered list"), QKeySequence(),
                         [this] { toggleList(QTextListFormat::ListDecimal); }));

    QList<QAction*> alignments;
    const std::pair<const char*, Qt::Alignment> aligns[] = {{"Align &Left", Qt::AlignLeft}, {"&Centre", Qt::AlignHCenter},
                                                             {"Align &Right", Qt::AlignRight}, {"&Justify", Qt::AlignJustify}};
    const char* const alignNames[] = {"actAlignLeft", "actAlignCentre", "actAlignRight", "actAlignJustify"};
    // The two arrays are read side by side, so an alignment added to one needs its name at the
    // same place in the other, and the loop's count raised.
    for (int i = 0; i < 4; ++i) {
        const Qt::Alignment alignment = aligns[i].second;
        alignments << addCommand(QString::fromLatin1(alignNames[i]), tr(aligns[i].first), QString(), QKeySequence(),
                                 [this, alignment] { m_editor->setAlignment(alignment); });
    }
    addMenuButton(QStringLiteral("cmdAlign"), tr("\u2261"), tr("Alignment"), alignments);

    QList<QAction*> links;
    // The last argument, false, keeps the wrapper from emitting formatted(): editLink() emits it
    // itself, and not when the user cancels or the address is refused.
    links << addCommand(QStringLiteral("actLink"), tr("Insert or Edit &Link..."), QString(), QKeySequence(Qt::CTRL | Qt::Key_K),
                        [this] { editLink(); }, false);
    links << addCommand(QStringLiteral("actRemoveLink"), tr("&Remove Link"), QString(), QKeySequence(), [this] { removeLink(); });
    addMenuButton(QStringLiteral("cmdLink"), tr("Link"), tr("Link to a web page or an e-mail address (Ctrl+K)"), links);

    QList<QAction*> sizes;
    // Against the text's own size, which is what the recipient's reader
    // replaces with its own.
    const std::pair<const char*, qreal> sizeChoices[] = {{"&Small", 0.8}, {"&Normal", 0}, {"&Large", 1.3}, {"Lar&ger", 1.6}, {"&Huge", 2.4}};
    const char* const sizeNames[] = {"actSizeSmall", "actSizeNormal", "actSizeLarge", "actSizeLarger", "actSizeHuge"};
    for (int i = 0; i < 5; ++i) {
        const qreal factor = sizeChoices[i].second;
        sizes << addCommand(QString::fromLatin1(sizeNames[i]), tr(sizeChoices[i].first), QString(), QKeySequence(), [this, factor] {
            // pointSizeF() is -1 for a font sized in pixels, hence the fallback. With a base of
            // 10, Large gives 13; Normal has factor 0 and so reaches setSize() as 0, which takes
            // the size off.
            const qreal base = m_editor->document()->defaultFont().pointSizeF();
            setSize(factor * (base > 0 ? base : MessageEditor::TextPointSize));
        });
    }
    addMenuButton(QStringLiteral("cmdSize"), tr("Size"), tr("Text size"), sizes);

    QList<QAction*> colours;
    const std::pair<const char*, QColor> colourChoices[] = {{"&Black", QColor(0, 0, 0)},      {"&Grey", QColor(0x60, 0x60, 0x60)},
                                                             {"&Red", QColor(0xc0, 0, 0)},     {"&Orange", QColor(0xd0, 0x70, 0)},
                                                             {"Gree&n", QColor(0, 0x80, 0)},   {"B&lue", QColor(0, 0x40, 0xc0)},
                                                             {"&Purple", QColor(0x70, 0x20, 0xa0)}};
    for (const auto& [name, colour] : colourChoices) {
        // Copied to a plain variable because a lambda cannot capture a structured binding before
        // C++20.
        const QColor c = colour;
        // The object name comes from the untranslated text without its &, "Gree&n" giving
        // actColourGreen, so it is the same in every language.
        QAction* a = addCommand(QStringLiteral("actColour") + QString::fromLatin1(name).remove(u'&'), tr(name), QString(), QKeySequence(), [this, c] {
            QTextCharFormat f;
            f.setForeground(c);
            mergeFormat(f);
        });
        QPixmap swatch(12, 12);
        swatch.fill(c);
        a->setIcon(QIcon(swatch));
        colours << a;
    }
    addMenuButton(QStringLiteral("cmdColour"), tr("Colour"), tr("Text colour"), colours);

    QAction* picture = addCommand(QStringLiteral("actPicture"), tr("Insert &Picture..."),
                                  tr("Insert a picture (or paste or drop one in the text)"), QKeySequence(),
                                  [this] { insertPicture(); }, false);
    picture->setIcon(pictureIcon(palette().color(QPalette::ButtonText)));
    addButton(picture)->setToolButtonStyle(Qt::ToolButtonIconOnly);

    addButton(addCommand(QStringLiteral("actClearFormatting"), tr("Clear"), tr("Clear formatting: plain text again"), QKeySequence(),
                         [this] { clearFormatting(); }));
    // Undo and redo get no shortcut here: QTextEdit handles those keys itself, and the tips only
    // mention them.
    QAction* undo = addCommand(QStringLiteral("actUndo"), tr("\u21b6"), tr("Undo (Ctrl+Z)"), QKeySequence(), [this] { m_editor->undo(); }, false);
    QAction* redo = addCommand(QStringLiteral("actRedo"), tr("\u21b7"), tr("Redo (Ctrl+Shift+Z)"), QKeySequence(), [this] { m_editor->redo(); }, false);
    addButton(undo);
    addButton(redo);
    // The editor's signals report changes only, so the first state is set by hand.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_editor, &QTextEdit::redoAvailable, redo, &QAction::setEnabled);
    row->addStretch();

    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &FormattingBar::showState);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &FormattingBar::showState);
    // Has to come after the commands are made, because showState() looks actions up by name and
    // uses them without a null check.
    showState();
}

// Finds the actions because addCommand() makes them direct children of the bar; null for a name
// that is not there.
QAction* FormattingBar::action(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QString FormattingBar::linkAddress(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("[\\s<>\"]"))))
        return QString();
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty()) {
        // Without a scheme: an address with @ and no slash is a mailbox.
        url = QUrl((text.contains(u'@') && !text.contains(u'/') ? QStringLiteral("mailto:") : QStringLiteral("https://")) + text,
                   QUrl::StrictMode);
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")))
        return QString();
    // A web address needs a host. A mailto address has none: QUrl keeps the mailbox in the path,
    // so that is what is tested next.
    if (scheme != QLatin1String("mailto") && url.host().isEmpty())
        return QString();
    if (scheme == QLatin1String("mailto") && url.path().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

// Replaces the asker for all bars at once; an empty one brings the dialog back.
void FormattingBar::setLinkAsker(LinkAsker asker)
{
    linkAsker() = std::move(asker);
}

QAction* FormattingBar::addCommand(const QString& name, const QString& text, const QString& tip, const QKeySequence& keys,
                                   std::function<void()> run, bool formats)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    if (!tip.isEmpty())
        a->setToolTip(tip);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        // Such a shortcut works only while a widget that holds the action, or a child of it, has
        // the focus. That is why the action is added to the editor as well as to the bar.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut acts where the text is typed.
        m_editor->addAction(a);
    }
    // The focus goes back before the signal and the state, since a command may have opened a
    // dialog or been chosen from a menu.
    connect(a, &QAction::triggered, this, [this, run = std::move(run), formats] {
        run();
        m_editor->setFocus();
        if (formats)
            emit formatted();
        showState();
    });
    return a;
}

QToolButton* FormattingBar::addButton(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // A button that took the focus would draw it away from the text being formatted.
    button->setFocusPolicy(Qt::NoFocus);
    // Swaps the first three letters, "actBold" giving "cmdBold", so action names need a prefix of
    // exactly three.
    button->setObjectName(QStringLiteral("cmd") + action->objectName().mid(3));
    button->setAccessibleName(action->toolTip().isEmpty() ? action->text() : action->toolTip());
    // Appended at the end: the order of the calls in the constructor is the order on the bar.
    layout()->addWidget(button);
    return button;
}

QToolButton* FormattingBar::addMenuButton(const QString& name, const QString& text, const QString& tip, const QList<QAction*>& actions)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // The menu shows the actions without owning them; they remain children of the bar, where
    // action() finds them.
    menu->addActions(actions);
    AccessKeys::giveTo(menu);
    button->setMenu(menu);
    layout()->addWidget(button);
    return button;
}

void FormattingBar::mergeFormat(const QTextCharFormat& format)
{
    // One step to undo: the chosen text, or the word under the cursor;
    // what is typed next takes the format too.
    if (!m_editor->textCursor().hasSelection()) {
        // textCursor() returns a copy, so selecting the word here does not show in the editor.
        // Between blanks there may be no word, and then only the typing format changes.
        QTextCursor word = m_editor->textCursor();
        word.select(QTextCursor::WordUnderCursor);
        if (word.hasSelection())
            word.mergeCharFormat(format);
    }
    m_editor->mergeCurrentCharFormat(format);
}

// Used for bold, italic, underline and strike out; colours and sizes go through mergeFormat(),
// which also changes the word under a bare cursor.
void FormattingBar::styleChosenOrTyped(const QTextCharFormat& format)
{
    // Without a selection the style is for what is typed next, as in a
    // word processor: a second Ctrl+B ends the bold run, it does not take
    // it off the word just typed.
    m_editor->mergeCurrentCharFormat(format);
}

void FormattingBar::toggleList(int style)
{
    QTextCursor cursor = m_editor->textCursor();
    // The edit block belongs to the document, so the changes leaveList() makes with cursors of its
    // own join the same undo step.
    cursor.beginEditBlock();
    QTextList* list = cursor.currentList();
    if (list && list->format().style() == style) {
        // The same command again takes the paragraphs out of the list.
        forEachChosenBlock(cursor, [](const QTextBlock& block) { leaveList(block, false); });
    } else {
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(style));
        // Also used when the paragraphs are in a list of the other style: they move to the new
        // list. The style of the list at the cursor decides for the whole selection.
        cursor.createList(format);
    }
    cursor.endEditBlock();
}

void FormattingBar::editLink()
{
    // With a bare cursor in a link this selects the link, so its address is offered for editing
    // and the new one replaces it in place.
    QTextCursor cursor = linkAround(m_editor->textCursor());
    const QString current = cursor.charFormat().isAnchor() ? cursor.charFormat().anchorHref() : QString();
    const std::optional<QString> typed = askForLink(window(), current);
    if (!typed)
        return;
    if (typed->trimmed().isEmpty()) {
        // removeLink() starts from the editor's own cursor, so the range found here is handed to
        // the editor first.
        m_editor->setTextCursor(cursor);
        removeLink();
        emit formatted();
        return;
    }
    const QString href = linkAddress(*typed);
    if (href.isEmpty()) {
        MessageBox::ShowWarning(window(), QCoreApplication::translate("FormattingBar", "\"%1\" cannot be a link: a link is a web address "
                                                                                       "(http:// or https://) or an e-mail address.")
                                              .arg(typed->trimmed()));
        return;
    }
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(href);
    // Underlined in the editor; the reader's program colours links its own way.
    link.setFontUnderline(true);
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        // Merging adds only the link's properties; fonts, sizes and colours of the chosen text
        // stay.
        cursor.mergeCharFormat(link);
    } else {
        // Nothing chosen: the address itself becomes the linked text.
        const QString shown = href.startsWith(QLatin1String("mailto:")) ? QUrl(href).path() : href;
        cursor.insertText(shown, link);
        // Without this, text typed after the address would go on being part of the link.
        // Everything but the link and its underline is kept.
        QTextCharFormat after = cursor.charFormat();
        after.setAnchor(false);
        after.setAnchorHref(QString());
        after.setFontUnderline(false);
        m_editor->setCurrentCharFormat(after);
    }
    cursor.endEditBlock();
    emit formatted();
}

void FormattingBar::setPictureFileAsker(PictureFileAsker asker)
{
    pictureFileAsker() = std::move(asker);
}

void FormattingBar::insertPicture()
{
    std::optional<QString> path;
    if (pictureFileAsker()) {
        path = pictureFileAsker()(window());
    } else {
        const QString chosen = QFileDialog::getOpenFileName(
            window(), QCoreApplication::translate("FormattingBar", "Insert Picture"), QString(),
            QCoreApplication::translate("FormattingBar", "Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
        if (!chosen.isEmpty())
            path = chosen;
    }
    // No path means the choice was cancelled, and the text stays as it is.
    if (path)
        m_editor->insertPictureFile(*path);
}

void FormattingBar::removeLink()
{
    // A selection loses the links inside it, a bare cursor the link it stands in; outside a link
    // nothing is selected and nothing happens. The underline goes too, since editLink() adds it
    // with the link.
    QTextCursor cursor = linkAround(m_editor->textCursor());
    if (!cursor.hasSelection())
        return;
    QTextCharFormat plain;
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    plain.setFontUnderline(false);
    cursor.mergeCharFormat(plain);
}

void FormattingBar::setSize(qreal points)
{
    if (points > 0) {
        QTextCharFormat f;
        f.setFontPointSize(points);
        mergeFormat(f);
        return;
    }
    // Normal: the size property goes, so the text takes the message's size.
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.beginEditBlock();
    // Merging a format can set a property but not take one away. So each run gets its own format
    // back without the size, which keeps its other styles, links and pictures.
    forEachChosenFragment(cursor, [](QTextCursor& part, QTextCharFormat format) {
        format.clearProperty(QTextFormat::FontPointSize);
        part.setCharFormat(format);
    });
    cursor.endEditBlock();
    // With a choice the editor would set this on all of it, pictures too.
    if (m_editor->textCursor().hasSelection())
        return;
    QTextCharFormat typing = m_editor->currentCharFormat();
    typing.clearProperty(QTextFormat::FontPointSize);
    m_editor->setCurrentCharFormat(typing);
}

void FormattingBar::clearFormatting()
{
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::BlockUnderCursor);
    cursor.beginEditBlock();
    // Text formats go; a picture is its format, and stays.
    forEachChosenFragment(cursor, [](QTextCursor& part, const QTextCharFormat& format) {
        if (!format.isImageFormat())
            part.setCharFormat(QTextCharFormat());
    });
    // Paragraphs back to plain: left-aligned, out of lists.
    forEachChosenBlock(cursor, [](const QTextBlock& block) { leaveList(block, true); });
    cursor.endEditBlock();
    // With a selection, setCurrentCharFormat() would replace the format of all of it, pictures
    // included; without one it only makes the next typed text plain.
    if (!m_editor->textCursor().hasSelection())
        m_editor->setCurrentCharFormat(QTextCharFormat());
}

// Shows the format at the cursor, which is also what the next typed text will get. setChecked()
// does not emit triggered(), so no command runs from here.
void FormattingBar::showState()
{
    const QTextCharFormat format = m_editor->currentCharFormat();
    action(QStringLiteral("actBold"))->setChecked(format.fontWeight() >= QFont::DemiBold);
    action(QStringLiteral("actItalic"))->setChecked(format.fontItalic());
    // Links are underlined by editLink(), so inside one the button stays up instead of showing an
    // underline the user did not choose.
    action(QStringLiteral("actUnderline"))->setChecked(format.fontUnderline() && !format.isAnchor());
    action(QStringLiteral("actStrikeOut"))->setChecked(format.fontStrikeOut());
    action(QStringLiteral("actRemoveLink"))->setEnabled(format.isAnchor());
}

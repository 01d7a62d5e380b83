#pragma once

#include "core/store/Entry.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QImage>
#include <QStringList>

class QMenu;
class QsciLexer;

// The entry editor: HTML or Markdown highlighting (after the entry's format), word wrap, CR LF line ends, no
// gutter, and the program's own context menu.
class TBlogEditor : public QsciScintilla
{
    Q_OBJECT

public:
    explicit TBlogEditor(QWidget *parent = nullptr);

    // The menu shown on a right click (the window's editor menu).
    QMenu *popupMenu = nullptr;

    // The text as the editor's lines (CR, LF and CR LF end a line); none when the text is empty.
    // A final line end leaves an empty last line, so setting the lines back gives the same text.
    QStringList Lines() const;

    // The format the entry is written in; the highlighting follows it. HTML until it is set.
    void SetFormat(EntryFormat format);
    EntryFormat Format() const { return m_format; }

    // Frees a shortcut for the window's commands: drops the editor's own key binding of key.
    void ReleaseKey(int key);

    // Pastes the clipboard: a picture (image data without text) goes to picturePasted when it is
    // connected, anything else is pasted as the editor does (a text of LongPasteChars or more with
    // the word wrap off until it is in). The paste key comes here as well.
    void paste() override;
    static constexpr int LongPasteChars = 256 * 1024;

    // The colour a highlighting style has under a light palette (the editor shows it made readable
    // on the palette's base colour).
    static QColor LightSchemeColour(const QsciLexer &lexer, int style);

signals:
    // Ctrl+Space: the user asks for the completion list.
    void completionRequested();
    // Escape pressed while a list is shown.
    void listEscaped();
    // Picture files dropped onto the editor (while it is editable and this is connected), sent
    // once the drop has ended; the caret stands at the drop point, nothing selected.
    void picturesDropped(const QStringList &paths);
    // A picture pasted from the clipboard; the selection is what it replaces.
    void picturePasted(const QImage &image);

protected:
    // Tab and Shift+Tab move the focus on to the next or previous control (while a list is shown,
    // Tab takes its item); Ctrl+Tab and Ctrl+Shift+Tab indent and unindent as Tab did in the editor.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A change of the palette (the widget's or the application's) recolours the text, the
    // highlighting, the selection, the caret and the margins.
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Sets the editor's and both lexers' colours from the palette.
    void ApplyPalette();

    // The picture files of a drag this editor takes itself; empty when the editor handles it.
    QStringList DroppedPictures(const QDropEvent *event) const;
    // Sends a clipboard picture to picturePasted; false when the clipboard holds none (or text).
    bool PastePicture();

    // Inserts a key's text that starts with a surrogate (a character beyond the Basic Multilingual
    // Plane, such as an emoji); false when the text is not such a character.
    bool InsertSurrogateText(QKeyEvent *event);

    EntryFormat m_format = EntryFormat::Html;
    QsciLexer *m_htmlLexer = nullptr;
    QsciLexer *m_markdownLexer = nullptr; // made when the entry first turns to Markdown

    QChar m_highSurrogate; // the first half of a pair whose second half comes with the next key
};

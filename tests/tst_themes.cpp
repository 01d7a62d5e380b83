// Colours under light and dark palettes, and windows on a small screen (1280x800 at a scale factor
// of 2 leaves 640x400 pixels).
#include "ProgramWindows.h"
#include "TestSeams.h"
#include "core/edit/SpellChecker.h"
#include "core/store/PostHistory.h"
#include "gui/edit/FindReplace.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/SpellEditor.h"
#include "gui/edit/SpellingDialog.h"
#include "gui/main/HelpWindow.h"
#include "gui/main/HistoryWindow.h"
#include "gui/main/LogPane.h"
#include "gui/options/OptionsContext.h"
#include "gui/options/OptionsDialog.h"
#include "gui/publish/CopiesDialog.h"
#include "gui/publish/OpenPostDialog.h"
#include "gui/publish/PostDialog.h"
#include "gui/widgets/BlogEditor.h"
#include "gui/widgets/ScreenFit.h"
#include "gui/widgets/ThemeColours.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexermarkdown.h>

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A dark scheme as the Fusion style's users set it.
QPalette DarkPalette()
{
    // Roles not set here, such as Link, keep whatever a default-constructed palette gives them. A
    // colour that depends on one of those is therefore not made dark by this function.
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return p;
}

// The light scheme of a plain desktop.
QPalette LightPalette()
{
    // AlternateBase, Button and ButtonText are left at their defaults. The light rows below
    // compare against Base and Text, so those two must stay plain white and black for the expected
    // pure colours to hold.
    QPalette p;
    p.setColor(QPalette::Window, QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Scintilla packs a colour with red in the lowest byte and blue in the third, the reverse of the
// usual RGB number. For example 0xff0000 gives 0 for red, 0 for green and 255 for blue, which is
// pure blue.
QColor FromScintilla(long bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// Asks the editor component itself, not the lexer, so a colour the lexer holds but never passed on
// to the editor would be noticed.
QColor StyleFore(QsciScintilla &editor, int style)
{
    return FromScintilla(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style));
}

// The background is stored per style too, so one style left on white would show as a light patch
// on dark paper.
QColor StyleBack(QsciScintilla &editor, int style)
{
    return FromScintilla(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style));
}

const QSize SmallScreen(640, 400);

// Both sides have to fit and an exact match counts: 640x400 fits into 640x400, 640x401 does not.
bool Fits(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// A guide of one page holding a link, shown in the help window.
struct TGuideWithALink
{
    // Declared before the window, so it is destroyed after it: the folder is still on disk for as
    // long as the window exists.
    QTemporaryDir folder;
    // Empty until Show() has got as far as creating the window. FirstCharacter() dereferences it
    // without a check, so Show() must have returned true first.
    std::unique_ptr<THelpWindow> help;

    // Writes the page and shows it; false when it could not be written or the window never showed.
    bool Show()
    {
        QFile page(folder.filePath(u"index.html"_s));
        if (!page.open(QIODevice::WriteOnly))
            return false;
        // The link is the first thing in the body, which is what lets FirstCharacter() find it
        // without searching.
        page.write("<html><body><p><a href=\"other.html\">a link</a></p></body></html>");
        // Closing flushes the text to disk before the window is asked to read the page.
        page.close();
        help = std::make_unique<THelpWindow>(folder.path(), nullptr);
        help->show();
        // The page is loaded only once the window is on screen. By then the text browser has been
        // polished, so a style sheet has already set its colours.
        if (!QTest::qWaitForWindowExposed(help.get()))
            return false;
        help->ShowPage(u"index.html"_s);
        return true;
    }

    // The format of the page's first character, which stands in the link.
    QTextCharFormat FirstCharacter() const
    {
        // charFormat() describes the character before the cursor, so the cursor is moved one place
        // on from the start to read the first character.
        QTextCursor cursor(help->txtHelp->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat();
    }
};

} // namespace

// Palettes are a column type in the data tables below, and QTest keeps such values through the
// meta-type system.
Q_DECLARE_METATYPE(QPalette)

class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    // The expected values follow (lighter + 0.05) / (darker + 0.05) on relative luminance. Black
    // on white is 1.05 / 0.05 = 21, the highest possible, and a colour on itself is 1, the lowest.
    // Red has luminance 0.2126, so on white it gives 1.05 / 0.2626, just under 4.
    void contrastOfKnownPairs_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.0;
        QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
        QTest::newRow("green on white") << QColor(0, 128, 0) << QColor(Qt::white) << 5.14;
        QTest::newRow("black on dark grey") << QColor(Qt::black) << QColor(42, 42, 42) << 1.46;
    }
    void contrastOfKnownPairs()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The tolerance covers the rounding in the table, such as 3.998 written as 4.0. The pair
        // is then tried the other way round, because the ratio must not depend on which colour is
        // the text.
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
        QVERIFY(qAbs(ContrastRatio(b, a) - ratio) < 0.01);
    }

    // The last column says whether the colour already reaches the minimum and so must come back
    // untouched. Green on white has 5.14 and stays. Olive on white has about 4.2, short of 4.5,
    // and has to change.
    void readableKeepsHueAndReachesContrast_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("blue tag on white") << QColor(0, 0, 255) << QColor(Qt::white) << 4.5 << true;
        QTest::newRow("green on white") << QColor(0, 128, 0) << QColor(Qt::white) << 4.5 << true;
        QTest::newRow("olive comment on white") << QColor(128, 128, 0) << QColor(Qt::white) << 4.5 << false;
        QTest::newRow("blue tag on dark grey") << QColor(0, 0, 255) << QColor(42, 42, 42) << 4.5 << false;
        QTest::newRow("green on dark grey") << QColor(0, 128, 0) << QColor(42, 42, 42) << 4.5 << false;
        // Red on this grey has about 3.6: enough for the 3.0 asked of an underline, though it
        // would fail the 4.5 asked of text in the rows above.
        QTest::newRow("red underline on dark grey") << QColor(255, 0, 0) << QColor(42, 42, 42) << 3.0 << true;
        QTest::newRow("red text on black") << QColor(255, 0, 0) << QColor(Qt::black) << 7.0 << false;
        QTest::newRow("light grey on white") << QColor(200, 200, 200) << QColor(Qt::white) << 4.5 << false;
        // The hard case for choosing a direction. On this grey even white reaches only about 3.9,
        // while black reaches about 5.3, so 4.5 can be met by darkening but not by lightening.
        QTest::newRow("blue on mid grey") << QColor(0, 0, 255) << QColor(128, 128, 128) << 4.5 << false;
    }
    void readableKeepsHueAndReachesContrast()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(double, minimum);
        QFETCH(bool, unchanged);
        const QColor readable = ReadableOn(colour, background, minimum);
        // The result may fall short by 0.01, which leaves room for rounding to whole colour
        // channels.
        QVERIFY2(ContrastRatio(readable, background) >= minimum - 0.01,
                 qPrintable(readable.name() + u' ' + QString::number(ContrastRatio(readable, background))));
        // Checked in both directions: a colour that was good enough must not be touched, and one
        // that was not must differ. QColor's comparison also looks at the colour model, hence
        // toRgb().
        QCOMPARE(readable == colour.toRgb(), unchanged);
        // Greys have no hue to keep, and a result pushed all the way to white or black has lost
        // its own, so those are left out. Two degrees of drift are allowed for rounding.
        if (!unchanged && colour.hslSaturation() > 0 && readable != QColor(Qt::white) &&
            readable != QColor(Qt::black))
            QVERIFY2(qAbs(readable.hslHue() - colour.hslHue()) <= 2, qPrintable(readable.name()));
        // Lighter on a dark background, darker on a light one.
        if (!unchanged)
            QCOMPARE(readable.lightnessF() > colour.lightnessF(), IsDarkBackground(background));
    }

    // Each palette is paired with each format, because HTML and Markdown use different lexers with
    // their own sets of styles.
    void editorColoursFollowPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("markdown");
        QTest::newRow("light HTML") << LightPalette() << false;
        QTest::newRow("dark HTML") << DarkPalette() << false;
        QTest::newRow("light Markdown") << LightPalette() << true;
        QTest::newRow("dark Markdown") << DarkPalette() << true;
    }
    void editorColoursFollowPalette()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, markdown);
        TBlogEditor editor;
        TSpellChecker spelling;
        TSpellEditor spell(spelling);
        // Attached before the palette changes, so the colour of the misspelling underline has to
        // follow the change as well.
        spell.SetEditor(&editor);
        editor.setText(markdown ? u"# Head\n*em* `code` [a](b)\n> quote"_s
                                : u"<p class=\"x\">Text &amp; <!-- note --></p>"_s);
        // The HTML rows rely on the format the editor starts with; only Markdown has to be asked
        // for.
        if (markdown)
            editor.SetFormat(EntryFormat::Markdown);
        // Set after the editor is built: the change is followed at run time.
        editor.setPalette(palette);
        const QColor paper = palette.color(QPalette::Base);
        QsciLexer *lexer = editor.lexer();
        QVERIFY(lexer);
        // A lexer gives an empty description for style numbers it does not use, so the loop covers
        // its real styles without naming them and takes in any that are added later.
        for (int style = 0; style < 128; ++style) {
            if (lexer->description(style).isEmpty())
                continue;
            // The paper has to match exactly, while the text colour only has to be readable on it.
            QCOMPARE(StyleBack(editor, style), paper);
            const double contrast = ContrastRatio(StyleFore(editor, style), paper);
            QVERIFY2(contrast >= TextContrast - 0.01,
                     qPrintable(u"%1: %2"_s.arg(lexer->description(style)).arg(contrast)));
        }
        // Plain text is not adjusted for contrast but taken straight from the palette, so it looks
        // like the text in other widgets.
        QCOMPARE(StyleFore(editor, lexer->defaultStyle()), palette.color(QPalette::Text));
        if (!markdown) {
            // The tags keep their hue: blue, lifted on dark paper.
            const QColor tag = StyleFore(editor, QsciLexerHTML::Tag);
            QVERIFY2(qAbs(tag.hslHue() - 240) <= 2, qPrintable(tag.name()));
            // Pure blue has 8.59 on white and stays. On the dark grey it has only about 1.7, so
            // there it must have been changed. The green of attributes behaves alike, with 5.14
            // and about 2.8.
            QCOMPARE(tag == QColor(0, 0, 255), !IsDarkBackground(paper));
            QCOMPARE(StyleFore(editor, QsciLexerHTML::Attribute) == QColor(0, 128, 0),
                     !IsDarkBackground(paper));
        }
        // The caret is not part of any lexer style, so the loop above does not cover it; a black
        // one would vanish on dark paper.
        QCOMPARE(FromScintilla(editor.SendScintilla(QsciScintillaBase::SCI_GETCARETFORE)),
                 palette.color(QPalette::Text));
        const QColor squiggle =
            FromScintilla(editor.SendScintilla(QsciScintillaBase::SCI_INDICGETFORE, spell.Indicator()));
        // The underline is a mark and not text, so it is held to MarkContrast instead of
        // TextContrast. Its hue must still be exactly that of red.
        QVERIFY2(ContrastRatio(squiggle, paper) >= MarkContrast, qPrintable(squiggle.name()));
        QCOMPARE(squiggle.hslHue(), 0);
    }

    // The guide's links read on its paper: Qt's default link blue is under 2:1 on a dark grey.
    void guideLinksAreReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("light") << LightPalette() << QString();
        QTest::newRow("dark") << DarkPalette() << QString();
        // A dark scheme given as a style sheet sets the page's paper only once it is polished.
        QTest::newRow("dark style sheet")
            << LightPalette()
            << u"* { color: #e6e6e6; background-color: #353535; } QAbstractScrollArea { background-color: #2a2a2a; }"_s;
    }
    void guideLinksAreReadable()
    {
        QFETCH(QPalette, palette);
        QFETCH(QString, styleSheet);
        // Palette and style sheet belong to the whole process, so the old palette is kept here and
        // put back below for the tests that run later.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        qApp->setStyleSheet(styleSheet);
        TGuideWithALink guide;
        QVERIFY(guide.Show());
        // The colour the link is drawn in, and the paper under it.
        const QTextCharFormat format = guide.FirstCharacter();
        const bool anchor = format.isAnchor();
        const QColor link = format.foreground().color();
        // Read from the browser widget and not from the row's palette, because a style sheet
        // changes the widget's palette alone.
        const QColor paper = guide.help->txtHelp->palette().color(QPalette::Base);
        // All values have been copied out by now. The settings go back before the checks, since a
        // failed check leaves the function at once.
        qApp->setStyleSheet(QString());
        QApplication::setPalette(before);
        // Makes sure the character read is really in a link; otherwise the contrast of ordinary
        // text would be measured and could pass.
        QVERIFY(anchor);
        QVERIFY2(ContrastRatio(link, paper) >= TextContrast,
                 qPrintable(link.name() + u" on "_s + paper.name()));
    }

    // A palette that turns dark while a page is open recolours its links.
    void guideLinksFollowAPaletteChange()
    {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(LightPalette());
        // The page is opened under the light palette, so its link has already been given a colour
        // when the palette turns.
        TGuideWithALink guide;
        QVERIFY(guide.Show());
        QApplication::setPalette(DarkPalette());
        // The new palette may reach the browser through the event loop, so this waits for it to
        // arrive instead of reading at once.
        QTRY_COMPARE(guide.help->txtHelp->palette().color(QPalette::Base),
                     DarkPalette().color(QPalette::Base));
        // One more round of the event loop lets work queued in answer to the palette change finish
        // before the link is read.
        QCoreApplication::processEvents();
        const QColor link = guide.FirstCharacter().foreground().color();
        QApplication::setPalette(before);
        QVERIFY2(ContrastRatio(link, DarkPalette().color(QPalette::Base)) >= TextContrast,
                 qPrintable(link.name()));
    }

    // Here the palette is set on the application and not on the editor, so the change has to
    // travel down to the widget. Going dark and then light again also shows that nothing of the
    // dark colours is left behind.
    void editorFollowsTheApplicationPalette()
    {
        const QPalette before = QApplication::palette();
        TBlogEditor editor;
        TSpellChecker spelling;
        TSpellEditor spell(spelling);
        spell.SetEditor(&editor);
        QApplication::setPalette(DarkPalette());
        // The widgets hear of it from the event loop.
        QTRY_COMPARE(editor.palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
        const QColor paper = DarkPalette().color(QPalette::Base);
        QCOMPARE(StyleBack(editor, QsciLexerHTML::Default), paper);
        QCOMPARE(StyleFore(editor, QsciLexerHTML::Default), DarkPalette().color(QPalette::Text));
        QVERIFY(ContrastRatio(StyleFore(editor, QsciLexerHTML::Tag), paper) >= TextContrast);
        QApplication::setPalette(LightPalette());
        QTRY_COMPARE(editor.palette().color(QPalette::Base), LightPalette().color(QPalette::Base));
        // Pure blue and pure red must return exactly. This holds only if each colour is worked out
        // from its original; adjusting the lifted blue again would leave it lighter, as it is
        // already dark enough or not by its present value.
        QCOMPARE(StyleFore(editor, QsciLexerHTML::Tag), QColor(0, 0, 255));
        QCOMPARE(FromScintilla(editor.SendScintilla(QsciScintillaBase::SCI_INDICGETFORE, spell.Indicator())),
                 QColor(255, 0, 0));
        QApplication::setPalette(before);
        // Lets the restored palette be delivered while this test's widgets still exist.
        QCoreApplication::processEvents();
    }

    void logColoursAreReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << LightPalette();
        QTest::newRow("dark") << DarkPalette();
    }
    void logColoursAreReadable()
    {
        QFETCH(QPalette, palette);
        TLogPane pane;
        pane.setPalette(palette);
        const QColor background = palette.color(QPalette::Base);
        // Decides which rule applies in the loop: on dark paper the colours must be readable, on
        // light paper they must be exactly the fixed ones.
        const bool dark = IsDarkBackground(background);
        for (TLogColour colour : {TLogColour::Black, TLogColour::Red, TLogColour::Green, TLogColour::Value1,
                                  TLogColour::Value10}) {
            // With a palette the function gives the colour as shown on that background; without
            // one, further down, it gives the fixed colour.
            const QColor shown = LogPaneColour(colour, palette);
            if (dark) {
                QVERIFY2(ContrastRatio(shown, background) >= TextContrast, qPrintable(shown.name()));
            } else {
                // The documented colours, as they are.
                QCOMPARE(shown, LogPaneColour(colour));
            }
            pane.AppendLine(u"line"_s, colour);
            // Reads the colour back from the appended line in the document, so that the pane is
            // shown to use the same colour the function returns.
            QCOMPARE(pane.document()->lastBlock().begin().fragment().charFormat().foreground().color(),
                     shown);
        }
        // On light paper the loop compares red only with its fixed value. This holds it to a least
        // contrast there too.
        QCOMPARE(ContrastRatio(LogPaneColour(TLogColour::Red, palette), background) >= 3.0, true);
    }

    void logLinesFollowPaletteAndKeepText()
    {
        TLogPane pane;
        pane.setPalette(LightPalette());
        pane.AppendLine(u"Posted to blog"_s, TLogColour::Green);
        // One call with a line break makes two blocks in the document, so the four calls give five
        // lines.
        pane.AppendLine(u"Unable to post\nsecond line"_s, TLogColour::Red);
        pane.AppendLine(u"Saved blog to x"_s, TLogColour::Value10);
        // This line is given a plain colour instead of a kind, so the pane has no kind to work out
        // a new colour from.
        pane.AppendLine(u"plain"_s, QColor(1, 2, 3));
        // The signs are drawn in the margin: the text is the documented text.
        QCOMPARE(pane.toPlainText(),
                 u"Posted to blog\nUnable to post\nsecond line\nSaved blog to x\nplain"_s);
        QVERIFY(pane.SignMarginWidth() > 0);

        // Changed after the lines were added, so lines already in the pane have to be recoloured,
        // not just later ones.
        pane.setPalette(DarkPalette());
        const QColor background = DarkPalette().color(QPalette::Base);
        // One entry per block. Only the first line of a message carries its kind: "second line"
        // has none, and neither has the line with a plain colour.
        const QList<std::optional<TLogColour>> kinds{TLogColour::Green, TLogColour::Red, std::nullopt,
                                                     TLogColour::Value10, std::nullopt};
        // One entry fewer than above. "second line" has no kind of its own but is still shown in
        // red like the line it continues; the fifth line is checked against its plain colour
        // instead.
        const QList<TLogColour> shownAs{TLogColour::Green, TLogColour::Red, TLogColour::Red,
                                        TLogColour::Value10};
        QTextBlock block = pane.document()->firstBlock();
        // Index and block move on together; a missing block would fail the validity check before
        // it is read.
        for (int i = 0; i < kinds.size(); ++i, block = block.next()) {
            QVERIFY(block.isValid());
            QCOMPARE(pane.LineColour(block), kinds[i]);
            const QColor colour = block.begin().fragment().charFormat().foreground().color();
            if (i < shownAs.size()) {
                QCOMPARE(colour, LogPaneColour(shownAs[i], DarkPalette()));
                QVERIFY(ContrastRatio(colour, background) >= TextContrast);
            } else {
                QCOMPARE(colour, QColor(1, 2, 3)); // a plain colour stays as given
            }
        }
    }

    void logSigns_data()
    {
        // The colour is stored as an int and cast back in the test, so the enum need not be known
        // to the meta-type system.
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("sign");
        // Failure gets a ballot X and success a check mark, so the two differ by shape as well as
        // by colour. The other kinds get no sign.
        QTest::newRow("failure") << int(TLogColour::Red) << u"\u2717"_s;
        QTest::newRow("success") << int(TLogColour::Green) << u"\u2713"_s;
        QTest::newRow("black") << int(TLogColour::Black) << QString();
        QTest::newRow("progress") << int(TLogColour::Value1) << QString();
        QTest::newRow("drafts") << int(TLogColour::Value10) << QString();
    }
    void logSigns()
    {
        QFETCH(int, colour);
        QFETCH(QString, sign);
        QCOMPARE(LogLineSign(TLogColour(colour)), sign);
    }

    void logSignsAreDrawn()
    {
        TLogPane pane;
        pane.resize(300, 120);
        pane.setPalette(LightPalette());
        pane.AppendLine(u"Unable to post"_s, TLogColour::Red);
        // A line with no sign right below the red one, to show that the mark stays beside its own
        // line.
        pane.AppendLine(u"Saved blog to x"_s, TLogColour::Black);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QImage shot = pane.grab().toImage();
        // Red marks in the margin on the first line only.
        const int margin = pane.SignMarginWidth();
        const int lineHeight = pane.fontMetrics().height();
        // Counts clearly red pixels in the margin between two heights. The limits are loose
        // because the edges of a drawn sign blend into the background, and the loops stop at the
        // edge of the picture.
        auto redPixels = [&](int top, int bottom) {
            int count = 0;
            for (int y = top; y < bottom && y < shot.height(); ++y)
                for (int x = 0; x < margin && x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                        ++count;
                }
            return count;
        };
        // Starts below the pane's frame, where the contents begin.
        const int top = pane.contentsRect().top();
        // The first band is one line plus 4 pixels of slack, the second runs from there to the end
        // of the third line. With a line height of 15 these are rows 0 to 18 and 19 to 44 below
        // the top.
        QVERIFY(redPixels(top, top + lineHeight + 4) > 0);
        QCOMPARE(redPixels(top + lineHeight + 4, top + 3 * lineHeight), 0);
    }

    void dialogsFitSmallScreen_data()
    {
        QTest::addColumn<QString>("dialog");
        // One row per name in the shared list, so a window added to that list is tested here
        // without further work.
        for (const QString &name : ProgramWindowNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void dialogsFitSmallScreen()
    {
        QFETCH(QString, dialog);
        TProgramWindows windows;
        // Created after the object that makes it, and therefore destroyed before it.
        const std::unique_ptr<QWidget> window = windows.Make(dialog);
        // Polishing applies the style and its fonts, and activating the layout works out the sizes
        // now instead of in the event loop. Without both, the fit would be measured on provisional
        // sizes.
        window->ensurePolished();
        if (window->layout())
            window->layout()->activate();
        FitIntoRoom(window.get(), SmallScreen);
        if (window->layout())
            window->layout()->activate();
        QVERIFY2(Fits(window->size(), SmallScreen),
                 qPrintable(u"%1x%2"_s.arg(window->width()).arg(window->height())));
        // The minimum matters as well: with a larger one the window could not stay at the size it
        // was given.
        QVERIFY2(Fits(window->minimumSize(), SmallScreen),
                 qPrintable(u"%1x%2"_s.arg(window->minimumWidth()).arg(window->minimumHeight())));
        // Every button is inside the window.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Showing a window can change its size, so it is fitted once more before the places of the
        // buttons are read.
        FitIntoRoom(window.get(), SmallScreen);
        QVERIFY(Fits(window->size(), SmallScreen));
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            // A page that scrolls brings its own buttons into view.
            bool onPage = false;
            // Climbs from the button through its parents until it meets a scroll area or runs out
            // of parents.
            for (QWidget *up = button; up && !onPage; up = up->parentWidget())
                onPage = qobject_cast<TPageScrollArea *>(up) != nullptr;
            if (!button->isVisibleTo(window.get()) || onPage)
                continue;
            // A button's own position is relative to its parent, so it is mapped into the window
            // before the two rectangles are compared.
            const QRect place(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            QVERIFY2(window->rect().contains(place), qPrintable(button->text()));
        }
    }

    void optionsDialogKeepsItsSizeWhereThereIsRoom()
    {
        TProgramWindows windows;
        TfrmOptions dialog(windows.context);
        // Far more room than the dialog needs, so its full size is what remains.
        FitIntoRoom(&dialog, QSize(4000, 3000));
        const QSize whole = dialog.size();
        // The pages show whole, without scroll bars.
        auto *area = dialog.findChild<TPageScrollArea *>();
        QVERIFY(area);
        // An empty bound stands for no limit on the scroll area; under the small screen below it
        // must be set.
        QVERIFY(area->Bound().isEmpty());
        QCOMPARE(area->size(), area->WholeSize());
        // Smaller, then room again: the same size as before.
        FitIntoRoom(&dialog, SmallScreen);
        QVERIFY(Fits(dialog.size(), SmallScreen));
        QVERIFY(!area->Bound().isEmpty());
        FitIntoRoom(&dialog, QSize(4000, 3000));
        // Fitting must be reversible: a size worked out from the shrunken dialog instead of its
        // whole size would leave it small.
        QCOMPARE(dialog.size(), whole);
        // A fixed border all the same.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    }
};

// Gives the tests a QApplication, which widgets need. The class is declared in a source file, so
// its generated moc code is included below.
QTEST_MAIN(TestThemes)
#include "tst_themes.moc"

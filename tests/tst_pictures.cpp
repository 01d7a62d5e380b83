/*
 * Tests how pictures get into the blog text by drop, by paste and through the image dialog's
 * Browse button, and how the picture files behind the tags are named, saved and scaled. The early
 * tests call the address, naming and drag-filter functions directly. Those in the middle build an
 * EditorRig, whose temporary folder, scripted answers and signal connections let a simulated drop
 * or a clipboard paste run through to the editor's text and the files on disk. The last two repeat
 * a paste and a drop on the real main window, to show that it makes the same connections. Answers,
 * the clipboard and any blocking file must be set before the drop, paste or dialog call, because
 * the result is checked as soon as that call returns.
 */
#include "core/store/PictureFiles.h"
#include "gui/edit/InsertDialog.h"
#include "gui/edit/MarkupCommands.h"
#include "gui/edit/PictureInsert.h"
#include "gui/main/MainWindow.h"
#include "gui/widgets/BlogEditor.h"

#include "TestFiles.h"
#include "TestSeams.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Writes a picture of the given size in one colour; returns its path.
QString MakePicture(const QString &folder, const QString &name, QSize size, const char *format = "PNG")
{
    // RGB32 has no alpha channel, so the same image can be written as PNG or as JPEG.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const QString path = QDir(folder).filePath(name);
    // An empty path means the save failed. The format comes from the argument and not from the
    // extension, so a name such as b.JPG can be paired with "JPEG".
    if (!image.save(path, format))
        return {};
    return path;
}

QSize PictureSize(const QString &path)
{
    // QImageReader yields an invalid size for a file it cannot read, so a missing or broken
    // picture fails a size comparison instead of passing unnoticed.
    return QImageReader(path).size();
}

// Questions answered from a list; the file dialog answers with `openFile`.
class PicturePrompts : public RecordingPrompts
{
public:
    // Left empty, this acts as a cancelled file dialog, which the cancel test relies on.
    QString openFile;
    QStringList fileDialogFilters;
    QString OpenFileName(QWidget *, const TFileDialogRequest &request) override
    {
        // One filter is recorded per call, so the length of the list also tells how often the file
        // dialog was opened.
        fileDialogFilters << request.filter;
        return openFile;
    }
};

// A drag entering the editor, moving and dropping at a point of its text; whether the drop was taken.
bool DragAndDrop(TBlogEditor *editor, QMimeData *data, QPointF at)
{
    // Qt delivers drag events for a scroll area to its viewport, so they are sent there and not to
    // the editor itself.
    QWidget *target = editor->viewport();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, which keeps the order a real drag has: enter, move, drop. The
    // events hold a plain pointer to the data, so the caller has to keep it alive until this
    // function returns.
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The editor takes the pictures once the drop has ended.
    QCoreApplication::processEvents();
    // Acceptance is read from the drop event alone; the answers to enter and move are not looked
    // at.
    return drop.isAccepted();
}

// An editor wired as the main window wires it, with a pictures folder of its own.
struct EditorRig
{
    // Members are destroyed in reverse order: the window goes first and deletes the editor with
    // it, then the prompts, then the folder. The objects the context points to thus outlive the
    // editor that uses them.
    QTemporaryDir dir;
    PicturePrompts prompts;
    QWidget window;
    // The window is the parent and owns the editor, so it must be declared before it.
    TBlogEditor *editor = new TBlogEditor(&window);

    EditorRig()
    {
        // A fixed size leaves room for the drop points that the tests use.
        editor->resize(400, 300);
        // The handlers capture the rig itself and build a fresh context for each signal, so the
        // rig must stay at one address for as long as its editor lives.
        QObject::connect(editor, &TBlogEditor::picturesDropped, editor,
                         [this](const QStringList &paths) { InsertPictureFiles(editor, context(), paths); });
        QObject::connect(editor, &TBlogEditor::picturePasted, editor,
                         [this](const QImage &image) { InsertPastedPicture(editor, context(), image); });
        window.show();
    }

    // Pictures with a side longer than 2048 pixels lead to the scale question. The context carries
    // pointers into the rig and must not be used after it is gone.
    TPictureContext context() { return {picturesFolder(), 2048, 85, &prompts, &window}; }
    QString picturesFolder() const { return PicturesFolder(dir.path()); }
    // Sorted by name so that whole lists can be compared. A folder that does not exist gives an
    // empty list, which is how the tests see that nothing was saved.
    QStringList savedPictures() const { return QDir(picturesFolder()).entryList(QDir::Files, QDir::Name); }

    // Drops the data onto the start of the editor's text, as a file manager's drag does.
    bool drop(std::unique_ptr<QMimeData> data, QPointF at = QPointF(2, 2))
    {
        // The data is owned by this call and freed on return, after DragAndDrop has let the
        // pending events run.
        return DragAndDrop(editor, data.get(), at);
    }
};

std::unique_ptr<QMimeData> FileDrag(const QStringList &paths)
{
    // The caller owns the result and must hold it for the whole drag.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Every test makes its own folders and editor, but the clipboard is shared by the
// whole process, so each paste test fills it first.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void localAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << u"cat.png"_s << u"cat.png"_s;
        QTest::newRow("space") << u"my cat.png"_s << u"my%20cat.png"_s;
        QTest::newRow("quote and angle") << u"a\"b<c>.png"_s << u"a%22b%3Cc%3E.png"_s;
        // Encoding works on UTF-8 bytes: é is the two bytes C3 A9 and becomes %C3%A9.
        QTest::newRow("non-ascii") << u"chat été.jpg"_s << u"chat%20%C3%A9t%C3%A9.jpg"_s;
        // A bare # would start a URL fragment and cut the path short, and a bare % would be read
        // as the start of an escape. They become %23 and %25, so 100%#1.png turns into
        // 100%25%231.png.
        QTest::newRow("percent and hash") << u"100%#1.png"_s << u"100%25%231.png"_s;
    }

    void localAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoded);
        QTemporaryDir dir;
        // The picture has to exist, since LocalPicturePath gives an empty path for a missing file
        // and the round trip at the end would fail.
        const QString path = MakePicture(dir.path(), name, QSize(4, 4));
        QVERIFY(!path.isEmpty());
        const QString address = LocalPictureAddress(path);
        QVERIFY2(address.startsWith(u"file:///"_s), qPrintable(address));
        QVERIFY2(address.endsWith(u'/' + encoded), qPrintable(address));
        // An encoded URL is plain ASCII, so fromLatin1 loses nothing.
        QCOMPARE(address, QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
        // Nothing in it ends the attribute it stands in.
        QVERIFY(!address.contains(u'"') && !address.contains(u' ') && !address.contains(u'<'));
        // Decoding must give back the very path that was encoded, whatever characters the name
        // holds.
        QCOMPARE(LocalPicturePath(address), path);
    }

    void localPathOnlyForFiles_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("web address") << u"http://example.com/p.png"_s;
        QTest::newRow("relative") << u"pics/p.png"_s;
        QTest::newRow("missing file") << u"file:///no/such/picture.png"_s;
        QTest::newRow("empty") << QString();
        // Being a local address is not enough: a folder must be refused as well.
        QTest::newRow("folder") << u"file:///tmp"_s;
    }

    void localPathOnlyForFiles()
    {
        QFETCH(QString, address);
        // Every refusal looks the same to the caller, an empty path, so callers need a single
        // check.
        QCOMPARE(LocalPicturePath(address), QString());
    }

    void uniqueNames()
    {
        QTemporaryDir dir;
        // The test never makes this folder itself; it has to come into being on the way to the
        // first save.
        const QString folder = PicturesFolder(dir.path());
        const QString first = SavePictureBytes(folder, u"pasted"_s, u"png"_s, "one");
        const QString second = SavePictureBytes(folder, u"pasted"_s, u"png"_s, "two");
        const QString third = SavePictureBytes(folder, u"pasted"_s, u"png"_s, "three");
        // A taken name gets a number before the extension, counting from 2: pasted.png,
        // pasted-2.png, pasted-3.png.
        QCOMPARE(QFileInfo(first).fileName(), u"pasted.png"_s);
        QCOMPARE(QFileInfo(second).fileName(), u"pasted-2.png"_s);
        QCOMPARE(QFileInfo(third).fileName(), u"pasted-3.png"_s);
        // Nothing is replaced.
        QCOMPARE(TestFiles::ReadBytes(first), "one");
        QCOMPARE(TestFiles::ReadBytes(second), "two");
        QCOMPARE(TestFiles::ReadBytes(third), "three");
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
    }

    void pictureFilesOfDrag()
    {
        QTemporaryDir dir;
        const QString a = MakePicture(dir.path(), u"a.png"_s, QSize(2, 2));
        // The upper-case extension checks that picture names are matched without regard to case.
        const QString b = MakePicture(dir.path(), u"b.JPG"_s, QSize(2, 2), "JPEG");
        const QString text = QDir(dir.path()).filePath(u"notes.txt"_s);
        TestFiles::WriteBytes(text, "hello");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(text), QUrl(u"http://example.com/c.png"_s),
                      QUrl::fromLocalFile(b), QUrl::fromLocalFile(dir.path() + u"/gone.png"_s)});
        // Two of the five addresses remain, in the order of the drag. The text file, the web
        // address and the file that does not exist are dropped without an error.
        QCOMPARE(PictureFilesOf(&data), (QStringList{a, b}));
    }

    void dropPictureFiles()
    {
        EditorRig rig;
        rig.editor->setText(u"before after"_s);
        const QString a = MakePicture(rig.dir.path(), u"a.png"_s, QSize(10, 10));
        const QString b = MakePicture(rig.dir.path(), u"b b.png"_s, QSize(10, 10));
        // Selects "before", away from the drop point, so that a drop which replaced the selection
        // would show up in the text.
        SetSelection(rig.editor, 0, 6);
        // The point of "after" in the editor.
        const QPointF at(rig.editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 7L) + 1,
                         rig.editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, 7L) + 2);
        QVERIFY(rig.drop(FileDrag({a, b}), at));
        const QString tags = PictureTag(LocalPictureAddress(a)) + PictureTag(LocalPictureAddress(b));
        // At the drop point; the selection elsewhere stays text.
        QCOMPARE(rig.editor->text(), u"before "_s + tags + u"after"_s);
        // "before " takes seven positions, so the tags start at 7 and the caret ends up just after
        // them with nothing selected. Addresses are ASCII, so the character count of the tags
        // equals their length in the editor's byte positions.
        QCOMPARE(SelStart(rig.editor), int(7 + tags.size()));
        QCOMPARE(SelEnd(rig.editor), int(7 + tags.size()));
        // At 10 x 10 the pictures are far below the limit: no question is asked, and the tags
        // refer to the files where they are, without copies.
        QVERIFY(rig.prompts.questions.isEmpty());
        QVERIFY(rig.savedPictures().isEmpty());
        // One undo step takes both away.
        rig.editor->undo();
        QCOMPARE(rig.editor->text(), u"before after"_s);
    }

    void dropOtherFilesKeepsTheEditorsWay()
    {
        EditorRig rig;
        rig.editor->setText(u"text"_s);
        const QString notes = QDir(rig.dir.path()).filePath(u"notes.txt"_s);
        TestFiles::WriteBytes(notes, "hello");
        // The result of the drop is ignored here, since the editor's own handling decides it. What
        // counts is that no picture tag appears.
        rig.drop(FileDrag({notes}));
        QVERIFY2(!rig.editor->text().contains(u"<img"_s), qPrintable(rig.editor->text()));
    }

    void dropOnReadOnlyEditor()
    {
        EditorRig rig;
        rig.editor->setText(u"text"_s);
        rig.editor->setReadOnly(true);
        const QString a = MakePicture(rig.dir.path(), u"a.png"_s, QSize(10, 10));
        rig.drop(FileDrag({a}));
        // DragAndDrop has already let the delayed part of the drop run, so an insertion made after
        // the drop event would be seen here too.
        QCOMPARE(rig.editor->text(), u"text"_s);
    }

    void pasteImage_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("paste command") << false;
        QTest::newRow("Ctrl+V") << true;
    }

    void pasteImage()
    {
        QFETCH(bool, byKey);
        EditorRig rig;
        rig.editor->setText(u"ab"_s);
        // An empty selection puts the caret between a and b, so the tag must split the text there.
        SetSelection(rig.editor, 1, 1);
        QImage image(30, 20, QImage::Format_ARGB32);
        image.fill(QColor(10, 200, 30));
        QGuiApplication::clipboard()->setImage(image);
        if (byKey) {
            rig.editor->setFocus();
            QTest::keyClick(rig.editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            rig.editor->paste();
        }
        const QStringList saved = rig.savedPictures();
        QCOMPARE(saved.size(), 1);
        // The middle part of the name varies from run to run, so only its start and its extension
        // are checked.
        QVERIFY2(saved[0].startsWith(u"pasted-"_s) && saved[0].endsWith(u".png"_s), qPrintable(saved[0]));
        const QString path = QDir(rig.picturesFolder()).filePath(saved[0]);
        QCOMPARE(QImageReader(path).format(), QByteArray("png"));
        const QImage back(path);
        QCOMPARE(back.size(), image.size());
        // PNG is lossless, so the colour can be compared exactly.
        QCOMPARE(back.pixelColor(5, 5), QColor(10, 200, 30));
        QCOMPARE(rig.editor->text(), u"a"_s + PictureTag(LocalPictureAddress(path)) + u"b"_s);
    }

    void pasteTwiceGivesTwoFiles()
    {
        EditorRig rig;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(image);
        // The two pastes follow each other directly with the same picture, so a name built without
        // regard to existing files could make the second overwrite the first.
        rig.editor->paste();
        rig.editor->paste();
        QCOMPARE(rig.savedPictures().size(), 2);
        QCOMPARE(rig.editor->text().count(u"<img src=\"file:///"_s), 2);
    }

    void pasteTextStaysText()
    {
        EditorRig rig;
        rig.editor->setText(u"ab"_s);
        SetSelection(rig.editor, 1, 1);
        QGuiApplication::clipboard()->setText(u"<b>x</b>"_s);
        rig.editor->paste();
        // Text on the clipboard goes in exactly as it is, markup included, and the picture path is
        // not taken.
        QCOMPARE(rig.editor->text(), u"a<b>x</b>b"_s);
        QVERIFY(rig.savedPictures().isEmpty());
    }

    void failedSave()
    {
        EditorRig rig;
        rig.editor->setText(u"ab"_s);
        // A file where the pictures folder would be: the folder cannot be made, whoever runs this.
        TestFiles::WriteBytes(QDir(rig.dir.path()).filePath(u"pictures"_s), "in the way");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(image);
        rig.editor->paste();
        // No tag may be left pointing to a file that was never written, so a failed save leaves
        // the text alone.
        QCOMPARE(rig.editor->text(), u"ab"_s);
        QCOMPARE(rig.prompts.errors.size(), 1);
        QVERIFY2(rig.prompts.errors[0].startsWith(u"Cannot create file \""_s),
                 qPrintable(rig.prompts.errors[0]));
        QVERIFY2(rig.prompts.errors[0].contains(u"pasted-"_s), qPrintable(rig.prompts.errors[0]));
    }

    void scaleQuestion_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QSize>("referred"); // the size of the picture the tag refers to
        // The longest side becomes 2048 and the other follows in proportion, rounded: 1000 * 2048
        // / 3000 = 682.67, which gives 683.
        QTest::newRow("wide, Yes") << QSize(3000, 1000) << true << QMessageBox::Yes << QSize(2048, 683);
        // Height can be the longest side too: 1200 * 2048 / 4096 = 600.
        QTest::newRow("tall, Yes") << QSize(1200, 4096) << true << QMessageBox::Yes << QSize(600, 2048);
        QTest::newRow("wide, No") << QSize(3000, 1000) << true << QMessageBox::No << QSize(3000, 1000);
        // Closing the box counts as No: the picture still goes in, at full size.
        QTest::newRow("box closed") << QSize(3000, 1000) << true << QMessageBox::Cancel << QSize(3000, 1000);
        // The limit itself is allowed, so a side of exactly 2048 raises no question. The Yes in
        // this row and the next is never used.
        QTest::newRow("at the limit") << QSize(2048, 2048) << false << QMessageBox::Yes << QSize(2048, 2048);
        QTest::newRow("small") << QSize(640, 480) << false << QMessageBox::Yes << QSize(640, 480);
    }

    void scaleQuestion()
    {
        QFETCH(QSize, size);
        QFETCH(bool, asked);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QSize, referred);

        EditorRig rig;
        const QString original = MakePicture(rig.dir.path(), u"photo.png"_s, size);
        // Kept to prove at the end that scaling wrote to a copy and left the source file byte for
        // byte the same.
        const QByteArray originalBytes = TestFiles::ReadBytes(original);
        rig.prompts.questionAnswers = {answer};
        rig.drop(FileDrag({original}));

        QCOMPARE(rig.prompts.questions.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(
                rig.prompts.questions[0],
                u"The picture \"photo.png\" is %1 x %2 pixels. Scale it down to 2048 pixels on its longest "
                u"side? A scaled copy is made; the picture itself stays as it is."_s.arg(size.width())
                    .arg(size.height()));
            // Yes is the default button, so pressing Enter in the box scales the picture.
            QCOMPARE(rig.prompts.questionDefaults[0], QMessageBox::Yes);
        }
        const QString text = rig.editor->text();
        QVERIFY2(text.startsWith(u"<img src=\"file:///"_s) && text.endsWith(u"\" alt=\"\">"_s),
                 qPrintable(text));
        // The part before the address, <img src=", has 10 characters and the part after it, "
        // alt="">, has 9. Cutting both off leaves the bare address.
        const QString address = text.mid(10, text.size() - 10 - 9);
        const QString path = LocalPicturePath(address);
        QVERIFY2(!path.isEmpty(), qPrintable(address));
        QCOMPARE(PictureSize(path), referred);
        // A Yes counts only if the question was asked, which keeps the rows at or below the limit
        // out of the scaled branch.
        const bool scaled = asked && answer == QMessageBox::Yes;
        if (scaled) {
            // The copy takes the base name plus the limit and is a JPEG even though the source is
            // a PNG.
            QCOMPARE(path, QDir(rig.picturesFolder()).filePath(u"photo-2048.jpg"_s));
            QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
        } else {
            QCOMPARE(path, original);
            QVERIFY(rig.savedPictures().isEmpty());
        }
        // The original is never touched.
        QCOMPARE(TestFiles::ReadBytes(original), originalBytes);
    }

    void scaledCopyKeepsEarlierCopies()
    {
        EditorRig rig;
        const QString original = MakePicture(rig.dir.path(), u"photo.png"_s, QSize(2500, 100));
        // Each big picture asks its own question, even when the same file comes twice in one drop,
        // so two answers are needed.
        rig.prompts.questionAnswers = {QMessageBox::Yes, QMessageBox::Yes};
        rig.drop(FileDrag({original, original}));
        // The copy made second is listed first, because the hyphen after 2048 sorts before the
        // dot.
        QCOMPARE(rig.savedPictures(), (QStringList{u"photo-2048-2.jpg"_s, u"photo-2048.jpg"_s}));
    }

    void scaledCopyFails()
    {
        EditorRig rig;
        rig.editor->setText(u"ab"_s);
        TestFiles::WriteBytes(QDir(rig.dir.path()).filePath(u"pictures"_s), "in the way");
        const QString small = MakePicture(rig.dir.path(), u"small.png"_s, QSize(10, 10));
        const QString big = MakePicture(rig.dir.path(), u"big.png"_s, QSize(3000, 10));
        rig.prompts.questionAnswers = {QMessageBox::Yes};
        // The small picture needs no copy and comes first, so inserting the pictures one by one
        // would leave its tag behind when the big one fails. The drop has to go in whole or not at
        // all.
        rig.drop(FileDrag({small, big}));
        // Nothing of the drop goes in, and the box says why.
        QCOMPARE(rig.editor->text(), u"ab"_s);
        QCOMPARE(rig.prompts.errors.size(), 1);
        QVERIFY2(rig.prompts.errors[0].contains(u"big-2048.jpg"_s), qPrintable(rig.prompts.errors[0]));
    }

    void scaleQuestionPastedPicture()
    {
        EditorRig rig;
        QImage image(2100, 50, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QGuiApplication::clipboard()->setImage(image);
        rig.prompts.questionAnswers = {QMessageBox::Yes};
        rig.editor->paste();
        QCOMPARE(rig.prompts.questions.size(), 1);
        const QStringList saved = rig.savedPictures();
        // The pasted picture as it came, and the scaled copy the entry refers to.
        QCOMPARE(saved.size(), 2);
        // value(0) gives an empty string when nothing matches, so a missing file fails the size
        // check below instead of reading past the end of the list.
        const QString png = saved.filter(u".png"_s).value(0);
        const QString jpg = saved.filter(u".jpg"_s).value(0);
        QCOMPARE(PictureSize(QDir(rig.picturesFolder()).filePath(png)), QSize(2100, 50));
        // 50 * 2048 / 2100 = 48.76, rounded to 49.
        QCOMPARE(PictureSize(QDir(rig.picturesFolder()).filePath(jpg)), QSize(2048, 49));
        QVERIFY(rig.editor->text().contains(LocalPictureAddress(QDir(rig.picturesFolder()).filePath(jpg))));
    }

    void imageDialogBrowse_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("small picture") << QSize(20, 20) << QMessageBox::Yes << false;
        QTest::newRow("big picture, Yes") << QSize(3000, 20) << QMessageBox::Yes << true;
        QTest::newRow("big picture, No") << QSize(3000, 20) << QMessageBox::No << false;
    }

    void imageDialogBrowse()
    {
        QFETCH(QSize, size);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, scaled);

        EditorRig rig;
        rig.editor->setText(u"ab"_s);
        SetSelection(rig.editor, 1, 1);
        rig.prompts.openFile = MakePicture(rig.dir.path(), u"my photo.png"_s, size);
        rig.prompts.questionAnswers = {answer};
        // The dialog gets the context by pointer, so it is held in a local variable that lasts
        // beyond the call.
        const TPictureContext context = rig.context();
        QString shownUrl, browseText;
        // Starts as false so that the check below fails if the callback is never run.
        bool browseShown = false;
        // The callback takes the place of the user: it works the dialog's controls and returns the
        // result code that the dialog would have ended with.
        formatImageExecute(
            rig.editor, &rig.window,
            [&](TfrmInsert &dialog) {
                // isVisibleTo tells whether the button would be seen if the dialog were shown, so
                // it works without the dialog being on screen.
                browseShown = dialog.btnBrowse->isVisibleTo(&dialog);
                browseText = dialog.btnBrowse->text();
                dialog.btnBrowse->click();
                shownUrl = dialog.txtURL->text();
                dialog.txttxt->setText(u"photo"_s);
                return int(QDialog::Accepted);
            },
            &context);
        QVERIFY(browseShown);
        QCOMPARE(browseText, u"&Browse..."_s);
        QCOMPARE(rig.prompts.fileDialogFilters.size(), 1);
        QVERIFY(rig.prompts.fileDialogFilters[0].contains(u"*.png"_s));
        // Even with Yes as the answer, the field shows the address of the chosen file itself. The
        // address of a scaled copy appears only in the tag that is inserted.
        QCOMPARE(shownUrl, LocalPictureAddress(rig.prompts.openFile));
        const QString address =
            scaled ? LocalPictureAddress(QDir(rig.picturesFolder()).filePath(u"my photo-2048.jpg"_s))
                   : shownUrl;
        QCOMPARE(rig.editor->text(), u"a<img src=\""_s + address + u"\" alt=\"photo\">b"_s);
    }

    void imageDialogBrowseCancelled()
    {
        EditorRig rig;
        const TPictureContext context = rig.context();
        QString shownUrl;
        formatImageExecute(
            rig.editor, &rig.window,
            [&](TfrmInsert &dialog) {
                // openFile is empty here, so the click acts as a file dialog that was cancelled.
                dialog.btnBrowse->click();
                shownUrl = dialog.txtURL->text();
                return int(QDialog::Rejected);
            },
            &context);
        // The field keeps its starting text, and rejecting the dialog inserts nothing.
        QCOMPARE(shownUrl, u"http://"_s);
        QCOMPARE(rig.editor->text(), QString());
    }

    void imageDialogWithoutPicturesHasNoBrowse()
    {
        QWidget window;
        auto *editor = new QsciScintilla(&window);
        // Starts as true so that the test fails if the callback never runs. No context is passed
        // this time, which is what hides the button.
        bool browseShown = true;
        formatImageExecute(editor, &window, [&](TfrmInsert &dialog) {
            browseShown = dialog.btnBrowse->isVisibleTo(&dialog);
            return int(QDialog::Rejected);
        });
        QVERIFY(!browseShown);
    }

    // The window wires the editor to its data folder and its boxes.
    void windowPastesIntoItsDataFolder()
    {
        QTemporaryDir dir;
        // Declared before the window, as are the prompts and credentials, so that all of them are
        // still there while the window is being destroyed.
        TestFiles::ScratchCurrentFolder current;
        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep window(dir.path(), RecordingSeams(prompts, credentials));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QGuiApplication::clipboard()->setImage(image);
        window.txtBlog->setFocus();
        // The paste command's enabled state is brought up to date for the new clipboard content
        // before it is checked. A disabled action ignores trigger(), so nothing would be pasted.
        window.commands->UpdateCommands();
        QVERIFY(window.EditPaste1->isEnabled());
        window.EditPaste1->trigger();
        const QStringList saved = QDir(PicturesFolder(dir.path())).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        // The whole text is compared, so the tag must be the only thing the paste put into the new
        // window's editor.
        QCOMPARE(window.txtBlog->text(),
                 PictureTag(LocalPictureAddress(QDir(PicturesFolder(dir.path())).filePath(saved[0]))));
    }

    void windowTakesDroppedPictures()
    {
        QTemporaryDir dir;
        TestFiles::ScratchCurrentFolder current;
        RecordingPrompts prompts;
        NoCredentials credentials;
        TfrmQuillstep window(dir.path(), RecordingSeams(prompts, credentials));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One pixel over the limit is enough to be asked. The source lies outside the data folder,
        // so the copy found there later must come from scaling.
        const QString big = MakePicture(current.path(), u"big.png"_s, QSize(2049, 30));
        prompts.questionAnswers = {QMessageBox::Yes};
        const std::unique_ptr<QMimeData> data = FileDrag({big});
        QVERIFY(DragAndDrop(window.txtBlog, data.get(), QPointF(2, 2)));
        // The window's boxes ask, and its data folder takes the scaled copy.
        QCOMPARE(prompts.questions.size(), 1);
        const QString copy = QDir(PicturesFolder(dir.path())).filePath(u"big-2048.jpg"_s);
        // 30 * 2048 / 2049 = 29.99, which rounds back to 30, so only the width changes.
        QCOMPARE(PictureSize(copy), QSize(2048, 30));
        QCOMPARE(window.txtBlog->text(), PictureTag(LocalPictureAddress(copy)));
        // A dropped picture must mark the text as changed, just as typing would.
        QVERIFY(window.blogChanged);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here for
// the test slots to be found and linked.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

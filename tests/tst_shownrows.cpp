// The main editor keeps and moves the rows already on the screen when it repaints its whole view
// after lines came or went. Whatever it does, the screen must show exactly what the component's
// own paints show: random edit sequences (typing, Return, BackSpace, Delete, brackets, quotes
// that open strings, pastes of several lines, undo, redo, deleting lines, moving and selecting,
// scrolling, changing the look, resizing, hiding) are run twice, with rows reused and without,
// and the window's pixels of the view must be the same after every action.
//
// (A drawing of the whole view is no measure of every frame: the component's own paint of a
// single line leaves out what the glyphs of that line draw a pixel into the line above. It is
// the measure right after a paint that reused rows. The two runs get the same paints on the
// offscreen platform, where the suite runs; under X, a resize or an exposure may come in
// another order in each run.)
#include "editing/PythonHighlighter.h"
#include "editing/ShownRows.h"
#include "editing/SourceEditor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

QByteArray sampleText(int classes)
{
    QByteArray text;
    for (int i = 0; i < classes; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "class Shape" + n + "(object):\n";
        text += "    \"\"\"A shape [" + n + "] with {braces}.\"\"\"\n\n";
        text += "    def area(self, scale=(object, 2)):\n";
        text += "        value = self.side * scale[0]  # the side\n";
        text += "        return {'value': value, \"name\": 'shape" + n + "'}\n";
        text += "\n";
        text += "def helper" + n + "(items):\n";
        text += "    return [t for t in items if t] # object\n\n";
    }
    return text;
}

// What a user types: characters that open and close strings, brackets and comments, keywords
// in pieces, and the keys that join and split lines.
// "object" and "t": glyphs that reach a pixel into the line above.
constexpr std::array TypedText{"x", "(", ")", "[",  "]",  "{",      "}",  "\"",     "'",
                               "#", ":", " ", "de", "f ", "\"\"\"", "\t", "object", "t"};
constexpr std::array MovingKeys{Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                                Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};

class Screen {
public:
    Screen()
    {
        m_window.resize(640, 360);
        auto* layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_editor = new SourceEditor(&m_window);
        m_editor->setUpAsMainEditor();
        layout->addWidget(m_editor);
        m_viewport = m_editor->findChild<QAbstractScrollArea*>()->viewport();
        m_viewport->installEventFilter(&m_paints);
    }

    bool show()
    {
        m_window.show();
        m_window.activateWindow();
        // The caret is drawn only while the editor has the focus: both runs wait for it.
        if (!QTest::qWaitForWindowExposed(&m_window) || !QTest::qWaitForWindowActive(&m_window))
            return false;
        m_editor->setFocus();
        return QTest::qWaitFor([&] { return m_editor->hasFocus(); });
    }

    SourceEditor& editor() { return *m_editor; }
    QWidget& window() { return m_window; }
    QAbstractScrollArea& view() { return *m_editor->findChild<QAbstractScrollArea*>(); }

    // Every paint asked for is done, and the styling the component does while idle: the events
    // are handled until the view has gone some rounds without a paint.
    static void settle()
    {
        int quiet = 0;
        for (int round = 0; round < 200 && quiet < 4; ++round) {
            const int before = s_paints;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QTest::qWait(2);
            quiet = s_paints == before ? quiet + 1 : 0;
        }
    }
    static inline int s_paints = 0;

    // The window's pixels where the view lies.
    QImage shown() const
    {
        auto* store = static_cast<QImage*>(m_window.backingStore()->paintDevice());
        const qreal ratio = store->devicePixelRatio();
        const QRect where(m_viewport->mapTo(&m_window, QPoint()) * ratio,
                          m_viewport->size() * ratio);
        return store->copy(where).convertToFormat(QImage::Format_RGB32);
    }

    // The whole view drawn into a picture.
    QImage drawn() const
    {
        QImage picture = m_viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        picture.setDevicePixelRatio(1);
        return picture;
    }

    // Empty when the screen shows the view as drawn whole; a caret that blinked between the
    // two is given a second look.
    QString difference()
    {
        for (int look = 0; look < 2; ++look) {
            settle();
            const QImage screen = shown();
            const QImage whole = drawn();
            if (screen.size() != whole.size())
                return QStringLiteral("sizes differ");
            int firstRow = -1;
            for (int y = 0; y < screen.height() && firstRow < 0; ++y) {
                if (std::memcmp(screen.constScanLine(y), whole.constScanLine(y),
                                size_t(screen.bytesPerLine())) != 0)
                    firstRow = y;
            }
            if (firstRow < 0)
                return {};
            if (look == 1) {
                if (qEnvironmentVariableIsSet("TESVIO_SAVE_DIFF")) {
                    screen.save(QStringLiteral("/tmp/shown.png"));
                    whole.save(QStringLiteral("/tmp/drawn.png"));
                }
                return QStringLiteral("pixel row %1 of the view differs").arg(firstRow);
            }
        }
        return {};
    }

private:
    // Counts the paints of the view.
    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++s_paints;
            return false;
        }
    } m_paints;
    QWidget m_window;
    SourceEditor* m_editor = nullptr;
    QWidget* m_viewport = nullptr;
};

} // namespace

class TestShownRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theScreenShowsTheViewAfterEveryAction_data();
    void theScreenShowsTheViewAfterEveryAction();
    void aReturnMovesTheRowsBelowIt();
    void aGrabLeavesTheRecordAlone();
};

// A caret that blinks would make two runs differ where they do the same.
void TestShownRows::initTestCase()
{
    QApplication::setCursorFlashTime(0);
}

void TestShownRows::theScreenShowsTheViewAfterEveryAction_data()
{
    QTest::addColumn<quint32>("seed");
    // TESVIO_SEEDS=N runs more sequences.
    const int seeds = std::max(qEnvironmentVariableIntValue("TESVIO_SEEDS"), 6);
    for (quint32 seed = 1; seed <= quint32(seeds); ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

namespace {

struct Run {
    QList<QImage> screens;
    QStringList actions;
    int reused = 0;
    int moved = 0;
    // Right after a paint that reused rows, every row is either drawn or known to show its
    // line and the one below it: the view must be exactly its whole drawing.
    QString unlikeWhole;
};

// One sequence of actions, the screen taken after each.
Run runSequence(quint32 seed, bool reuseRows, int actions)
{
    Run run;
    Screen screen;
    SourceEditor& editor = screen.editor();
    const_cast<ShownRows*>(editor.shownRows())->setEnabled(reuseRows);
    // The horizontal scroll bar comes when the component has seen a line wider than the view,
    // a moment after it drew it: both runs keep it, so that the view has the same size in both
    // whenever they take it.
    screen.view().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Sizes where some glyphs reach a pixel into the line above, and sizes where none do.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(11 + int(seed % 6));
    editor.setEditorFont(font);
    editor.setWholeText(sampleText(40));
    if (!screen.show())
        return run;
    QRandomGenerator random(seed);
    for (int action = 0; action < actions; ++action) {
        QString done;
        const int kind = random.bounded(100);
        if (kind < 22) {
            QTest::keyClick(&editor, Qt::Key_Return);
            done = QStringLiteral("Return");
        } else if (kind < 34) {
            QTest::keyClick(&editor, Qt::Key_Backspace);
            done = QStringLiteral("BackSpace");
        } else if (kind < 40) {
            QTest::keyClick(&editor, Qt::Key_Delete);
            done = QStringLiteral("Delete");
        } else if (kind < 58) {
            const QString text =
                QString::fromUtf8(TypedText[random.bounded(int(TypedText.size()))]);
            QTest::keyClicks(&editor, text);
            done = QStringLiteral("typed %1").arg(text);
        } else if (kind < 72) {
            const Qt::Key key = MovingKeys[random.bounded(int(MovingKeys.size()))];
            const bool selecting = random.bounded(4) == 0;
            QTest::keyClick(&editor, key, selecting ? Qt::ShiftModifier : Qt::NoModifier);
            done = QStringLiteral("key %1%2").arg(int(key)).arg(selecting ? " selecting" : "");
        } else if (kind < 76) {
            QApplication::clipboard()->setText(
                QStringLiteral("if (a):\n    b = [1,\n        2]\n\"\"\"open\n"));
            editor.pasteAtCaret();
            done = QStringLiteral("paste");
        } else if (kind < 80) {
            editor.undoEdit();
            done = QStringLiteral("undo");
        } else if (kind < 83) {
            editor.redoEdit();
            done = QStringLiteral("redo");
        } else if (kind < 86) {
            QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
            done = QStringLiteral("Ctrl+Y");
        } else if (kind < 89) {
            QScrollBar* bar = screen.view().verticalScrollBar();
            bar->setValue(bar->value() + random.bounded(-12, 13));
            done = QStringLiteral("scrolled");
        } else if (kind < 91) {
            const std::array highlighters{PythonHighlighter::synPythonSyn1(),
                                          PythonHighlighter::synPythonSyn2(),
                                          PythonHighlighter::synPythonSyn3()};
            editor.setHighlighter(highlighters[random.bounded(3)]);
            QTest::keyClick(&editor, Qt::Key_Return);
            done = QStringLiteral("highlighter, then Return");
        } else if (kind < 93) {
            editor.setBackgroundColour(QColor::fromRgb(random.generate() | 0xff000000));
            QTest::keyClick(&editor, Qt::Key_Return);
            done = QStringLiteral("background, then Return");
        } else if (kind < 95) {
            QFont other(QStringLiteral("DejaVu Sans Mono"));
            other.setPixelSize(11 + random.bounded(6));
            editor.setEditorFont(other);
            QTest::keyClick(&editor, Qt::Key_Return);
            done = QStringLiteral("font, then Return");
        } else if (kind < 97) {
            screen.window().resize(560 + random.bounded(160), 300 + random.bounded(120));
            QTest::keyClick(&editor, Qt::Key_Return);
            done = QStringLiteral("resized, then Return");
        } else {
            editor.hide();
            Screen::settle();
            editor.show();
            editor.setFocus();
            QTest::keyClick(&editor, Qt::Key_Return);
            done = QStringLiteral("hidden and shown, then Return");
        }
        Screen::settle();
        if (editor.shownRows()->reused()) {
            ++run.reused;
            if (run.unlikeWhole.isEmpty() && screen.shown() != screen.drawn())
                run.unlikeWhole = QStringLiteral("action %1 (%2)").arg(action).arg(done);
        }
        run.moved += editor.shownRows()->rowsMoved();
        run.screens << screen.shown();
        run.actions << done;
    }
    return run;
}

} // namespace

void TestShownRows::theScreenShowsTheViewAfterEveryAction()
{
    QFETCH(quint32, seed);
    constexpr int Actions = 160;
    const Run own = runSequence(seed, false, Actions);
    const Run reusing = runSequence(seed, true, Actions);
    QCOMPARE(own.screens.size(), Actions);
    QCOMPARE(reusing.screens.size(), Actions);
    QCOMPARE(own.reused, 0);
    for (int action = 0; action < Actions; ++action) {
        const QImage& expected = own.screens.at(action);
        const QImage& shown = reusing.screens.at(action);
        int firstRow = expected.size() == shown.size() ? -1 : 0;
        for (int y = 0; y < shown.height() && firstRow < 0; ++y) {
            if (std::memcmp(shown.constScanLine(y), expected.constScanLine(y),
                            size_t(shown.bytesPerLine())) != 0)
                firstRow = y;
        }
        if (firstRow >= 0 && qEnvironmentVariableIsSet("TESVIO_SAVE_DIFF")) {
            shown.save(QStringLiteral("/tmp/shown.png"));
            expected.save(QStringLiteral("/tmp/drawn.png"));
        }
        QVERIFY2(firstRow < 0, qPrintable(QStringLiteral("seed %1, action %2 (%3): pixel row %4 "
                                                         "of the view differs")
                                              .arg(seed)
                                              .arg(action)
                                              .arg(reusing.actions.at(action))
                                              .arg(firstRow)));
    }
    QVERIFY2(reusing.unlikeWhole.isEmpty(),
             qPrintable(QStringLiteral("seed %1, %2: the view differs from its whole drawing")
                            .arg(seed)
                            .arg(reusing.unlikeWhole)));
    // The sequences must have reused rows, or they showed nothing.
    QVERIFY2(reusing.reused > Actions / 10, qPrintable(QString::number(reusing.reused)));
    QVERIFY2(reusing.moved > 0, qPrintable(QString::number(reusing.moved)));
}

// Return at the top of the view: the component draws the two lines it split and the gutter,
// and every row below only moves.
void TestShownRows::aReturnMovesTheRowsBelowIt()
{
    Screen screen;
    SourceEditor& editor = screen.editor();
    editor.setWholeText(sampleText(10));
    QVERIFY(screen.show());
    Screen::settle();
    QTest::keyClick(&editor, Qt::Key_Return);
    Screen::settle();
    const ShownRows* rows = editor.shownRows();
    QVERIFY(rows->reused());
    // A few rows are drawn: the two lines split, the last row, and one the component's first
    // drawing of the caret's line may have touched.
    QVERIFY2(
        rows->rowsDrawn() <= 4,
        qPrintable(
            QStringLiteral("%1 drawn, %2 moved").arg(rows->rowsDrawn()).arg(rows->rowsMoved())));
    QVERIFY2(rows->rowsMoved() > 10, qPrintable(QString::number(rows->rowsMoved())));
    QCOMPARE(screen.difference(), QString());
}

// Drawing the view into a picture neither moves the window's pixels nor counts as shown.
void TestShownRows::aGrabLeavesTheRecordAlone()
{
    Screen screen;
    SourceEditor& editor = screen.editor();
    editor.setWholeText(sampleText(10));
    QVERIFY(screen.show());
    Screen::settle();
    const QImage before = screen.shown();
    QTest::keyClick(&editor, Qt::Key_Return);
    // A picture of the view taken before the window paints.
    const QImage picture = screen.drawn();
    QVERIFY(picture != before);
    QCOMPARE(screen.shown(), before);
    QCOMPARE(screen.difference(), QString());
}

QTEST_MAIN(TestShownRows)
#include "tst_shownrows.moc"

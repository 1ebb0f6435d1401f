// What the start costs beyond building the window: the window built and drawn as the program
// starts it must not load the toolkit's image format plugins (each a library, with the
// libraries it needs), and the style's standard pictures, made only when drawn, must be the
// pictures the style itself draws. The first test must run before anything reads an image.
#include "app/ApplicationSetup.h"
#include "app/LazyIconStyle.h"
#include "app/TForm1.h"
#include "support/FailOnWarnings.h"
#include "support/TestDrive.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// Whether a library of the image format plugins is mapped into this process.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

// The style the application's wraps.
QStyle* plainStyle()
{
    auto* lazy = qobject_cast<LazyIconStyle*>(QApplication::style());
    return lazy ? lazy->baseStyle() : nullptr;
}

QImage drawn(const QIcon& icon, int side, qreal ratio)
{
    return icon.pixmap(QSize(side, side), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestStartLoads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { failOnWarnings(); }
    void startLoadsNoImagePlugin();
    void standardPicturesAreTheStyles_data();
    void standardPicturesAreTheStyles();
    void pictureOutlivesTheWidgetThatAskedForIt();
};

void TestStartLoads::startLoadsNoImagePlugin()
{
    QVERIFY(!imagePluginLoaded());
    TestDrive drive;
    drive.writeSettings("/usr/bin", "/usr/bin/python3", "C:\\Varnok_sys");
    TForm1& form = drive.startFormAsStarted();
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.grab(); // every control of the page shown drawn, its six buttons' pictures too
    QCoreApplication::processEvents();
    QVERIFY2(!imagePluginLoaded(), "an image was read through the plugins while starting");

    // The check sees them: a file given to an icon asks every plugin whether it knows it.
    QIcon icon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    QVERIFY(!icon.pixmap(16).isNull());
    QVERIFY(imagePluginLoaded());
}

void TestStartLoads::standardPicturesAreTheStyles_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");

    // Every standard picture at a small size; those the window and its dialogs show (the menu
    // bar's overflow button, asked for when the menu bar is made, a message box's, the file
    // dialog's) at a larger size too, and on a screen of two pixels a point.
    for (int picture = 0; picture <= int(QStyle::SP_LineEditClearButton); ++picture)
        QTest::addRow("%d at 16x1", picture) << picture << 16 << 1.0;
    const std::pair<const char*, QStyle::StandardPixmap> shown[] = {
        {"overflow button", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"information", QStyle::SP_MessageBoxInformation},
        {"critical", QStyle::SP_MessageBoxCritical},
        {"folder", QStyle::SP_DirIcon},
        {"file", QStyle::SP_FileIcon},
    };
    for (const auto& [name, picture] : shown) {
        for (const auto& [side, ratio] : {std::pair{32, 1.0}, {32, 2.0}})
            QTest::addRow("%s at %dx%g", name, side, ratio) << int(picture) << side << ratio;
    }
}

void TestStartLoads::standardPicturesAreTheStyles()
{
    QFETCH(int, picture);
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    const auto standard = QStyle::StandardPixmap(picture);
    QStyle* plain = plainStyle();
    QVERIFY(plain);
    const QIcon lazy = QApplication::style()->standardIcon(standard);
    QVERIFY(!lazy.isNull());
    const QIcon own = plain->standardIcon(standard);
    QCOMPARE(drawn(lazy, side, ratio), drawn(own, side, ratio));
    QCOMPARE(lazy.availableSizes(), own.availableSizes());
}

void TestStartLoads::pictureOutlivesTheWidgetThatAskedForIt()
{
    QIcon lazy;
    {
        QPushButton asker;
        lazy = asker.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr,
                                           &asker);
    }
    QStyle* plain = plainStyle();
    QVERIFY(plain);
    QCOMPARE(drawn(lazy, 16, 1.0),
             drawn(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16, 1.0));
}

QTEST_MAIN(TestStartLoads)
#include "tst_startloads.moc"

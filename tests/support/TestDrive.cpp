#include "support/TestDrive.h"

#include "app/TForm1.h"
#include "platform/NativeName.h"
#include "support/ByteNames.h"

TestDrive::TestDrive(Starts starts)
    : files(DriveMap(home.path())),
      system(starts == Starts::Real ? std::make_unique<SystemLauncher>(
                                          files.drives(), QStringLiteral(TESVIO_CONSOLE_HOST))
                                    : nullptr),
      platform{files, dialogs, system ? static_cast<Launcher&>(*system) : recorder,
               [this] { ++kills; }, nullptr}
{
}

// Qt's removal of the temporary folder cannot reach a name that is not UTF-8.
TestDrive::~TestDrive()
{
    m_form.reset();
    ByteNames::removeContents(home.path().toUtf8());
}

// The drive's paths are mapped as the program maps them, so that a path text that holds an
// escaped byte reaches the file of that name.
QByteArray TestDrive::nativeName(const QString& pathText) const
{
    const auto name = NativeName::encode(native(pathText));
    if (!name)
        qFatal("test drive: no file can be named %s", qPrintable(pathText));
    return *name;
}

void TestDrive::write(const QString& pathText, const QByteArray& bytes) const
{
    if (!ByteNames::write(nativeName(pathText), bytes))
        qFatal("test drive: cannot write %s", qPrintable(pathText));
}

QByteArray TestDrive::read(const QString& pathText) const
{
    return ByteNames::read(nativeName(pathText));
}

bool TestDrive::exists(const QString& pathText) const
{
    struct stat status {};
    return ::stat(nativeName(pathText).constData(), &status) == 0;
}

void TestDrive::makeDirectory(const QString& pathText) const
{
    ByteNames::makeDirectory(nativeName(pathText));
}

void TestDrive::writeSettings(const QByteArray& python, const QByteArray& interpreter,
                              const QByteArray& projects) const
{
    makeDirectory(QStringLiteral("C:\\Varnok_sys"));
    write(QStringLiteral("C:\\Varnok_sys\\pypath.txt"), python);
    write(QStringLiteral("C:\\Varnok_sys\\filee.txt"), interpreter);
    write(QStringLiteral("C:\\Varnok_sys\\project.txt"), projects);
}

TForm1& TestDrive::startForm(const QStringList& arguments)
{
    startFormAsStarted(arguments).ui();
    return *m_form;
}

TForm1& TestDrive::startFormAsStarted(const QStringList& arguments)
{
    m_form = std::make_unique<TForm1>(platform, arguments);
    return *m_form;
}

void TestDrive::closeForm()
{
    if (m_form)
        m_form->close();
    m_form.reset();
}

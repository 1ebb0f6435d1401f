#include "support/TestDrive.h"

#include "app/TForm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestDrive::TestDrive(Starts starts)
    : files(DriveMap(home.path())),
      system(starts == Starts::Real ? std::make_unique<SystemLauncher>(
                                          files.drives(), QStringLiteral(TESVIO_CONSOLE_HOST))
                                    : nullptr),
      platform{files, dialogs, system ? static_cast<Launcher&>(*system) : recorder,
               [this] { ++kills; }}
{
}

TestDrive::~TestDrive() = default;

void TestDrive::write(const QString& pathText, const QByteArray& bytes) const
{
    QFile file(native(pathText));
    QDir().mkpath(QFileInfo(file).path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("test drive: cannot write %s", qPrintable(pathText));
}

QByteArray TestDrive::read(const QString& pathText) const
{
    QFile file(native(pathText));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

bool TestDrive::exists(const QString& pathText) const
{
    return QFileInfo::exists(native(pathText));
}

void TestDrive::makeDirectory(const QString& pathText) const
{
    QDir().mkpath(native(pathText));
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
    m_form = std::make_unique<TForm1>(platform, arguments);
    return *m_form;
}

void TestDrive::closeForm()
{
    if (m_form)
        m_form->close();
    m_form.reset();
}

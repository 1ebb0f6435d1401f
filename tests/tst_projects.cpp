#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "platform/Failure.h"
#include "projects/ProjectBrowser.h"
#include "projects/ProjectCreator.h"
#include "support/ByteNames.h"
#include "support/FailOnWarnings.h"
#include "support/StartedWindow.h"
#include "support/TestDrive.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"
#include "workspace/ShownText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Files = QList<QPair<QString, QByteArray>>; // path text below the root, content
Q_DECLARE_METATYPE(Files)

namespace {
const QString Root = QStringLiteral("C:\\Projects");
const QString Outside = QStringLiteral("C:\\outside");
const QString NewQuestion =
    QStringLiteral("Are you sure you want to create a new file?  You will lose any unsaved work.");
const QString DirectoryExists = QStringLiteral("Error: Directory Exists ...");
const QString CannotCreateProject =
    QStringLiteral("Unable to create Project/Directory, please review project`s name.");
const QString InitialFileName = QStringLiteral("Entrer The New File Name");

QString under(const QString& relative)
{
    return Root + u'\\' + relative;
}

QStringList under(const QStringList& relatives)
{
    QStringList paths;
    for (const QString& relative : relatives)
        paths.append(under(relative));
    return paths;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QList<QByteArray> byteLines(const QStringList& lines)
{
    QList<QByteArray> out;
    for (const QString& line : lines)
        out.append(line.toUtf8());
    return out;
}

// What the browser and the file commands change in the window besides their controls.
class RecordingWindow : public DocumentWindow {
public:
    QStringList statusTexts;
    int codingPages = 0;
    int titleChanges = 0;
    int outlineScans = 0;
    void showTitleTextOf(const QString&) override { ++titleChanges; }
    void showCaption(const QString&) override { ++titleChanges; }
    void showCurrentFile(const QString& path) override { statusTexts.append(path); }
    void showCodingPage() override { ++codingPages; }
    void scanOutline() override { ++outlineScans; }
    void endApplication() override {}
};

// The two project pages over a test drive whose projects root exists and is empty.
struct Projects {
    TestDrive drive;
    Document document;
    Settings settings;
    SourceEditor editor;
    RecordingWindow window;
    FileCommands fileCommands{editor, document, drive.platform, window};

    QLineEdit name{QStringLiteral("...")};
    QPlainTextEdit author{QStringLiteral("...")};
    QPlainTextEdit about{QStringLiteral("...")};
    QPlainTextEdit license{QStringLiteral("GNU GENERAL PUBLIC LICENSE\nVersion 2, June 1991")};
    QPlainTextEdit memo4;
    ProjectCreator creator{settings, drive.platform, {name, author, about, license, memo4}};

    QStringListModel projectModel;
    QStringListModel fileModel;
    QListView projectList;
    QListView fileList;
    QLabel numberFound{QStringLiteral("Files found...")};
    QLineEdit newFileName{InitialFileName};
    ProjectBrowser browser{
        editor,
        document,
        settings,
        drive.platform,
        fileCommands,
        window,
        {projectList, projectModel, fileList, fileModel, numberFound, newFileName, memo4}};

    Projects()
    {
        projectList.setModel(&projectModel);
        fileList.setModel(&fileModel);
        settings.ProjectsPath = Root;
        drive.makeDirectory(Root);
    }

    void write(const Files& files)
    {
        for (const auto& [path, content] : files)
            drive.write(under(path), content);
    }
    void create(const QString& projectName)
    {
        name.setText(projectName);
        creator.create();
    }
    QStringList projects() const { return projectModel.stringList(); }
    QStringList files() const { return fileModel.stringList(); }

    static void select(QListView& list, QStringListModel& model, const QString& entry)
    {
        const int row = model.stringList().indexOf(entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        list.selectionModel()->select(model.index(row), QItemSelectionModel::ClearAndSelect);
    }
    void selectProject(const QString& entry) { select(projectList, projectModel, entry); }
    void selectFile(const QString& path) { select(fileList, fileModel, path); }

    // The modified flag set, the editor showing one line.
    void editedDocument()
    {
        editor.setWholeText("edited");
        editor.emptyEditor();
        editor.setWholeText("kept");
        QVERIFY(editor.modifiedFlag());
    }

    // A link at the path text below the root, to a native target.
    void link(const QString& path, const QString& target)
    {
        QVERIFY(QFile::link(target, drive.native(under(path))));
    }
};

QString failureOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QString();
}
} // namespace

class ProjectsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }
    // --- creation

    void createsTheProject_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("memoText");
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::newRow("the memos as they start") << "demo"
                                                 << "..." << QByteArray("...");
        QTest::newRow("lines separated by CR LF, nothing added at the end")
            << "demo"
            << "Ann\nBob" << QByteArray("Ann\r\nBob");
        QTest::newRow("an empty last line is kept, no more") << "demo"
                                                             << "Ann\nBob\n"
                                                             << QByteArray("Ann\r\nBob\r\n");
        QTest::newRow("UTF-8 without a byte-order mark")
            << "Mon projet é"
            << "Zoë – ñ" << QByteArray("Zo\xc3\xab \xe2\x80\x93 \xc3\xb1");
        QTest::newRow("a no-break space stays one") << "demo"
                                                    << "a\u00a0b"
                                                    << QByteArray("a\xc2\xa0"
                                                                  "b");
        QTest::newRow("an empty memo gives an empty file") << "demo"
                                                           << "" << QByteArray();
    }
    void createsTheProject()
    {
        QFETCH(QString, name);
        QFETCH(QString, memoText);
        QFETCH(QByteArray, fileBytes);
        Projects p;
        p.author.setPlainText(memoText);
        p.about.setPlainText(memoText + memoText);
        p.license.setPlainText(memoText);
        p.memo4.setPlainText(QStringLiteral("left over"));
        p.create(name);

        const QString folder = under(name);
        QCOMPARE(p.drive.read(folder + "\\Author.txt"), fileBytes);
        QCOMPARE(p.drive.read(folder + "\\About.txt"), fileBytes + fileBytes);
        QCOMPARE(p.drive.read(folder + "\\License.txt"), fileBytes);
        QCOMPARE(p.drive.read(folder + "\\project.pjct"), name.toUtf8());
        QCOMPARE(p.drive.read(folder + "\\" + name + ".py"), QByteArray());
        QCOMPARE(QDir(p.drive.native(folder))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 5);
        QCOMPARE(p.memo4.toPlainText(), QString());
        QVERIFY(p.drive.dialogs.shown.isEmpty());
        QCOMPARE(p.name.text(), name);
    }

    void creationFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Files>("before");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("madeBelowRoot");
        const QString nothing;
        const Files demo{{"demo\\Author.txt", "mine"}, {"demo\\project.pjct", "demo"}};
        QTest::newRow("a second Apply with the same name")
            << "demo" << demo << DirectoryExists << nothing
            << QStringList{"demo\\Author.txt", "demo\\project.pjct"};
        QTest::newRow("an empty name addresses the root itself")
            << "" << Files{} << DirectoryExists << nothing << QStringList{};
        QTest::newRow("a plain file of that name does not count as the folder")
            << "demo" << Files{{"demo", "plain"}} << CannotCreateProject << nothing
            << QStringList{"demo"};
        QTest::newRow("only the last level is made")
            << "group\\demo" << Files{} << CannotCreateProject << nothing << QStringList{};
        QTest::newRow("a write after the folder was made ends the command there")
            << "sub\\demo" << Files{{"sub\\keep.txt", "k"}} << nothing
            << "Unable to create file \"" + under("sub\\demo\\sub\\demo.py") + "\""
            << QStringList{"sub\\keep.txt", "sub\\demo\\Author.txt", "sub\\demo\\About.txt",
                           "sub\\demo\\License.txt", "sub\\demo\\project.pjct"};
    }
    void creationFailures()
    {
        QFETCH(QString, name);
        QFETCH(Files, before);
        QFETCH(QString, message);
        QFETCH(QString, failure);
        QFETCH(QStringList, madeBelowRoot);
        Projects p;
        p.write(before);
        p.memo4.setPlainText(QStringLiteral("untouched"));
        p.name.setText(name);

        QCOMPARE(failureOf([&] { p.creator.create(); }), failure);

        QCOMPARE(p.drive.dialogs.texts("message"),
                 message.isEmpty() ? QStringList{} : QStringList{message});
        QStringList made;
        QDirIterator it(p.drive.native(Root), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            made.append(
                QDir(p.drive.native(Root)).relativeFilePath(it.next()).replace(u'/', u'\\'));
        QCOMPARE(sorted(made), sorted(madeBelowRoot));
        for (const auto& [path, content] : before)
            QCOMPARE(p.drive.read(under(path)), content);
        QCOMPARE(p.memo4.toPlainText(),
                 failure.isEmpty() ? QStringLiteral("untouched") : QString());
    }

    void noProjectsRootMakesNothing_data()
    {
        QTest::addColumn<QString>("projectsPath");
        QTest::newRow("a projects folder that does not exist") << "C:\\Nowhere";
        // "\\name" would be a folder at the top of the disk.
        QTest::newRow("no projects folder at all") << "";
    }
    void noProjectsRootMakesNothing()
    {
        QFETCH(QString, projectsPath);
        Projects p;
        p.settings.ProjectsPath = projectsPath;
        const QString name = QStringLiteral("tesvio-test-%1").arg(::getpid());
        p.create(name);
        QCOMPARE(p.drive.dialogs.texts("message"), QStringList{CannotCreateProject});
        QVERIFY(!p.drive.exists(QStringLiteral("C:\\Nowhere")));
        QVERIFY(!QFileInfo::exists(u'/' + name));
        QVERIFY(!QFileInfo::exists(name));
    }

    // What New Project makes below the root, the browser finds and adds to.
    void projectsNamedLikePathsStayBelowTheRoot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source"); // below the root, as the disk has it
        QTest::newRow("a leading slash") << "/abs"
                                         << "abs/abs.py";
        QTest::newRow("a leading backslash") << "\\abs"
                                             << "abs/abs.py";
        QTest::newRow("a colon, as after a drive letter") << "a:b"
                                                          << "a:b/a:b.py";
    }
    void projectsNamedLikePathsStayBelowTheRoot()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        Projects p;
        p.create(name);
        QCOMPARE(p.drive.dialogs.shown.size(), 0);
        const QString native = p.drive.native(Root) + u'/' + source.section(u'/', 0, 0);
        QCOMPARE(QFile(native + "/project.pjct").size(), name.toUtf8().size());

        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{name});
        p.selectProject(name);
        p.browser.listProjectFiles();
        QCOMPARE(p.files().size(), 1);
        QCOMPARE(QFileInfo(p.drive.native(p.files().constFirst())).canonicalFilePath(),
                 QFileInfo(p.drive.native(Root) + u'/' + source).canonicalFilePath());

        p.newFileName.setText(QStringLiteral("more"));
        p.browser.createFile();
        QCOMPARE(p.drive.dialogs.shown.size(), 0);
        QVERIFY(QFileInfo(native + "/more.py").isFile());
        QCOMPARE(p.window.codingPages, 1);
    }

    // --- the project list

    void projectList_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("projects");
        QTest::newRow("two projects")
            << Files{{"alpha\\project.pjct", "alpha"}, {"beta\\project.pjct", "beta"}}
            << QStringList{"alpha", "beta"};
        QTest::newRow("no project file") << Files{{"loose\\a.py", ""}} << QStringList{};
        QTest::newRow("a renamed folder keeps the name in its file")
            << Files{{"renamed\\project.pjct", "old"}} << QStringList{"old"};
        QTest::newRow("a project inside a project")
            << Files{{"outer\\project.pjct", "outer"}, {"outer\\inner\\project.pjct", "inner"}}
            << QStringList{"inner", "outer"};
        QTest::newRow("any depth")
            << Files{{"a\\b\\c\\d\\e\\x.pjct", "deep"}} << QStringList{"deep"};
        QTest::newRow("names match without regard to case")
            << Files{{"up\\PROJECT.PJCT", "up"}, {"mixed\\Project.Pjct", "mixed"}}
            << QStringList{"mixed", "up"};
        QTest::newRow("a hidden file matches, a hidden folder is not entered")
            << Files{{"seen\\.project.pjct", "seen"}, {".hidden\\project.pjct", "hidden"}}
            << QStringList{"seen"};
        QTest::newRow("the entry is the whole file, unchanged")
            << Files{{"p\\project.pjct", " two\r\nlines \r\n"}}
            << QStringList{" two\r\nlines \r\n"};
        QTest::newRow("entries are not merged")
            << Files{{"a\\project.pjct", "same"}, {"b\\project.pjct", "same"}}
            << QStringList{"same", "same"};
        QTest::newRow("a folder named like a project file is none")
            << Files{{"folder.pjct\\a.py", ""}} << QStringList{};
        QTest::newRow("other extensions do not match")
            << Files{{"p\\project.pjct.bak", "bak"}, {"p\\project.pjc", "short"}} << QStringList{};
    }
    void projectList()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, projects);
        Projects p;
        p.write(files);
        p.memo4.setPlainText(QStringLiteral("before"));
        p.browser.refreshProjects();
        QCOMPARE(sorted(p.projects()), projects);
        QCOMPARE(p.numberFound.text(), QString::number(projects.size()) + " files found.");
        QCOMPARE(p.numberFound.accessibleName(), p.numberFound.text());
        // The buffer shows the last project file read.
        if (projects.isEmpty())
            QCOMPARE(p.memo4.toPlainText(), QStringLiteral("before"));
        else
            QCOMPARE(p.memo4.toPlainText().remove(u'\r'),
                     QString(p.projects().constLast()).remove(u'\r'));
    }

    void missingRootListsNothing_data()
    {
        QTest::addColumn<QString>("root");
        QTest::newRow("root does not exist") << "C:\\Nowhere";
        QTest::newRow("root is a file") << "C:\\Projects\\file";
        QTest::newRow("no projects path at all") << "";
    }
    void missingRootListsNothing()
    {
        QFETCH(QString, root);
        Projects p;
        p.write({{"file", "x"}, {"p\\project.pjct", "p"}});
        p.projectModel.setStringList({"stale"});
        p.fileModel.setStringList({"kept"});
        p.settings.ProjectsPath = root;
        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{});
        QCOMPARE(p.numberFound.text(), QStringLiteral("0 files found."));
        QCOMPARE(p.files(), QStringList{"kept"}); // the file list is not emptied here
        p.browser.listProjectFiles();
        QCOMPARE(p.files(), QStringList{});
    }

    // --- the file list

    void projectFiles_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("selected"); // a project entry; empty: none selected
        QTest::addColumn<QStringList>("listed");
        const Files nested{{"outer\\project.pjct", "outer"},        {"outer\\main.py", ""},
                           {"outer\\inner\\project.pjct", "inner"}, {"outer\\inner\\lib.py", ""},
                           {"other\\project.pjct", "other"},        {"other\\o.py", ""}};
        QTest::newRow("the selected project's source files, to any depth")
            << Files{{"p\\project.pjct", "p"}, {"p\\main.py", ""},         {"p\\notes.txt", ""},
                     {"p\\Data.PY", ""},       {"p\\sub\\deep\\x.py", ""}, {"p\\.hidden.py", ""},
                     {"p\\.cache\\c.py", ""},  {"q\\project.pjct", "q"},   {"q\\q.py", ""}}
            << "p"
            << QStringList{"p\\.hidden.py", "p\\Data.PY", "p\\main.py", "p\\sub\\deep\\x.py"};
        QTest::newRow("a renamed project folder lists nothing")
            << Files{{"renamed\\project.pjct", "old"}, {"renamed\\a.py", ""}} << "old"
            << QStringList{};
        QTest::newRow("a project inside a project lists nothing")
            << nested << "inner" << QStringList{};
        QTest::newRow("the outer project lists the inner one's files too")
            << nested << "outer" << QStringList{"outer\\inner\\lib.py", "outer\\main.py"};
        QTest::newRow("nothing selected lists every source file below the root")
            << nested << "" << QStringList{"other\\o.py", "outer\\inner\\lib.py", "outer\\main.py"};
        QTest::newRow("an entry naming a nested folder stays below the root")
            << Files{{"group\\inner\\project.pjct", "group\\inner"}, {"group\\inner\\a.py", ""}}
            << "group\\inner" << QStringList{"group\\inner\\a.py"};
    }
    void projectFiles()
    {
        QFETCH(Files, files);
        QFETCH(QString, selected);
        QFETCH(QStringList, listed);
        Projects p;
        p.write(files);
        p.fileModel.setStringList({"stale"});
        p.browser.refreshProjects();
        const QString count = p.numberFound.text();
        if (!selected.isEmpty())
            p.selectProject(selected);
        p.browser.listProjectFiles();
        QCOMPARE(sorted(p.files()), under(listed));
        QCOMPARE(p.numberFound.text(), count);
    }

    void walkIsDepthFirst()
    {
        Projects p;
        p.write({{"a.py", ""},
                 {"sub\\b.py", ""},
                 {"sub\\z.py", ""},
                 {"sub\\deeper\\c.py", ""},
                 {"other\\d.py", ""},
                 {"other\\more\\e.py", ""}});
        p.browser.listProjectFiles();
        const QStringList found = p.files();
        QCOMPARE(found.size(), 6);
        const auto at = [&](const QString& relative) { return found.indexOf(under(relative)); };
        // A folder's own files first, then its subfolders, each finished before the next.
        QCOMPARE(at("a.py"), 0);
        QVERIFY(at("sub\\b.py") < at("sub\\deeper\\c.py"));
        QVERIFY(at("sub\\z.py") < at("sub\\deeper\\c.py"));
        QVERIFY(at("other\\d.py") < at("other\\more\\e.py"));
        const bool subFirst = at("sub\\b.py") < at("other\\d.py");
        const int subStart = subFirst ? 1 : 3;
        QCOMPARE(std::min(at("sub\\b.py"), at("sub\\z.py")), subStart);
        QCOMPARE(at("sub\\deeper\\c.py"), subStart + 2);
    }

    // --- links

    void linkLoopsEnd_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("links"); // path below the root, then its target
        QTest::addColumn<QStringList>("names"); // the file names listed, each once
        const Files project{{"p\\project.pjct", "p"}, {"p\\a\\one.py", ""}, {"p\\b\\two.py", ""}};
        QTest::newRow("a link to its own folder")
            << project << QStringList{"p\\a\\self", "p\\a"} << QStringList{"one.py", "two.py"};
        QTest::newRow("a link to the root")
            << project << QStringList{"p\\a\\up", ""} << QStringList{"one.py", "two.py"};
        QTest::newRow("two folders linking to each other")
            << project << QStringList{"p\\a\\to_b", "p\\b", "p\\b\\to_a", "p\\a"}
            << QStringList{"one.py", "two.py"};
        QTest::newRow("a link out of the root is followed")
            << project << QStringList{"p\\ext", "<outside>"}
            << QStringList{"one.py", "out.py", "two.py"};
        QTest::newRow("a link to a file matches like the file")
            << project << QStringList{"p\\alias.py", "p\\a\\one.py"}
            << QStringList{"alias.py", "one.py", "two.py"};
    }
    void linkLoopsEnd()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, links);
        QFETCH(QStringList, names);
        Projects p;
        p.write(files);
        p.drive.write(Outside + "\\out.py", "");
        for (int i = 0; i + 1 < links.size(); i += 2) {
            const QString target = links[i + 1] == "<outside>"
                                       ? p.drive.native(Outside)
                                       : p.drive.native(under(links[i + 1]));
            p.link(links[i], target);
        }
        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{"p"});
        p.browser.listProjectFiles();
        QStringList listed;
        for (const QString& path : p.files())
            listed.append(path.section(u'\\', -1));
        QCOMPARE(sorted(listed), names);
    }

    void onlyRegularFilesMatch()
    {
        // Reading a named pipe would wait for a writer that never comes.
        Projects p;
        p.write({{"p\\project.pjct", "p"}, {"p\\a.py", ""}});
        p.drive.makeDirectory(under("fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(p.drive.native(under("fifo\\project.pjct"))), 0600), 0);
        QCOMPARE(mkfifo(QFile::encodeName(p.drive.native(under("p\\pipe.py"))), 0600), 0);
        QVERIFY(
            QFile::link(p.drive.native(under("gone.py")), p.drive.native(under("p\\broken.py"))));
        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{"p"});
        p.selectProject("p");
        p.browser.listProjectFiles();
        QCOMPARE(p.files(), under(QStringList{"p\\a.py"}));
    }

    // --- names that are not UTF-8

    // A project whose folder, name record and source file are named in bytes that are not
    // UTF-8 is listed, and its file is opened, saved and added to byte for byte.
    void projectOfAnyNameIsListedOpenedAndSaved_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text"); // as the lists show it
        QTest::newRow("Latin-1 e acute")
            << QByteArray("caf\xe9") << QStringView(u"caf\xDCE9").toString();
        QTest::newRow("a lone 0xFF") << QByteArray("x\xff") << QStringView(u"x\xDCFF").toString();
        QTest::newRow("an overlong form") << QByteArray("a\xc0\xaf"
                                                        "b")
                                          << QStringView(u"a\xDCC0\xDCAF"
                                                         "b")
                                                 .toString();
    }
    void projectOfAnyNameIsListedOpenedAndSaved()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        Projects p;
        const QByteArray folder = p.drive.home.path().toUtf8() + "/tesvio/drive_c/Projects/" + name;
        QVERIFY(ByteNames::write(folder + '/' + name + ".pjct", name));
        QVERIFY(ByteNames::write(folder + '/' + name + ".py", "print('\xe9')\r\n"));
        // A link back to the project's own folder, itself named in such bytes.
        QCOMPARE(::symlink(folder.constData(), (folder + "/up\xff").constData()), 0);

        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{text});
        p.selectProject(text);
        p.browser.listProjectFiles();
        const QString source = under(text + u'\\' + text + ".py");
        QCOMPARE(p.files(), QStringList{source});

        p.selectFile(source);
        p.browser.openSelectedFile();
        QCOMPARE(p.editor.lines(), QList<QByteArray>{"print('\xe9')"});
        QCOMPARE(p.document.SaveTarget, source);
        p.editor.setWholeText("print(1)");
        p.fileCommands.save();
        QCOMPARE(ByteNames::read(folder + '/' + name + ".py"), QByteArray("print(1)\r\n"));

        p.newFileName.setText(text + "-2");
        p.browser.createFile();
        QCOMPARE(p.document.SaveTarget, under(text + u'\\' + text + "-2.py"));
        QList<QByteArray> present{name + "-2.py", name + ".pjct", name + ".py", "up\xff"};
        std::sort(present.begin(), present.end());
        QCOMPARE(ByteNames::entries(folder), present);
        QCOMPARE(ByteNames::read(folder + '/' + name + "-2.py"), QByteArray());
        QVERIFY(p.drive.dialogs.shown.isEmpty());
    }

    // A project made from a name with an escaped byte is made under that very name, and its
    // name record names its folder.
    void createdProjectOfAnyNameIsFoundAgain()
    {
        Projects p;
        const QString text = QStringView(u"caf\xDCE9").toString();
        p.create(text);
        const QByteArray folder = p.drive.home.path().toUtf8() + "/tesvio/drive_c/Projects/caf\xe9";
        QCOMPARE(ByteNames::read(folder + "/project.pjct"), QByteArray("caf\xe9"));
        QCOMPARE(ByteNames::read(folder + "/caf\xe9.py"), QByteArray());
        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{text});
        p.selectProject(text);
        p.browser.listProjectFiles();
        QCOMPARE(p.files(), QStringList{under(text + u'\\' + text + ".py")});
    }

    // --- entries that would lead outside the root

    void entriesLeavingTheRootAreRefused_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("parent") << "..";
        QTest::newRow("parent, then a sibling") << "..\\outside";
        QTest::newRow("parent with forward slashes") << "../outside";
        QTest::newRow("down, then up past the root") << "p\\..\\..\\outside";
        QTest::newRow("down and up again: a link may stand in the way") << "p\\..\\p";
    }
    void entriesLeavingTheRootAreRefused()
    {
        QFETCH(QString, entry);
        Projects p;
        p.write({{"p\\project.pjct", entry.toUtf8()}, {"p\\inside.py", ""}});
        p.drive.write(Outside + "\\secret.py", "keep");
        p.drive.write(QStringLiteral("C:\\top.py"), "keep");
        p.browser.refreshProjects();
        QCOMPARE(p.projects(), QStringList{entry}); // still listed
        p.selectProject(entry);

        p.browser.listProjectFiles();
        QCOMPARE(p.files(), QStringList{});

        p.editedDocument();
        p.newFileName.setText(QStringLiteral("secret"));
        p.browser.createFile();
        QCOMPARE(p.drive.dialogs.texts("message"),
                 QStringList{ProjectBrowser::OutsideRootMessage.arg(entry, Root)});
        QCOMPARE(p.drive.dialogs.texts("confirm"), QStringList{});
        QCOMPARE(p.drive.read(Outside + "\\secret.py"), QByteArray("keep"));
        QCOMPARE(p.editor.lines(), byteLines({"kept"}));
        QCOMPARE(p.document.CurrentFile, QString());
        QCOMPARE(p.window.codingPages, 0);
    }

    // --- opening a listed file

    void openSelectedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("saveLineEnd");
        QTest::newRow("CR LF lines are saved with CR LF")
            << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << QByteArray("\r\n");
        QTest::newRow("LF lines are saved with LF")
            << QByteArray("a\nb\n") << QStringList{"a", "b"} << QByteArray("\n");
        QTest::newRow("CR alone ends a line")
            << QByteArray("a\rb") << QStringList{"a", "b"} << QByteArray("\n");
        QTest::newRow("one CR LF pair among LF lines")
            << QByteArray("a\nb\r\nc") << QStringList{"a", "b", "c"} << QByteArray("\r\n");
        QTest::newRow("an empty line before the last line end is kept")
            << QByteArray("a\n\n") << QStringList{"a", ""} << QByteArray("\n");
        QTest::newRow("an empty file leaves no line")
            << QByteArray() << QStringList{} << QByteArray("\n");
    }
    void openSelectedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, saveLineEnd);
        Projects p;
        p.write({{"p\\project.pjct", "p"}, {"p\\m.py", content}});
        p.editor.setSaveLineEnd(saveLineEnd == "\n" ? "\r\n" : "\n"); // each row changes it
        p.browser.refreshProjects();
        p.selectProject("p");
        p.browser.listProjectFiles();
        const QString path = under("p\\m.py");
        p.selectFile(path);
        p.browser.openSelectedFile();

        QCOMPARE(p.editor.lines(), byteLines(lines));
        QCOMPARE(p.editor.saveLineEnd(), saveLineEnd);
        QCOMPARE(p.document.CurrentFile, path);
        QCOMPARE(p.document.SaveTarget, path);
        QCOMPARE(p.window.statusTexts, QStringList{path});
        QCOMPARE(p.window.codingPages, 1);
        // Not the line loader of File > Open: the title, the outline and the flag stay.
        QCOMPARE(p.window.titleChanges, 0);
        QCOMPARE(p.window.outlineScans, 0);
        QVERIFY(!p.editor.modifiedFlag());
        QVERIFY(p.drive.dialogs.shown.isEmpty());
    }

    void openFailures_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no file selected") << false << "Unable to open file \"\"";
        QTest::newRow("the file deleted since it was listed")
            << true << "Unable to open file \"" + under("p\\m.py") + "\"";
    }
    void openFailures()
    {
        QFETCH(bool, select);
        QFETCH(QString, failure);
        Projects p;
        p.write({{"p\\m.py", "new"}});
        p.browser.listProjectFiles();
        if (select)
            p.selectFile(under("p\\m.py"));
        QVERIFY(QFile::remove(p.drive.native(under("p\\m.py"))));
        p.editor.setWholeText("old");
        p.document.CurrentFile = QStringLiteral("before");

        QCOMPARE(failureOf([&] { p.browser.openSelectedFile(); }), failure);
        QCOMPARE(p.editor.lines(), byteLines({"old"}));
        QCOMPARE(p.document.CurrentFile, QStringLiteral("before"));
        QCOMPARE(p.window.statusTexts, QStringList{});
        QCOMPARE(p.window.codingPages, 0);
    }

    // --- creating a file

    void createFile_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("typed"); // empty: the edit's initial text
        QTest::addColumn<QString>("created");
        QTest::newRow("the edit's initial text in the selected project")
            << "p"
            << "" << under("p\\Entrer The New File Name.py");
        QTest::newRow("a typed name") << "p"
                                      << "util" << under("p\\util.py");
        QTest::newRow("no project selected: two separators, directly in the root")
            << ""
            << "" << Root + "\\\\Entrer The New File Name.py";
        QTest::newRow("a nested project") << "group\\inner"
                                          << "x" << under("group\\inner\\x.py");
    }
    void createFile()
    {
        QFETCH(QString, selected);
        QFETCH(QString, typed);
        QFETCH(QString, created);
        Projects p;
        p.write({{"p\\project.pjct", "p"},
                 {"p\\p.py", "x"},
                 {"group\\inner\\project.pjct", "group\\inner"}});
        p.browser.refreshProjects();
        if (!selected.isEmpty())
            p.selectProject(selected);
        if (!typed.isEmpty())
            p.newFileName.setText(typed);
        p.fileModel.setStringList({"listed before"});
        p.editor.setWholeText("text");

        p.browser.createFile();

        QVERIFY(p.drive.dialogs.shown.isEmpty());
        QCOMPARE(p.drive.read(created), QByteArray());
        QCOMPARE(p.editor.lineCount(), 0);
        QCOMPARE(p.document.CurrentFile, created);
        QCOMPARE(p.document.SaveTarget, created);
        QCOMPARE(p.window.codingPages, 1);
        QCOMPARE(p.window.statusTexts, QStringList{});
        QCOMPARE(p.window.titleChanges + p.window.outlineScans, 0);
        QVERIFY(!p.editor.modifiedFlag());
        QCOMPARE(p.files(), QStringList{"listed before"});
    }

    void createFileKeepsAnExistingFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::newRow("the project's main source file") << "p"
                                                        << "p\\p.py";
        QTest::newRow("a folder of that name") << "pkg"
                                               << "p\\pkg.py";
    }
    void createFileKeepsAnExistingFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        Projects p;
        p.write({{"p\\project.pjct", "p"}, {"p\\p.py", "print('mine')\n"}});
        p.drive.makeDirectory(under("p\\pkg.py"));
        p.browser.refreshProjects();
        p.selectProject("p");
        p.newFileName.setText(typed);
        p.editedDocument();

        p.browser.createFile();

        QCOMPARE(p.drive.dialogs.texts("message"),
                 QStringList{ProjectBrowser::ExistingFileMessage.arg(under(existing))});
        QCOMPARE(p.drive.dialogs.texts("confirm"), QStringList{});
        QCOMPARE(p.drive.read(under("p\\p.py")), QByteArray("print('mine')\n"));
        QCOMPARE(p.editor.lines(), byteLines({"kept"}));
        QCOMPARE(p.document.CurrentFile, QString());
        QCOMPARE(p.window.codingPages, 0);
    }

    void createFileFailureKeepsTheEditor()
    {
        // A renamed project's entry names no folder below the root.
        Projects p;
        p.write({{"renamed\\project.pjct", "old"}});
        p.browser.refreshProjects();
        p.selectProject("old");
        p.editor.setWholeText("text");
        p.document.CurrentFile = QStringLiteral("before");
        p.document.SaveTarget = QStringLiteral("before");

        QCOMPARE(failureOf([&] { p.browser.createFile(); }),
                 "Unable to create file \"" + under("old\\Entrer The New File Name.py") + "\"");
        QCOMPARE(p.editor.lines(), byteLines({"text"}));
        QCOMPARE(p.document.CurrentFile, QStringLiteral("before"));
        QCOMPARE(p.document.SaveTarget, QStringLiteral("before"));
        QCOMPARE(p.window.codingPages, 0);
    }

    // --- the unsaved-work question

    void questionWhenModified_data()
    {
        QTest::addColumn<bool>("create"); // else open
        QTest::addColumn<bool>("ok");
        QTest::newRow("open, Cancel") << false << false;
        QTest::newRow("open, OK") << false << true;
        QTest::newRow("create, Cancel") << true << false;
        QTest::newRow("create, OK") << true << true;
    }
    void questionWhenModified()
    {
        QFETCH(bool, create);
        QFETCH(bool, ok);
        Projects p;
        p.write({{"p\\project.pjct", "p"}, {"p\\m.py", "loaded"}});
        p.browser.refreshProjects();
        p.selectProject("p");
        p.browser.listProjectFiles();
        p.selectFile(under("p\\m.py"));
        p.editedDocument();
        const auto command = [&] {
            create ? p.browser.createFile() : p.browser.openSelectedFile();
        };
        const auto newName = [&] {
            p.newFileName.setText(QStringLiteral("n%1").arg(p.window.codingPages));
        };

        newName();
        p.drive.dialogs.answerConfirm(ok);
        command();
        QCOMPARE(p.drive.dialogs.texts("confirm"), QStringList{NewQuestion});
        QVERIFY(p.editor.modifiedFlag());
        if (!ok) {
            QCOMPARE(p.editor.lines(), byteLines({"kept"}));
            QCOMPARE(p.document.CurrentFile, QString());
            QCOMPARE(p.window.codingPages, 0);
            QVERIFY(!p.drive.exists(under("p\\n0.py")));
            return;
        }
        QCOMPARE(p.editor.lines(), create ? byteLines({}) : byteLines({"loaded"}));
        QCOMPARE(p.window.codingPages, 1);
        // The flag is still set, so the next one asks again.
        newName();
        p.drive.dialogs.answerConfirm(false);
        command();
        QCOMPARE(p.drive.dialogs.texts("confirm"), (QStringList{NewQuestion, NewQuestion}));
        QCOMPARE(p.window.codingPages, 1);
    }

    // --- through the window

    // A project file far longer than a name: the list and Memo4 draw its first characters,
    // while the entry stays the whole content, and "Load Project" opens the folder the whole
    // entry names.
    void longProjectEntryIsUsedWhole()
    {
        StartedWindow w;
        w.form->settings().ProjectsPath = Root;
        QString entry;
        while (entry.size() <= ShownText::Characters)
            entry += QStringLiteral("nested_folder\\");
        entry += QStringLiteral("end");
        w.drive.write(under(QStringLiteral("one\\project.pjct")), entry.toUtf8());
        w.drive.write(under(entry + QStringLiteral("\\main.py")), "pass\n");

        w.form->BitBtn9Click();
        QCOMPARE(w.ui->ListBox1Model->stringList(), QStringList{entry});
        const QModelIndex shown = w.ui->ListBox1Model->index(0);
        const QString drawn = entry.first(ShownText::Characters) + u'\u2026';
        QCOMPARE(shown.data(Qt::DisplayRole).toString(), drawn);
        QCOMPARE(w.ui->Memo4->toPlainText(), drawn);
        QCOMPARE(w.ui->lblNumberFound->text(), QStringLiteral("1 files found."));

        w.ui->ListBox1->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect);
        w.form->BitBtn12Click();
        QCOMPARE(w.ui->ListBox2Model->stringList(),
                 QStringList{under(entry + QStringLiteral("\\main.py"))});
        QCOMPARE(w.drive.dialogs.texts(QStringLiteral("error")), QStringList{});
    }

    void windowCreatesAndListsProjects()
    {
        StartedWindow w;
        w.form->settings().ProjectsPath = Root;
        w.drive.makeDirectory(Root);
        w.ui->ListBox2Model->setStringList({"previous"});
        w.ui->Edit2->setText(QStringLiteral("demo"));
        w.form->BitBtn11Click();
        const QString license = w.ui->license->toPlainText();
        QVERIFY(license.startsWith(u"GNU GENERAL PUBLIC LICENSE\n"));
        QCOMPARE(w.drive.read(under("demo\\License.txt")),
                 QString(license).replace(u'\n', QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(w.drive.read(under("demo\\Author.txt")), QByteArray("..."));
        QCOMPARE(w.drive.read(under("demo\\project.pjct")), QByteArray("demo"));
        QCOMPARE(w.ui->Memo4->toPlainText(), QString());

        // Showing the page lists the new project; the file list waits for "Load Project".
        w.form->BitBtn9Click();
        QCOMPARE(w.ui->PageControl1->currentWidget(), w.ui->Load_Project);
        QCOMPARE(w.ui->ListBox1Model->stringList(), QStringList{"demo"});
        QCOMPARE(w.ui->lblNumberFound->text(), QStringLiteral("1 files found."));
        QCOMPARE(w.ui->Memo4->toPlainText(), QStringLiteral("demo"));
        QCOMPARE(w.ui->ListBox2Model->stringList(), QStringList{"previous"});

        w.ui->ListBox1->selectionModel()->select(w.ui->ListBox1Model->index(0),
                                                 QItemSelectionModel::ClearAndSelect);
        w.form->ListBox1DblClick();
        QCOMPARE(w.ui->ListBox2Model->stringList(), QStringList{under("demo\\demo.py")});

        w.drive.write(under("demo\\demo.py"), "class A:\r\n    pass\r\n");
        w.ui->ListBox2->selectionModel()->select(w.ui->ListBox2Model->index(0),
                                                 QItemSelectionModel::ClearAndSelect);
        const QString title = w.form->windowTitle();
        w.form->ListBox2DblClick();
        QCOMPARE(w.editor().lines(), (QList<QByteArray>{"class A:", "    pass"}));
        QCOMPARE(w.ui->PageControl1->currentWidget(), w.ui->Coding);
        QCOMPARE(w.ui->statusPanel[2]->text(), under("demo\\demo.py"));
        QCOMPARE(w.form->windowTitle(), title);
        QCOMPARE(w.ui->classesModel->rowCount(), 0); // no outline scan
    }

    void windowReportsFailures()
    {
        StartedWindow w;
        w.form->settings().ProjectsPath = Root;
        w.drive.makeDirectory(under("sub"));
        w.ui->Edit2->setText(QStringLiteral("sub\\demo"));
        w.drive.dialogs.answerError(true);
        w.form->BitBtn11Click();
        QCOMPARE(w.drive.dialogs.texts("error"),
                 QStringList{"Unable to create file \"" + under("sub\\demo\\sub\\demo.py") + "\"." +
                             ErrorDialogTail});

        w.drive.dialogs.answerError(true);
        w.form->BitBtn13Click(); // nothing selected
        QCOMPARE(w.drive.dialogs.texts("error").size(), 2);
        QCOMPARE(w.drive.dialogs.texts("error").last(),
                 "Unable to open file \"\"." + ErrorDialogTail);
    }
};

QTEST_MAIN(ProjectsTest)
#include "tst_projects.moc"

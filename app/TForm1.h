#pragma once

#include "app/FailureReporter.h"
#include "app/OptionPage.h"
#include "app/Form1Layout.h"
#include "app/Startup.h"
#include "app/UserFileList.h"
#include "editing/EditorStatus.h"
#include "app/WindowTitles.h"
#include "workspace/Workspace.h"
#include "editing/FileCommands.h"
#include "editing/Outline.h"
#include "editing/SearchReplace.h"
#include "run/RunCommands.h"
#include "projects/ProjectBrowser.h"
#include "projects/ProjectCreator.h"
#include "organizer/Organizer.h"

#include <QMainWindow>
#include <functional>
#include <map>

struct Platform;

// The main window. It builds its controls, binds every event to its handler, and each
// handler hands its work to the subsystem that does it.
class TForm1 : public QMainWindow, private DocumentWindow {
    Q_OBJECT
public:
    // Creating the window runs FormCreate with the program's arguments (the first one, if any,
    // names a file to load).
    TForm1(Platform& platform, const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    Form1Layout& ui() { return m_ui; }
    Workspace& workspace() { return m_workspace; }
    const WindowTitles& titles() const { return m_titles; }
    FileCommands& fileCommands() { return m_files; }
    OptionPage& optionPage() { return m_options; }
    bool applicationEnded() const { return m_ended; }

public slots:
    void FormCreate(const QStringList& arguments);
    void FormClick();
    void ScrollBox2Click();
    void PageControl1Change();
    void PageControl1Enter();
    void IndexEnter();
    void CodingEnter();
    void PairSplitterSide2MouseDown();
    void TabSheet8ContextPopup();
    void Label2Click();
    void j();

    // file commands
    void MenuItem2Click();
    void BitBtn7Click();
    void MenuItem3Click();
    void BitBtn5Click();
    void MenuItem4Click();
    void MenuItem8Click();
    void MenuItem5Click();
    void BitBtn6Click();

    // page switches, user files, about
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn21Click();
    void MenuItem10Click();

    // editor
    void SynEdit1Change();
    void SynEdit1StatusChange();
    void MenuItem24Click();
    void MenuItem29Click();
    void MenuItem25Click();
    void MenuItem26Click();
    void MenuItem27Click();
    void MenuItem28Click();
    void MenuItem6Click();
    void MenuItem7Click();
    void MenuItem12Click();
    void MenuItem11Click();
    void MenuItem13Click();

    // outline
    void classesClick();
    void modulesClick();
    void classesDblClick();
    void modulesDblClick();

    // search and replace
    void BitBtn20Click();
    void nextClick();
    void previousClick();
    void BitBtn23Click();

    // run, debug and interpreters
    void BitBtn2Click();
    void MenuItem15Click();
    void BitBtn3Click();
    void MenuItem16Click();
    void BitBtn1Click();
    void MenuItem17Click();
    void BitBtn4Click();
    void BitBtn17Click();

    // settings and Option page
    void BitBtn14Click();
    void BitBtn15Click();
    void BitBtn16Click();
    void FileNameEdit1Change();
    void RadioButton1Change();
    void RadioButton2Change();
    void RadioButton3Change();
    void RadioButton4Change();
    void RadioButton5Change();
    void MenuItem35Click();

    // projects
    void BitBtn11Click();
    void Load_ProjectShow();
    void BitBtn12Click();
    void ListBox1Click();
    void ListBox1DblClick();
    void BitBtn13Click();
    void ListBox2Click();
    void ListBox2DblClick();
    void BitBtn18Click();

    // organizer
    void BitBtn19Click();
    void BitBtn22Click();
    void Arrow1Click();
    void Arrow2Click();
    void Arrow3Click();
    void Arrow4Click();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static Form1Layout buildLayout(QMainWindow* window);
    void bindEvents();
    void browse(PathEdit& edit);
    void bindWidgetEvent(QObject* control, int eventType, void (TForm1::*handler)());

    // DocumentWindow
    void showTitleTextOf(const QString& path) override;
    void showCaption(const QString& caption) override;
    void showCurrentFile(const QString& path) override;
    void showCodingPage() override;
    void scanOutline() override;
    void endApplication() override;

    Platform& m_platform;
    Form1Layout m_ui;
    Workspace m_workspace;
    WindowTitles m_titles;
    FailureReporter m_failures;
    FileCommands m_files;
    Outline m_outline;
    Startup m_startup;
    UserFileList m_userFiles;
    RunCommands m_run;
    OptionPage m_options;
    EditorStatus m_editorStatus;
    ProjectCreator m_projectCreator;
    ProjectBrowser m_projectBrowser;
    SearchReplace m_search;
    Organizer m_organizer;
    std::multimap<std::pair<QObject*, int>, void (TForm1::*)()> m_widgetEvents;
    bool m_ended = false;
};

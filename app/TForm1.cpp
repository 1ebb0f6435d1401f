#include "app/TForm1.h"

#include "app/Texts.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>

namespace {
const QString UserFilesStart = QStringLiteral("C:\\");
} // namespace

Form1Layout TForm1::buildLayout(QMainWindow* window)
{
    Form1Layout layout;
    layout.build(window);
    return layout;
}

TForm1::TForm1(Platform& platform, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_ui(buildLayout(this)), m_titles(this),
      m_failures(platform, [this] { return m_titles.applicationTitle(); }),
      m_files(*m_ui.SynEdit1, m_workspace, platform, *this),
      m_outline(*m_ui.SynEdit1, *m_ui.classesModel, *m_ui.modulesModel),
      m_startup(m_workspace, platform, m_files,
                {*m_ui.SynEdit1, *m_ui.SynEdit2, *m_ui.Memo1, *m_ui.Memo2, *m_ui.Memo3}),
      m_userFiles(*m_ui.FileListBox1, platform.files),
      m_run(*m_ui.SynEdit1, *m_ui.SynEdit2, m_workspace, platform,
            [this] { m_ui.PageControl2->setCurrentWidget(m_ui.debug); }),
      m_options(m_workspace, platform,
                {*m_ui.DirectoryEdit1, *m_ui.FileNameEdit1, *m_ui.DirectoryEdit2, *m_ui.Memo1,
                 *m_ui.Memo2, *m_ui.Memo3, *m_ui.SynEdit1, *m_ui.SynEdit2, *m_ui.SynMemo1}),
      m_editorStatus(
          *m_ui.SynEdit1, [this](const QString& text) { m_ui.statusPanel[0]->setText(text); },
          [this](const QString& text) { m_ui.statusPanel[1]->setText(text); }),
      m_projectCreator(m_workspace, platform,
                       {*m_ui.Edit2, *m_ui.Author, *m_ui.about, *m_ui.license, *m_ui.Memo4}),
      m_projectBrowser(*m_ui.SynEdit1, m_workspace, platform, m_files, *this,
                       {*m_ui.ListBox1, *m_ui.ListBox1Model, *m_ui.ListBox2, *m_ui.ListBox2Model,
                        *m_ui.lblNumberFound, *m_ui.Edit1, *m_ui.Memo4}),
      m_search(
          m_workspace, platform.dialogs,
          {*m_ui.SynEdit1, *m_ui.search, *m_ui.replace, *m_ui.next, *m_ui.previous, *m_ui.Label14}),
      m_organizer(*m_ui.StringGrid1Model, platform)
{
    m_userFiles.show(UserFilesStart);
    bindEvents();
    FormCreate(arguments);
}

TForm1::~TForm1() = default;

void TForm1::bindWidgetEvent(QObject* control, int eventType, void (TForm1::*handler)())
{
    m_widgetEvents.emplace(std::make_pair(control, eventType), handler);
    control->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const auto [first, last] = m_widgetEvents.equal_range({watched, int(event->type())});
    for (auto it = first; it != last; ++it)
        (this->*(it->second))();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::bindEvents()
{
    Form1Layout& ui = m_ui;
    const auto click = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    const auto trigger = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    const auto select = [this](QRadioButton* button, void (TForm1::*handler)()) {
        // A change handler acts for the button that becomes selected only.
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    const auto listClicks = [this](QAbstractItemView* list, void (TForm1::*single)(),
                                   void (TForm1::*twice)()) {
        connect(list, &QAbstractItemView::clicked, this, single);
        connect(list, &QAbstractItemView::doubleClicked, this, twice);
    };

    bindWidgetEvent(this, QEvent::MouseButtonPress, &TForm1::FormClick);
    bindWidgetEvent(ui.ScrollBox2, QEvent::MouseButtonPress, &TForm1::ScrollBox2Click);
    bindWidgetEvent(ui.PageControl1, QEvent::FocusIn, &TForm1::PageControl1Enter);
    bindWidgetEvent(ui.Index, QEvent::FocusIn, &TForm1::IndexEnter);
    bindWidgetEvent(ui.Coding, QEvent::FocusIn, &TForm1::CodingEnter);
    bindWidgetEvent(ui.PairSplitter6, QEvent::MouseButtonPress,
                    &TForm1::PairSplitterSide2MouseDown);
    bindWidgetEvent(ui.TabSheet8, QEvent::ContextMenu, &TForm1::TabSheet8ContextPopup);
    bindWidgetEvent(ui.Label2, QEvent::MouseButtonPress, &TForm1::Label2Click);
    bindWidgetEvent(ui.Label9, QEvent::MouseButtonPress, &TForm1::j);
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        PageControl1Change();
        if (m_ui.PageControl1->widget(index) == m_ui.Load_Project)
            Load_ProjectShow();
    });

    // file commands
    trigger(ui.MenuItem2, &TForm1::MenuItem2Click);
    click(ui.BitBtn7, &TForm1::BitBtn7Click);
    trigger(ui.MenuItem3, &TForm1::MenuItem3Click);
    click(ui.BitBtn5, &TForm1::BitBtn5Click);
    trigger(ui.MenuItem4, &TForm1::MenuItem4Click);
    trigger(ui.MenuItem8, &TForm1::MenuItem8Click);
    trigger(ui.MenuItem5, &TForm1::MenuItem5Click);
    click(ui.BitBtn6, &TForm1::BitBtn6Click);

    click(ui.BitBtn8, &TForm1::BitBtn8Click);
    click(ui.BitBtn9, &TForm1::BitBtn9Click);
    click(ui.BitBtn10, &TForm1::BitBtn10Click);
    click(ui.BitBtn21, &TForm1::BitBtn21Click);
    trigger(ui.MenuItem10, &TForm1::MenuItem10Click);

    // editor
    connect(ui.SynEdit1, &SourceEditor::changed, this, &TForm1::SynEdit1Change);
    connect(ui.SynEdit1, &SourceEditor::statusChanged, this, &TForm1::SynEdit1StatusChange);
    ui.SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.SynEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_ui.PopupMenu1->exec(m_ui.SynEdit1->mapToGlobal(at)); });
    trigger(ui.MenuItem24, &TForm1::MenuItem24Click);
    trigger(ui.MenuItem29, &TForm1::MenuItem29Click);
    trigger(ui.MenuItem25, &TForm1::MenuItem25Click);
    trigger(ui.MenuItem26, &TForm1::MenuItem26Click);
    trigger(ui.MenuItem27, &TForm1::MenuItem27Click);
    trigger(ui.MenuItem28, &TForm1::MenuItem28Click);
    trigger(ui.MenuItem6, &TForm1::MenuItem6Click);
    trigger(ui.MenuItem7, &TForm1::MenuItem7Click);
    trigger(ui.MenuItem12, &TForm1::MenuItem12Click);
    trigger(ui.MenuItem11, &TForm1::MenuItem11Click);
    trigger(ui.MenuItem13, &TForm1::MenuItem13Click);

    // outline
    listClicks(ui.classes, &TForm1::classesClick, &TForm1::classesDblClick);
    listClicks(ui.modules, &TForm1::modulesClick, &TForm1::modulesDblClick);

    // search and replace
    click(ui.BitBtn20, &TForm1::BitBtn20Click);
    click(ui.next, &TForm1::nextClick);
    click(ui.previous, &TForm1::previousClick);
    click(ui.BitBtn23, &TForm1::BitBtn23Click);

    // run, debug and interpreters
    click(ui.BitBtn2, &TForm1::BitBtn2Click);
    trigger(ui.MenuItem15, &TForm1::MenuItem15Click);
    click(ui.BitBtn3, &TForm1::BitBtn3Click);
    trigger(ui.MenuItem16, &TForm1::MenuItem16Click);
    click(ui.BitBtn1, &TForm1::BitBtn1Click);
    trigger(ui.MenuItem17, &TForm1::MenuItem17Click);
    click(ui.BitBtn4, &TForm1::BitBtn4Click);
    click(ui.BitBtn17, &TForm1::BitBtn17Click);

    // settings and Option page
    click(ui.BitBtn14, &TForm1::BitBtn14Click);
    click(ui.BitBtn15, &TForm1::BitBtn15Click);
    click(ui.BitBtn16, &TForm1::BitBtn16Click);
    for (PathEdit* edit : {ui.DirectoryEdit1, ui.DirectoryEdit2, ui.FileNameEdit1})
        connect(edit, &PathEdit::browseRequested, this, [this, edit] { browse(*edit); });
    connect(ui.FileNameEdit1->lineEdit(), &QLineEdit::textChanged, this,
            &TForm1::FileNameEdit1Change);
    select(ui.RadioButton1, &TForm1::RadioButton1Change);
    select(ui.RadioButton2, &TForm1::RadioButton2Change);
    select(ui.RadioButton3, &TForm1::RadioButton3Change);
    select(ui.RadioButton4, &TForm1::RadioButton4Change);
    select(ui.RadioButton5, &TForm1::RadioButton5Change);
    trigger(ui.MenuItem35, &TForm1::MenuItem35Click);

    // projects
    click(ui.BitBtn11, &TForm1::BitBtn11Click);
    click(ui.BitBtn12, &TForm1::BitBtn12Click);
    listClicks(ui.ListBox1, &TForm1::ListBox1Click, &TForm1::ListBox1DblClick);
    click(ui.BitBtn13, &TForm1::BitBtn13Click);
    listClicks(ui.ListBox2, &TForm1::ListBox2Click, &TForm1::ListBox2DblClick);
    click(ui.BitBtn18, &TForm1::BitBtn18Click);

    // organizer
    click(ui.BitBtn19, &TForm1::BitBtn19Click);
    click(ui.BitBtn22, &TForm1::BitBtn22Click);
    click(ui.Arrow1, &TForm1::Arrow1Click);
    click(ui.Arrow2, &TForm1::Arrow2Click);
    click(ui.Arrow3, &TForm1::Arrow3Click);
    click(ui.Arrow4, &TForm1::Arrow4Click);
    click(ui.SpeedButton1, &TForm1::SpeedButton1Click);
}

// --- start-up

void TForm1::FormCreate(const QStringList& arguments)
{
    m_failures.guarded([&] {
        if (m_startup.formCreate(arguments))
            m_ui.PageControl1->setCurrentWidget(m_ui.Tools);
    });
}

// --- handlers bound to events that do nothing

void TForm1::FormClick() {}
void TForm1::ScrollBox2Click() {}
void TForm1::PageControl1Change() {}
void TForm1::PageControl1Enter() {}
void TForm1::IndexEnter() {}
void TForm1::CodingEnter() {}
void TForm1::PairSplitterSide2MouseDown() {}
void TForm1::TabSheet8ContextPopup() {}
void TForm1::Label2Click() {}
void TForm1::j() {}
void TForm1::classesClick() {}
void TForm1::modulesClick() {}
void TForm1::ListBox1Click() {}
void TForm1::ListBox2Click() {}
void TForm1::FileNameEdit1Change() {}

// --- file commands

void TForm1::MenuItem2Click()
{
    m_failures.guarded([this] { m_files.newFile(); });
}
void TForm1::BitBtn7Click()
{
    m_failures.guarded([this] { m_files.newModule(); });
}
void TForm1::MenuItem3Click()
{
    m_failures.guarded([this] { m_files.open(); });
}
void TForm1::BitBtn5Click()
{
    m_failures.guarded([this] { m_files.open(); });
}
void TForm1::MenuItem4Click()
{
    m_failures.guarded([this] { m_files.save(); });
}
void TForm1::MenuItem8Click()
{
    m_failures.guarded([this] { m_files.saveAs(); });
}
void TForm1::MenuItem5Click()
{
    m_failures.guarded([this] { m_files.exit(); });
}
void TForm1::BitBtn6Click()
{
    m_failures.guarded([this] { m_files.exit(); });
}

// --- page switches, user files, about

void TForm1::BitBtn8Click()
{
    m_ui.PageControl1->setCurrentWidget(m_ui.New_Project);
}
void TForm1::BitBtn9Click()
{
    m_ui.PageControl1->setCurrentWidget(m_ui.Load_Project);
}
void TForm1::BitBtn10Click()
{
    m_ui.PageControl1->setCurrentWidget(m_ui.Tools);
}
void TForm1::BitBtn21Click()
{
    m_userFiles.chooseDirectory(m_platform.dialogs);
}
void TForm1::MenuItem10Click()
{
    m_platform.dialogs.message(Texts::about());
}

// --- editor

void TForm1::SynEdit1Change()
{
    scanOutline();
}
void TForm1::SynEdit1StatusChange()
{
    m_editorStatus.refresh();
}
void TForm1::MenuItem24Click()
{
    m_ui.SynEdit1->undoEdit();
}
void TForm1::MenuItem29Click()
{
    m_ui.SynEdit1->redoEdit();
}
void TForm1::MenuItem25Click()
{
    m_ui.SynEdit1->cutSelection();
}
void TForm1::MenuItem26Click()
{
    m_ui.SynEdit1->copySelection();
}
void TForm1::MenuItem27Click()
{
    m_ui.SynEdit1->pasteAtCaret();
}
void TForm1::MenuItem28Click()
{
    m_ui.SynEdit1->selectAllText();
}
void TForm1::MenuItem6Click()
{
    MenuItem25Click();
}
void TForm1::MenuItem7Click()
{
    MenuItem26Click();
}
void TForm1::MenuItem12Click()
{
    MenuItem27Click();
}
void TForm1::MenuItem11Click()
{
    MenuItem24Click();
}
void TForm1::MenuItem13Click()
{
    MenuItem29Click();
}

// --- outline

void TForm1::classesDblClick()
{
    m_outline.selectEntryOf(*m_ui.classes);
}
void TForm1::modulesDblClick()
{
    m_outline.selectEntryOf(*m_ui.modules);
}

// --- search and replace

void TForm1::BitBtn20Click()
{
    m_failures.guarded([this] { m_search.find(); });
}
void TForm1::nextClick()
{
    m_search.next();
}
void TForm1::previousClick()
{
    m_search.previous();
}
void TForm1::BitBtn23Click()
{
    m_failures.guarded([this] { m_search.replace(); });
}

// --- run, debug and interpreters

void TForm1::BitBtn2Click()
{
    m_failures.guarded([this] { m_run.run(); });
}
void TForm1::MenuItem15Click()
{
    BitBtn2Click();
}
void TForm1::BitBtn3Click()
{
    m_failures.guarded([this] { m_run.debug(); });
}
void TForm1::MenuItem16Click()
{
    BitBtn3Click();
}
void TForm1::BitBtn1Click()
{
    m_failures.guarded([this] { m_run.pythonInterpreter(); });
}
void TForm1::MenuItem17Click()
{
    BitBtn1Click();
}
void TForm1::BitBtn4Click()
{
    m_failures.guarded([this] { m_run.secondInterpreter(); });
}
void TForm1::BitBtn17Click()
{
    m_failures.guarded([this] { m_run.commandLine(m_ui.LabeledEdit1->text()); });
}

// --- settings and Option page

void TForm1::BitBtn14Click()
{
    m_failures.guarded([this] { m_options.applyPythonPath(); });
}
void TForm1::BitBtn15Click()
{
    m_failures.guarded([this] { m_options.applyInterpreterPath(); });
}
void TForm1::BitBtn16Click()
{
    m_failures.guarded([this] { m_options.applyProjectsPath(); });
}
void TForm1::RadioButton1Change()
{
    m_options.applyTheme(1);
}
void TForm1::RadioButton2Change()
{
    m_options.applyTheme(2);
}
void TForm1::RadioButton3Change()
{
    m_options.applyTheme(3);
}
void TForm1::RadioButton4Change()
{
    m_options.setLaunchFromSource(true);
}
void TForm1::RadioButton5Change()
{
    m_options.setLaunchFromSource(false);
}
void TForm1::MenuItem35Click()
{
    m_options.changeFont();
}

// --- projects

void TForm1::BitBtn11Click()
{
    m_failures.guarded([this] { m_projectCreator.create(); });
}
void TForm1::Load_ProjectShow()
{
    m_failures.guarded([this] { m_projectBrowser.refreshProjects(); });
}
void TForm1::BitBtn12Click()
{
    m_failures.guarded([this] { m_projectBrowser.listProjectFiles(); });
}
void TForm1::ListBox1DblClick()
{
    BitBtn12Click();
}
void TForm1::BitBtn13Click()
{
    m_failures.guarded([this] { m_projectBrowser.openSelectedFile(); });
}
void TForm1::ListBox2DblClick()
{
    BitBtn13Click();
}
void TForm1::BitBtn18Click()
{
    m_failures.guarded([this] { m_projectBrowser.createFile(); });
}

// --- organizer

void TForm1::BitBtn19Click()
{
    m_failures.guarded([this] { m_organizer.save(); });
}
void TForm1::BitBtn22Click()
{
    m_failures.guarded([this] { m_organizer.load(); });
}
void TForm1::Arrow1Click()
{
    m_organizer.removeLastColumn();
}
void TForm1::Arrow2Click()
{
    m_organizer.addRow();
}
void TForm1::Arrow3Click()
{
    m_organizer.addColumn();
}
void TForm1::Arrow4Click()
{
    m_organizer.removeLastRow();
}
void TForm1::SpeedButton1Click()
{
    m_organizer.shrink();
}

void TForm1::browse(PathEdit& edit)
{
    const auto chosen = edit.kind() == PathEdit::Kind::Directory
                            ? m_platform.dialogs.chooseDirectory(edit.text())
                            : m_platform.dialogs.openFile({});
    if (chosen)
        edit.setText(*chosen);
}

// --- what the file commands change in the window

void TForm1::showTitleTextOf(const QString& path)
{
    m_titles.showTitleTextOf(path);
}
void TForm1::showCaption(const QString& caption)
{
    m_titles.setCaption(caption);
}
void TForm1::showCurrentFile(const QString& path)
{
    m_ui.statusPanel[2]->setText(path);
}
void TForm1::showCodingPage()
{
    m_ui.PageControl1->setCurrentWidget(m_ui.Coding);
}
void TForm1::scanOutline()
{
    m_outline.rescan();
}

void TForm1::endApplication()
{
    m_ended = true;
    close();
    QCoreApplication::quit();
}

#include "app/TForm1.h"

#include "app/KeyboardAccess.h"
#include "app/TForm1Parts.h"
#include "app/Texts.h"
#include "editing/SourceEditor.h"
#include "platform/Platform.h"

#include <QAbstractButton>
#include <QAction>

// The window's events: what binds them to its controls, and the handlers, each of which hands
// its work to the subsystem that does it.

// The events of the controls built at start: the menus, the Index page, the page control.
void TForm1::bindEvents()
{
    Form1Layout& ui = *m_ui;
    const auto click = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    const auto trigger = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };

    // Any page but the Index page needs the controls built for it; showing the Load Project
    // page, by its tab or by a button, lists the projects.
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* shown = m_ui->PageControl1->widget(index);
        if (shown != m_ui->Index)
            parts();
        if (shown == m_ui->Load_Project)
            Load_ProjectShow();
    });

    KeyboardAccess::openMenuBarWithF10(*this, *ui.MainMenu1);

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
    trigger(ui.MenuItem10, &TForm1::MenuItem10Click);

    // editor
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

    // run, debug and interpreters
    trigger(ui.MenuItem15, &TForm1::MenuItem15Click);
    trigger(ui.MenuItem16, &TForm1::MenuItem16Click);
    trigger(ui.MenuItem17, &TForm1::MenuItem17Click);

    // settings
    trigger(ui.MenuItem35, &TForm1::MenuItem35Click);
}

// The events of the controls built with the other pages.
void TForm1::bindPageEvents()
{
    Form1Layout& ui = *m_ui;
    const auto click = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    const auto select = [this](QRadioButton* button, void (TForm1::*handler)()) {
        // A change handler acts for the button that becomes selected only.
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    // Return on the current entry does what a double click on it does.
    const auto doubleClick = [this](QAbstractItemView* list, void (TForm1::*handler)()) {
        connect(list, &QAbstractItemView::doubleClicked, this, handler);
        KeyboardAccess::actOnReturn(*list, [this, handler] { (this->*handler)(); });
    };

    click(ui.BitBtn21, &TForm1::BitBtn21Click);

    // editor
    connect(ui.SynEdit1, &SourceEditor::changed, this, &TForm1::SynEdit1Change);
    connect(ui.SynEdit1, &SourceEditor::statusChanged, this, &TForm1::SynEdit1StatusChange);
    ui.SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.SynEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_ui->PopupMenu1->exec(m_ui->SynEdit1->mapToGlobal(at)); });

    // outline
    doubleClick(ui.classes, &TForm1::classesDblClick);
    doubleClick(ui.modules, &TForm1::modulesDblClick);

    // search and replace
    click(ui.BitBtn20, &TForm1::BitBtn20Click);
    click(ui.next, &TForm1::nextClick);
    click(ui.previous, &TForm1::previousClick);
    click(ui.BitBtn23, &TForm1::BitBtn23Click);

    // run, debug and interpreters
    click(ui.BitBtn2, &TForm1::BitBtn2Click);
    click(ui.BitBtn3, &TForm1::BitBtn3Click);
    click(ui.BitBtn1, &TForm1::BitBtn1Click);
    click(ui.BitBtn4, &TForm1::BitBtn4Click);
    click(ui.BitBtn17, &TForm1::BitBtn17Click);

    // settings and Option page
    click(ui.BitBtn14, &TForm1::BitBtn14Click);
    click(ui.BitBtn15, &TForm1::BitBtn15Click);
    click(ui.BitBtn16, &TForm1::BitBtn16Click);
    for (PathEdit* edit : {ui.DirectoryEdit1, ui.DirectoryEdit2, ui.FileNameEdit1})
        connect(edit, &PathEdit::browseRequested, this, [this, edit] { browse(*edit); });
    select(ui.RadioButton1, &TForm1::RadioButton1Change);
    select(ui.RadioButton2, &TForm1::RadioButton2Change);
    select(ui.RadioButton3, &TForm1::RadioButton3Change);
    select(ui.RadioButton4, &TForm1::RadioButton4Change);
    select(ui.RadioButton5, &TForm1::RadioButton5Change);

    // projects
    click(ui.BitBtn11, &TForm1::BitBtn11Click);
    click(ui.BitBtn12, &TForm1::BitBtn12Click);
    doubleClick(ui.ListBox1, &TForm1::ListBox1DblClick);
    click(ui.BitBtn13, &TForm1::BitBtn13Click);
    doubleClick(ui.ListBox2, &TForm1::ListBox2DblClick);
    click(ui.BitBtn18, &TForm1::BitBtn18Click);

    // organizer: Tab walks the cells, F6 leaves the table
    KeyboardAccess::leaveByF6(*ui.StringGrid1);
    click(ui.BitBtn19, &TForm1::BitBtn19Click);
    click(ui.BitBtn22, &TForm1::BitBtn22Click);
    click(ui.Arrow1, &TForm1::Arrow1Click);
    click(ui.Arrow2, &TForm1::Arrow2Click);
    click(ui.Arrow3, &TForm1::Arrow3Click);
    click(ui.Arrow4, &TForm1::Arrow4Click);
    click(ui.SpeedButton1, &TForm1::SpeedButton1Click);
}

// --- handlers of events that do nothing, bound to none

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
    m_core->failures.guarded([this] { parts().files.newFile(); });
}
void TForm1::BitBtn7Click()
{
    m_core->failures.guarded([this] { parts().files.newModule(); });
}
void TForm1::MenuItem3Click()
{
    m_core->failures.guarded([this] { parts().files.open(); });
}
void TForm1::BitBtn5Click()
{
    m_core->failures.guarded([this] { parts().files.open(); });
}
void TForm1::MenuItem4Click()
{
    m_core->failures.guarded([this] { parts().files.save(); });
}
void TForm1::MenuItem8Click()
{
    m_core->failures.guarded([this] { parts().files.saveAs(); });
}
void TForm1::MenuItem5Click()
{
    m_core->failures.guarded([this] { parts().files.exit(); });
}
void TForm1::BitBtn6Click()
{
    m_core->failures.guarded([this] { parts().files.exit(); });
}

// --- page switches, user files, about

void TForm1::BitBtn8Click()
{
    parts();
    m_ui->PageControl1->setCurrentWidget(m_ui->New_Project);
}
void TForm1::BitBtn9Click()
{
    parts();
    m_ui->PageControl1->setCurrentWidget(m_ui->Load_Project);
}
void TForm1::BitBtn10Click()
{
    parts();
    m_ui->PageControl1->setCurrentWidget(m_ui->Tools);
}
void TForm1::BitBtn21Click()
{
    parts().userFiles.chooseDirectory(m_platform.dialogs);
}
void TForm1::MenuItem10Click()
{
    m_platform.dialogs.message(Texts::about());
}

// --- editor

void TForm1::SynEdit1Change()
{
    parts().outline.followEdits();
}
void TForm1::SynEdit1StatusChange()
{
    parts().editorStatus.refresh();
}
void TForm1::MenuItem24Click()
{
    mainEditor().undoEdit();
}
void TForm1::MenuItem29Click()
{
    mainEditor().redoEdit();
}
void TForm1::MenuItem25Click()
{
    mainEditor().cutSelection();
}
void TForm1::MenuItem26Click()
{
    mainEditor().copySelection();
}
void TForm1::MenuItem27Click()
{
    mainEditor().pasteAtCaret();
}
void TForm1::MenuItem28Click()
{
    mainEditor().selectAllText();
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
    parts().outline.selectEntryOf(*m_ui->classes);
}
void TForm1::modulesDblClick()
{
    parts().outline.selectEntryOf(*m_ui->modules);
}

// --- search and replace

void TForm1::BitBtn20Click()
{
    m_core->failures.guarded([this] { parts().search.find(); });
}
void TForm1::nextClick()
{
    parts().search.next();
}
void TForm1::previousClick()
{
    parts().search.previous();
}
void TForm1::BitBtn23Click()
{
    m_core->failures.guarded([this] { parts().search.replace(); });
}

// --- run, debug and interpreters

void TForm1::BitBtn2Click()
{
    m_core->failures.guarded([this] { parts().run.run(); });
}
void TForm1::MenuItem15Click()
{
    BitBtn2Click();
}
void TForm1::BitBtn3Click()
{
    m_core->failures.guarded([this] { parts().run.debug(); });
}
void TForm1::MenuItem16Click()
{
    BitBtn3Click();
}
void TForm1::BitBtn1Click()
{
    m_core->failures.guarded([this] { parts().run.pythonInterpreter(); });
}
void TForm1::MenuItem17Click()
{
    BitBtn1Click();
}
void TForm1::BitBtn4Click()
{
    m_core->failures.guarded([this] { parts().run.secondInterpreter(); });
}
void TForm1::BitBtn17Click()
{
    m_core->failures.guarded([this] { parts().run.commandLine(m_ui->LabeledEdit1->text()); });
}

// --- settings and Option page

void TForm1::BitBtn14Click()
{
    m_core->failures.guarded([this] { parts().options.applyPythonPath(); });
}
void TForm1::BitBtn15Click()
{
    m_core->failures.guarded([this] { parts().options.applyInterpreterPath(); });
}
void TForm1::BitBtn16Click()
{
    m_core->failures.guarded([this] { parts().options.applyProjectsPath(); });
}
void TForm1::RadioButton1Change()
{
    parts().options.applyTheme(1);
}
void TForm1::RadioButton2Change()
{
    parts().options.applyTheme(2);
}
void TForm1::RadioButton3Change()
{
    parts().options.applyTheme(3);
}
void TForm1::RadioButton4Change()
{
    parts().options.setLaunchFromSource(true);
}
void TForm1::RadioButton5Change()
{
    parts().options.setLaunchFromSource(false);
}
void TForm1::MenuItem35Click()
{
    parts().options.changeFont();
}

// --- projects

void TForm1::BitBtn11Click()
{
    m_core->failures.guarded([this] { parts().projectCreator.create(); });
}
void TForm1::Load_ProjectShow()
{
    m_core->failures.guarded([this] { parts().projectBrowser.refreshProjects(); });
}
void TForm1::BitBtn12Click()
{
    m_core->failures.guarded([this] { parts().projectBrowser.listProjectFiles(); });
}
void TForm1::ListBox1DblClick()
{
    BitBtn12Click();
}
void TForm1::BitBtn13Click()
{
    m_core->failures.guarded([this] { parts().projectBrowser.openSelectedFile(); });
}
void TForm1::ListBox2DblClick()
{
    BitBtn13Click();
}
void TForm1::BitBtn18Click()
{
    m_core->failures.guarded([this] { parts().projectBrowser.createFile(); });
}

// --- organizer

void TForm1::BitBtn19Click()
{
    m_core->failures.guarded([this] { parts().organizer.save(); });
}
void TForm1::BitBtn22Click()
{
    m_core->failures.guarded([this] { parts().organizer.load(); });
}
void TForm1::Arrow1Click()
{
    parts().organizer.removeLastColumn();
}
void TForm1::Arrow2Click()
{
    parts().organizer.addRow();
}
void TForm1::Arrow3Click()
{
    parts().organizer.addColumn();
}
void TForm1::Arrow4Click()
{
    parts().organizer.removeLastRow();
}
void TForm1::SpeedButton1Click()
{
    parts().organizer.shrink();
}

void TForm1::browse(PathEdit& edit)
{
    const auto chosen = edit.kind() == PathEdit::Kind::Directory
                            ? m_platform.dialogs.chooseDirectory(edit.text())
                            : m_platform.dialogs.openFile({});
    if (chosen)
        edit.setText(*chosen);
}

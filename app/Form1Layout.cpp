#include "app/Form1Layout.h"

#include "app/CalcEdit.h"
#include "app/FileListBox.h"
#include "app/LayoutParts.h"
#include "app/PathEdit.h"
#include "app/Pictures.h"
#include "app/StatusPanel.h"
#include "editing/SourceEditor.h"
#include "organizer/GridView.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStringListModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

// Resources of a static library must be registered by hand, from the global namespace.
static void initLayoutResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(tesvio);
        return true;
    }();
    Q_UNUSED(registered);
}

using namespace layout;

namespace {

QString licenseText()
{
    initLayoutResources();
    QFile file(QStringLiteral(":/license.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace

QIcon Form1Layout::applicationIcon()
{
    return Pictures::applicationIcon();
}

QString Form1Layout::ownershipNotice()
{
    return QStringLiteral("Tesvio, by the Tesvio developers");
}

QString Form1Layout::helpText()
{
    const QStringList lines = {
        QStringLiteral("Tesvio v 1.5"),
        QString(),
        QStringLiteral("About:"),
        QStringLiteral("Tesvio is a development environment"),
        QStringLiteral("for Python. Its features are syntax"),
        QStringLiteral("highlighting, a project manager, a"),
        QStringLiteral("simple code analyser and debugging"),
        QStringLiteral("through pdb (the Python debugger)."),
        QString(),
        QStringLiteral("Tesvio makes programming in Python"),
        QStringLiteral("faster and easier."),
        QString(),
        QStringLiteral("It is still incomplete: some parts are"),
        QStringLiteral("not finished yet, and more will come"),
        QStringLiteral("in later versions."),
        QString(),
        QStringLiteral("Written by the Tesvio developers:"),
        QStringLiteral("https://tesvio.org"),
        QString(),
        QStringLiteral("Thanks to:"),
        QStringLiteral("https://www.qt.io"),
        QStringLiteral("(for providing icons for this software)"),
        QStringLiteral("https://www.python.org"),
        QStringLiteral("(for the Python programming language)"),
        QStringLiteral("https://www.qt.io - https://riverbankcomputing.com"),
        QStringLiteral("(for the Qt widget toolkit and QScintilla)"),
    };
    return lines.join(u'\n');
}

void Form1Layout::build(QMainWindow* window)
{
    initLayoutResources();
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(QStringLiteral("Tesvio"));
    window->setAccessibleName(QStringLiteral("Tesvio"));
    window->setWindowIcon(applicationIcon());
    window->setAcceptDrops(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);

    PageControl1 = named(new QTabWidget, QStringLiteral("PageControl1"));
    buildIndexPage();
    buildCodingPage();
    buildNewProjectPage();
    buildLoadProjectPage();
    buildOptionPage();
    buildHelpPage();
    PageControl1->addTab(Index, QStringLiteral("Index"));
    PageControl1->addTab(Coding, QStringLiteral("Coding"));
    PageControl1->addTab(New_Project, QStringLiteral("New Project"));
    PageControl1->addTab(Load_Project, QStringLiteral("Load Project"));
    PageControl1->addTab(Tools, QStringLiteral("Option"));
    PageControl1->addTab(Help, QStringLiteral("Help"));
    PageControl1->setCurrentWidget(Index);

    ScrollBox2 = scrollBox(nullptr, QStringLiteral("ScrollBox2"), PageControl1);
    auto* outer = new QWidget;
    fill(outer, ScrollBox2);
    ScrollBox1 = scrollBox(window, QStringLiteral("ScrollBox1"), outer);
    window->setCentralWidget(ScrollBox1);

    buildStatusBar(window);
    buildMenus(window);
    // The size the window keeps where it cannot be maximised.
    window->setGeometry(normalGeometry(window->screen()->availableGeometry()));
}

QRect Form1Layout::normalGeometry(const QRect& available)
{
    const QSize size = available.size() * 0.8;
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
}

void Form1Layout::buildIndexPage()
{
    Index = page(QStringLiteral("Index"), QStringLiteral("Index"));
    auto* content = new QWidget;
    ScrollBox3 = scrollBox(Index, QStringLiteral("ScrollBox3"), content);
    fill(Index, ScrollBox3);

    StaticText1 = label(content, QStringLiteral("StaticText1"), QStringLiteral("Welcome"));
    QFont welcome = pixelFont(QStringLiteral("Courier New"), 29, QFont::TypeWriter);
    welcome.setBold(true);
    welcome.setFixedPitch(true);
    StaticText1->setFont(welcome);
    QPalette black = StaticText1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(black);
    Label7 = label(content, QStringLiteral("Label7"), QStringLiteral("Getting Started:"));

    auto* bevel = new QFrame(content);
    bevel->setObjectName(QStringLiteral("Bevel3"));
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QGridLayout(bevel);
    const auto bigButton = [&](const QString& name, const QString& caption,
                               QStyle::StandardPixmap picture, int row, int col) {
        QPushButton* button = pictureButton(bevel, name, caption, picture);
        button->setIconSize(QSize(32, 32));
        button->setMinimumSize(170, 64);
        buttons->addWidget(button, row, col);
        return button;
    };
    BitBtn7 = bigButton(QStringLiteral("BitBtn7"), QStringLiteral("New Module"),
                        QStyle::SP_FileIcon, 0, 0);
    BitBtn8 = bigButton(QStringLiteral("BitBtn8"), QStringLiteral("New Project"),
                        QStyle::SP_FileDialogNewFolder, 0, 1);
    BitBtn5 = bigButton(QStringLiteral("BitBtn5"), QStringLiteral("Load Module"),
                        QStyle::SP_DialogOpenButton, 1, 0);
    BitBtn9 = bigButton(QStringLiteral("BitBtn9"), QStringLiteral("Load Project"),
                        QStyle::SP_DirOpenIcon, 1, 1);
    BitBtn10 = bigButton(QStringLiteral("BitBtn10"), QStringLiteral("Tools /Option"),
                         QStyle::SP_FileDialogDetailedView, 2, 0);
    BitBtn6 = bigButton(QStringLiteral("BitBtn6"), QStringLiteral("Quit"),
                        QStyle::SP_DialogCloseButton, 2, 1);

    Image1 = named(new QLabel(content), QStringLiteral("Image1"));
    Image1->setPixmap(Pictures::welcome());
    Label1 = label(content, QStringLiteral("Label1"), ownershipNotice());
    Label13 = label(content, QStringLiteral("Label13"), QStringLiteral("v.2.0"));

    auto* left = new QVBoxLayout;
    left->addWidget(StaticText1);
    left->addWidget(Label7);
    left->addWidget(bevel);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Image1, 0, Qt::AlignHCenter);
    right->addWidget(Label1, 0, Qt::AlignHCenter);
    right->addStretch(1);
    right->addWidget(Label13, 0, Qt::AlignRight);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(24, 16, 24, 16);
    row->addLayout(left);
    row->addSpacing(48);
    row->addLayout(right, 1);
}

void Form1Layout::buildCodingPage()
{
    Coding = page(QStringLiteral("Coding"), QStringLiteral("Coding"));
    buildCodeTabs();
    buildOutputTabs();

    SynEdit1 = sourceEditor(nullptr, QStringLiteral("SynEdit1"), {"# -*- coding: utf8 -*-"});
    SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    SynEdit1->setUpAsMainEditor();

    PairSplitter2 =
        splitter(Qt::Vertical, QStringLiteral("PairSplitter2"), PageControl2, PageControl4, 237);
    PairSplitter6 =
        splitter(Qt::Vertical, QStringLiteral("PairSplitter6"), SynEdit1, PageControl3, 476);
    PairSplitter1 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter1"), PairSplitter2,
                             PairSplitter6, 232);
    fill(Coding, PairSplitter1);
}

// The left pane: run buttons, debug template and small tools above; the outline below.
void Form1Layout::buildCodeTabs()
{
    PageControl2 = named(new QTabWidget, QStringLiteral("PageControl2"));
    TabSheet1 = page(QStringLiteral("TabSheet1"), QStringLiteral("Code"));
    debug = page(QStringLiteral("debug"), QStringLiteral("debug"));
    TabSheet3 = page(QStringLiteral("TabSheet3"), QStringLiteral("Tools"));

    BitBtn2 = pictureButton(TabSheet1, QStringLiteral("BitBtn2"), QStringLiteral("Execute"),
                            QStyle::SP_MediaPlay);
    BitBtn3 = pictureButton(TabSheet1, QStringLiteral("BitBtn3"), QStringLiteral("Debugg"),
                            QStyle::SP_MediaSeekForward);
    BitBtn4 = pictureButton(TabSheet1, QStringLiteral("BitBtn4"),
                            QStringLiteral("Lunch Varnok  Interpreter"), QStyle::SP_ComputerIcon);
    BitBtn1 = pictureButton(TabSheet1, QStringLiteral("BitBtn1"),
                            QStringLiteral("Lunch Python Interpreter"), QStyle::SP_ComputerIcon);
    for (QPushButton* big : {BitBtn2, BitBtn3}) {
        big->setIconSize(QSize(24, 24));
        big->setMinimumHeight(48);
    }
    auto* code = new QGridLayout(TabSheet1);
    code->addWidget(BitBtn2, 0, 0);
    code->addWidget(BitBtn3, 0, 1);
    code->setRowStretch(1, 1);
    code->addWidget(BitBtn4, 2, 0, 1, 2);
    code->addWidget(BitBtn1, 3, 0, 1, 2);

    SynEdit2 =
        sourceEditor(debug, QStringLiteral("SynEdit2"), {"import pdb", "pdb.set_trace()", ""});
    SynEdit2->setUpAsDebugEditor();
    fill(debug, SynEdit2);

    // The calendar is wider than the pane starts: it scrolls rather than widen the pane.
    auto* toolsContent = new QWidget;
    ScrollBox5 = scrollBox(TabSheet3, QStringLiteral("ScrollBox5"), toolsContent);
    fill(TabSheet3, ScrollBox5);
    CalcEdit1 = named(new CalcEdit(toolsContent), QStringLiteral("CalcEdit1"));
    CalcEdit1->lineEdit()->setAccessibleName(QStringLiteral("CalcEdit1"));
    Calendar1 = named(new QCalendarWidget(toolsContent), QStringLiteral("Calendar1"));
    Calendar1->setSelectedDate(QDate(2010, 6, 12));
    Calendar1->setCurrentPage(2010, 6);
    auto* tools = new QVBoxLayout(toolsContent);
    tools->addWidget(CalcEdit1, 0, Qt::AlignLeft);
    tools->addStretch(1);
    tools->addWidget(Calendar1);

    PageControl2->addTab(TabSheet1, QStringLiteral("Code"));
    PageControl2->addTab(debug, QStringLiteral("debug"));
    PageControl2->addTab(TabSheet3, QStringLiteral("Tools"));
    PageControl2->setCurrentWidget(TabSheet1);

    PageControl4 = named(new QTabWidget, QStringLiteral("PageControl4"));
    TabSheet6 = page(QStringLiteral("TabSheet6"), QStringLiteral("Classes"));
    TabSheet7 = page(QStringLiteral("TabSheet7"), QStringLiteral("Functions"));
    classes = outlineList(TabSheet6, QStringLiteral("classes"), classesModel);
    fill(TabSheet6, classes);
    modules = outlineList(TabSheet7, QStringLiteral("modules"), modulesModel);
    fill(TabSheet7, modules);
    PageControl4->addTab(TabSheet6, QStringLiteral("Classes"));
    PageControl4->addTab(TabSheet7, QStringLiteral("Functions"));
    PageControl4->setCurrentWidget(TabSheet7);
}

// The pane under the editor: output, search and replace, file list, organizer, command line.
void Form1Layout::buildOutputTabs()
{
    PageControl3 = named(new QTabWidget, QStringLiteral("PageControl3"));
    TabSheet2 = page(QStringLiteral("TabSheet2"), QStringLiteral("Output: "));
    TabSheet4 = page(QStringLiteral("TabSheet4"), QStringLiteral("Search:"));
    TabSheet5 = page(QStringLiteral("TabSheet5"), QStringLiteral("User File:"));
    TabSheet8 = page(QStringLiteral("TabSheet8"), QStringLiteral("Organizer:"));
    TabSheet9 = page(QStringLiteral("TabSheet9"), QStringLiteral("Command:"));

    // The output pane is filled before it turns read-only: a read-only editor takes no text.
    SynMemo1 = sourceEditor(TabSheet2, QStringLiteral("SynMemo1"), {"not yet supported .."});
    SynMemo1->setUpAsOutputPane(); // plain until a theme gives it one
    fill(TabSheet2, SynMemo1);

    Label11 = label(TabSheet4, QStringLiteral("Label11"), QStringLiteral("Search:"));
    search = lineEdit(TabSheet4, QStringLiteral("search"), QStringLiteral("search"));
    Label12 = label(TabSheet4, QStringLiteral("Label12"), QStringLiteral("Replace:"));
    replace = lineEdit(TabSheet4, QStringLiteral("replace"), QStringLiteral("replace"));
    previous = pictureButton(TabSheet4, QStringLiteral("previous"), QStringLiteral("Previous"),
                             QStyle::SP_ArrowBack);
    BitBtn20 = pictureButton(TabSheet4, QStringLiteral("BitBtn20"), QStringLiteral("Find:"),
                             QStyle::SP_FileDialogContentsView);
    BitBtn23 = pictureButton(TabSheet4, QStringLiteral("BitBtn23"), QStringLiteral("Replace"),
                             QStyle::SP_BrowserReload);
    next = pictureButton(TabSheet4, QStringLiteral("next"), QStringLiteral("Next"),
                         QStyle::SP_ArrowForward);
    Label14 = label(TabSheet4, QStringLiteral("Label14"), QStringLiteral("0 word found"));
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* searchRow = new QHBoxLayout;
    for (QPushButton* button : {previous, BitBtn20, BitBtn23, next})
        searchRow->addWidget(button);
    searchRow->addStretch(1);
    auto* searchTab = new QVBoxLayout(TabSheet4);
    searchTab->addWidget(Label11);
    searchTab->addWidget(search);
    searchTab->addWidget(Label12);
    searchTab->addWidget(replace);
    searchTab->addLayout(searchRow);
    searchTab->addStretch(1);
    searchTab->addWidget(Label14);

    FileListBox1 = named(new FileListBox(TabSheet5), QStringLiteral("FileListBox1"));
    BitBtn21 = pictureButton(TabSheet5, QStringLiteral("BitBtn21"), QStringLiteral("Sel-dir"),
                             QStyle::SP_DirIcon);
    BitBtn21->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* userFile = new QHBoxLayout(TabSheet5);
    userFile->addWidget(FileListBox1, 1);
    userFile->addWidget(BitBtn21);

    buildOrganizerTab();

    LabeledEdit1Label =
        label(TabSheet9, QStringLiteral("LabeledEdit1Label"), QStringLiteral("Command:"));
    LabeledEdit1 =
        named(new QLineEdit(TabSheet9), QStringLiteral("LabeledEdit1"), QStringLiteral("Command:"));
    LabeledEdit1->setAlignment(Qt::AlignCenter);
    LabeledEdit1Label->setBuddy(LabeledEdit1);
    BitBtn17 = pictureButton(TabSheet9, QStringLiteral("BitBtn17"), QStringLiteral("Execute"),
                             QStyle::SP_MediaPlay);
    auto* command = new QVBoxLayout(TabSheet9);
    command->addWidget(LabeledEdit1Label);
    command->addWidget(LabeledEdit1);
    command->addWidget(BitBtn17, 0, Qt::AlignLeft);
    command->addStretch(1);

    PageControl3->addTab(TabSheet2, QStringLiteral("Output: "));
    PageControl3->addTab(TabSheet4, QStringLiteral("Search:"));
    PageControl3->addTab(TabSheet5, QStringLiteral("User File:"));
    PageControl3->addTab(TabSheet8, QStringLiteral("Organizer:"));
    PageControl3->addTab(TabSheet9, QStringLiteral("Command:"));
    PageControl3->setCurrentWidget(TabSheet4);
}

void Form1Layout::buildOrganizerTab()
{
    StringGrid1 = named(new QTableView, QStringLiteral("StringGrid1"));
    StringGrid1Model = new OrganizerGrid(StringGrid1);
    StringGrid1Model->setObjectName(QStringLiteral("StringGrid1Model"));
    new GridView(*StringGrid1, *StringGrid1Model);

    auto* controls = new QWidget;
    BitBtn19 = pictureButton(controls, QStringLiteral("BitBtn19"), QStringLiteral("Save"),
                             QStyle::SP_DialogSaveButton);
    BitBtn22 = pictureButton(controls, QStringLiteral("BitBtn22"), QStringLiteral("Load"),
                             QStyle::SP_DialogOpenButton);
    const auto arrow = [controls](const QString& name, Qt::ArrowType direction) {
        auto* button = named(new QToolButton(controls), name);
        button->setArrowType(direction);
        return button;
    };
    Arrow4 = arrow(QStringLiteral("Arrow4"), Qt::UpArrow);
    Arrow1 = arrow(QStringLiteral("Arrow1"), Qt::LeftArrow);
    Arrow3 = arrow(QStringLiteral("Arrow3"), Qt::RightArrow);
    Arrow2 = arrow(QStringLiteral("Arrow2"), Qt::DownArrow);
    SpeedButton1 =
        named(new QToolButton(controls), QStringLiteral("SpeedButton1"), QStringLiteral("X"));
    SpeedButton1->setText(QStringLiteral("X"));
    SpeedButton1->setAutoRaise(true);
    auto* cross = new QGridLayout;
    cross->addWidget(Arrow4, 0, 1);
    cross->addWidget(Arrow1, 1, 0);
    cross->addWidget(SpeedButton1, 1, 1);
    cross->addWidget(Arrow3, 1, 2);
    cross->addWidget(Arrow2, 2, 1);
    auto* side = new QVBoxLayout(controls);
    side->addWidget(BitBtn19, 0, Qt::AlignLeft);
    side->addWidget(BitBtn22, 0, Qt::AlignLeft);
    side->addLayout(cross);
    side->addStretch(1);
    cross->setColumnStretch(3, 1);

    PairSplitter8 =
        splitter(Qt::Horizontal, QStringLiteral("PairSplitter8"), StringGrid1, controls, 439);
    fill(TabSheet8, PairSplitter8);
}

void Form1Layout::buildNewProjectPage()
{
    New_Project = page(QStringLiteral("New_Project"), QStringLiteral("New Project"));

    auto* left = new QWidget;
    Label2 = label(left, QStringLiteral("Label2"), QStringLiteral("Project:"));
    Edit2 = lineEdit(left, QStringLiteral("Edit2"), QStringLiteral("..."));
    Label3 = label(left, QStringLiteral("Label3"), QStringLiteral("Author:"));
    Author = memo(left, QStringLiteral("Author"), false);
    Author->setPlainText(QStringLiteral("..."));
    Author->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Author->setFixedHeight(Author->fontMetrics().lineSpacing() + 2 * Author->frameWidth() + 10);
    Label5 = label(left, QStringLiteral("Label5"), QStringLiteral("About:"));
    about = memo(left, QStringLiteral("about"), false);
    about->setPlainText(QStringLiteral("..."));
    auto* leftColumn = new QVBoxLayout(left);
    for (QWidget* widget : std::initializer_list<QWidget*>{Label2, Edit2, Label3, Author, Label5})
        leftColumn->addWidget(widget);
    leftColumn->addWidget(about, 1);

    auto* right = new QWidget;
    Label6 = label(right, QStringLiteral("Label6"), QStringLiteral("License:"));
    license = memo(right, QStringLiteral("license"), false);
    license->setPlainText(licenseText());
    license->moveCursor(QTextCursor::Start);
    BitBtn11 = pictureButton(right, QStringLiteral("BitBtn11"), QStringLiteral("Apply"),
                             QStyle::SP_DialogApplyButton);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(Label6);
    rightColumn->addWidget(license, 1);
    rightColumn->addWidget(BitBtn11);

    PairSplitter3 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter3"), left, right, 560);
    fill(New_Project, PairSplitter3);
}

void Form1Layout::buildLoadProjectPage()
{
    Load_Project = page(QStringLiteral("Load_Project"), QStringLiteral("Load Project"));
    // Kept for its caption, which the project scan still sets; it is never shown.
    lblNumberFound =
        label(Load_Project, QStringLiteral("lblNumberFound"), QStringLiteral("Files found..."));
    lblNumberFound->hide();

    auto* left = new QWidget;
    Label9 = label(left, QStringLiteral("Label9"), QStringLiteral("Projects:"));
    ListBox1 = listBox(left, QStringLiteral("ListBox1"), ListBox1Model);
    BitBtn12 = pictureButton(left, QStringLiteral("BitBtn12"), QStringLiteral("Load Project"),
                             QStyle::SP_DirOpenIcon);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->addWidget(Label9);
    leftColumn->addWidget(ListBox1, 1);
    leftColumn->addWidget(BitBtn12);

    auto* right = new QWidget;
    Label4 = label(right, QStringLiteral("Label4"), QStringLiteral("Files:"));
    ListBox2 = listBox(right, QStringLiteral("ListBox2"), ListBox2Model);
    Edit1 = lineEdit(right, QStringLiteral("Edit1"), QStringLiteral("Entrer The New File Name"));
    BitBtn18 = pictureButton(right, QStringLiteral("BitBtn18"), QStringLiteral("Create File"),
                             QStyle::SP_FileIcon);
    BitBtn13 = pictureButton(right, QStringLiteral("BitBtn13"),
                             QStringLiteral("Load Selected File"), QStyle::SP_DialogOpenButton);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(Label4);
    rightColumn->addWidget(ListBox2, 1);
    rightColumn->addWidget(Edit1);
    rightColumn->addWidget(BitBtn18);
    rightColumn->addWidget(BitBtn13);

    PairSplitter4 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter4"), left, right, 576);
    fill(Load_Project, PairSplitter4);
}

void Form1Layout::buildOptionPage()
{
    Tools = page(QStringLiteral("Tools"), QStringLiteral("Option"));
    auto* left = new QWidget;

    const auto pathGroup = [left](const QString& name, const QString& caption, PathEdit* edit,
                                  const QString& applyName) {
        auto* group = named(new QGroupBox(caption, left), name, caption);
        edit->setParent(group);
        edit->lineEdit()->setAccessibleName(edit->objectName());
        QPushButton* apply =
            pictureButton(group, applyName, QStringLiteral("Apply"), QStyle::SP_DialogApplyButton);
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(edit);
        layout->addWidget(apply, 0, Qt::AlignLeft);
        return std::pair{group, apply};
    };
    DirectoryEdit1 =
        named(new PathEdit(PathEdit::Kind::Directory), QStringLiteral("DirectoryEdit1"));
    FileNameEdit1 = named(new PathEdit(PathEdit::Kind::File), QStringLiteral("FileNameEdit1"));
    DirectoryEdit2 =
        named(new PathEdit(PathEdit::Kind::Directory), QStringLiteral("DirectoryEdit2"));
    std::tie(GroupBox1, BitBtn14) =
        pathGroup(QStringLiteral("GroupBox1"), QStringLiteral("Python Main Path"), DirectoryEdit1,
                  QStringLiteral("BitBtn14"));
    std::tie(GroupBox2, BitBtn15) =
        pathGroup(QStringLiteral("GroupBox2"), QStringLiteral("Varnok Python Interpreter Path"),
                  FileNameEdit1, QStringLiteral("BitBtn15"));
    std::tie(GroupBox3, BitBtn16) =
        pathGroup(QStringLiteral("GroupBox3"), QStringLiteral("Projects Path"), DirectoryEdit2,
                  QStringLiteral("BitBtn16"));

    const auto radio = [](QWidget* parent, const QString& name, const QString& caption) {
        return named(new QRadioButton(caption, parent), name, caption);
    };
    RadioButton1 =
        radio(left, QStringLiteral("RadioButton1"), QStringLiteral("Theme 1: Pure White"));
    RadioButton2 =
        radio(left, QStringLiteral("RadioButton2"), QStringLiteral("Theme 2: Pure Desert"));
    RadioButton3 = radio(left, QStringLiteral("RadioButton3"), QStringLiteral("Theme 3: MatriX"));
    themeButtons = new QButtonGroup(left);
    themeButtons->setObjectName(QStringLiteral("themeButtons"));
    themeButtons->setExclusive(true);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3})
        themeButtons->addButton(button);

    RadioGroup1 = named(new QGroupBox(QStringLiteral("Execution"), left),
                        QStringLiteral("RadioGroup1"), QStringLiteral("Execution"));
    RadioButton4 = radio(RadioGroup1, QStringLiteral("RadioButton4"),
                         QStringLiteral("Lunch code from the source."));
    RadioButton5 = radio(RadioGroup1, QStringLiteral("RadioButton5"),
                         QStringLiteral("Lunch code from the command line."));
    executionButtons = new QButtonGroup(RadioGroup1);
    executionButtons->setObjectName(QStringLiteral("executionButtons"));
    executionButtons->setExclusive(true);
    auto* execution = new QVBoxLayout(RadioGroup1);
    for (QRadioButton* button : {RadioButton4, RadioButton5}) {
        executionButtons->addButton(button);
        execution->addWidget(button);
    }

    auto* leftColumn = new QVBoxLayout(left);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{GroupBox1, GroupBox2, GroupBox3, RadioButton1,
                                         RadioButton2, RadioButton3, RadioGroup1})
        leftColumn->addWidget(widget);
    leftColumn->addStretch(1);

    GroupBox4 = named(new QGroupBox(QStringLiteral("Saved Sittings")), QStringLiteral("GroupBox4"),
                      QStringLiteral("Saved Sittings"));
    Memo1 = memo(GroupBox4, QStringLiteral("Memo1"), false);
    Memo2 = memo(GroupBox4, QStringLiteral("Memo2"), false);
    Memo3 = memo(GroupBox4, QStringLiteral("Memo3"), true);
    Memo4 = memo(GroupBox4, QStringLiteral("Memo4"), true);
    auto* saved = new QVBoxLayout(GroupBox4);
    for (QPlainTextEdit* edit : {Memo1, Memo2, Memo3, Memo4})
        saved->addWidget(edit);

    PairSplitter5 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter5"), left, GroupBox4, 480);
    fill(Tools, PairSplitter5);
}

void Form1Layout::buildHelpPage()
{
    Help = page(QStringLiteral("Help"), QStringLiteral("Help"));
    auto* content = new QWidget;
    ScrollBox4 = scrollBox(Help, QStringLiteral("ScrollBox4"), content);
    fill(Help, ScrollBox4);

    Memo5 = memo(content, QStringLiteral("Memo5"), true);
    Memo5->setFont(pixelFont(QStringLiteral("Comic Sans MS"), 19, QFont::SansSerif));
    QPalette black = Memo5->palette();
    black.setColor(QPalette::Text, Qt::black);
    Memo5->setPalette(black);
    Memo5->setPlainText(helpText());

    Image2 = named(new QLabel(content), QStringLiteral("Image2"));
    Image2->setPixmap(Pictures::help());
    Label8 = label(content, QStringLiteral("Label8"), ownershipNotice());

    auto* picture = new QVBoxLayout;
    picture->addWidget(Image2, 0, Qt::AlignHCenter);
    picture->addWidget(Label8, 0, Qt::AlignHCenter);
    picture->addStretch(1);
    auto* row = new QHBoxLayout(content);
    row->addWidget(Memo5, 1);
    row->addLayout(picture);
}

void Form1Layout::buildStatusBar(QMainWindow* window)
{
    StatusBar1 = named(new QStatusBar(window), QStringLiteral("StatusBar1"));
    const QString purposes[] = {QStringLiteral("Caret position"), QStringLiteral("Text length"),
                                QStringLiteral("Current file")};
    for (int i = 0; i < 3; ++i) {
        statusPanel[i] = new StatusPanel(purposes[i], StatusBar1);
        statusPanel[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        statusPanel[i]->setMinimumWidth(50);
        StatusBar1->addWidget(statusPanel[i]);
    }
    window->setStatusBar(StatusBar1);
}

void Form1Layout::buildMenus(QMainWindow* window)
{
    MainMenu1 = named(new QMenuBar(window), QStringLiteral("MainMenu1"));
    const auto icon = [window](const char* themeName, QStyle::StandardPixmap fallback) {
        return menuIcon(window, themeName, fallback);
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    MenuItem1 = menu(MainMenu1, QStringLiteral("MenuItem1"), QStringLiteral("&File"));
    MenuItem2 = item(MenuItem1, QStringLiteral("MenuItem2"), QStringLiteral("New"), ctrl(Qt::Key_N),
                     icon("document-new", QStyle::SP_FileIcon));
    MenuItem3 = item(MenuItem1, QStringLiteral("MenuItem3"), QStringLiteral("Open"),
                     ctrl(Qt::Key_O), icon("document-open", QStyle::SP_DialogOpenButton));
    MenuItem4 = item(MenuItem1, QStringLiteral("MenuItem4"), QStringLiteral("Save"),
                     ctrl(Qt::Key_S), icon("document-save", QStyle::SP_DialogSaveButton));
    MenuItem8 = item(MenuItem1, QStringLiteral("MenuItem8"), QStringLiteral("Save As..."), {},
                     icon("document-save-as", QStyle::SP_DialogSaveButton));
    MenuItem31 = separator(MenuItem1, QStringLiteral("MenuItem31"));
    MenuItem5 = item(MenuItem1, QStringLiteral("MenuItem5"), QStringLiteral("Exit"), {},
                     icon("application-exit", QStyle::SP_DialogCloseButton));

    MenuItem23 = menu(MainMenu1, QStringLiteral("MenuItem23"), QStringLiteral("&Edit"));
    MenuItem24 = item(MenuItem23, QStringLiteral("MenuItem24"), QStringLiteral("Undo"),
                      ctrl(Qt::Key_Z), icon("edit-undo", QStyle::SP_ArrowBack));
    MenuItem29 = item(MenuItem23, QStringLiteral("MenuItem29"), QStringLiteral("Redo"),
                      ctrl(Qt::Key_Y), icon("edit-redo", QStyle::SP_ArrowForward));
    MenuItem32 = separator(MenuItem23, QStringLiteral("MenuItem32"));
    MenuItem25 =
        item(MenuItem23, QStringLiteral("MenuItem25"), QStringLiteral("Cut"), ctrl(Qt::Key_X));
    MenuItem26 =
        item(MenuItem23, QStringLiteral("MenuItem26"), QStringLiteral("Copy"), ctrl(Qt::Key_C));
    MenuItem27 =
        item(MenuItem23, QStringLiteral("MenuItem27"), QStringLiteral("Paste"), ctrl(Qt::Key_V));
    MenuItem28 = item(MenuItem23, QStringLiteral("MenuItem28"), QStringLiteral("Select All"),
                      ctrl(Qt::Key_A));
    MenuItem33 = separator(MenuItem23, QStringLiteral("MenuItem33"));

    MenuItem14 = menu(MainMenu1, QStringLiteral("MenuItem14"), QStringLiteral("Code"));
    MenuItem15 = item(MenuItem14, QStringLiteral("MenuItem15"), QStringLiteral("Execute"), {},
                      icon("media-playback-start", QStyle::SP_MediaPlay));
    MenuItem16 = item(MenuItem14, QStringLiteral("MenuItem16"), QStringLiteral("Debugg"), {},
                      icon("system-run", QStyle::SP_MediaSeekForward));
    MenuItem17 =
        item(MenuItem14, QStringLiteral("MenuItem17"), QStringLiteral("Python Interpreter"), {},
             icon("utilities-terminal", QStyle::SP_ComputerIcon));

    MenuItem30 = menu(MainMenu1, QStringLiteral("MenuItem30"), QStringLiteral("Options"));
    MenuItem35 = item(MenuItem30, QStringLiteral("MenuItem35"), QStringLiteral("Change Font..."),
                      {}, icon("preferences-desktop-font", QStyle::SP_FileDialogDetailedView));

    MenuItem9 = menu(MainMenu1, QStringLiteral("MenuItem9"), QStringLiteral("&Help"));
    MenuItem10 = item(MenuItem9, QStringLiteral("MenuItem10"), QStringLiteral("About"), {},
                      icon("help-about", QStyle::SP_MessageBoxInformation));

    window->setMenuBar(MainMenu1);

    PopupMenu1 = named(new QMenu(window), QStringLiteral("PopupMenu1"));
    MenuItem6 = item(PopupMenu1, QStringLiteral("MenuItem6"), QStringLiteral("Cut"));
    MenuItem7 = item(PopupMenu1, QStringLiteral("MenuItem7"), QStringLiteral("Copy"));
    MenuItem12 = item(PopupMenu1, QStringLiteral("MenuItem12"), QStringLiteral("Paste"));
    MenuItem11 = item(PopupMenu1, QStringLiteral("MenuItem11"), QStringLiteral("Undo"));
    MenuItem13 = item(PopupMenu1, QStringLiteral("MenuItem13"), QStringLiteral("Redo"));
}

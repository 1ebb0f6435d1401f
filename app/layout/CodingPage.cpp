#include "app/layout/Pages.h"

#include "app/CalcEdit.h"
#include "app/FileListBox.h"
#include "app/Form1Layout.h"
#include "app/layout/LayoutParts.h"
#include "editing/SourceEditor.h"
#include "organizer/GridView.h"
#include "organizer/OrganizerGrid.h"

#include <QCalendarWidget>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace layout;

namespace {

// The calendar's own parts are heard by the month and year they show, but its table of days
// and its arrows come without a name: they are named as a user would call them.
void nameCalendarParts(QCalendarWidget& calendar)
{
    const std::pair<const char*, const char*> parts[] = {
        {"qt_calendar_calendarview", "Calendar"},
        {"qt_calendar_prevmonth", "Previous month"},
        {"qt_calendar_nextmonth", "Next month"},
        {"qt_calendar_yearedit", "Year"},
    };
    for (const auto& [part, spoken] : parts) {
        if (auto* widget = calendar.findChild<QWidget*>(QLatin1String(part)))
            widget->setAccessibleName(QString::fromLatin1(spoken));
    }
}

// The left pane: run buttons, debug template and small tools above; the outline below.
void codeTabs(Form1Layout& ui)
{
    ui.PageControl2 = named(new QTabWidget, QStringLiteral("PageControl2"));
    ui.TabSheet1 = page(QStringLiteral("TabSheet1"), QStringLiteral("Code"));
    ui.debug = page(QStringLiteral("debug"), QStringLiteral("debug"));
    ui.TabSheet3 = page(QStringLiteral("TabSheet3"), QStringLiteral("Tools"));

    ui.BitBtn2 = pictureButton(ui.TabSheet1, QStringLiteral("BitBtn2"), QStringLiteral("Execute"),
                               QStyle::SP_MediaPlay);
    ui.BitBtn3 = pictureButton(ui.TabSheet1, QStringLiteral("BitBtn3"), QStringLiteral("Debugg"),
                               QStyle::SP_MediaSeekForward);
    ui.BitBtn4 =
        pictureButton(ui.TabSheet1, QStringLiteral("BitBtn4"),
                      QStringLiteral("Lunch Varnok  Interpreter"), QStyle::SP_ComputerIcon);
    ui.BitBtn1 = pictureButton(ui.TabSheet1, QStringLiteral("BitBtn1"),
                               QStringLiteral("Lunch Python Interpreter"), QStyle::SP_ComputerIcon);
    for (QPushButton* big : {ui.BitBtn2, ui.BitBtn3}) {
        big->setIconSize(QSize(24, 24));
        big->setMinimumHeight(48);
    }
    auto* code = new QGridLayout(ui.TabSheet1);
    code->addWidget(ui.BitBtn2, 0, 0);
    code->addWidget(ui.BitBtn3, 0, 1);
    code->setRowStretch(1, 1);
    code->addWidget(ui.BitBtn4, 2, 0, 1, 2);
    code->addWidget(ui.BitBtn1, 3, 0, 1, 2);

    // Controls that fill a tab, with no label of their own, are heard by the tab's caption.
    ui.SynEdit2 = sourceEditor(ui.debug, QStringLiteral("SynEdit2"), QStringLiteral("debug"),
                               {"import pdb", "pdb.set_trace()", ""});
    ui.SynEdit2->setUpAsDebugEditor();
    fill(ui.debug, ui.SynEdit2);

    // The calendar fits the pane as it starts: one letter heads each day and no week numbers
    // stand beside the days. A pane dragged narrower scrolls rather than squeeze it.
    QWidget* toolsContent =
        scrolledContent(ui.TabSheet3, QStringLiteral("ScrollBox5"), ui.ScrollBox5);
    ui.CalcEdit1 =
        named(new CalcEdit(toolsContent), QStringLiteral("CalcEdit1"), QStringLiteral("Number"));
    ui.CalcEdit1->lineEdit()->setAccessibleName(QStringLiteral("Number"));
    ui.Calendar1 = named(new QCalendarWidget(toolsContent), QStringLiteral("Calendar1"),
                         QStringLiteral("Calendar"));
    ui.Calendar1->setSelectedDate(QDate(2010, 6, 12));
    ui.Calendar1->setCurrentPage(2010, 6);
    ui.Calendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    ui.Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    nameCalendarParts(*ui.Calendar1);
    auto* tools = new QVBoxLayout(toolsContent);
    tools->addWidget(ui.CalcEdit1, 0, Qt::AlignLeft);
    tools->addStretch(1);
    tools->addWidget(ui.Calendar1);

    ui.PageControl2->addTab(ui.TabSheet1, QStringLiteral("Code"));
    ui.PageControl2->addTab(ui.debug, QStringLiteral("debug"));
    ui.PageControl2->addTab(ui.TabSheet3, QStringLiteral("Tools"));
    ui.PageControl2->setCurrentWidget(ui.TabSheet1);

    ui.PageControl4 = named(new QTabWidget, QStringLiteral("PageControl4"));
    ui.TabSheet6 = page(QStringLiteral("TabSheet6"), QStringLiteral("Classes"));
    ui.TabSheet7 = page(QStringLiteral("TabSheet7"), QStringLiteral("Functions"));
    ui.classes = outlineList(ui.TabSheet6, QStringLiteral("classes"), ui.classesModel);
    ui.classes->setAccessibleName(QStringLiteral("Classes"));
    fill(ui.TabSheet6, ui.classes);
    ui.modules = outlineList(ui.TabSheet7, QStringLiteral("modules"), ui.modulesModel);
    ui.modules->setAccessibleName(QStringLiteral("Functions"));
    fill(ui.TabSheet7, ui.modules);
    ui.PageControl4->addTab(ui.TabSheet6, QStringLiteral("Classes"));
    ui.PageControl4->addTab(ui.TabSheet7, QStringLiteral("Functions"));
    ui.PageControl4->setCurrentWidget(ui.TabSheet7);
}

void organizerTab(Form1Layout& ui)
{
    ui.StringGrid1 =
        named(new QTableView, QStringLiteral("StringGrid1"), QStringLiteral("Organizer:"));
    ui.StringGrid1Model = new OrganizerGrid(ui.StringGrid1);
    ui.StringGrid1Model->setObjectName(QStringLiteral("StringGrid1Model"));
    new GridView(*ui.StringGrid1, *ui.StringGrid1Model);

    auto* controls = new QWidget;
    ui.BitBtn19 = pictureButton(controls, QStringLiteral("BitBtn19"), QStringLiteral("Save"),
                                QStyle::SP_DialogSaveButton);
    ui.BitBtn22 = pictureButton(controls, QStringLiteral("BitBtn22"), QStringLiteral("Load"),
                                QStyle::SP_DialogOpenButton);
    // The arrows and "X" show no words: each is named, and its tip says, what it does to the
    // table.
    const auto resizer = [controls](const QString& name, const QString& does) {
        auto* button = named(new QToolButton(controls), name, does);
        button->setToolTip(does);
        return button;
    };
    const auto arrow = [&resizer](const QString& name, Qt::ArrowType direction,
                                  const QString& does) {
        QToolButton* button = resizer(name, does);
        button->setArrowType(direction);
        return button;
    };
    ui.Arrow4 = arrow(QStringLiteral("Arrow4"), Qt::UpArrow, QStringLiteral("Remove last row"));
    ui.Arrow1 =
        arrow(QStringLiteral("Arrow1"), Qt::LeftArrow, QStringLiteral("Remove last column"));
    ui.Arrow3 = arrow(QStringLiteral("Arrow3"), Qt::RightArrow, QStringLiteral("Add column"));
    ui.Arrow2 = arrow(QStringLiteral("Arrow2"), Qt::DownArrow, QStringLiteral("Add row"));
    ui.SpeedButton1 = resizer(QStringLiteral("SpeedButton1"), QStringLiteral("Shrink table"));
    ui.SpeedButton1->setText(QStringLiteral("X"));
    ui.SpeedButton1->setAutoRaise(true);
    auto* cross = new QGridLayout;
    cross->addWidget(ui.Arrow4, 0, 1);
    cross->addWidget(ui.Arrow1, 1, 0);
    cross->addWidget(ui.SpeedButton1, 1, 1);
    cross->addWidget(ui.Arrow3, 1, 2);
    cross->addWidget(ui.Arrow2, 2, 1);
    auto* side = new QVBoxLayout(controls);
    side->addWidget(ui.BitBtn19, 0, Qt::AlignLeft);
    side->addWidget(ui.BitBtn22, 0, Qt::AlignLeft);
    side->addLayout(cross);
    side->addStretch(1);
    cross->setColumnStretch(3, 1);

    ui.PairSplitter8 =
        splitter(Qt::Horizontal, QStringLiteral("PairSplitter8"), ui.StringGrid1, controls, 439);
    fill(ui.TabSheet8, ui.PairSplitter8);
}

// The pane under the editor: output, search and replace, file list, organizer, command line.
void outputTabs(Form1Layout& ui)
{
    ui.PageControl3 = named(new QTabWidget, QStringLiteral("PageControl3"));
    ui.TabSheet2 = page(QStringLiteral("TabSheet2"), QStringLiteral("Output: "));
    ui.TabSheet4 = page(QStringLiteral("TabSheet4"), QStringLiteral("Search:"));
    ui.TabSheet5 = page(QStringLiteral("TabSheet5"), QStringLiteral("User File:"));
    ui.TabSheet8 = page(QStringLiteral("TabSheet8"), QStringLiteral("Organizer:"));
    ui.TabSheet9 = page(QStringLiteral("TabSheet9"), QStringLiteral("Command:"));

    ui.SynMemo1 = sourceEditor(ui.TabSheet2, QStringLiteral("SynMemo1"), QStringLiteral("Output:"),
                               {"not yet supported .."});
    ui.SynMemo1->setUpAsOutputPane(); // plain until a theme gives it one
    fill(ui.TabSheet2, ui.SynMemo1);

    ui.Label11 = label(ui.TabSheet4, QStringLiteral("Label11"), QStringLiteral("Search:"));
    ui.search = lineEdit(ui.TabSheet4, QStringLiteral("search"), QStringLiteral("search"));
    ui.Label12 = label(ui.TabSheet4, QStringLiteral("Label12"), QStringLiteral("Replace:"));
    ui.replace = lineEdit(ui.TabSheet4, QStringLiteral("replace"), QStringLiteral("replace"));
    labelled(ui.Label11, ui.search);
    labelled(ui.Label12, ui.replace);
    ui.previous = pictureButton(ui.TabSheet4, QStringLiteral("previous"),
                                QStringLiteral("Previous"), QStyle::SP_ArrowBack);
    ui.BitBtn20 = pictureButton(ui.TabSheet4, QStringLiteral("BitBtn20"), QStringLiteral("Find:"),
                                QStyle::SP_FileDialogContentsView);
    ui.BitBtn23 = pictureButton(ui.TabSheet4, QStringLiteral("BitBtn23"), QStringLiteral("Replace"),
                                QStyle::SP_BrowserReload);
    ui.next = pictureButton(ui.TabSheet4, QStringLiteral("next"), QStringLiteral("Next"),
                            QStyle::SP_ArrowForward);
    ui.Label14 = label(ui.TabSheet4, QStringLiteral("Label14"), QStringLiteral("0 word found"));
    ui.Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* searchRow = new QHBoxLayout;
    for (QPushButton* button : {ui.previous, ui.BitBtn20, ui.BitBtn23, ui.next})
        searchRow->addWidget(button);
    searchRow->addStretch(1);
    auto* searchTab = new QVBoxLayout(ui.TabSheet4);
    searchTab->addWidget(ui.Label11);
    searchTab->addWidget(ui.search);
    searchTab->addWidget(ui.Label12);
    searchTab->addWidget(ui.replace);
    searchTab->addLayout(searchRow);
    searchTab->addStretch(1);
    searchTab->addWidget(ui.Label14);

    ui.FileListBox1 = named(new FileListBox(ui.TabSheet5), QStringLiteral("FileListBox1"),
                            QStringLiteral("User File:"));
    ui.BitBtn21 = pictureButton(ui.TabSheet5, QStringLiteral("BitBtn21"), QStringLiteral("Sel-dir"),
                                QStyle::SP_DirIcon);
    ui.BitBtn21->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* userFile = new QHBoxLayout(ui.TabSheet5);
    userFile->addWidget(ui.FileListBox1, 1);
    userFile->addWidget(ui.BitBtn21);

    organizerTab(ui);

    ui.LabeledEdit1Label =
        label(ui.TabSheet9, QStringLiteral("LabeledEdit1Label"), QStringLiteral("Command:"));
    ui.LabeledEdit1 = named(new QLineEdit(ui.TabSheet9), QStringLiteral("LabeledEdit1"));
    ui.LabeledEdit1->setAlignment(Qt::AlignCenter);
    labelled(ui.LabeledEdit1Label, ui.LabeledEdit1);
    ui.BitBtn17 = pictureButton(ui.TabSheet9, QStringLiteral("BitBtn17"), QStringLiteral("Execute"),
                                QStyle::SP_MediaPlay);
    auto* command = new QVBoxLayout(ui.TabSheet9);
    command->addWidget(ui.LabeledEdit1Label);
    command->addWidget(ui.LabeledEdit1);
    command->addWidget(ui.BitBtn17, 0, Qt::AlignLeft);
    command->addStretch(1);

    ui.PageControl3->addTab(ui.TabSheet2, QStringLiteral("Output: "));
    ui.PageControl3->addTab(ui.TabSheet4, QStringLiteral("Search:"));
    ui.PageControl3->addTab(ui.TabSheet5, QStringLiteral("User File:"));
    ui.PageControl3->addTab(ui.TabSheet8, QStringLiteral("Organizer:"));
    ui.PageControl3->addTab(ui.TabSheet9, QStringLiteral("Command:"));
    ui.PageControl3->setCurrentWidget(ui.TabSheet4);
}

} // namespace

void layout::buildCodingPage(Form1Layout& ui)
{
    codeTabs(ui);
    outputTabs(ui);

    // Nothing labels the editor: it is heard by what it holds.
    ui.SynEdit1 = sourceEditor(nullptr, QStringLiteral("SynEdit1"), QStringLiteral("Python source"),
                               {"# -*- coding: utf8 -*-"});
    ui.SynEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    ui.SynEdit1->setUpAsMainEditor();

    ui.PairSplitter2 = splitter(Qt::Vertical, QStringLiteral("PairSplitter2"), ui.PageControl2,
                                ui.PageControl4, 237);
    ui.PairSplitter6 =
        splitter(Qt::Vertical, QStringLiteral("PairSplitter6"), ui.SynEdit1, ui.PageControl3, 476);
    ui.PairSplitter1 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter1"), ui.PairSplitter2,
                                ui.PairSplitter6, 232);
    fill(ui.Coding, ui.PairSplitter1);
}

#pragma once

// Users of the layout reach into every control, so the header brings their full types.
#include "app/CalcEdit.h"
#include "app/FileListBox.h"
#include "app/PathEdit.h"
#include "app/StatusPanel.h"
#include "editing/OutlineModel.h"
#include "editing/SourceEditor.h"
#include "organizer/OrganizerGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QString>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

// Every control of the main window, by the name the window's handlers use. build() and
// buildHiddenPages() create them with their captions, initial texts, fonts and split
// positions, one page at a time (the builders in app/layout/); they connect nothing.
// Each control has its name as objectName; menus and actions, separators included, too. A
// screen reader hears none of these names but what a sighted user reads: a control's own text,
// the label beside it, or else what it does (see layout::named). The status-bar panels are
// heard by the text they show (see StatusPanel).
struct Form1Layout {
    // --- client area
    QScrollArea* ScrollBox1 = nullptr; // fills the window
    QScrollArea* ScrollBox2 = nullptr; // inside ScrollBox1, above the status bar
    QTabWidget* PageControl1 = nullptr;
    QWidget* Index = nullptr;
    QWidget* Coding = nullptr;
    QWidget* New_Project = nullptr;
    QWidget* Load_Project = nullptr;
    QWidget* Tools = nullptr; // tab caption "Option"
    QWidget* Help = nullptr;

    // --- Index page
    QScrollArea* ScrollBox3 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label13 = nullptr;

    // --- Coding page
    QSplitter* PairSplitter1 = nullptr; // left | right
    QSplitter* PairSplitter2 = nullptr; // left pane: top | bottom
    QSplitter* PairSplitter6 = nullptr; // right pane: editor | bottom tabs
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet1 = nullptr;      // "Code"
    QWidget* debug = nullptr;          // "debug"
    QWidget* TabSheet3 = nullptr;      // "Tools"
    QScrollArea* ScrollBox5 = nullptr; // fills TabSheet3
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    SourceEditor* SynEdit2 = nullptr;
    CalcEdit* CalcEdit1 = nullptr;
    QCalendarWidget* Calendar1 = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QWidget* TabSheet6 = nullptr; // "Classes"
    QWidget* TabSheet7 = nullptr; // "Functions"
    QTableView* classes = nullptr;
    OutlineModel* classesModel = nullptr;
    QTableView* modules = nullptr;
    OutlineModel* modulesModel = nullptr;
    SourceEditor* SynEdit1 = nullptr;
    QTabWidget* PageControl3 = nullptr;
    QWidget* TabSheet2 = nullptr; // "Output: "
    QWidget* TabSheet4 = nullptr; // "Search:"
    QWidget* TabSheet5 = nullptr; // "User File:"
    QWidget* TabSheet8 = nullptr; // "Organizer:"
    QWidget* TabSheet9 = nullptr; // "Command:"
    SourceEditor* SynMemo1 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* search = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* replace = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* BitBtn20 = nullptr;
    QPushButton* BitBtn23 = nullptr;
    QPushButton* next = nullptr;
    QLabel* Label14 = nullptr;
    FileListBox* FileListBox1 = nullptr;
    QPushButton* BitBtn21 = nullptr;
    QSplitter* PairSplitter8 = nullptr;
    QTableView* StringGrid1 = nullptr;
    OrganizerGrid* StringGrid1Model = nullptr;
    QPushButton* BitBtn19 = nullptr;
    QPushButton* BitBtn22 = nullptr;
    QToolButton* Arrow1 = nullptr; // left
    QToolButton* Arrow2 = nullptr; // down
    QToolButton* Arrow3 = nullptr; // right
    QToolButton* Arrow4 = nullptr; // up
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QLabel* LabeledEdit1Label = nullptr; // the "Command:" label above LabeledEdit1
    QPushButton* BitBtn17 = nullptr;

    // --- New Project page
    QSplitter* PairSplitter3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Author = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* about = nullptr;
    QLabel* Label6 = nullptr;
    QPlainTextEdit* license = nullptr;
    QPushButton* BitBtn11 = nullptr;

    // --- Load Project page
    QSplitter* PairSplitter4 = nullptr;
    QLabel* lblNumberFound = nullptr; // hidden, but its caption is still set
    QLabel* Label9 = nullptr;
    QListView* ListBox1 = nullptr;
    QStringListModel* ListBox1Model = nullptr;
    QPushButton* BitBtn12 = nullptr;
    QLabel* Label4 = nullptr;
    QListView* ListBox2 = nullptr;
    QStringListModel* ListBox2Model = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn18 = nullptr;
    QPushButton* BitBtn13 = nullptr;

    // --- Option page
    QSplitter* PairSplitter5 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    PathEdit* DirectoryEdit1 = nullptr;
    QPushButton* BitBtn14 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    PathEdit* FileNameEdit1 = nullptr;
    QPushButton* BitBtn15 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    PathEdit* DirectoryEdit2 = nullptr;
    QPushButton* BitBtn16 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QButtonGroup* themeButtons = nullptr; // RadioButton1-3, exclusive
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QButtonGroup* executionButtons = nullptr; // RadioButton4-5, exclusive
    QGroupBox* GroupBox4 = nullptr;           // "Saved Sittings"
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;

    // --- Help page
    QScrollArea* ScrollBox4 = nullptr;
    QPlainTextEdit* Memo5 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label8 = nullptr;

    // --- status bar: panel 0 caret position, 1 text length, 2 current file
    QStatusBar* StatusBar1 = nullptr;
    StatusPanel* statusPanel[3] = {nullptr, nullptr, nullptr};

    // --- main menu
    QMenuBar* MainMenu1 = nullptr;
    QMenu* MenuItem1 = nullptr; // "&File"
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem8 = nullptr;
    QAction* MenuItem31 = nullptr; // separator
    QAction* MenuItem5 = nullptr;
    QMenu* MenuItem23 = nullptr; // "&Edit"
    QAction* MenuItem24 = nullptr;
    QAction* MenuItem29 = nullptr;
    QAction* MenuItem32 = nullptr; // separator
    QAction* MenuItem25 = nullptr;
    QAction* MenuItem26 = nullptr;
    QAction* MenuItem27 = nullptr;
    QAction* MenuItem28 = nullptr;
    QAction* MenuItem33 = nullptr; // separator
    QMenu* MenuItem14 = nullptr;   // "Code"
    QAction* MenuItem15 = nullptr;
    QAction* MenuItem16 = nullptr;
    QAction* MenuItem17 = nullptr;
    QMenu* MenuItem30 = nullptr; // "Options"
    QAction* MenuItem35 = nullptr;
    QMenu* MenuItem9 = nullptr; // "&Help"
    QAction* MenuItem10 = nullptr;

    // --- the editor's pop-up menu (SynEdit1 asks for it with customContextMenuRequested)
    QMenu* PopupMenu1 = nullptr;
    QAction* MenuItem6 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem12 = nullptr;
    QAction* MenuItem11 = nullptr;
    QAction* MenuItem13 = nullptr;

    // Builds the window's frame into `window` (sets its central widget, menu bar, status bar),
    // every page of the page control with the Index page's controls in it, and gives the
    // window its normal geometry on its screen. No control is ever squeezed below its minimum
    // size hint: a window too small for a page scrolls it.
    void build(QMainWindow* window);
    // Builds the controls of the pages not shown at start (Coding, New Project, Load Project,
    // Option, Help); until then those pages are empty and their members null. Once only.
    void buildHiddenPages();
    bool hiddenPagesBuilt() const;

    // The window's size and place where it is not maximised: four fifths of the screen's
    // available area, in its middle. Without a window manager, or with one that refuses to
    // maximise, this is the size the window opens at.
    static QRect normalGeometry(const QRect& available);

    static QIcon applicationIcon();
};

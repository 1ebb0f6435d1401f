#include "app/layout/Pages.h"

#include "app/Form1Layout.h"
#include "app/Texts.h"
#include "app/layout/LayoutParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <initializer_list>

using namespace layout;

void layout::buildNewProjectPage(Form1Layout& ui)
{

    auto* left = new QWidget;
    ui.Label2 = label(left, QStringLiteral("Label2"), QStringLiteral("Project:"));
    ui.Edit2 = lineEdit(left, QStringLiteral("Edit2"), QStringLiteral("..."));
    ui.Label3 = label(left, QStringLiteral("Label3"), QStringLiteral("Author:"));
    ui.Author = memo(left, QStringLiteral("Author"), false);
    ui.Author->setPlainText(QStringLiteral("..."));
    ui.Author->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.Author->setFixedHeight(ui.Author->fontMetrics().lineSpacing() + 2 * ui.Author->frameWidth() +
                              10);
    ui.Label5 = label(left, QStringLiteral("Label5"), QStringLiteral("About:"));
    ui.about = memo(left, QStringLiteral("about"), false);
    ui.about->setPlainText(QStringLiteral("..."));
    labelled(ui.Label2, ui.Edit2);
    labelled(ui.Label3, ui.Author);
    labelled(ui.Label5, ui.about);
    auto* leftColumn = new QVBoxLayout(left);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.Label2, ui.Edit2, ui.Label3, ui.Author, ui.Label5})
        leftColumn->addWidget(widget);
    leftColumn->addWidget(ui.about, 1);

    auto* right = new QWidget;
    ui.Label6 = label(right, QStringLiteral("Label6"), QStringLiteral("License:"));
    ui.license = memo(right, QStringLiteral("license"), false);
    ui.license->setPlainText(Texts::license());
    ui.license->moveCursor(QTextCursor::Start);
    labelled(ui.Label6, ui.license);
    ui.BitBtn11 = pictureButton(right, QStringLiteral("BitBtn11"), QStringLiteral("Apply"),
                                QStyle::SP_DialogApplyButton);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(ui.Label6);
    rightColumn->addWidget(ui.license, 1);
    rightColumn->addWidget(ui.BitBtn11);

    ui.PairSplitter3 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter3"), left, right, 560);
    fill(ui.New_Project, ui.PairSplitter3);
}

void layout::buildLoadProjectPage(Form1Layout& ui)
{
    // Kept for its caption, which the project scan still sets; it is never shown.
    ui.lblNumberFound =
        label(ui.Load_Project, QStringLiteral("lblNumberFound"), QStringLiteral("Files found..."));
    ui.lblNumberFound->hide();

    auto* left = new QWidget;
    ui.Label9 = label(left, QStringLiteral("Label9"), QStringLiteral("Projects:"));
    ui.ListBox1 = listBox(left, QStringLiteral("ListBox1"), ui.ListBox1Model);
    labelled(ui.Label9, ui.ListBox1);
    ui.BitBtn12 = pictureButton(left, QStringLiteral("BitBtn12"), QStringLiteral("Load Project"),
                                QStyle::SP_DirOpenIcon);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->addWidget(ui.Label9);
    leftColumn->addWidget(ui.ListBox1, 1);
    leftColumn->addWidget(ui.BitBtn12);

    auto* right = new QWidget;
    ui.Label4 = label(right, QStringLiteral("Label4"), QStringLiteral("Files:"));
    ui.ListBox2 = listBox(right, QStringLiteral("ListBox2"), ui.ListBox2Model);
    labelled(ui.Label4, ui.ListBox2);
    // No label: its first text asks for the name, and the button below it says what it is for.
    ui.Edit1 = lineEdit(right, QStringLiteral("Edit1"), QStringLiteral("Entrer The New File Name"));
    ui.Edit1->setAccessibleName(QStringLiteral("New file name"));
    ui.BitBtn18 = pictureButton(right, QStringLiteral("BitBtn18"), QStringLiteral("Create File"),
                                QStyle::SP_FileIcon);
    ui.BitBtn13 = pictureButton(right, QStringLiteral("BitBtn13"),
                                QStringLiteral("Load Selected File"), QStyle::SP_DialogOpenButton);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(ui.Label4);
    rightColumn->addWidget(ui.ListBox2, 1);
    rightColumn->addWidget(ui.Edit1);
    rightColumn->addWidget(ui.BitBtn18);
    rightColumn->addWidget(ui.BitBtn13);

    ui.PairSplitter4 = splitter(Qt::Horizontal, QStringLiteral("PairSplitter4"), left, right, 576);
    fill(ui.Load_Project, ui.PairSplitter4);
}

#include "app/layout/Pages.h"

#include "app/Form1Layout.h"
#include "app/PathEdit.h"
#include "app/layout/LayoutParts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>
#include <utility>

using namespace layout;

void layout::buildOptionPage(Form1Layout& ui)
{
    auto* left = new QWidget;

    const auto pathGroup = [left](const QString& name, const QString& caption, PathEdit* edit,
                                  const QString& applyName) {
        auto* group = named(new QGroupBox(caption, left), name);
        edit->setParent(group);
        // The group's caption is the field's label.
        edit->setAccessibleName(caption);
        edit->lineEdit()->setAccessibleName(caption);
        QPushButton* apply =
            pictureButton(group, applyName, QStringLiteral("Apply"), QStyle::SP_DialogApplyButton);
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(edit);
        layout->addWidget(apply, 0, Qt::AlignLeft);
        return std::pair{group, apply};
    };
    ui.DirectoryEdit1 =
        named(new PathEdit(PathEdit::Kind::Directory), QStringLiteral("DirectoryEdit1"));
    ui.FileNameEdit1 = named(new PathEdit(PathEdit::Kind::File), QStringLiteral("FileNameEdit1"));
    ui.DirectoryEdit2 =
        named(new PathEdit(PathEdit::Kind::Directory), QStringLiteral("DirectoryEdit2"));
    std::tie(ui.GroupBox1, ui.BitBtn14) =
        pathGroup(QStringLiteral("GroupBox1"), QStringLiteral("Python Main Path"),
                  ui.DirectoryEdit1, QStringLiteral("BitBtn14"));
    std::tie(ui.GroupBox2, ui.BitBtn15) =
        pathGroup(QStringLiteral("GroupBox2"), QStringLiteral("Varnok Python Interpreter Path"),
                  ui.FileNameEdit1, QStringLiteral("BitBtn15"));
    std::tie(ui.GroupBox3, ui.BitBtn16) =
        pathGroup(QStringLiteral("GroupBox3"), QStringLiteral("Projects Path"), ui.DirectoryEdit2,
                  QStringLiteral("BitBtn16"));

    const auto radio = [](QWidget* parent, const QString& name, const QString& caption) {
        return named(new QRadioButton(caption, parent), name);
    };
    ui.RadioButton1 =
        radio(left, QStringLiteral("RadioButton1"), QStringLiteral("Theme 1: Pure White"));
    ui.RadioButton2 =
        radio(left, QStringLiteral("RadioButton2"), QStringLiteral("Theme 2: Pure Desert"));
    ui.RadioButton3 =
        radio(left, QStringLiteral("RadioButton3"), QStringLiteral("Theme 3: MatriX"));
    ui.themeButtons = new QButtonGroup(left);
    ui.themeButtons->setObjectName(QStringLiteral("themeButtons"));
    ui.themeButtons->setExclusive(true);
    for (QRadioButton* button : {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3})
        ui.themeButtons->addButton(button);

    ui.RadioGroup1 =
        named(new QGroupBox(QStringLiteral("Execution"), left), QStringLiteral("RadioGroup1"));
    ui.RadioButton4 = radio(ui.RadioGroup1, QStringLiteral("RadioButton4"),
                            QStringLiteral("Lunch code from the source."));
    ui.RadioButton5 = radio(ui.RadioGroup1, QStringLiteral("RadioButton5"),
                            QStringLiteral("Lunch code from the command line."));
    ui.executionButtons = new QButtonGroup(ui.RadioGroup1);
    ui.executionButtons->setObjectName(QStringLiteral("executionButtons"));
    ui.executionButtons->setExclusive(true);
    auto* execution = new QVBoxLayout(ui.RadioGroup1);
    for (QRadioButton* button : {ui.RadioButton4, ui.RadioButton5}) {
        ui.executionButtons->addButton(button);
        execution->addWidget(button);
    }

    auto* leftColumn = new QVBoxLayout(left);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.GroupBox1, ui.GroupBox2, ui.GroupBox3, ui.RadioButton1,
                                         ui.RadioButton2, ui.RadioButton3, ui.RadioGroup1})
        leftColumn->addWidget(widget);
    leftColumn->addStretch(1);

    ui.GroupBox4 =
        named(new QGroupBox(QStringLiteral("Saved Sittings")), QStringLiteral("GroupBox4"));
    // No label stands by the saved settings: each memo is heard by the setting it shows, the
    // last by the project name it passes to and from the project files.
    ui.Memo1 = memo(ui.GroupBox4, QStringLiteral("Memo1"), false);
    ui.Memo1->setAccessibleName(QStringLiteral("Python Main Path"));
    ui.Memo2 = memo(ui.GroupBox4, QStringLiteral("Memo2"), false);
    ui.Memo2->setAccessibleName(QStringLiteral("Varnok Python Interpreter Path"));
    ui.Memo3 = memo(ui.GroupBox4, QStringLiteral("Memo3"), true);
    ui.Memo3->setAccessibleName(QStringLiteral("Projects Path"));
    ui.Memo4 = memo(ui.GroupBox4, QStringLiteral("Memo4"), true);
    ui.Memo4->setAccessibleName(QStringLiteral("Project name"));
    auto* saved = new QVBoxLayout(ui.GroupBox4);
    for (QPlainTextEdit* edit : {ui.Memo1, ui.Memo2, ui.Memo3, ui.Memo4})
        saved->addWidget(edit);

    ui.PairSplitter5 =
        splitter(Qt::Horizontal, QStringLiteral("PairSplitter5"), left, ui.GroupBox4, 480);
    fill(ui.Tools, ui.PairSplitter5);
}

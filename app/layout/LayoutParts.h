#pragma once

#include <QByteArrayView>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QStyle>
#include <QString>

#include <initializer_list>

class OutlineModel;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStringListModel;
class QTableView;
class QWidget;
class SourceEditor;

// The kinds of control the window is built from, each made with its designer name and the
// settings every control of its kind shares.
//
// The designer name is for the code only: a screen reader speaks what a sighted user reads.
// Labels, buttons and group boxes are heard by the text they show, even once it changes, so
// they get no name of their own; a field is named by the label beside it (labelled()); any
// other control is given the name a user would call it by.
namespace layout {

template <typename W> W* named(W* widget, const QString& name, const QString& spokenName = {})
{
    widget->setObjectName(name);
    if (!spokenName.isEmpty())
        widget->setAccessibleName(spokenName);
    return widget;
}

// A caption as it is read: without the "&" that marks its Alt letter ("&&" is one "&").
QString withoutMnemonic(const QString& caption);
// `label` stands beside `field` and names it for a screen reader, which also learns that the
// one labels the other.
void labelled(QLabel* label, QWidget* field);

QFont pixelFont(const QString& family, int pixels, QFont::StyleHint hint);
QWidget* page(const QString& name, const QString& caption);
QLabel* label(QWidget* parent, const QString& name, const QString& caption);
// A push button with a picture; disabled while it has the focus, it hands the focus to the next
// control on its page (see PictureButton).
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& caption,
                           QStyle::StandardPixmap picture);
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text);
// A multi-line plain text field; Tab and Shift+Tab move the focus instead of typing a tab.
QPlainTextEdit* memo(QWidget* parent, const QString& name, bool readOnly);
// A list box of the project pages. Every entry is one line of text, so its rows all have one
// height: a file list of 100,000 paths is then laid out without measuring each one.
QListView* listBox(QWidget* parent, const QString& name, QStringListModel*& model);
// A list box of the outline, drawn as a table of one column without headers or grid.
QTableView* outlineList(QWidget* parent, const QString& name, OutlineModel*& model);
SourceEditor* sourceEditor(QWidget* parent, const QString& name, const QString& spokenName,
                           std::initializer_list<QByteArrayView> lines);
// A scroll box never takes the keyboard focus itself: the controls inside it do.
QScrollArea* scrollBox(QWidget* parent, const QString& name, QWidget* content);
// The first pane keeps its width (or height) in pixels when the splitter grows; the second
// takes the rest.
QSplitter* splitter(Qt::Orientation orientation, const QString& name, QWidget* first,
                    QWidget* second, int firstPixels);
// The content fills the container, without margins.
void fill(QWidget* container, QWidget* content);
// A scroll box named `boxName` fills the page; returns the content it scrolls, which the
// page's controls go in.
QWidget* scrolledContent(QWidget* page, const QString& boxName, QScrollArea*& box);
QIcon menuIcon(const char* themeName, QStyle::StandardPixmap fallback);
QMenu* menu(QMenuBar* bar, const QString& name, const QString& caption);
QAction* item(QMenu* owner, const QString& name, const QString& caption,
              const QKeySequence& shortcut = {}, const QIcon& icon = {});
QAction* separator(QMenu* owner, const QString& name);

} // namespace layout

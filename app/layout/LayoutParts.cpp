#include "app/layout/LayoutParts.h"

#include "app/PictureButton.h"
#include "app/ShortenedListModel.h"
#include "app/LazyIcon.h"
#include "editing/OutlineModel.h"
#include "editing/SourceEditor.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace layout {

QFont pixelFont(const QString& family, int pixels, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}

QString withoutMnemonic(const QString& caption)
{
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

void labelled(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(withoutMnemonic(label->text()));
}

// A page is heard by the caption of its tab.
QWidget* page(const QString& name, const QString& caption)
{
    return named(new QWidget, name, caption);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    return named(new QLabel(caption, parent), name);
}

QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& caption,
                           QStyle::StandardPixmap picture)
{
    auto* button = named(new PictureButton(caption, parent), name);
    button->setIcon(LazyIcon::standard(picture));
    return button;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text)
{
    auto* edit = named(new QLineEdit(text, parent), name);
    return edit;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, bool readOnly)
{
    auto* edit = named(new QPlainTextEdit(parent), name);
    edit->setReadOnly(readOnly);
    // A memo holds plain text, where a tab has no place: Tab and Shift+Tab move the focus, as
    // in any multi-line field of the desktop. Only the code editors take Tab.
    edit->setTabChangesFocus(true);
    return edit;
}

// A list box of the project pages. Every entry is one line of text, so its rows all have one
// height: a file list of 100,000 paths is then laid out without measuring each one.
QListView* listBox(QWidget* parent, const QString& name, QStringListModel*& model)
{
    auto* view = named(new QListView(parent), name);
    view->setUniformItemSizes(true);
    model = new ShortenedListModel(view);
    model->setObjectName(name + QStringLiteral("Model"));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    return view;
}

namespace {

// A table of one column that keeps a list box's keys: Home and End go to the first and the
// last entry, where a table's go to the first and the last column of the row.
class OneColumnList final : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }
};

} // namespace

// A list box of the outline, drawn as a table of one column without headers or grid: its rows
// all have one height, and a table lays out a million of them at once where a list view visits
// every row after each rescan.
QTableView* outlineList(QWidget* parent, const QString& name, OutlineModel*& model)
{
    auto* view = named(new OneColumnList(parent), name);
    model = new OutlineModel(view);
    model->setObjectName(name + QStringLiteral("Model"));
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(view->fontMetrics().height() + 2);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTabKeyNavigation(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    return view;
}

SourceEditor* sourceEditor(QWidget* parent, const QString& name, const QString& spokenName,
                           std::initializer_list<QByteArrayView> lines)
{
    // The editor sets up its own font, colours and highlighter. What a screen reader hears of
    // the text inside is named after this widget.
    auto* editor = named(new SourceEditor(parent), name, spokenName);
    editor->clearLines();
    for (const QByteArrayView line : lines)
        editor->appendLine(line);
    return editor;
}

QScrollArea* scrollBox(QWidget* parent, const QString& name, QWidget* content)
{
    auto* box = named(new QScrollArea(parent), name);
    // A container: the keyboard goes to the controls inside it, and the box scrolls to show the
    // one that has the focus. Focused itself, it would show no mark at all.
    box->setFocusPolicy(Qt::NoFocus);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setBackgroundRole(QPalette::Base);
    if (content->objectName().isEmpty())
        content->setObjectName(name + QStringLiteral("Content"));
    box->setWidget(content);
    return box;
}

// The first pane keeps its width (or height) in pixels when the splitter grows; the second
// takes the rest. Neither the window nor a dragged divider squeezes a pane below what its
// controls need: the scroll box around the pages scrolls instead.
QSplitter* splitter(Qt::Orientation orientation, const QString& name, QWidget* first,
                    QWidget* second, int firstPixels)
{
    auto* split = named(new QSplitter(orientation), name);
    split->setChildrenCollapsible(false);
    for (QWidget* pane : {first, second})
        split->addWidget(pane);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({firstPixels, 1});
    return split;
}

void fill(QWidget* container, QWidget* content)
{
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

QWidget* scrolledContent(QWidget* page, const QString& boxName, QScrollArea*& box)
{
    auto* content = new QWidget;
    box = scrollBox(page, boxName, content);
    fill(page, box);
    return content;
}

QIcon menuIcon(const char* themeName, QStyle::StandardPixmap fallback)
{
    // Looked up in the icon theme when first drawn: with a theme set, each lookup searches its
    // folders, and the menus are not open at start.
    return LazyIcon::of([themeName, fallback] {
        return QIcon::fromTheme(QString::fromLatin1(themeName), LazyIcon::standard(fallback));
    });
}

QMenu* menu(QMenuBar* bar, const QString& name, const QString& caption)
{
    // A menu's own window is heard by its title, which Qt does not give it.
    auto* item = named(new QMenu(caption, bar), name, withoutMnemonic(caption));
    item->menuAction()->setObjectName(name + QStringLiteral("Action"));
    bar->addMenu(item);
    return item;
}

QAction* item(QMenu* owner, const QString& name, const QString& caption,
              const QKeySequence& shortcut, const QIcon& icon)
{
    QAction* action = owner->addAction(icon, caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction* separator(QMenu* owner, const QString& name)
{
    QAction* action = owner->addSeparator();
    action->setObjectName(name);
    return action;
}

} // namespace layout

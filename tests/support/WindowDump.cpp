#include "support/WindowDump.h"

#include "app/CalcEdit.h"
#include "app/FileListBox.h"
#include "app/PathEdit.h"
#include "editing/SourceEditor.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Texts of more lines than this are summarised rather than written out.
constexpr int LongText = 30;

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

QString policyName(QSizePolicy::Policy policy)
{
    switch (policy) {
    case QSizePolicy::Fixed:
        return QStringLiteral("Fixed");
    case QSizePolicy::Minimum:
        return QStringLiteral("Min");
    case QSizePolicy::Maximum:
        return QStringLiteral("Max");
    case QSizePolicy::Preferred:
        return QStringLiteral("Pref");
    case QSizePolicy::MinimumExpanding:
        return QStringLiteral("MinExp");
    case QSizePolicy::Expanding:
        return QStringLiteral("Exp");
    case QSizePolicy::Ignored:
        return QStringLiteral("Ign");
    }
    return QStringLiteral("?");
}

QString alignmentName(Qt::Alignment alignment)
{
    QStringList parts;
    const std::pair<Qt::AlignmentFlag, const char*> flags[] = {
        {Qt::AlignLeft, "Left"},       {Qt::AlignRight, "Right"}, {Qt::AlignHCenter, "HCenter"},
        {Qt::AlignJustify, "Justify"}, {Qt::AlignTop, "Top"},     {Qt::AlignBottom, "Bottom"},
        {Qt::AlignVCenter, "VCenter"}};
    for (const auto& [flag, name] : flags)
        if (alignment.testFlag(flag))
            parts << QString::fromLatin1(name);
    return parts.join(u'|');
}

template <typename E> QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A text of one line as it is; a longer one by its size and a digest, with its first and last
// lines to recognise it by.
QString textSummary(const QString& text, QStringList& block)
{
    const QStringList lines = text.split(u'\n');
    if (lines.size() == 1)
        return quoted(text);
    if (lines.size() <= LongText) {
        for (const QString& line : lines)
            block << QStringLiteral("| ") + line;
        return QStringLiteral("text of %1 lines:").arg(lines.size());
    }
    qsizetype widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, line.size());
    const QByteArray digest =
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("text of %1 lines, at most %2 columns, sha1 %3, from %4 to %5")
        .arg(lines.size())
        .arg(widest)
        .arg(QString::fromLatin1(digest), quoted(lines.first()), quoted(lines.last()));
}

// The widgets whose parts are Qt's own: written as one control, their insides left out.
bool isLeaf(const QWidget* widget)
{
    if (qobject_cast<const QScrollArea*>(widget))
        return false;
    return qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QCalendarWidget*>(widget) ||
           qobject_cast<const QTabBar*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

class Dumper {
public:
    QStringList lines;

    void control(const QWidget* widget, int depth, const QString& place = {})
    {
        m_seen.insert(widget);
        QStringList block;
        QStringList words{widget->objectName().isEmpty() ? QStringLiteral("(unnamed)")
                                                         : widget->objectName(),
                          QString::fromLatin1(widget->metaObject()->className())};
        if (!place.isEmpty())
            words << u'[' + place + u']';
        words << ownAttributes(widget, block) << commonAttributes(widget);
        line(depth, words.join(u' '));
        for (const QString& text : block)
            line(depth + 2, text);
        if (!isLeaf(widget))
            contents(widget, depth + 1);
    }

private:
    QSet<const QWidget*> m_seen;

    void line(int depth, const QString& text) { lines << QString(depth * 2, u' ') + text; }

    // What a control of its kind shows and was set to.
    QStringList ownAttributes(const QWidget* widget, QStringList& block) const
    {
        QStringList words;
        if (auto* window = qobject_cast<const QMainWindow*>(widget)) {
            words << QStringLiteral("title=") + quoted(window->windowTitle());
            if (window->acceptDrops())
                words << QStringLiteral("accepts-drops");
            if (!window->windowIcon().isNull())
                words << QStringLiteral("icon");
        } else if (auto* editor = qobject_cast<const SourceEditor*>(widget)) {
            QStringList texts;
            for (const QByteArray& text : editor->lines())
                texts << quoted(QString::fromUtf8(text));
            words << QStringLiteral("lines=[%1]").arg(texts.join(QStringLiteral(", ")));
            if (editor->modifiedFlag())
                words << QStringLiteral("modified");
            if (editor->isReadOnly())
                words << QStringLiteral("read-only");
        } else if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
            words << textSummary(memo->toPlainText(), block);
            if (memo->document()->blockCount() != memo->toPlainText().count(u'\n') + 1)
                words << QStringLiteral("blocks=%1").arg(memo->document()->blockCount());
            if (memo->isReadOnly())
                words << QStringLiteral("read-only");
            if (memo->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
                words << QStringLiteral("vertical-scroll-bar=%1")
                             .arg(memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                      ? QStringLiteral("off")
                                      : QStringLiteral("on"));
        } else if (auto* files = qobject_cast<const FileListBox*>(widget)) {
            words << QStringLiteral("path=") + quoted(files->shownPath())
                  << QStringLiteral("entries=%1").arg(files->entries().size());
            words << itemViewAttributes(files);
        } else if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            words << itemViewAttributes(view);
        } else if (auto* label = qobject_cast<const QLabel*>(widget)) {
            words << quoted(label->text());
            if (label->alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
                words << QStringLiteral("align=") + alignmentName(label->alignment());
            if (!label->pixmap().isNull())
                words << QStringLiteral("picture=") +
                             sizeText(label->pixmap().deviceIndependentSize().toSize());
            if (label->buddy())
                words << QStringLiteral("buddy=") + label->buddy()->objectName();
        } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            words << quoted(button->text());
            if (!button->icon().isNull())
                words << QStringLiteral("icon=") + sizeText(button->iconSize());
            if (button->isCheckable())
                words << (button->isChecked() ? QStringLiteral("checked")
                                              : QStringLiteral("unchecked"));
            if (auto* tool = qobject_cast<const QToolButton*>(button)) {
                if (tool->arrowType() != Qt::NoArrow)
                    words << QStringLiteral("arrow=") + enumName(tool->arrowType());
                if (tool->autoRaise())
                    words << QStringLiteral("flat");
            }
        } else if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            words << quoted(edit->text());
            if (edit->alignment() != (Qt::AlignLeft | Qt::AlignVCenter))
                words << QStringLiteral("align=") + alignmentName(edit->alignment());
            if (edit->isReadOnly())
                words << QStringLiteral("read-only");
        } else if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
            words << quoted(group->title());
        } else if (auto* calendar = qobject_cast<const QCalendarWidget*>(widget)) {
            words << QStringLiteral("selected=") + calendar->selectedDate().toString(Qt::ISODate)
                  << QStringLiteral("shows=%1-%2")
                         .arg(calendar->yearShown())
                         .arg(calendar->monthShown(), 2, 10, QLatin1Char('0'));
            if (calendar->horizontalHeaderFormat() == QCalendarWidget::SingleLetterDayNames)
                words << QStringLiteral("one-letter-days");
            if (calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader)
                words << QStringLiteral("no-week-numbers");
        } else if (auto* calc = qobject_cast<const CalcEdit*>(widget)) {
            words << QStringLiteral("value=%1").arg(calc->value());
        } else if (auto* path = qobject_cast<const PathEdit*>(widget)) {
            words << (path->kind() == PathEdit::Kind::Directory ? QStringLiteral("directory")
                                                                : QStringLiteral("file"))
                  << quoted(path->text());
        } else if (auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            words << QStringLiteral("current=") + tabs->currentWidget()->objectName();
        } else if (auto* split = qobject_cast<const QSplitter*>(widget)) {
            words << (split->orientation() == Qt::Horizontal ? QStringLiteral("side-by-side")
                                                             : QStringLiteral("top-and-bottom"));
            if (!split->childrenCollapsible())
                words << QStringLiteral("panes-never-collapse");
        } else if (auto* area = qobject_cast<const QScrollArea*>(widget)) {
            if (area->widgetResizable())
                words << QStringLiteral("content-resizes");
            if (area->frameShape() == QFrame::NoFrame)
                words << QStringLiteral("no-frame");
            if (area->backgroundRole() != QPalette::Window)
                words << QStringLiteral("background=") + enumName(area->backgroundRole());
        } else if (auto* menu = qobject_cast<const QMenu*>(widget)) {
            words << quoted(menu->title());
        } else if (auto* frame = qobject_cast<const QFrame*>(widget)) {
            if (frame->frameShape() != QFrame::NoFrame)
                words << QStringLiteral("frame=%1/%2")
                             .arg(enumName(frame->frameShape()), enumName(frame->frameShadow()));
        }
        return words;
    }

    static QStringList itemViewAttributes(const QAbstractItemView* view)
    {
        QStringList words;
        const QAbstractItemModel* model = view->model();
        words << QStringLiteral("model=%1(%2)")
                     .arg(model->objectName(),
                          QString::fromLatin1(model->metaObject()->className()))
              << QStringLiteral("rows=%1").arg(model->rowCount())
              << QStringLiteral("columns=%1").arg(model->columnCount());
        words << QStringLiteral("selection=") + enumName(view->selectionMode());
        if (view->selectionBehavior() == QAbstractItemView::SelectRows)
            words << QStringLiteral("selects-rows");
        if (view->editTriggers() == QAbstractItemView::NoEditTriggers)
            words << QStringLiteral("not-editable");
        if (auto* list = qobject_cast<const QListView*>(view); list && list->uniformItemSizes())
            words << QStringLiteral("uniform-rows");
        if (auto* table = qobject_cast<const QTableView*>(view)) {
            if (table->horizontalHeader()->isHidden())
                words << QStringLiteral("no-column-headings");
            if (table->verticalHeader()->isHidden())
                words << QStringLiteral("no-row-headings");
            if (!table->showGrid())
                words << QStringLiteral("no-grid");
        }
        // A small model is written cell by cell: its initial texts are part of the window.
        if (model->rowCount() * model->columnCount() <= 200) {
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QString text = model->index(row, column).data().toString();
                    if (!text.isEmpty())
                        words << QStringLiteral("cell(%1,%2)=").arg(row).arg(column) + quoted(text);
                }
        }
        return words;
    }

    // What every control may have been given: the name a screen reader speaks for it (given,
    // or taken from its text or its label), visibility, policy, limits.
    static QStringList commonAttributes(const QWidget* widget)
    {
        QStringList words;
        QAccessibleInterface* const face =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
        const QString heard = face ? face->text(QAccessible::Name) : QString();
        if (!heard.isEmpty())
            words << QStringLiteral("accessible=") + quoted(heard);
        if (!widget->accessibleDescription().isEmpty())
            words << QStringLiteral("described=") + quoted(widget->accessibleDescription());
        if (!widget->toolTip().isEmpty())
            words << QStringLiteral("tip=") + quoted(widget->toolTip());
        // Pages of a tab widget are hidden by it, not by the layout.
        if (widget->isHidden() && !qobject_cast<const QStackedWidget*>(widget->parentWidget()) &&
            !widget->isWindow())
            words << QStringLiteral("hidden");
        if (!widget->isEnabled())
            words << QStringLiteral("disabled");
        if (widget->contextMenuPolicy() == Qt::CustomContextMenu)
            words << QStringLiteral("asks-for-its-context-menu");
        // An editor's font is its own, whatever the window asks of it.
        if (widget->testAttribute(Qt::WA_SetFont) && !qobject_cast<const SourceEditor*>(widget)) {
            const QFont font = widget->font();
            QString text = quoted(font.family());
            if (font.pixelSize() > 0)
                text += QStringLiteral(" %1px").arg(font.pixelSize());
            if (font.bold())
                text += QStringLiteral(" bold");
            if (font.italic())
                text += QStringLiteral(" italic");
            if (font.fixedPitch())
                text += QStringLiteral(" fixed-pitch");
            words << QStringLiteral("font=") + text;
        }
        if (widget->testAttribute(Qt::WA_SetPalette)) {
            const QPalette palette = widget->palette();
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto colorRole = QPalette::ColorRole(role);
                if (palette.isBrushSet(QPalette::Active, colorRole))
                    words << QStringLiteral("%1=%2").arg(
                        enumName(colorRole), palette.color(QPalette::Active, colorRole).name());
            }
        }
        if (widget->autoFillBackground())
            words << QStringLiteral("fills-background");

        const QSizePolicy policy = widget->sizePolicy();
        words << QStringLiteral("policy=%1/%2")
                     .arg(policyName(policy.horizontalPolicy()),
                          policyName(policy.verticalPolicy()));
        if (policy.horizontalStretch() || policy.verticalStretch())
            words << QStringLiteral("stretch=%1/%2")
                         .arg(policy.horizontalStretch())
                         .arg(policy.verticalStretch());
        words << limits(widget);
        return words;
    }

    // Explicit minimum, maximum and fixed sizes. The height of a text field is counted in the
    // whole text lines it holds inside its frame and margins, so the machine's fonts do not show.
    static QStringList limits(const QWidget* widget)
    {
        QStringList words;
        auto* text = qobject_cast<const QPlainTextEdit*>(widget);
        const auto height = [&](int pixels) {
            if (!text)
                return QString::number(pixels);
            const int margins = 2 * (text->frameWidth() + int(text->document()->documentMargin()));
            const int textLines = (pixels - margins) / text->fontMetrics().lineSpacing();
            return QStringLiteral("%1-line%2").arg(textLines).arg(textLines == 1 ? "" : "s");
        };
        const QSize least = widget->minimumSize();
        const QSize most = widget->maximumSize();
        if (least.width() == most.width())
            words << QStringLiteral("fixed-width=%1").arg(least.width());
        else {
            if (least.width() > 0)
                words << QStringLiteral("min-width=%1").arg(least.width());
            if (most.width() < QWIDGETSIZE_MAX)
                words << QStringLiteral("max-width=%1").arg(most.width());
        }
        if (least.height() == most.height())
            words << QStringLiteral("fixed-height=") + height(least.height());
        else {
            if (least.height() > 0)
                words << QStringLiteral("min-height=") + height(least.height());
            if (most.height() < QWIDGETSIZE_MAX)
                words << QStringLiteral("max-height=") + height(most.height());
        }
        return words;
    }

    void contents(const QWidget* widget, int depth)
    {
        // An editor is one control: what it holds inside is its own.
        if (qobject_cast<const SourceEditor*>(widget))
            return;
        if (auto* window = qobject_cast<const QMainWindow*>(widget)) {
            control(window->centralWidget(), depth, QStringLiteral("central"));
            menuBar(window->menuBar(), depth);
            control(window->statusBar(), depth, QStringLiteral("status bar"));
        } else if (auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                control(tabs->widget(i), depth, QStringLiteral("tab ") + quoted(tabs->tabText(i)));
        } else if (auto* split = qobject_cast<const QSplitter*>(widget)) {
            for (int i = 0; i < split->count(); ++i)
                control(split->widget(i), depth, QStringLiteral("pane %1").arg(i + 1));
        } else if (auto* area = qobject_cast<const QScrollArea*>(widget)) {
            control(area->widget(), depth, QStringLiteral("scrolled"));
        } else if (auto* menu = qobject_cast<const QMenu*>(widget)) {
            actions(menu, depth);
        } else if (widget->layout() && !qobject_cast<const QStatusBar*>(widget)) {
            layout(widget->layout(), depth, QString());
        }
        // Controls outside any layout: a status bar's panels, pop-up menus, hidden ones.
        const bool panels = qobject_cast<const QStatusBar*>(widget);
        for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (m_seen.contains(child) || child->objectName().isEmpty() ||
                child->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            control(child, depth,
                    panels                              ? QStringLiteral("panel")
                    : qobject_cast<const QMenu*>(child) ? QStringLiteral("pop-up menu")
                                                        : QStringLiteral("outside the layout"));
        }
        for (const QButtonGroup* group :
             widget->findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly)) {
            QStringList names;
            for (const QAbstractButton* button : group->buttons())
                names << button->objectName();
            line(depth, QStringLiteral("(button group) %1 %2: %3")
                            .arg(group->objectName(),
                                 group->exclusive() ? QStringLiteral("exclusive")
                                                    : QStringLiteral("not exclusive"),
                                 names.join(u' ')));
        }
    }

    void layout(const QLayout* layout, int depth, const QString& place)
    {
        QStringList words{QStringLiteral("(layout)"),
                          QString::fromLatin1(layout->metaObject()->className())};
        if (!place.isEmpty())
            words << u'[' + place + u']';
        const QMargins margins = layout->contentsMargins();
        if (margins != defaultMargins(layout))
            words << QStringLiteral("margins=%1,%2,%3,%4")
                         .arg(margins.left())
                         .arg(margins.top())
                         .arg(margins.right())
                         .arg(margins.bottom());
        auto* grid = qobject_cast<const QGridLayout*>(layout);
        if (grid) {
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->rowStretch(row))
                    words
                        << QStringLiteral("row-%1-stretch=%2").arg(row).arg(grid->rowStretch(row));
            for (int column = 0; column < grid->columnCount(); ++column)
                if (grid->columnStretch(column))
                    words << QStringLiteral("column-%1-stretch=%2")
                                 .arg(column)
                                 .arg(grid->columnStretch(column));
        }
        line(depth, words.join(u' '));

        auto* box = qobject_cast<const QBoxLayout*>(layout);
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            QStringList at;
            if (grid) {
                int row, column, rows, columns;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                at << QStringLiteral("row %1, column %2").arg(row).arg(column);
                if (rows > 1 || columns > 1)
                    at << QStringLiteral("span %1x%2").arg(rows).arg(columns);
            }
            if (box && box->stretch(i))
                at << QStringLiteral("stretch %1").arg(box->stretch(i));
            if (item->alignment())
                at << QStringLiteral("align ") + alignmentName(item->alignment());
            const QString itemPlace = at.join(QStringLiteral(", "));
            if (item->widget()) {
                control(item->widget(), depth + 1, itemPlace);
            } else if (item->layout()) {
                this->layout(item->layout(), depth + 1, itemPlace);
            } else if (QSpacerItem* space = item->spacerItem()) {
                const QSizePolicy policy = space->sizePolicy();
                line(depth + 1,
                     QStringLiteral("(space)%1 %2 policy=%3/%4")
                         .arg(itemPlace.isEmpty() ? QString() : " [" + itemPlace + ']',
                              sizeText(space->sizeHint()), policyName(policy.horizontalPolicy()),
                              policyName(policy.verticalPolicy())));
            }
        }
    }

    // Margins a layout has unless it is given others: the style's for the layout of a widget,
    // none for a layout inside another.
    static QMargins defaultMargins(const QLayout* layout)
    {
        const QWidget* owner = layout->parentWidget();
        if (!owner || owner->layout() != layout)
            return {};
        const QStyle* style = owner->style();
        return {style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, owner),
                style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, owner),
                style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, owner),
                style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, owner)};
    }

    void menuBar(const QMenuBar* bar, int depth)
    {
        m_seen.insert(bar);
        line(depth, QStringLiteral("%1 %2 [menu bar] %3")
                        .arg(bar->objectName(), QString::fromLatin1(bar->metaObject()->className()),
                             commonAttributes(bar).join(u' ')));
        for (const QAction* action : bar->actions())
            if (action->menu())
                control(action->menu(), depth + 1,
                        QStringLiteral("opened by ") + action->objectName() + u' ' +
                            quoted(action->text()));
    }

    void actions(const QMenu* menu, int depth)
    {
        for (const QAction* action : menu->actions()) {
            QStringList words{action->objectName()};
            if (action->isSeparator()) {
                words << QStringLiteral("separator");
            } else {
                words << quoted(action->text());
                if (!action->shortcut().isEmpty())
                    words << QStringLiteral("shortcut=") +
                                 action->shortcut().toString(QKeySequence::PortableText);
                if (!action->icon().isNull())
                    words << QStringLiteral("icon");
                if (!action->isEnabled())
                    words << QStringLiteral("disabled");
            }
            line(depth, words.join(u' '));
        }
    }
};

} // namespace

QStringList dumpWindow(const QWidget* window)
{
    Dumper dumper;
    dumper.control(window, 0);
    return dumper.lines;
}

QString compareWithGolden(const QStringList& dump, const QString& path)
{
    const QString text = dump.join(u'\n') + u'\n';
    if (qEnvironmentVariableIntValue("TESVIO_UPDATE_GOLDEN") == 1) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + path;
        file.write(text.toUtf8());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1 (TESVIO_UPDATE_GOLDEN=1 writes it)").arg(path);
    const QStringList expected = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList actual = text.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString want = expected.value(i, QStringLiteral("<end of file>"));
        const QString got = actual.value(i, QStringLiteral("<end of dump>"));
        if (want != got)
            return QStringLiteral("%1:%2 differs\n  expected: %3\n  actual:   %4\n"
                                  "(if the change is meant, rerun with TESVIO_UPDATE_GOLDEN=1 "
                                  "and review the file's diff)")
                .arg(QDir::toNativeSeparators(path))
                .arg(i + 1)
                .arg(want, got);
    }
    return {};
}

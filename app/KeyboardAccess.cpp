#include "app/KeyboardAccess.h"

#include "editing/EditorKeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>

#include <utility>

namespace {

// Return and Enter on a list, before the list itself, which would only pass them on.
class ReturnActs final : public QObject {
public:
    ReturnActs(QAbstractItemView& list, std::function<void()> act)
        : QObject(&list), m_list(list), m_act(std::move(act))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            !m_list.currentIndex().isValid())
            return false;
        m_act();
        return true;
    }

private:
    QAbstractItemView& m_list;
    std::function<void()> m_act;
};

bool takesTabFocus(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy() &&
           widget.isEnabled() && widget.isVisible();
}

// The first control before or after the control in the window's Tab order, outside it.
QWidget* besideInTabOrder(const QWidget& control, bool forward)
{
    const auto step = [forward](const QWidget* widget) {
        return forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    for (QWidget* widget = step(&control); widget && widget != &control; widget = step(widget)) {
        if (!control.isAncestorOf(widget) && takesTabFocus(*widget))
            return widget;
    }
    return nullptr;
}

// F6 and Shift+F6 on the control or on any part of it, such as a cell's editor.
class F6Leaves final : public QObject {
public:
    explicit F6Leaves(QWidget& control) : QObject(&control), m_control(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_control || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const EditorKeys::FocusStep step = EditorKeys::focusStepOf(key->key(), key->modifiers());
        if (step == EditorKeys::FocusStep::None)
            return false;
        const bool forward = step == EditorKeys::FocusStep::Next;
        if (QWidget* beside = besideInTabOrder(m_control, forward))
            beside->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    QWidget& m_control;
};

// The page a control is on: a page of the nearest page control around it, or its window.
const QWidget* pageOf(const QWidget& control)
{
    const QWidget* widget = &control;
    while (!widget->isWindow()) {
        const QWidget* parent = widget->parentWidget();
        if (qobject_cast<const QStackedWidget*>(parent) &&
            qobject_cast<const QTabWidget*>(parent->parentWidget()))
            return widget;
        widget = parent;
    }
    return widget;
}

} // namespace

namespace KeyboardAccess {

void openMenuBarWithF10(QWidget& window, QMenuBar& bar)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    key->setObjectName(QStringLiteral("menuBarKey"));
    QObject::connect(key, &QShortcut::activated, &bar, [&bar] {
        for (QAction* action : bar.actions()) {
            if (action->menu() && action->isVisible() && action->isEnabled()) {
                bar.setActiveAction(action);
                // Its first item is highlighted, as when a menu is opened by its Alt letter.
                for (QAction* item : action->menu()->actions()) {
                    if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                        action->menu()->setActiveAction(item);
                        break;
                    }
                }
                return;
            }
        }
    });
}

void leaveByF6(QWidget& control)
{
    control.installEventFilter(new F6Leaves(control));
}

void actOnReturn(QAbstractItemView& list, std::function<void()> act)
{
    list.installEventFilter(new ReturnActs(list, std::move(act)));
    // A list that is filled while it has the focus (the project list when its page is shown)
    // makes its first entry current, as the focus coming to a filled list does.
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, &list, [&list] {
        const QModelIndex first = list.model()->index(0, 0);
        if (list.hasFocus() && !list.currentIndex().isValid() && first.isValid())
            list.setCurrentIndex(first);
    });
    QItemSelectionModel* selection = list.selectionModel();
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &list,
                     [selection](const QModelIndex& current) {
                         if (current.isValid() && !selection->isSelected(current))
                             selection->select(current, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
                     });
}

QWidget* neighbourOnPage(const QWidget& control)
{
    const QWidget* page = pageOf(control);
    for (QWidget* widget = control.nextInFocusChain(); widget && widget != &control;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && takesTabFocus(*widget))
            return widget;
    }
    return nullptr;
}

} // namespace KeyboardAccess

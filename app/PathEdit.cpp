#include "app/PathEdit.h"

#include "app/LazyIcon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

PathEdit::PathEdit(Kind kind, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);

    const auto icon = kind == Kind::Directory ? QStyle::SP_DirOpenIcon : QStyle::SP_FileIcon;
    m_button->setIcon(LazyIcon::standard(icon));
    m_button->setText(QStringLiteral("..."));
    m_button->setToolTip(kind == Kind::Directory ? tr("Choose a directory") : tr("Choose a file"));
    // It shows a picture, not its text: it is heard as what it does, its tip as the detail.
    m_button->setAccessibleName(tr("Browse\u2026"));
    setFocusProxy(m_edit);

    // The button belongs to this widget: pressing it is the only thing it reports.
    connect(m_button, &QToolButton::clicked, this, &PathEdit::browseRequested);
}

QString PathEdit::text() const
{
    return m_edit->text();
}

void PathEdit::setText(const QString& text)
{
    m_edit->setText(text);
}

#include "app/StatusPanel.h"

StatusPanel::StatusPanel(const QString& purpose, QWidget* parent) : QLabel(parent)
{
    setAccessibleDescription(purpose);
    setAccessibleName(purpose);
}

void StatusPanel::setText(const QString& text)
{
    QLabel::setText(text);
    setAccessibleName(text.isEmpty() ? accessibleDescription() : text);
}

#pragma once

#include <QLabel>

// One panel of the status bar. A screen reader reads a label by its accessible name, so the
// name is the text the panel shows; a panel that shows nothing is named after what it is for,
// which is also its accessible description.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(const QString& purpose, QWidget* parent = nullptr);

    // Hides QLabel::setText so that the accessible name changes with the text: set a panel's
    // text through a StatusPanel.
    void setText(const QString& text);
};

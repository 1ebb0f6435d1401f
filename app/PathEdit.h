#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A single-line path field with a browse button beside it. The button only asks for a
// path (browseRequested); whoever owns the field shows the chooser and calls setText.
class PathEdit : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Directory, File };

    explicit PathEdit(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* browseButton() const { return m_button; }

signals:
    void browseRequested();

private:
    Kind m_kind;
    QLineEdit* m_edit;
    QToolButton* m_button;
};

#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A numeric field with a button that opens a small calculator; confirming the calculator
// puts its result into the field.
class CalcEdit : public QWidget {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calculatorButton() const { return m_button; }

    // Opens the calculator modally, starting from the current value.
    void openCalculator();

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
};

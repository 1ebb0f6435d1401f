#pragma once

#include <QDialog>

class QLineEdit;

// A four-function calculator that works left to right, like a pocket calculator.
// Keys: digits, ".", "+", "-", "*", "/", "=" and "C" (clear).
class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(double start, QWidget* parent = nullptr);

    void press(QChar key);
    QString display() const;
    double value() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showNumber(double number);
    void applyPending();

    QLineEdit* m_display;
    double m_accumulator = 0;
    QChar m_pending;
    bool m_fresh = true;
};

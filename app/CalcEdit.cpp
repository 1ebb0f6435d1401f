#include "app/CalcEdit.h"

#include "app/CalculatorDialog.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

CalcEdit::CalcEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);

    auto* validator = new QDoubleValidator(this);
    validator->setLocale(QLocale::c());
    m_edit->setValidator(validator);
    m_button->setText(QStringLiteral("="));
    m_button->setToolTip(QStringLiteral("Calculator"));
    // Heard by what it opens rather than by the "=" it shows.
    m_button->setAccessibleName(QStringLiteral("Calculator"));
    setFocusProxy(m_edit);
    setValue(0);

    // The calculator is part of this widget, not a command of the window.
    connect(m_button, &QToolButton::clicked, this, &CalcEdit::openCalculator);
}

double CalcEdit::value() const
{
    return m_edit->text().toDouble();
}

void CalcEdit::setValue(double value)
{
    m_edit->setText(QString::number(value, 'g', 15));
}

void CalcEdit::openCalculator()
{
    CalculatorDialog calculator(value(), this);
    if (calculator.exec() == QDialog::Accepted)
        setValue(calculator.value());
}

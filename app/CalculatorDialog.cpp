#include "app/CalculatorDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString Keys = QStringLiteral("789/456*123-0.=+");
const QString Operators = QStringLiteral("+-*/");
} // namespace

CalculatorDialog::CalculatorDialog(double start, QWidget* parent)
    : QDialog(parent), m_display(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Calculator"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);

    auto* keys = new QGridLayout;
    for (int i = 0; i < Keys.size(); ++i) {
        const QChar key = Keys.at(i);
        auto* button = new QPushButton(QString(key), this);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        keys->addWidget(button, i / 4, i % 4);
    }
    auto* clear = new QPushButton(QStringLiteral("C"), this);
    clear->setAutoDefault(false);
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { press(u'C'); });
    keys->addWidget(clear, 4, 0, 1, 4);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_display);
    column->addLayout(keys);
    column->addWidget(buttons);

    showNumber(start);
}

void CalculatorDialog::press(QChar key)
{
    if (key.isDigit() || key == u'.') {
        QString entry = m_fresh ? QString() : m_display->text();
        m_fresh = false;
        if (key == u'.' && entry.contains(u'.'))
            return;
        if (entry == QStringLiteral("0") && key != u'.')
            entry.clear();
        if (entry.isEmpty() && key == u'.')
            entry = QStringLiteral("0");
        m_display->setText(entry + key);
    } else if (Operators.contains(key)) {
        applyPending();
        m_pending = key;
    } else if (key == u'=') {
        applyPending();
        m_pending = QChar();
    } else if (key.toUpper() == u'C') {
        m_accumulator = 0;
        m_pending = QChar();
        showNumber(0);
    }
}

QString CalculatorDialog::display() const
{
    return m_display->text();
}

double CalculatorDialog::value() const
{
    bool ok = false;
    const double number = m_display->text().toDouble(&ok);
    return ok ? number : 0;
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 &&
        (Keys.contains(text) || text.compare(QStringLiteral("c"), Qt::CaseInsensitive) == 0)) {
        press(text.at(0));
        return;
    }
    QDialog::keyPressEvent(event);
}

void CalculatorDialog::showNumber(double number)
{
    m_display->setText(std::isfinite(number) ? QString::number(number, 'g', 15)
                                             : QStringLiteral("Error"));
    m_fresh = true;
}

void CalculatorDialog::applyPending()
{
    const double operand = value();
    if (m_pending == u'+')
        m_accumulator += operand;
    else if (m_pending == u'-')
        m_accumulator -= operand;
    else if (m_pending == u'*')
        m_accumulator *= operand;
    else if (m_pending == u'/')
        m_accumulator = operand == 0 ? NAN : m_accumulator / operand;
    else
        m_accumulator = operand;
    showNumber(m_accumulator);
    if (!std::isfinite(m_accumulator))
        m_accumulator = 0;
}

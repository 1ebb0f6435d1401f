#include "app/Form1Layout.h"

#include "app/Pictures.h"
#include "app/layout/LayoutParts.h"
#include "app/layout/Pages.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>

using namespace layout;

QIcon Form1Layout::applicationIcon()
{
    return Pictures::applicationIcon();
}

void Form1Layout::build(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("Form1"));
    window->setWindowTitle(QStringLiteral("Tesvio"));
    window->setAccessibleName(QStringLiteral("Tesvio"));
    // The application's icon where the program has set one: the same icon, drawn only once.
    const QIcon shared = QApplication::windowIcon();
    window->setWindowIcon(shared.isNull() ? applicationIcon() : shared);
    window->setAcceptDrops(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);

    PageControl1 = named(new QTabWidget, QStringLiteral("PageControl1"));
    Index = page(QStringLiteral("Index"), QStringLiteral("Index"));
    Coding = page(QStringLiteral("Coding"), QStringLiteral("Coding"));
    New_Project = page(QStringLiteral("New_Project"), QStringLiteral("New Project"));
    Load_Project = page(QStringLiteral("Load_Project"), QStringLiteral("Load Project"));
    Tools = page(QStringLiteral("Tools"), QStringLiteral("Option"));
    Help = page(QStringLiteral("Help"), QStringLiteral("Help"));
    buildIndexPage(*this);
    PageControl1->addTab(Index, QStringLiteral("Index"));
    PageControl1->addTab(Coding, QStringLiteral("Coding"));
    PageControl1->addTab(New_Project, QStringLiteral("New Project"));
    PageControl1->addTab(Load_Project, QStringLiteral("Load Project"));
    PageControl1->addTab(Tools, QStringLiteral("Option"));
    PageControl1->addTab(Help, QStringLiteral("Help"));
    PageControl1->setCurrentWidget(Index);

    ScrollBox2 = scrollBox(nullptr, QStringLiteral("ScrollBox2"), PageControl1);
    auto* outer = new QWidget;
    fill(outer, ScrollBox2);
    ScrollBox1 = scrollBox(window, QStringLiteral("ScrollBox1"), outer);
    window->setCentralWidget(ScrollBox1);

    buildStatusBar(*this, window);
    buildMainMenus(*this, window);
    // The size the window keeps where it cannot be maximised.
    window->setGeometry(normalGeometry(window->screen()->availableGeometry()));
}

void Form1Layout::buildHiddenPages()
{
    if (hiddenPagesBuilt())
        return;
    buildCodingPage(*this);
    buildNewProjectPage(*this);
    buildLoadProjectPage(*this);
    buildOptionPage(*this);
    buildHelpPage(*this);
    // The page shown, if it is one of these, shows what was just put in it at once: a widget
    // added to a visible one waits for the event loop, and would be drawn a moment late.
    for (QWidget* built : {Coding, New_Project, Load_Project, Tools, Help}) {
        for (QWidget* part : built->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!part->isWindow() && !part->testAttribute(Qt::WA_WState_ExplicitShowHide))
                part->show();
        }
    }
}

bool Form1Layout::hiddenPagesBuilt() const
{
    return SynEdit1 != nullptr;
}

QRect Form1Layout::normalGeometry(const QRect& available)
{
    const QSize size = available.size() * 0.8;
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
}

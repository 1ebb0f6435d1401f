#include "app/layout/Pages.h"

#include "app/Form1Layout.h"
#include "app/PictureLabel.h"
#include "app/Pictures.h"
#include "app/Texts.h"
#include "app/layout/LayoutParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace layout;

void layout::buildIndexPage(Form1Layout& ui)
{
    QWidget* content = scrolledContent(ui.Index, QStringLiteral("ScrollBox3"), ui.ScrollBox3);

    ui.StaticText1 = label(content, QStringLiteral("StaticText1"), QStringLiteral("Welcome"));
    QFont welcome = pixelFont(QStringLiteral("Courier New"), 29, QFont::TypeWriter);
    welcome.setBold(true);
    welcome.setFixedPitch(true);
    ui.StaticText1->setFont(welcome);
    QPalette black = ui.StaticText1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ui.StaticText1->setPalette(black);
    ui.Label7 = label(content, QStringLiteral("Label7"), QStringLiteral("Getting Started:"));

    auto* bevel = new QFrame(content);
    bevel->setObjectName(QStringLiteral("Bevel3"));
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QGridLayout(bevel);
    const auto bigButton = [&](const QString& name, const QString& caption,
                               QStyle::StandardPixmap picture, int row, int col) {
        QPushButton* button = pictureButton(bevel, name, caption, picture);
        button->setIconSize(QSize(32, 32));
        button->setMinimumSize(170, 64);
        buttons->addWidget(button, row, col);
        return button;
    };
    ui.BitBtn7 = bigButton(QStringLiteral("BitBtn7"), QStringLiteral("New Module"),
                           QStyle::SP_FileIcon, 0, 0);
    ui.BitBtn8 = bigButton(QStringLiteral("BitBtn8"), QStringLiteral("New Project"),
                           QStyle::SP_FileDialogNewFolder, 0, 1);
    ui.BitBtn5 = bigButton(QStringLiteral("BitBtn5"), QStringLiteral("Load Module"),
                           QStyle::SP_DialogOpenButton, 1, 0);
    // A folder: the style's open folder may come at 16 pixels only, half the size of the others.
    ui.BitBtn9 = bigButton(QStringLiteral("BitBtn9"), QStringLiteral("Load Project"),
                           QStyle::SP_DirIcon, 1, 1);
    ui.BitBtn10 = bigButton(QStringLiteral("BitBtn10"), QStringLiteral("Tools /Option"),
                            QStyle::SP_FileDialogDetailedView, 2, 0);
    ui.BitBtn6 = bigButton(QStringLiteral("BitBtn6"), QStringLiteral("Quit"),
                           QStyle::SP_DialogCloseButton, 2, 1);

    // Heard by the words it shows.
    ui.Image1 = named(new PictureLabel(&Pictures::welcome, content), QStringLiteral("Image1"),
                      QStringLiteral("Tesvio: Write, run and debug Python"));
    ui.Label1 = label(content, QStringLiteral("Label1"), Texts::ownershipNotice());
    ui.Label13 = label(content, QStringLiteral("Label13"), QStringLiteral("v.2.0"));

    auto* left = new QVBoxLayout;
    left->addWidget(ui.StaticText1);
    left->addWidget(ui.Label7);
    left->addWidget(bevel);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(ui.Image1, 0, Qt::AlignHCenter);
    right->addWidget(ui.Label1, 0, Qt::AlignHCenter);
    right->addStretch(1);
    right->addWidget(ui.Label13, 0, Qt::AlignRight);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(24, 16, 24, 16);
    row->addLayout(left);
    row->addSpacing(48);
    row->addLayout(right, 1);
}

#include "app/layout/Pages.h"

#include "app/Form1Layout.h"
#include "app/PictureLabel.h"
#include "app/Pictures.h"
#include "app/Texts.h"
#include "app/layout/LayoutParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace layout;

void layout::buildHelpPage(Form1Layout& ui)
{
    QWidget* content = scrolledContent(ui.Help, QStringLiteral("ScrollBox4"), ui.ScrollBox4);

    ui.Memo5 = memo(content, QStringLiteral("Memo5"), true);
    ui.Memo5->setFont(pixelFont(QStringLiteral("Comic Sans MS"), 19, QFont::SansSerif));
    QPalette black = ui.Memo5->palette();
    black.setColor(QPalette::Text, Qt::black);
    ui.Memo5->setPalette(black);
    ui.Memo5->setPlainText(Texts::help());
    ui.Memo5->setAccessibleName(QStringLiteral("Help"));

    ui.Image2 = named(new PictureLabel(&Pictures::help, content), QStringLiteral("Image2"),
                      QStringLiteral("Question mark"));
    ui.Label8 = label(content, QStringLiteral("Label8"), Texts::ownershipNotice());

    auto* picture = new QVBoxLayout;
    picture->addWidget(ui.Image2, 0, Qt::AlignHCenter);
    picture->addWidget(ui.Label8, 0, Qt::AlignHCenter);
    picture->addStretch(1);
    auto* row = new QHBoxLayout(content);
    row->addWidget(ui.Memo5, 1);
    row->addLayout(picture);
}

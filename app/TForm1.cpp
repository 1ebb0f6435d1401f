#include "app/TForm1.h"

#include "app/TForm1Parts.h"
#include "editing/SourceEditor.h"
#include "organizer/OrganizerGrid.h"
#include "platform/Platform.h"

#include <QApplication>

namespace {
const QString UserFilesStart = QStringLiteral("C:\\");
} // namespace

TForm1::Core::Core(TForm1& form, Platform& platform, Form1Layout& controls)
    : window(form), ui(controls), titles(&form),
      failures(platform, [this] { return titles.applicationTitle(); }),
      startup(document, settings, platform, [this] {
          Parts& parts = window.parts();
          return StartupControls{parts.files, *ui.SynEdit1, *ui.SynEdit2};
      })
{
}

void TForm1::Core::showCodingPage()
{
    window.parts();
    ui.PageControl1->setCurrentWidget(ui.Coding);
    ui.SynEdit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Core::scanOutline()
{
    window.parts().outline.rescan();
}

std::unique_ptr<Form1Layout> TForm1::buildLayout(QMainWindow* window)
{
    auto layout = std::make_unique<Form1Layout>();
    layout->build(window);
    return layout;
}

TForm1::TForm1(Platform& platform, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_ui(buildLayout(this)),
      m_core(std::make_unique<Core>(*this, platform, *m_ui))
{
    bindEvents();
    FormCreate(arguments);
    if (platform.recovery) {
        m_core->recovery = std::make_unique<Recovery>(
            *platform.recovery,
            [this] {
                parts();
                return RecoveryTargets{*m_ui->SynEdit1, *m_ui->StringGrid1Model};
            },
            m_core->document, platform.dialogs, *m_core);
        if (m_parts)
            keepUnsavedWork();
        // What an earlier run left is offered once the window is up.
        QMetaObject::invokeMethod(
            m_core->recovery.get(),
            [this] { m_core->failures.guarded([this] { m_core->recovery->offer(); }); },
            Qt::QueuedConnection);
    }
}

TForm1::~TForm1()
{
    // Whatever is not kept yet is written first, while the editor and the parts bound to it are
    // all still there.
    m_core->recovery.reset();
}

TForm1::Parts& TForm1::parts()
{
    if (!m_parts) {
        m_ui->buildHiddenPages();
        m_parts = std::make_unique<Parts>(*m_core, m_platform, *m_ui);
        m_parts->userFiles.show(UserFilesStart);
        bindPageEvents();
        showSettingsTexts();
        if (m_core->recovery)
            keepUnsavedWork();
    }
    return *m_parts;
}

Form1Layout& TForm1::ui()
{
    parts();
    return *m_ui;
}

bool TForm1::hiddenPagesBuilt() const
{
    return m_parts != nullptr;
}

SourceEditor& TForm1::mainEditor()
{
    parts();
    return *m_ui->SynEdit1;
}

// Every change to the text or the table is kept for the next start until it is saved.
void TForm1::keepUnsavedWork()
{
    Recovery* recovery = m_core->recovery.get();
    connect(m_ui->SynEdit1, &SourceEditor::changed, recovery, &Recovery::textChanged);
    connect(m_ui->SynEdit1, &SourceEditor::rewritten, recovery, &Recovery::textRewritten);
    OrganizerGrid* grid = m_ui->StringGrid1Model;
    const auto changed = [recovery] { recovery->gridChanged(); };
    connect(grid, &QAbstractItemModel::dataChanged, recovery, changed);
    connect(grid, &QAbstractItemModel::modelReset, recovery, changed);
    connect(grid, &QAbstractItemModel::rowsInserted, recovery, changed);
    connect(grid, &QAbstractItemModel::rowsRemoved, recovery, changed);
    connect(grid, &QAbstractItemModel::rowsMoved, recovery, changed);
    connect(grid, &QAbstractItemModel::columnsInserted, recovery, changed);
    connect(grid, &QAbstractItemModel::columnsRemoved, recovery, changed);
    connect(grid, &QAbstractItemModel::columnsMoved, recovery, changed);
    m_parts->organizer.setStoredHandler([recovery] { recovery->gridStored(); });
}

void TForm1::showSettingsTexts()
{
    const auto& texts = m_core->startup.settingsTexts();
    m_ui->Memo1->setPlainText(texts[0]);
    m_ui->Memo2->setPlainText(texts[1]);
    m_ui->Memo3->setPlainText(texts[2]);
}

void TForm1::writeUnsavedWorkNow()
{
    if (m_core->recovery)
        m_core->recovery->writePendingNow();
}

Recovery* TForm1::recovery()
{
    return m_core->recovery.get();
}

const MatchTable& TForm1::searchMatches()
{
    return parts().search.matches();
}

Document& TForm1::document()
{
    return m_core->document;
}
Settings& TForm1::settings()
{
    return m_core->settings;
}
const WindowTitles& TForm1::titles() const
{
    return m_core->titles;
}
FileCommands& TForm1::fileCommands()
{
    return parts().files;
}
OptionPage& TForm1::optionPage()
{
    return parts().options;
}

Outline& TForm1::outline()
{
    return parts().outline;
}

// --- start-up

void TForm1::FormCreate(const QStringList& arguments)
{
    m_core->failures.guarded([&] {
        if (m_core->startup.formCreate(arguments))
            m_ui->PageControl1->setCurrentWidget(m_ui->Tools);
    });
    // The memos show what was read, here or once their page is built.
    if (m_parts)
        showSettingsTexts();
}

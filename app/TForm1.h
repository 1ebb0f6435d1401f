#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>

class FileCommands;
class MatchTable;
class OptionPage;
class Outline;
class PathEdit;
class Recovery;
class SourceEditor;
class WindowTitles;
struct Form1Layout;
struct Platform;
struct Document;
struct Settings;

// The main window. It builds its controls, binds the events whose handlers do something, and
// each handler hands its work to the subsystem that does it. The subsystems are held out of
// sight, so that changing one rebuilds this window alone and not everything that includes it.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window runs FormCreate with the program's arguments (the first one, if any,
    // names a file to load).
    TForm1(Platform& platform, const QStringList& arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // Every control. The pages not shown at start are built when first needed (their tab, a
    // command, a file to open); asking for the controls builds them too.
    Form1Layout& ui();
    bool hiddenPagesBuilt() const;
    Document& document();
    Settings& settings();
    const WindowTitles& titles() const;
    FileCommands& fileCommands();
    const MatchTable& searchMatches();
    OptionPage& optionPage();
    Outline& outline();
    bool applicationEnded() const { return m_ended; }
    // What keeps unsaved work for the next start; none when nothing is kept.
    Recovery* recovery();
    // Before the program is ended by a signal: unsaved work reaches the disk now.
    void writeUnsavedWorkNow();

public slots:
    void FormCreate(const QStringList& arguments);

    // The handlers of events that do nothing. They are bound to nothing: binding them would
    // change nothing either.
    void FormClick();
    void ScrollBox2Click();
    void PageControl1Change();
    void PageControl1Enter();
    void IndexEnter();
    void CodingEnter();
    void PairSplitterSide2MouseDown();
    void TabSheet8ContextPopup();
    void Label2Click();
    void j();
    void classesClick();
    void modulesClick();
    void ListBox1Click();
    void ListBox2Click();
    void FileNameEdit1Change();

    // file commands
    void MenuItem2Click();
    void BitBtn7Click();
    void MenuItem3Click();
    void BitBtn5Click();
    void MenuItem4Click();
    void MenuItem8Click();
    void MenuItem5Click();
    void BitBtn6Click();

    // page switches, user files, about
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void BitBtn21Click();
    void MenuItem10Click();

    // editor
    void SynEdit1Change();
    void SynEdit1StatusChange();
    void MenuItem24Click();
    void MenuItem29Click();
    void MenuItem25Click();
    void MenuItem26Click();
    void MenuItem27Click();
    void MenuItem28Click();
    void MenuItem6Click();
    void MenuItem7Click();
    void MenuItem12Click();
    void MenuItem11Click();
    void MenuItem13Click();

    // outline
    void classesDblClick();
    void modulesDblClick();

    // search and replace
    void BitBtn20Click();
    void nextClick();
    void previousClick();
    void BitBtn23Click();

    // run, debug and interpreters
    void BitBtn2Click();
    void MenuItem15Click();
    void BitBtn3Click();
    void MenuItem16Click();
    void BitBtn1Click();
    void MenuItem17Click();
    void BitBtn4Click();
    void BitBtn17Click();

    // settings and Option page
    void BitBtn14Click();
    void BitBtn15Click();
    void BitBtn16Click();
    void RadioButton1Change();
    void RadioButton2Change();
    void RadioButton3Change();
    void RadioButton4Change();
    void RadioButton5Change();
    void MenuItem35Click();

    // projects
    void BitBtn11Click();
    void Load_ProjectShow();
    void BitBtn12Click();
    void ListBox1DblClick();
    void BitBtn13Click();
    void ListBox2DblClick();
    void BitBtn18Click();

    // organizer
    void BitBtn19Click();
    void BitBtn22Click();
    void Arrow1Click();
    void Arrow2Click();
    void Arrow3Click();
    void Arrow4Click();
    void SpeedButton1Click();

private:
    struct Core;
    struct Parts;
    static std::unique_ptr<Form1Layout> buildLayout(QMainWindow* window);
    // The other pages' controls and the subsystems bound to them, built on the first call.
    Parts& parts();
    SourceEditor& mainEditor();
    void bindEvents();
    void bindPageEvents();
    void showSettingsTexts();
    void keepUnsavedWork();
    void browse(PathEdit& edit);

    Platform& m_platform;
    std::unique_ptr<Form1Layout> m_ui;
    std::unique_ptr<Core> m_core;
    std::unique_ptr<Parts> m_parts;
    bool m_ended = false;
};

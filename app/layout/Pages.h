#pragma once

class QMainWindow;
struct Form1Layout;

// The builders of the window's parts, one per page and one for the menus and the status bar.
// Each creates its controls into the layout's members (see Form1Layout) and connects nothing;
// a page's builder fills the page, which is already there.
namespace layout {

void buildIndexPage(Form1Layout& ui);
void buildCodingPage(Form1Layout& ui);
void buildNewProjectPage(Form1Layout& ui);
void buildLoadProjectPage(Form1Layout& ui);
void buildOptionPage(Form1Layout& ui);
void buildHelpPage(Form1Layout& ui);
// The main menu and the editor's pop-up menu.
void buildMainMenus(Form1Layout& ui, QMainWindow* window);
void buildStatusBar(Form1Layout& ui, QMainWindow* window);

} // namespace layout

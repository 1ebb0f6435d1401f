#pragma once

// What the program sets on the application before it builds its window: its name, its icon,
// the desktop entry it belongs to, and a style whose standard pictures are made when first
// drawn (LazyIconStyle). Once, after the QApplication is made.
void setUpApplication();

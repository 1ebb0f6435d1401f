#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn in code so that no binary asset has to be shipped.
namespace Pictures {

QPixmap welcome();                 // the large picture of the Index page
QPixmap help();                    // the picture beside the help text
QPixmap applicationMark(int size); // the program's mark, size x size pixels
QIcon applicationIcon();

} // namespace Pictures

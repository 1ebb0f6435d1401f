#pragma once

#include <QString>

// The program's longer texts, kept as resources beside the code rather than in it.
namespace Texts {

QString help();            // the Help page's text
QString ownershipNotice(); // the one line under the pictures of the Index and Help pages
QString about();           // the one line of Help > About
QString license();         // the licence a new project starts with, 40 columns wide

} // namespace Texts

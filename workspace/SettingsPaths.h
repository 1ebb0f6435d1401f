#pragma once

#include <QString>

// Where the program keeps its settings and scratch files, as path texts.
namespace SettingsPaths {
inline const QString SettingsDir = QStringLiteral("C:\\Varnok_sys");
inline const QString PythonPathFile = QStringLiteral("C:\\Varnok_sys\\pypath.txt");
inline const QString InterpreterPathFile = QStringLiteral("C:\\Varnok_sys\\filee.txt");
inline const QString ProjectsPathFile = QStringLiteral("C:\\Varnok_sys\\project.txt");
inline const QString DefaultProjectsPath = QStringLiteral("C:\\Varnok_sys\\Projects");
} // namespace SettingsPaths

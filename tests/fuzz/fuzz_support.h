#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target needs around the reader it drives: a widget application on the
// offscreen platform, questions answered without a person, and a scratch folder for the readers
// that take a file.
namespace qb::fuzz {

// Starts the application once; the fuzz targets' LLVMFuzzerInitialize calls it.
void StartApplication(int* argc, char*** argv);

// The program's start state (built-in configuration and preferences, the preferences file in the
// scratch folder) and a main window for it, kept for the whole run.
void OpenMainWindow();

// A file of the scratch folder (kept in memory where the system offers it).
QString ScratchPath(const QString& name);

// Writes the bytes to the scratch file and returns its path.
QString WriteScratchFile(const QString& name, const uint8_t* data, size_t size);

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A finding that no sanitizer sees (a broken promise of the reader): reported, then aborts.
[[noreturn]] void Fail(const char* what);

}  // namespace qb::fuzz

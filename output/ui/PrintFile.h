#pragma once
// A print to a file (a PDF) is written under a name of its own beside the
// one asked for and takes that name only once it is known to be whole: a
// cancelled print, or one whose disk filled or whose writes failed, leaves
// no part of a file, and an older file of that name stays as it was.  A
// print to a printer goes straight to it.
//
// A PDF is written by a printer of its own, set up as the caller's: a
// printer whose write failed once writes nothing on every later job (its
// writer keeps the failure), so the window's printer never writes a file.

#include <memory>

#include <QString>

class QPrinter;
class QTemporaryFile;

namespace kv {

class PrintToWholeFile {
public:
    // When printer prints to a file, prepares the printer that writes a new
    // file beside that one.
    explicit PrintToWholeFile(QPrinter& printer);
    // Removes a part file not taken on by Commit; the page layout the print
    // set (its margins) goes to the caller's printer.
    ~PrintToWholeFile();
    PrintToWholeFile(const PrintToWholeFile&) = delete;
    PrintToWholeFile& operator=(const PrintToWholeFile&) = delete;

    // False when the printer prints to a file and no file could be made
    // beside it (nothing can be printed then).
    bool Ready() const { return m_ready; }
    bool ToFile() const { return !m_target.isEmpty(); }
    // The printer to paint on: the caller's, or the one writing the file.
    QPrinter& Printer() { return m_own ? *m_own : m_printer; }
    // After the painter has ended: true when the output is whole and, for a
    // file, has taken the name asked for; false when the file is not whole
    // (written short, without its end) or could not take the name.
    bool Commit();

private:
    QPrinter& m_printer;
    std::unique_ptr<QPrinter> m_own;
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_part;
    bool m_ready = true;
};

// Whether the file at path is a PDF written whole: it opens and ends with
// the end-of-file mark that the writer puts last.
bool PdfFileWhole(const QString& path);

} // namespace kv

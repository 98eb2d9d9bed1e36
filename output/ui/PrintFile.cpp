/*
 * Points a file print at a temporary file and renames that over the target once a check passes.
 * The constructor takes one of three paths: no output name leaves the printer as it is, PDF output
 * gets a second printer, and other file output repoints the caller's. Callers test Ready, paint on
 * Printer(), end the painter and then call Commit.
 */
#include "output/ui/PrintFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

namespace kv {

PrintToWholeFile::PrintToWholeFile(QPrinter& printer)
    : m_printer(printer), m_target(printer.outputFileName()) {
    if (m_target.isEmpty()) return;
    const QFileInfo info(m_target);
    // The same folder keeps the later rename within one file system. QTemporaryFile replaces the
    // six X's with characters that make the name unique.
    m_part =
        std::make_unique<QTemporaryFile>(info.dir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!m_part->open()) {
        m_ready = false;
        return;
    }
    // Only the name is needed from here on; closing does not remove the file.
    m_part->close();
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        printer.setOutputFileName(m_part->fileName());
        return;
    }
    m_own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& own = *m_own;
    own.setOutputFormat(QPrinter::PdfFormat);
    own.setResolution(printer.resolution());
    own.setPageLayout(printer.pageLayout());
    own.setFullPage(printer.fullPage());
    own.setColorMode(printer.colorMode());
    own.setDocName(printer.docName());
    own.setCreator(printer.creator());
    own.setCopyCount(printer.copyCount());
    own.setPdfVersion(printer.pdfVersion());
    own.setFontEmbeddingEnabled(printer.fontEmbeddingEnabled());
    own.setOutputFileName(m_part->fileName());
}

PrintToWholeFile::~PrintToWholeFile() {
    // What the print set on its page (the margins) stays with the caller's
    // printer, as when it prints itself.
    if (m_own) m_printer.setPageLayout(m_own->pageLayout());
    if (!m_target.isEmpty() && !m_own) m_printer.setOutputFileName(m_target);
}

bool PrintToWholeFile::Commit() {
    QPrinter& printer = Printer();
    if (m_target.isEmpty()) return printer.printerState() != QPrinter::Error;
    if (!m_ready || printer.printerState() == QPrinter::Error) return false;
    // The printer lets go of the file only when pointed elsewhere.
    if (!m_own) m_printer.setOutputFileName(m_target);
    const QString part = m_part->fileName();
    const bool whole =
        printer.outputFormat() == QPrinter::PdfFormat ? PdfFileWhole(part) : QFileInfo(part).size() > 0;
    if (!whole) return false;
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), failed);
    if (failed) return false;
    // The file now bears the target's name, so the temporary object must no longer delete by its
    // old one.
    m_part->setAutoRemove(false);
    return true;
}

bool PdfFileWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    constexpr qint64 kTail = 1024;
    // A 5000-byte file is read from 3976, a 300-byte one from 0. The length test below catches a
    // short read, and trimming allows a line end after the mark.
    if (size <= 0 || !f.seek(std::max<qint64>(0, size - kTail))) return false;
    const QByteArray tail = f.readAll();
    return tail.size() == std::min(size, kTail) && tail.trimmed().endsWith("%%EOF");
}

} // namespace kv

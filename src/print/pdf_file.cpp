/*
 * Paints into memory first and hands the file on only when bytes were produced, so a painting that
 * produced nothing does not touch `path`.
 */
#include "print/pdf_file.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

#include "core/atomic_file.h"
#include "qtcore/windows1252.h"

bool WritePdfFile(const std::string& path, const QPageLayout& layout, const std::string& title,
                  const std::function<void(QPagedPaintDevice& device)>& paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(FromWindows1252(title));
        paint(writer);
    }
    const QByteArray& bytes = buffer.data();
    // No bytes, as when the painting never began, means there is no file to write.
    if (bytes.isEmpty()) {
        return false;
    }
    return ReplaceFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

/*
 * Moves pictures between files, a database column and a QLabel. Files are read whole, up to a size
 * limit, and then decoded from memory, so choosing a picture stores the same bytes that were shown
 * and not a re-encoded copy. Errors take two ways: some are thrown to the caller as PictureError
 * or DbError, others end here in a message box, so check each function before relying on either.
 */
#include "PictureFields.h"
#include "CDBConnection.h"
#include "OrdinaryFile.h"
#include "Prompt.h"
#include "StoredValues.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <cerrno>
#include <cstring>
#include <optional>

namespace tavrin {

namespace {
void showDefault(QLabel* picture, const QLabel* defaultPicture)
{
    if (defaultPicture)
        picture->setPixmap(defaultPicture->pixmap());
    else
        picture->clear();
}

// The bytes of a picture file, read from what was opened: a pipe or a device put at the path is
// refused, never waited for. `why` tells the user what stopped the reading.
std::optional<QByteArray> pictureFileBytes(const QString& path, QString* why = nullptr)
{
    FileRefusal refusal = FileRefusal::None;
    std::optional<QByteArray> bytes = readOrdinaryFile(path, kMaxReadFileBytes, &refusal);
    // strerror(errno) describes the read that has just failed, so no call that may change errno
    // can be put between readOrdinaryFile and this line.
    if (!bytes && why)
        *why = refusal == FileRefusal::Unreadable ? QString::fromLocal8Bit(std::strerror(errno))
                                                  : fileRefusalReason(refusal);
    return bytes;
}

void showPictureFile(QLabel* picture, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer carries no file name, so the reader tells the format from the content; a wrong
    // extension does not matter.
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("File does not appear to be a valid image file...\r\n\r\n") +
                           reader.errorString());
    picture->setPixmap(QPixmap::fromImage(image));
}

} // namespace

void LoadPictureFile(QLabel* picture, const QString& path)
{
    // No reason is asked for here: a file that cannot be read only clears the label.
    const std::optional<QByteArray> bytes =
        path.isEmpty() || QFileInfo(path).isHidden() ? std::nullopt : pictureFileBytes(path);
    if (!bytes) {
        picture->clear();
        return;
    }
    showPictureFile(picture, *bytes);
}

void SelectPictureForField(QLabel* picture, CDBConnection& cnn, const RecordRef& record, const QString& column)
{
    FileDialogSpec spec;
    spec.title = QStringLiteral("Select Picture...");
    spec.filter = QStringLiteral("Image Files (*.jpg *.bmp *.gif)");
    const std::optional<QString> chosen = prompt().openFile(spec);
    if (!chosen) return;
    const QString path = chosen->trimmed();
    if (path.isEmpty()) return;
    // What is shown is what is stored: the file is read once.
    QString why;
    const std::optional<QByteArray> bytes = pictureFileBytes(path, &why);
    if (!bytes) {
        // A file that cannot be read clears the label and throws, unlike one that cannot be
        // decoded, which is reported below and leaves the label alone.
        picture->clear();
        throw PictureError(why);
    }
    // Decoding comes before the UPDATE, so for bytes that are no image the function returns with
    // the record untouched.
    try {
        showPictureFile(picture, *bytes);
    } catch (const PictureError& e) {
        prompt().message(e.description, MsgIcon::Warning);
        return;
    }
    // Table and column names cannot be bound as values, so they go into the text through
    // quotedName; the bytes and the key are bound.
    cnn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                    .arg(quotedName(record.table), quotedName(column), quotedName(record.keyColumn)),
                {*bytes, record.key});
}

void ShowPictureFromField(QLabel* picture, CDBConnection& cnn, const RecordRef& record, const QString& column,
                          const QLabel* defaultPicture)
{
    QByteArray bytes;
    try {
        bytes = cnn.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(quotedName(column), quotedName(record.table), quotedName(record.keyColumn)),
                           {record.key})
                    .toByteArray();
    } catch (const DbError& e) {
        // The error number is shown in hexadecimal: code 26 appears as 1A. The label keeps what it
        // showed before.
        prompt().message(QStringLiteral("An unexpected error has occured: \r\nError Number: ") +
                             QString::number(e.code, 16).toUpper() + QStringLiteral("\r\nError Description: ") + e.text,
                         MsgIcon::Critical);
        return;
    }
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        showDefault(picture, defaultPicture);
        return;
    }
    picture->setPixmap(QPixmap::fromImage(image));
}

} // namespace tavrin

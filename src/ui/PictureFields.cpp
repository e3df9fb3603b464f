#include "PictureFields.h"
#include "CDBConnection.h"
#include "Prompt.h"
#include "StoredValues.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace tavrin {

namespace {
void showDefault(QLabel* picture, const QLabel* defaultPicture)
{
    if (defaultPicture)
        picture->setPixmap(defaultPicture->pixmap());
    else
        picture->clear();
}
} // namespace

void LoadPictureFile(QLabel* picture, const QString& path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || file.isHidden()) {
        picture->clear();
        return;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("File does not appear to be a valid image file...\r\n\r\n") +
                           reader.errorString());
    picture->setPixmap(QPixmap::fromImage(image));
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
    try {
        LoadPictureFile(picture, path);
    } catch (const PictureError& e) {
        prompt().message(e.description, MsgIcon::Warning);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw PictureError(file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();
    cnn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                    .arg(quotedName(record.table), quotedName(column), quotedName(record.keyColumn)),
                {bytes, record.key});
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

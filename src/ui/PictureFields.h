#pragma once
#include <QString>
#include <QVariant>
#include <stdexcept>

class QLabel;

namespace tavrin {

class CDBConnection;

// The one record whose picture column is read or written.
struct RecordRef {
    QString table;
    QString keyColumn;
    QVariant key;
};

// A file that could not be shown as a picture.
struct PictureError : std::runtime_error {
    explicit PictureError(const QString& text) : std::runtime_error(text.toStdString()), description(text) {}
    QString description;
};

// Lets the user choose an image file, shows it, and stores the file's unchanged bytes in the
// record's picture column. A cancelled dialog does nothing; a file that is no image is reported
// and nothing is stored. Database and file failures are passed on (DbError, PictureError).
void SelectPictureForField(QLabel* picture, CDBConnection& cnn, const RecordRef& record, const QString& column);

// Shows an image file; an empty path, or one that names no visible file, clears the picture.
// A file that is no image throws PictureError and the picture stays as it was.
void LoadPictureFile(QLabel* picture, const QString& path);

// Shows the picture stored in the record's column. Without one (no record, NULL, no bytes) the
// default picture is shown, or none. Stored bytes that cannot be decoded are shown as the
// default too, and are left in the record: an image format this system cannot read is still
// the user's picture.
void ShowPictureFromField(QLabel* picture, CDBConnection& cnn, const RecordRef& record, const QString& column,
                          const QLabel* defaultPicture);

} // namespace tavrin

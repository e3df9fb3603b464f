#pragma once
#include "ReferenceRun.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavrin::test {

// The `likeness` kind: how near the designer's page of each file of corpus/documents comes to
// LibreOffice's own, whose words corpus/make-libreoffice-words kept beside the file as
// <file>.libreoffice.txt. Fed the pages the documents kind imports, so nothing is imported twice.
class Likeness {
public:
    explicit Likeness(const QString& folder);

    // The lines the documents kind holds for a file of the folder imported ("== imported", then
    // the page as pageWords() writes it, ...; or what refused it).
    void imported(const QString& file, const QStringList& lines);
    // Each file with LibreOffice's words beside it held against its designer's page, then a
    // summary of each kind of file.
    void finish();

private:
    QString folder_;
    QHash<QString, QStringList> pages_;
    ReferenceKind kind_{QStringLiteral("likeness")};
};

} // namespace tavrin::test

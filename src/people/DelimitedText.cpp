/*
 * Reads text files whole, guesses their field separator, splits the text into rows of fields and
 * writes rows back as text. The separator detectDelimiter returns can be empty, and parse answers
 * that with no rows, so a caller can pass one to the other unchecked. format doubles quotes the
 * way parse undoes them. The functions share no state; each works from its arguments alone.
 */
#include "DelimitedText.h"
#include "OrdinaryFile.h"
#include "TextFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavrin::DelimitedText {

std::optional<QString> readFile(const QString& path, QString* error)
{
    // A link that leads nowhere is there: its reading says why.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        if (error) *error = QStringLiteral("The file %1 was not found.").arg(path);
        return std::nullopt;
    }
    FileRefusal why = FileRefusal::None;
    const std::optional<QByteArray> bytes = readOrdinaryFile(path, kMaxReadFileBytes, &why);
    if (!bytes) {
        if (error) {
            // errno is read before the message strings are built, as later calls may change it;
            // its text is used only when `why` names none of the three refusals below.
            const QString systems = QString::fromLocal8Bit(std::strerror(errno));
            const QString reason = why == FileRefusal::NotAFile   ? QStringLiteral("it is not an ordinary file.")
                                   : why == FileRefusal::TooLarge ? QStringLiteral("it is larger than %1 MB.").arg(kMaxReadFileBytes >> 20)
                                   : why == FileRefusal::LinkLoop ? QStringLiteral("its links lead round in a loop.")
                                                                  : systems;
            *error = QStringLiteral("The file %1 could not be read: %2").arg(path, reason);
        }
        return std::nullopt;
    }
    std::optional<QString> text = textOfFile(*bytes);
    if (!text && error) *error = QStringLiteral("The file %1 is not a text file.").arg(path);
    return text;
}

QString detectDelimiter(const QString& text)
{
    QString normalised = text;
    // CR LF goes first: replacing lone CRs first would turn each CR LF into two breaks and add an
    // empty line, which counts as -1 below.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalised.split(QLatin1Char('\n'));
    if (normalised.endsWith(QLatin1Char('\n'))) lines.removeLast();   // the last line's end is no empty line
    long tabs = 0, semicolons = 0, commas = 0;
    for (const QString& line : lines) {
        // For "a,b", an empty line and "c,d", commas come to 1 - 1 + 1 = 1, so the comma is taken;
        // with one more empty line the sum is 0 and it is not.
        tabs += line.count(QLatin1Char('\t')) - (line.isEmpty() ? 1 : 0);
        semicolons += line.count(QLatin1Char(';')) - (line.isEmpty() ? 1 : 0);
        commas += line.count(QLatin1Char(',')) - (line.isEmpty() ? 1 : 0);
    }
    if (tabs > 0) return QStringLiteral("\t");
    if (semicolons > 0) return QStringLiteral(";");
    if (commas > 0) return QStringLiteral(",");
    return QString();
}

QList<QStringList> parse(const QString& text, const QString& delimiter)
{
    QList<QStringList> rows;
    // front() below needs at least one character.
    if (delimiter.isEmpty()) return rows;
    const QStringView all(text);
    const qsizetype n = all.size();
    const QChar first = delimiter.front();
    QStringList row;
    QString field;
    bool inQuotes = false;
    bool fieldStarted = false;   // a quote opens a field only at its start
    bool rowHasContent = false;
    // Characters are taken in runs, not one by one: a long file has millions of them.
    qsizetype runStart = -1;
    // Appends the pending run, up to but not including `end`, to the field. It must run before a
    // field is closed or a quote is added, or text would be lost or out of order.
    auto flushRun = [&](qsizetype end) {
        if (runStart < 0) return;
        field += all.sliced(runStart, end - runStart);
        runStart = -1;
    };
    auto endField = [&] {
        // A line break within a field is kept as the address book keeps one.
        if (field.contains(QChar::LineSeparator)) field.replace(QChar::LineSeparator, QLatin1String("\r\n"));
        row.append(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        const qsizetype width = row.size();
        rows.append(std::move(row));
        row = QStringList();
        row.reserve(width);   // the next line most likely has as many fields
        rowHasContent = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = all[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                flushRun(i);
                // A doubled quote stands for one: "a""b" in quotes reads as a"b. The extra step
                // skips the second quote so that it does not close the field.
                if (i + 1 < n && all[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else if (runStart < 0) {
                runStart = i;
            }
            continue;
        }
        // Pending characters are not yet in `field`, so fieldStarted is what keeps the quote in
        // 5"x as plain text.
        if (c == QLatin1Char('"') && !fieldStarted && field.isEmpty()) {
            inQuotes = true;
            fieldStarted = true;
            rowHasContent = true;
            continue;
        }
        if (c == first && all.sliced(i).startsWith(delimiter)) {
            flushRun(i);
            endField();
            rowHasContent = true;
            // The loop's own ++i steps over the delimiter's last character.
            i += delimiter.size() - 1;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            flushRun(i);
            if (c == QLatin1Char('\r') && i + 1 < n && all[i + 1] == QLatin1Char('\n')) ++i;
            endRow();
            continue;
        }
        if (runStart < 0) runStart = i;
        fieldStarted = true;
        rowHasContent = true;
    }
    flushRun(n);
    // A final line break adds no extra row, while "a," at the end still gives two fields, "a" and
    // an empty one. A quote left open runs to the end of the text.
    if (rowHasContent || !field.isEmpty() || !row.isEmpty()) endRow();
    return rows;
}

QString format(const QList<QStringList>& rows, const QString& delimiter)
{
    QString out;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& f : row) {
            // Any character of the delimiter is quoted: "a|" beside "||" would otherwise read back as "a".
            const bool quote = std::any_of(delimiter.begin(), delimiter.end(), [&f](QChar c) { return f.contains(c); })
                               || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r'));
            // The quotes are doubled in a copy, leaving the caller's rows unchanged.
            fields << (quote ? QLatin1Char('"') + QString(f).replace(QLatin1String("\""), QLatin1String("\"\""))
                                   + QLatin1Char('"')
                             : f);
        }
        out += fields.join(delimiter) + QLatin1String("\r\n");
    }
    return out;
}

} // namespace tavrin::DelimitedText

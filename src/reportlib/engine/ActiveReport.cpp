/*
 * Holds a report's sections and data and carries out its runs. The document first adds sections
 * and groups; a run then goes through runBody, which calls ReportStart, opens the rows, lets
 * ReportRunner lay them out and turns failures into ReportError. Run produces pages, while
 * runEmbedded returns one band for a parent report. sections_ owns the sections, and the other
 * section pointers refer into it.
 */
#include "ActiveReport.h"
#include "CDBConnection.h"
#include "DbError.h"
#include "ReportRunner.h"

#include <QPageSize>
#include <QRegularExpression>

namespace tavrin::reports {

// Codes from 1 to 255 that Qt knows give the paper's size; otherwise PaperWidth and PaperHeight
// apply. There are 1440 twips to the inch and 20 to the point: 210 mm * 1440 / 25.4 rounds to
// 11906.
QSize PageSettings::paperTwips() const
{
    QSize size(PaperWidth, PaperHeight);
    if (PaperSize > 0 && PaperSize < 256) {
        const QPageSize ps(QPageSize::id(PaperSize));
        if (ps.isValid()) {
            // From the size's own unit, so A4 comes out 11906 x 16838 rather than via whole points.
            const QSizeF native = ps.definitionSize();
            const double perUnit = ps.definitionUnits() == QPageSize::Millimeter ? 1440.0 / 25.4
                                 : ps.definitionUnits() == QPageSize::Inch       ? 1440.0
                                                                                 : 20.0;
            size = QSize(qRound(native.width() * perUnit), qRound(native.height() * perUnit));
        }
    }
    // Turns the sheet only when its shape disagrees with the orientation, so dimensions already
    // given wider than tall are not swapped back for landscape.
    const bool wide = size.width() > size.height();
    if ((Orientation == reports::Orientation::Landscape) != wide) size.transpose();
    return size;
}

ActiveReport::ActiveReport()
{
    sections_.push_back(std::make_unique<Section>(SectionKind::Detail, QStringLiteral("Detail")));
    detail_ = sections_.back().get();
}

ActiveReport::~ActiveReport() = default;

// The flag stays set, so later runs use these rows too and Source is not queried.
void ActiveReport::setRows(RowSet rows)
{
    rows_ = std::move(rows);
    rowsGiven_ = true;
}

QVariant ActiveReport::Fields(const QString& name) const { return evaluateDataField(rows_, current_, name); }

// "Provider=x;Data Source=C:\a.mdb;Mode=Read" gives C:\a.mdb; a string without a Data Source part
// is itself taken as the path.
QString ActiveReport::databaseFile() const
{
    static const QRegularExpression source(QStringLiteral(R"((?:^|;)\s*Data Source\s*=\s*([^;]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = source.match(ConnectionString);
    return m.hasMatch() ? m.captured(1).trimmed() : ConnectionString.trimmed();
}

Section& ActiveReport::addSection(SectionKind kind, const QString& name)
{
    sections_.push_back(std::make_unique<Section>(kind, name));
    Section* s = sections_.back().get();
    switch (kind) {
    case SectionKind::ReportHeader: reportHeader_ = s; break;
    case SectionKind::ReportFooter: reportFooter_ = s; break;
    case SectionKind::PageHeader: pageHeader_ = s; break;
    case SectionKind::PageFooter: pageFooter_ = s; break;
    case SectionKind::GroupHeader:
    case SectionKind::GroupFooter:
    case SectionKind::Detail: throw ReportError(QStringLiteral("Groups are added with addGroup"));
    }
    return *s;
}

Section& ActiveReport::addGroup(const QString& headerName, const QString& footerName, const QString& dataField)
{
    sections_.push_back(std::make_unique<Section>(SectionKind::GroupHeader, headerName));
    Section* header = sections_.back().get();
    header->DataField = dataField;
    sections_.push_back(std::make_unique<Section>(SectionKind::GroupFooter, footerName));
    // The two vectors stay parallel: the same index means the same group, outermost first. The
    // data field is set on the header alone.
    groupHeaders_.push_back(header);
    groupFooters_.push_back(sections_.back().get());
    return *header;
}

Section* ActiveReport::section(const QString& name) const
{
    for (const auto& s : sections_)
        if (s->Name.compare(name, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
}

Section& ActiveReport::sectionNamed(const QString& name) const
{
    Section* s = section(name);
    if (!s) throw ReportError(QStringLiteral("No section named %1").arg(name));
    return *s;
}

void ActiveReport::openData()
{
    if (rowsGiven_) {
        current_ = 0;
        return;
    }
    const QString file = databaseFile();
    // Reopened only when the path has changed; the rows are queried again on each run, as the
    // bound values may differ.
    if (!data_ || data_->filePath() != file) data_ = std::make_unique<CDBConnection>(CDBConnection::onFile(file, true));
    rows_ = RowSet::fromQuery(*data_, Source, SourceValues);
    current_ = 0;
}

void ActiveReport::runBody(bool embedded, int embeddedWidth)
{
    pages_.clear();
    outline_.clear();
    embedded_ = {};
    cancelled_ = stopped_ = false;
    hasRun_ = false;
    try {
        // Must precede openData, so that the handler can still supply rows, a statement or page
        // settings.
        if (ReportStart) ReportStart();
        openData();
        if (rows_.isEmpty() && NoData) NoData();
        if (!cancelled_) {
            ReportRunner runner(*this, embedded, embeddedWidth);
            runner.layout();
            if (!cancelled_ && ReportEnd) ReportEnd();
        }
        // A cancel from any handler discards what was laid out but still counts as a run; after an
        // exception hasRun_ stays false.
        if (cancelled_) {
            pages_.clear();
            embedded_ = {};
        }
        hasRun_ = true;
    } catch (const ReportError&) {
        pages_.clear();
        throw;
    } catch (const DbError& e) {
        pages_.clear();
        throw ReportError(e.text);
    } catch (const std::exception& e) {
        pages_.clear();
        throw ReportError(QString::fromUtf8(e.what()));
    }
}

void ActiveReport::Run() { runBody(false, 0); }

ActiveReport::Embedded ActiveReport::runEmbedded(int widthTwips)
{
    runBody(true, widthTwips);
    return embedded_;
}

} // namespace tavrin::reports

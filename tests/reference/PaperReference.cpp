#include "CDBConnection.h"
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "ForwardingPrinting.h"
#include "ImportRun.h"
#include "KitDocumentPrinting.h"
#include "NewParty.h"
#include "OccasionStore.h"
#include "PageRenderer.h"
#include "PaperStore.h"
#include "ReferenceRun.h"
#include "StartUp.h"
#include "StartingPaper.h"
#include "RichDocument.h"
#include "StationeryDesignSession.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A desktop: its language (LANG), the paper and measurement it set apart (LC_PAPER,
// LC_MEASUREMENT; empty when not set apart).
struct PaperDesktopLocale {
    const char* lang;
    const char* paper;
    const char* measurement;
};

const PaperDesktopLocale kDesktops[] = {
    {"C", "", ""},          {"en_US", "", ""},      {"en_GB", "", ""},      {"de_DE", "", ""},      {"de_CH", "", ""},
    {"fr_FR", "", ""},      {"sv_SE", "", ""},      {"ja_JP", "", ""},      {"en_CA", "", ""},      {"fr_CA", "", ""},
    {"es_MX", "", ""},      {"en_PH", "", ""},      {"es_CO", "", ""},      {"es_CL", "", ""},      {"en_AU", "", ""},
    {"pt_BR", "", ""},      {"en_US", "de_DE", ""}, {"de_DE", "en_US", ""}, {"en_US", "", "de_DE"}, {"de_DE", "", "en_US"},
    {"en_GB", "en_US", ""}, {"C", "de_DE", ""},     {"C", "en_US", "de_DE"}, {"ja_JP", "en_US", ""}, {"fr_CA", "fr_FR", ""},
    {"en_CA", "", "en_US"}, {"en_US", "en_CA", "en_CA"},
    // A4 and metric, told apart by their numbers: decimal comma, grouping by dot, space or
    // apostrophe, Indian grouping.
    {"es_ES", "", ""},      {"it_IT", "", ""},      {"nl_NL", "", ""},      {"pl_PL", "", ""},      {"da_DK", "", ""},
    {"nb_NO", "", ""},      {"fi_FI", "", ""},      {"de_AT", "", ""},      {"fr_CH", "", ""},      {"it_CH", "", ""},
    {"zh_CN", "", ""},      {"ko_KR", "", ""},      {"en_IN", "", ""},      {"en_ZA", "", ""},      {"en_NZ", "", ""},
    {"ru_RU", "", ""},
    // Letter desktops outside the US: es_US imperial, es_PR metric; then a decimal-comma desktop
    // on Letter paper, and one measuring in inches on A4.
    {"es_US", "", ""},      {"es_PR", "", ""},      {"es_ES", "es_US", ""}, {"ru_RU", "", "en_US"},
};

QByteArray localeName(const char* name)
{
    return qstrcmp(name, "C") == 0 ? QByteArrayLiteral("C.UTF-8") : QByteArray(name) + ".UTF-8";
}

// The environment a desktop session starts the program in, and Qt's locale taken from it; the
// earlier one back at the end of the scope.
class DesktopEnvironment {
public:
    explicit DesktopEnvironment(const PaperDesktopLocale& d) : locale_(QLocale(QLatin1String(d.lang)))
    {
        for (const char* variable : kVariables) saved_ << qgetenv(variable);
        qunsetenv("LC_ALL");
        qputenv("LANG", localeName(d.lang));
        if (*d.paper) qputenv("LC_PAPER", localeName(d.paper)); else qunsetenv("LC_PAPER");
        if (*d.measurement) qputenv("LC_MEASUREMENT", localeName(d.measurement)); else qunsetenv("LC_MEASUREMENT");
    }
    ~DesktopEnvironment()
    {
        for (int i = 0; i < int(std::size(kVariables)); ++i)
            if (saved_[i].isNull()) qunsetenv(kVariables[i]); else qputenv(kVariables[i], saved_[i]);
    }

private:
    static constexpr const char* kVariables[] = {"LC_ALL", "LANG", "LC_PAPER", "LC_MEASUREMENT"};
    QList<QByteArray> saved_;
    DefaultLocale locale_;
};

QString paperText(const CDocument& paper)
{
    return QStringLiteral("size %1, %2 x %3 twips, %4, %5")
        .arg(paper.PaperSize())
        .arg(double(paper.Width()))
        .arg(double(paper.Height()))
        .arg(paper.UnitsOfMeasure() == 1 ? QStringLiteral("mm") : QStringLiteral("in"))
        .arg(paper.Orientation() == 2 ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

// A page printed several to a sheet names its stock: its part number and the sheet's paper.
QString stockText(CDBConnection& cnn, const CDocument& paper)
{
    if (!paper.MultiplePerPage()) return QString();
    const auto stock = cnn.selectOne(QStringLiteral("SELECT PartNumber, PaperSize, UnitsOfMeasure FROM LabelDefinitions "
                                                    "WHERE LabelID = ?"),
                                     {qlonglong(paper.LabelID())});
    if (!stock) return QStringLiteral(", no stock %1").arg(paper.LabelID());
    return QStringLiteral(", stock %1 (sheet size %2, %3)")
        .arg(stock->value(0).toString())
        .arg(stock->value(1).toLongLong())
        .arg(stock->value(2).toInt() == 1 ? QStringLiteral("mm") : QStringLiteral("in"));
}

// The printers as the scheduler has them; a job is held, not queued, and what it asks for kept.
class HeldJobs final : public ForwardingPrinting {
public:
    using ForwardingPrinting::ForwardingPrinting;
    int submitPdf(const QString& printer, const QString&, const PrintJobOptions& options, QString*) override
    {
        printer_ = printer;
        options_ = options;
        return 1;
    }
    QString printer_;
    PrintJobOptions options_;
};

// What the designer's File > Print asks the printer its dialog offers for: the paper of the job
// and the pages written.
QString designersPrint(StationeryDesignSession& session)
{
    HeldJobs held(printing());
    setPrinting(&held);
    const int pages = PageRenderer::pageCount(session.document());
    const PrintChoice choice = KitDocumentPrinting::initialChoice(session.paper(), pages);
    QString error;
    const bool printed = KitDocumentPrinting::print(session.document(), session.paper(), choice, QStringLiteral("Reference"), &error);
    setPrinting(nullptr);
    if (!printed) return QStringLiteral("not printed: ") + error;
    const PageSetup page = RichDocument::pageSetup(session.document());
    return QStringLiteral("paper %1, %2 page(s) of %3 x %4 twips")
        .arg(held.options_.paperMedia.isEmpty() ? QStringLiteral("(the printer's own)") : held.options_.paperMedia)
        .arg(pages)
        .arg(page.width)
        .arg(page.height);
}

// What the import utility left for the program's first start.
struct Imported {
    bool done = false;
    QString words; // the households the database then holds, or why the import stopped
};

class ReferencePaper : public TavrinTest {
protected:
    // `database` copied into `folder` and given the households of an older program's `source`
    // by the import utility, as its users bring them before the program's first start.
    Imported importInto(const QTemporaryDir& folder, const QString& database, const QString& source, const SourceLayout& layout)
    {
        const QString file = folder.filePath(QLatin1String(CDBConnection::kDatabaseFileName));
        if (!QFile::copy(database, file)) return {false, QStringLiteral("the database could not be copied")};
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        context().setAppDataPath(folder.path());
        if (!ImportRun().run(source, layout)) return {false, QStringLiteral("the import does not complete: ") + promptStandIn.lastText()};
        CDBConnection cnn(folder.path());
        const QString households = cnn.scalar(QStringLiteral("SELECT count(*) FROM GroupIDs")).toString();
        cnn.Close();
        return {true, QStringLiteral("households after the import: ") + households};
    }

    // What the user meets on the desktop, from the program's first start on `database`: each
    // shipped template and a new party's items as the designer shows their page, the party's
    // envelopes as Page Setup shows them, a new card occasion's envelopes and labels, and a label
    // stock being defined.
    QStringList paperMet(const QString& database, void (*afterStart)(CDBConnection&) = nullptr)
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QLatin1String(CDBConnection::kDatabaseFileName));
        if (!QFile::copy(database, file)) return {QStringLiteral("the database could not be copied")};
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        context().setAppDataPath(folder.path());
        StartUp startUp(context());
        startUp.splashWaitMs = 0;
        if (!startUp.run(nullptr)) return {QStringLiteral("the program does not start: ") + promptStandIn.lastText()};
        CDBConnection cnn(folder.path());
        if (afterStart) afterStart(cnn);
        QStringList lines;
        for (const QSqlRecord& type : cnn.select(QStringLiteral("SELECT StationeryTypeID, Description FROM StationeryTypes "
                                                                "WHERE StationeryTypeID IN (SELECT StationeryTypeID FROM StationeryTemplates) "
                                                                "ORDER BY StationeryTypeID"))) {
            StationeryDesignSession templates(cnn, 0, long(type.value(0).toLongLong()), StationeryDesignSession::TemplateMode, QString(), 0);
            templates.load();
            for (int row = 0; row < templates.templates().size(); ++row) {
                templates.showTemplate(row);
                lines << QStringLiteral("template %1 / %2: ").arg(type.value(1).toString(), templates.templates()[row].style) +
                             paperText(templates.paper()) + stockText(cnn, templates.paper());
            }
        }
        const QVariant wedding = cnn.scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventType = 'Wedding'"));
        const long party = NewParty::create(cnn, {long(wedding.toLongLong()), QString(), QStringLiteral("Reference Wedding")});
        for (const QSqlRecord& item : cnn.select(QStringLiteral("SELECT StationeryID, StationeryTypeID, DocumentName FROM StationerySetup "
                                                                "WHERE PartyID = ? ORDER BY StationeryID"),
                                                 {qlonglong(party)})) {
            StationeryDesignSession session(cnn, long(item.value(0).toLongLong()), long(item.value(1).toLongLong()),
                                            StationeryDesignSession::ItemMode, QStringLiteral("Reference Wedding"), party);
            session.load();
            lines << QStringLiteral("new party's %1: ").arg(item.value(2).toString()) + paperText(session.paper()) +
                         stockText(cnn, session.paper());
            if (session.paper().MultiplePerPage())
                lines << QStringLiteral("new party's %1 printed by the designer: ").arg(item.value(2).toString()) +
                             designersPrint(session);
        }
        PaperStore store(cnn);
        for (const QSqlRecord& envelope : cnn.select(QStringLiteral("SELECT EnvelopeID FROM EnvelopeSetup WHERE PartyID = ? ORDER BY EnvelopeID"),
                                                     {qlonglong(party)})) {
            CDocument record;
            EnvelopePositions positions;
            store.loadEnvelope(long(envelope.value(0).toLongLong()), record, positions);
            lines << QStringLiteral("new party's envelope: ") + paperText(record);
        }
        // A new holiday-card occasion: its envelopes as Page Setup shows them, its labels' stock.
        const long occasion = OccasionStore(cnn).create(QStringLiteral("Reference Holidays"), QDate(2026, 12, 25), [&lines](const QString& error) {
            lines << QStringLiteral("new card occasion's setup refused: ") + error;
        });
        for (const QSqlRecord& envelope : cnn.select(QStringLiteral("SELECT EnvelopeID FROM EnvelopeSetup WHERE PartyID = ? ORDER BY EnvelopeID"),
                                                     {qlonglong(occasion)})) {
            CDocument record;
            EnvelopePositions positions;
            store.loadEnvelope(long(envelope.value(0).toLongLong()), record, positions);
            lines << QStringLiteral("new card occasion's envelope: ") + paperText(record);
        }
        for (const QSqlRecord& labels : cnn.select(QStringLiteral("SELECT d.PartNumber, d.Width, d.Height, d.UnitsOfMeasure FROM LabelSetup s "
                                                                  "JOIN LabelDefinitions d ON d.LabelID = s.LabelID WHERE s.PartyID = ? "
                                                                  "ORDER BY s.LabelSetupID"),
                                                   {qlonglong(occasion)}))
            lines << QStringLiteral("new card occasion's labels: stock %1, %2 x %3 twips, %4")
                         .arg(labels.value(0).toString())
                         .arg(labels.value(1).toDouble())
                         .arg(labels.value(2).toDouble())
                         .arg(labels.value(3).toInt() == 1 ? QStringLiteral("mm") : QStringLiteral("in"));
        CDocument stock;
        PaperStore::copyStock(store.newStockDefaults(), stock);
        StartingPaper::startPage(stock);
        lines << QStringLiteral("new label stock's sheet: ") + paperText(stock);
        cnn.Close();
        return lines;
    }
};

TEST_F(ReferencePaper, NewThingsOnEachDesktop)
{
    ReferenceKind paper(QStringLiteral("paper"));
    // The database shipped today, the one the build before shipped, as its users have it, and
    // today's given the households of each older program's file the import utility reads.
    struct PaperDatabase {
        const char* age;
        QString file;
        QString source; // the older program's file imported first, if any
        SourceLayout layout;
        void (*afterStart)(CDBConnection&) = nullptr; // what the user does before the new party
    };
    const QString shipped = QStringLiteral(TAVRIN_SHIPPED_DB);
    const QString oldFiles = QStringLiteral(TAVRIN_REFERENCE_CORPUS "/old-databases/");
    // The user sizes the wedding invitation's template 5 x 7 in, choosing no printer.
    const auto sizeTheInvitation = [](CDBConnection& cnn) {
        cnn.execute(QStringLiteral("UPDATE StationeryTemplates SET PaperSize = 256, Width = 7200, Height = 10080, "
                                   "UnitsOfMeasure = 0 WHERE Style = 'Wedding Invitation'"));
    };
    const PaperDatabase databases[] = {
        {"new", shipped, {}, {}},
        {"older", QStringLiteral(TAVRIN_REFERENCE_DIR "/corpus/TavrinDB-5b46d53.db"), {}, {}},
        // The same database as the build of 641e937 left it at its first start, then started here.
        {"older-after-641e937", QStringLiteral(TAVRIN_REFERENCE_DIR "/corpus/TavrinDB-5b46d53-after-641e937.db"), {}, {}},
        {"new-user-sized", shipped, {}, {}, sizeTheInvitation},
        {"imported-layout1", shipped, oldFiles + QStringLiteral("layout1.mdb"), SourceLayout::derivingGuestOf()},
        {"imported-layout1-jet3", shipped, oldFiles + QStringLiteral("layout1-jet3.mdb"), SourceLayout::derivingGuestOf()},
        {"imported-layout2", shipped, oldFiles + QStringLiteral("layout2.mdb"), SourceLayout::copyingGuestOf()}};
    for (const auto& [age, file, source, layout, afterStart] : databases) {
        // The import writes households and reads no paper or printer, so one import of each file
        // (on the first desktop) serves every desktop's first start; were it to set paper, the
        // other desktops would show it. It forks a child per table, costly in a process this size.
        QTemporaryDir importFolder;
        QString database = file;
        Imported import;
        if (!source.isEmpty()) {
            const DesktopEnvironment environment(kDesktops[0]);
            import = importInto(importFolder, file, source, layout);
            database = importFolder.filePath(QLatin1String(CDBConnection::kDatabaseFileName));
        }
        for (const PaperDesktopLocale& desktop : kDesktops)
            for (const char* printer : {"", "TavrinPDF", "TavrinTrays"}) {
                const DesktopEnvironment environment(desktop);
                const DefaultPrinter defaultPrinter{QLatin1String(printer)};
                QString name = QLatin1String(age) + QLatin1Char('-') + QLatin1String(desktop.lang);
                if (*desktop.paper) name += QStringLiteral("-paper-") + QLatin1String(desktop.paper);
                if (*desktop.measurement) name += QStringLiteral("-measure-") + QLatin1String(desktop.measurement);
                name += QLatin1Char('-') + (*printer ? QLatin1String(printer) : QLatin1String("NoPrinter"));
                QStringList lines;
                if (!source.isEmpty()) lines << import.words;
                if (source.isEmpty() || import.done) lines << paperMet(database, afterStart);
                paper.check(name, lines);
            }
    }
    paper.finish();
}

} // namespace

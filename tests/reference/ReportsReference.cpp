#include "DatabaseGenerator.h"
#include "DateField.h"
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "ExportStructure.h"
#include "ListHelpers.h"
#include "PageInk.h"
#include "PageWords.h"
#include "PdfQueue.h"
#include "ReferenceRun.h"
#include "ReportCatalogueView.h"
#include "ReportRequest.h"
#include "ScreenTestKit.h"
#include "Spreadsheet.h"
#include "TestEnvironment.h"
#include "frmPreview.h"
#include "frmReports.h"
#include "frmTextExportOptions.h"
#include "frmViewOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

constexpr int kReportHouseholds = 24;

// A desktop the reports are asked for on: its locale, and its default printer, whose paper the
// pages are laid out on (TavrinPDF takes A4, TavrinTrays Letter).
struct ReportDesktop {
    const char* locale;
    const char* paper;
    const char* printer;
};

constexpr ReportDesktop kReportDesktops[] = {
    {"en_US", "Letter", "TavrinTrays"},
    {"en_US", "A4", "TavrinPDF"},
    {"de_DE", "Letter", "TavrinTrays"},
    {"de_DE", "A4", "TavrinPDF"},
};

// Reports chosen on the Reports screen and previewed, over a small generated database: what
// the screen asks for and what the preview then prints or exports.
class ReferenceReports : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), kReportHouseholds, 98);
        addGeneratedTasks(dataFolder(), 12, 98);
        given_ = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
        setPrinting(nullptr);
        taking_.emplace(printing());
        keeping_.emplace(*taking_, given_);
        setPrinting(&*keeping_);
    }
    void TearDown() override
    {
        screen_.reset();
        setPrinting(nullptr);
        TavrinTest::TearDown();
    }

    // The Reports screen as a desktop in the current locale opens it.
    frmReports& openScreen()
    {
        screen_.reset();
        context().loadDisplayFormats();
        screen_ = std::make_unique<frmReports>();
        screen_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen_.get()));
        return *screen_;
    }

    // The report rows of the catalogue, top to bottom.
    QList<int> reportRows() const
    {
        QList<int> rows;
        for (int row = 0; row < screen_->vsfReports->rowCount(); ++row)
            if (screen_->vsfReports->rowData(row) != 0) rows << row;
        return rows;
    }
    QString reportAt(int row) const { return screen_->vsfReports->item(row, 0)->text(); }

    // A click on the report's row, as the user picks it.
    void choose(int row)
    {
        ReportCatalogueView& grid = *screen_->vsfReports;
        grid.scrollToItem(grid.item(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, 0)).center());
        ASSERT_EQ(grid.currentRow(), row) << reportAt(row).toStdString();
    }

    // Every prompt and sort box set otherwise than the screen starts: of the other parties, the
    // one with the most households invited, each other list's first value, the year's first and last days, and
    // the sorts offered in reverse order. False when the report has nothing to set.
    bool chooseOtherwise()
    {
        bool any = false;
        frmReports& screen = *screen_;
        for (int k = 0; k < frmReports::kPrompts; ++k) {
            QComboBox* list = screen.cboParam[k];
            if (list->isVisibleTo(&screen) && list->count() > 0) {
                int index = list->findText(QStringLiteral("*")) == 0 ? 1 : 0;
                if (screen.lblReport[k]->text() == kPartyNameCaption) {
                    // Of the parties listed, not the one shown, the one with the most households.
                    qlonglong most = -1;
                    for (int i = 0; i < list->count(); ++i) {
                        if (list->itemText(i) == QLatin1String("*") || i == list->currentIndex()) continue;
                        const qlonglong invited = db().scalar(QStringLiteral("SELECT count(DISTINCT PartyGroupID) FROM PartyDetails "
                                                                             "WHERE PartyID = ?"),
                                                              {list->itemData(i)})
                                                      .toLongLong();
                        if (invited > most) most = invited, index = i;
                    }
                }
                if (index < list->count()) {
                    selectAsUser(list, index);
                    any = true;
                }
            }
            DateField* date = screen.dtmParam[k];
            if (date->isVisibleTo(&screen)) {
                const bool until = screen.lblReport[k]->text().contains(QLatin1String("To")) || screen.lblReport[k]->text().contains(QLatin1String("Until"));
                const QDate day = until ? QDate(2026, 12, 31) : QDate(2026, 1, 1);
                date->selectAll();
                typeInto(date, day.toString(date->displayFormat()));
                any = true;
            }
        }
        for (int box = 0; box < 3; ++box) {
            QComboBox* sort = screen.cboSort[box];
            const int index = sort->count() - 1 - box;
            if (sort->isEnabled() && index >= 0) {
                selectAsUser(sort, index);
                any = true;
            }
        }
        return any;
    }

    // What the screen asks for, as its print command builds the request.
    QStringList requestLines()
    {
        frmReports& screen = *screen_;
        QStringList lines{QStringLiteral("== request: ") + reportAt(screen.vsfReports->currentRow())};
        for (int k = 0; k < frmReports::kPrompts; ++k) {
            if (screen.cboParam[k]->isVisibleTo(&screen)) {
                lines << screen.lblReport[k]->text() + QLatin1Char(' ') + screen.cboParam[k]->currentText();
                // The parties offered: the Options link changes which, and in which order.
                if (screen.lblReport[k]->text() == kPartyNameCaption) {
                    QStringList offered;
                    for (int i = 0; i < screen.cboParam[k]->count(); ++i) offered << screen.cboParam[k]->itemText(i);
                    lines << QStringLiteral("offered: ") + offered.join(QStringLiteral(", "));
                }
            }
            if (screen.dtmParam[k]->isVisibleTo(&screen)) lines << screen.lblReport[k]->text() + QLatin1Char(' ') + screen.dtmParam[k]->text();
        }
        QStringList sorts;
        for (const QComboBox* sort : screen.cboSort) sorts << sort->currentText();
        lines << QStringLiteral("sorts: ") + sorts.join(QStringLiteral(", "));
        try {
            const RequestTexts texts = ReportRequest(db(), screen.currentChoice(), {}).buildTexts();
            lines << QStringLiteral("where: ") + texts.where << QStringLiteral("order: ") + texts.orderBy
                  << QStringLiteral("criteria: ") + texts.criteria;
        } catch (const std::exception& e) {
            lines << QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
        return lines;
    }

    // The screen's print command, each preview window it opens handled by `handle` (its lines
    // kept) and then closed; then what the user was told.
    QStringList eachPreview(const std::function<QStringList(frmPreview&)>& handle)
    {
        QStringList lines;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
            if (!preview || preview->property("handled").toBool()) return;
            preview->setProperty("handled", true);
            lines << handle(*preview);
            preview->close();
        });
        poll.start();
        screen_->PreviewReport();
        poll.stop();
        for (const QString& message : promptStandIn.messages()) lines << QStringLiteral("told: ") + message;
        promptStandIn.clear();
        return lines;
    }

    // The preview's pages printed through its print tool to the A4 queue, as the queue is given them.
    QStringList printed(frmPreview& preview)
    {
        QFile::remove(given_);
        const reports::IReportDocument* doc = preview.arvPreview->report();
        const bool landscape = doc && doc->pageCount() > 0 && doc->page(0).widthTwips > doc->page(0).heightTwips;
        promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, landscape});
        for (QAction* tool : preview.arvPreview->tools())
            if (ReportViewer::toolId(tool) == 999) tool->trigger();
        if (!QFile::exists(given_)) return {QStringLiteral("== printed nothing")};
        QStringList lines{QStringLiteral("== printed: ") + keeping_->lastOptions().title};
        return lines << fontLines(given_) << pdfPageWords(given_);
    }

    // Each export of the preview's File menu, written where the user chose and read back.
    QStringList exported(frmPreview& preview)
    {
        QStringList lines;
        const QDir folder(dataFolder());
        folder.mkpath(QStringLiteral("exports"));
        const auto path = [&folder](const char* name) { return folder.filePath(QStringLiteral("exports/") + QLatin1String(name)); };
        // Text: the options typed into their boxes, then OK.
        const QString text = path("report.txt");
        QTimer::singleShot(0, &preview, [&preview, text] {
            auto* options = preview.findChild<frmTextExportOptions*>();
            if (!options) return;
            typeInto(options->txtFileName, text);
            typeInto(options->txtFieldDelimiter, QStringLiteral(";"));
            typeInto(options->txtPageDelimiter, QStringLiteral("-- next page --"));
            options->btnOK->click();
        });
        preview.miFTextExport->trigger();
        lines << QStringLiteral("== text") << exportedText(text);

        const struct {
            QAction* item;
            const char* file;
            const char* heading;
            std::function<QStringList(const QString&)> read;
        } files[] = {
            {preview.miFExcelExport, "report.xlsx", "== xlsx", [](const QString& f) { return sheetCellLines(f); }},
            {preview.miFRTFExport, "report.rtf", "== rtf", [](const QString& f) { return rtfStructure(f); }},
            {preview.miFHTMLExport, "report.htm", "== html", [](const QString& f) { return htmlStructure(f); }},
            {preview.miFPDFExport, "report.pdf", "== pdf", [](const QString& f) { return fontLines(f) << pdfPageWords(f); }},
        };
        for (const auto& file : files) {
            promptStandIn.paths.enqueue(path(file.file));
            file.item->trigger();
            lines << QLatin1String(file.heading);
            lines << (QFile::exists(path(file.file)) ? file.read(path(file.file)) : QStringList{QStringLiteral("no file")});
        }
        QDir(folder.filePath(QStringLiteral("exports"))).removeRecursively();
        return lines;
    }

    // The fonts a PDF draws with, a line each.
    static QStringList fontLines(const QString& pdf)
    {
        QStringList lines;
        for (const QString& font : pdfFonts(pdf)) lines << QStringLiteral("font ") + font;
        return lines;
    }

    static QStringList exportedText(const QString& file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return {QStringLiteral("no file")};
        QString text = QString::fromUtf8(in.readAll());
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    // Each stored cell of the first sheet, row by row: its place, type, number format and value.
    static QStringList sheetCellLines(const QString& file)
    {
        QStringList lines;
        for (const QString& width : spreadsheetColumnWidths(file)) lines << QStringLiteral("column ") + width;
        for (const ShownSheetCell& cell : spreadsheetShownCells(file))
            lines << QStringLiteral("%1 %2 [%3] %4").arg(cell.reference, cell.type, cell.format, QString(cell.text).replace(QLatin1Char('\n'), QStringLiteral(" / ")));
        return lines;
    }

    // The catalogue's requests in the current locale, each handled by `handle`.
    void everyRequest(ReferenceKind& kind, const QString& world, const std::function<QStringList(frmPreview&)>& handle, bool otherwise)
    {
        openScreen();
        for (const int row : reportRows()) {
            const QString report = reportAt(row);
            ASSERT_NO_FATAL_FAILURE(choose(row));
            kind.check(report + QStringLiteral(", as opened, ") + world, requestLines() << eachPreview(handle));
            if (otherwise && chooseOtherwise())
                kind.check(report + QStringLiteral(", chosen, ") + world, requestLines() << eachPreview(handle));
        }
    }

    // The Options link, its dialog left with OK: past parties hidden, or shown again.
    void hidePastParties(bool hidden)
    {
        auto* link = screen_->findChild<QLabel*>(QStringLiteral("lblViewOptions"));
        ASSERT_NE(link, nullptr);
        whenModal([hidden](QWidget* modal) {
            if (auto* options = qobject_cast<frmViewOptions*>(modal)) {
                options->chkHide->setChecked(hidden);
                options->cmdOK->click();
            }
        });
        QTest::mouseClick(link, Qt::LeftButton);
    }

    // "Party Statistics", whose "*" stands for every party listed, with past parties hidden.
    void pastPartiesHidden(ReferenceKind& kind, const QString& world, const std::function<QStringList(frmPreview&)>& handle)
    {
        openScreen();
        for (const int row : reportRows())
            if (reportAt(row) == QLatin1String("Party Statistics")) {
                ASSERT_NO_FATAL_FAILURE(choose(row));
                ASSERT_NO_FATAL_FAILURE(hidePastParties(true));
                kind.check(reportAt(row) + QStringLiteral(", past parties hidden, ") + world, requestLines() << eachPreview(handle));
                ASSERT_NO_FATAL_FAILURE(hidePastParties(false));
            }
    }

    // "Party Finances - Actual Worksheets" over categories that all need a vendor, and over
    // categories none of which does: one document each, of another kind.
    void worksheetSplits(ReferenceKind& kind, const QString& world, const std::function<QStringList(frmPreview&)>& handle)
    {
        const QList<QSqlRecord> kept = db().select(QStringLiteral("SELECT CategoryID, VendorRequired FROM ExpenseCategories"));
        for (const auto& [vendors, name] : {std::pair{1, "every category with vendors"}, std::pair{0, "no category with vendors"}}) {
            db().execute(QStringLiteral("UPDATE ExpenseCategories SET VendorRequired = ?"), {vendors});
            openScreen();
            for (const int row : reportRows())
                if (reportAt(row) == QLatin1String("Party Finances - Actual Worksheets")) {
                    ASSERT_NO_FATAL_FAILURE(choose(row));
                    kind.check(reportAt(row) + QStringLiteral(", ") + QLatin1String(name) + QStringLiteral(", ") + world,
                               requestLines() << eachPreview(handle));
                }
        }
        for (const QSqlRecord& category : kept)
            db().execute(QStringLiteral("UPDATE ExpenseCategories SET VendorRequired = ? WHERE CategoryID = ?"),
                         {category.value(1), category.value(0)});
    }

    std::unique_ptr<frmReports> screen_;
    QString given_;
    std::optional<TakingPrinting> taking_;
    std::optional<KeepingPrinting> keeping_;
};

// Every report of the catalogue as the screen opens on it and with its prompts and sorts chosen
// otherwise (the worksheets over each kind of categories, the party statistics with past parties
// hidden by the Options link), in American English and German, laid out on Letter and on A4 and printed to the
// A4 queue: each page as the queue is given it.
TEST_F(ReferenceReports, EveryRequestPrinted)
{
    ReferenceKind requests(QStringLiteral("requests"));
    QElapsedTimer took;
    took.start();
    for (const ReportDesktop& desktop : kReportDesktops) {
        const DefaultLocale locale{QLocale(QLatin1String(desktop.locale))};
        const DefaultPrinter printer{QLatin1String(desktop.printer)};
        const QString world = QLatin1String(desktop.locale) + QLatin1Char(' ') + QLatin1String(desktop.paper);
        const auto print = [this](frmPreview& preview) { return printed(preview); };
        ASSERT_NO_FATAL_FAILURE(everyRequest(requests, world, print, true));
        ASSERT_NO_FATAL_FAILURE(worksheetSplits(requests, world, print));
        ASSERT_NO_FATAL_FAILURE(pastPartiesHidden(requests, world, print));
    }
    requests.finish();
    RecordProperty("seconds", int(took.elapsed() / 1000));
}

// Every report of the catalogue as the screen opens on it, in American English and German,
// exported from its preview as text, xlsx, RTF, HTML and PDF and read back.
TEST_F(ReferenceReports, EveryReportExported)
{
    ReferenceKind exports(QStringLiteral("exports"));
    const DefaultPrinter printer{QStringLiteral("TavrinTrays")};
    for (const char* localeName : {"en_US", "de_DE"}) {
        const DefaultLocale locale{QLocale(QLatin1String(localeName))};
        ASSERT_NO_FATAL_FAILURE(everyRequest(exports, QLatin1String(localeName), [this](frmPreview& preview) { return exported(preview); }, false));
    }
    exports.finish();
}

} // namespace

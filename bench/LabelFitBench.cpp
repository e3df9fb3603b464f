/*
 * Times the fitting of 10,000 label texts into a fixed box, for one kind of text per run. The
 * texts are made before the loop, so only the calls to fitLinesInBox and the count of overwide
 * lines are measured. That count is published as a counter, which shows how well a kind fits
 * beside how long it takes.
 */
#include "TextMeasure.h"

#include <QFont>
#include <QRandomGenerator>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace tavrin::reports;

namespace {

// 10,000 labels' texts of one kind, the same every run: ordinary addresses, long streets that
// wrap or shrink, or words of up to 80 letters that no line break can help.
enum class LabelKind { Ordinary, LongStreets, UnbreakableWords };

// A capital followed by small letters and nothing else, so the word offers no blank or hyphen to
// break at.
QString word(QRandomGenerator& random, int letters)
{
    QString w;
    for (int i = 0; i < letters; ++i) w += QChar(i == 0 ? 'A' + random.bounded(26) : 'a' + random.bounded(26));
    return w;
}

QStringList labelTexts(LabelKind kind)
{
    static const QStringList firsts{"Bob", "Maria", "Jean-Luc", "Aylin", "Bartholomew", "Ursula", "Chen", "Dana"};
    static const QStringList lasts{"Adams", "Featherstonehaugh", "Rivera", "van den Berg", "Nguyen", "Okonkwo"};
    // The fixed seed repeats the same draws on each run. Adding, dropping or reordering a draw
    // below changes the texts that follow it, and timings then no longer compare with earlier
    // ones.
    QRandomGenerator random(2026);
    QStringList texts;
    for (int i = 0; i < 10000; ++i) {
        const QString name = QStringLiteral("Mr. and Mrs. %1 %2").arg(firsts.at(random.bounded(firsts.size())),
                                                                    lasts.at(random.bounded(lasts.size())));
        QString street = QStringLiteral("%1 Cedar Lane").arg(1 + random.bounded(9999));
        QString city = QStringLiteral("Salem, OR %1").arg(97000 + random.bounded(999));
        // The ordinary street is drawn first and then replaced, so the three kinds do not share
        // the same sequence of names.
        if (kind == LabelKind::LongStreets)
            street = QStringLiteral("Unit %1, Building C, The Old Mill Business Park, %2 Cedar Lane Northwest Extension")
                         .arg(1 + random.bounded(99))
                         .arg(1 + random.bounded(9999));
        QString names = name;
        if (kind == LabelKind::UnbreakableWords) {
            // bounded(71) gives 0 to 70, so words have 10 to 80 letters.
            names = QStringLiteral("Mr. and Mrs. %1 %2").arg(word(random, 10 + random.bounded(71)), word(random, 10 + random.bounded(71)));
            street = QStringLiteral("%1 %2 %3 Street").arg(1 + random.bounded(99)).arg(word(random, 10 + random.bounded(71)),
                                                                                       word(random, 10 + random.bounded(71)));
            city = QStringLiteral("%1, %2").arg(word(random, 10 + random.bounded(71))).arg(97000 + random.bounded(999));
        }
        texts << names + QStringLiteral("\r\n") + street + QStringLiteral("\r\n") + city;
    }
    return texts;
}

// 10,000 labels laid out at 12 pt on a 2.625 x 1 in label, as the label sheet fits each one.
void BM_LabelLinesFitted(benchmark::State& state)
{
    const QStringList texts = labelTexts(LabelKind(state.range(0)));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(12);
    // The box is in 1/1440 inch: 2.625 x 1440 = 3780 wide and 1 x 1440 = 1440 high. Line widths
    // are compared in the same unit.
    const int width = 3780, height = 1440;
    for (auto _ : state) {
        // Reset on each pass, so the counter holds the lines of one pass and not a sum over
        // iterations.
        int outside = 0;
        for (const QString& text : texts) {
            const TextFit fit = fitLinesInBox(font, text, width, height, 6.0);
            for (const TextLine& line : fit.lines) outside += line.width > width ? 1 : 0;
        }
        state.counters["lines_outside"] = outside;
    }
}
BENCHMARK(BM_LabelLinesFitted)
    ->ArgName("kind")
    ->Arg(int(LabelKind::Ordinary))
    ->Arg(int(LabelKind::LongStreets))
    ->Arg(int(LabelKind::UnbreakableWords))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

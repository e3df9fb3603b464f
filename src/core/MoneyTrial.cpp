/*
 * Decides whether a money entry may be stored by really making the write, reading the sums and
 * undoing it.
 */
#include "MoneyTrial.h"
#include "CDBConnection.h"

#include <cmath>

namespace tavrin {

bool moneyFitsAfter(CDBConnection& cnn, const std::function<void()>& write, const std::function<bool()>& fits,
                    bool towardZero)
{
    cnn.execute(QStringLiteral("SAVEPOINT moneyTrial"));
    bool answer = true;
    try {
        // Must come before the write, which changes the sums; other entries skip this extra read.
        const bool fittedBefore = !towardZero || fits();
        write();
        answer = fits() || !fittedBefore;
    } catch (const DbError&) {
        answer = true;
    }
    // Rolling back undoes the write but leaves the savepoint open, so the release has to follow.
    cnn.execute(QStringLiteral("ROLLBACK TO moneyTrial"));
    cnn.execute(QStringLiteral("RELEASE moneyTrial"));
    return answer;
}

bool closerToZero(const QVariant& entered, const QVariant& stored)
{
    const auto magnitude = [](const QVariant& v) {
        if (v.isNull() || v.toString().trimmed().isEmpty()) return 0.0;
        return std::fabs(v.toDouble());
    };
    return magnitude(entered) <= magnitude(stored);
}

} // namespace tavrin

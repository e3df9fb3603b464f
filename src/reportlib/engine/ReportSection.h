#pragma once
#include "ReportControls.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tavrin::reports {

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// What the detail section does with the current record (flags may be combined).
enum LayoutAction : int { MoveLayout = 1, NextRecord = 2, PrintSection = 4, LayoutAll = 7 };

class Section {
public:
    Section(SectionKind kind, const QString& name) : Name(name), kind_(kind) {}

    SectionKind kind() const { return kind_; }

    QString Name;
    int Height = 0;
    bool Visible = true;
    bool CanGrow = true;
    QColor BackColor;                   // invalid = transparent

    // Group headers: the key column, "=Left(col, n)", or empty for a group without a key.
    QString DataField;
    // Group bands of a report with detail columns: across the whole page instead of in a column.
    bool FullWidth = false;
    // Group headers: printed again at the top of a page or column that goes on with the group.
    // Off for a band of particulars (a party's, a vendor's) that prints once per group.
    bool RepeatHeading = true;

    // Detail: columns filled down then across, each ColumnWidth wide, ColumnSpacing apart.
    int ColumnCount = 1;
    int ColumnWidth = 0;                // 0 = the print width shared out
    int ColumnSpacing = 0;
    int LayoutAction = LayoutAll;       // reset before every Format
    // Detail: space left below every position the detail takes (a label sheet's row gap),
    // skipped positions included, so position k stands k times (Height + GapAfter) down.
    int GapAfter = 0;
    // Detail: the positions a column holds (a label sheet's rows), the last one even where
    // rounding takes it a little past the page's foot; 0 = as many as fit above the foot.
    int RowsPerColumn = 0;

    std::function<void()> Format, BeforePrint, AfterPrint;

    // Controls in a stable index order.
    int count() const { return int(controls_.size()); }
    Control& item(int index) const { return *controls_.at(size_t(index)); }
    Control* find(const QString& name) const;
    template <class T> T& add(const QString& name)
    {
        auto c = std::make_unique<T>(name);
        T& ref = *c;
        controls_.push_back(std::move(c));
        return ref;
    }
    // Adds by class name ("Label", "CheckBox", "Field", ...); throws ReportError when unknown.
    Control& add(const QString& className, const QString& name);
    template <class T> T& control(const QString& name) const;

private:
    SectionKind kind_;
    std::vector<std::unique_ptr<Control>> controls_;
};

} // namespace tavrin::reports

#include "ReportApi.h"

namespace tavrin::reports {
template <class T> T& Section::control(const QString& name) const
{
    T* c = dynamic_cast<T*>(find(name));
    if (!c) throw ReportError(QStringLiteral("No control named %1 in %2").arg(name, Name));
    return *c;
}
} // namespace tavrin::reports

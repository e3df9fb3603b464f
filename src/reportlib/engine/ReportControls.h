#pragma once
#include "ReportPage.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <memory>

namespace tavrin::reports {

class ActiveReport;

// A control of a section; positions and sizes in twips relative to the section.
class Control {
public:
    explicit Control(const QString& name) : Name(name) {}
    virtual ~Control() = default;
    virtual QString className() const = 0;

    QString Name;
    int Left = 0, Top = 0, Width = 1440, Height = 270;
    bool Visible = true;
};

// Caption or value text with its look.
class TextControl : public Control {
public:
    explicit TextControl(const QString& name);

    QFont Font;
    QColor ForeColor = Qt::black;
    QColor BackColor;               // invalid = transparent
    HAlign Alignment = HAlign::Left;
    VAlign VerticalAlignment = VAlign::Top;
    bool WordWrap = true;
    bool CanGrow = false;
    int Angle = 0;                  // tenths of a degree
    bool TopBorder = false, BottomBorder = false;
    // In a band of fixed height: a line too wide wraps while the box has room, else prints
    // smaller by itself down to the band's smallest size, else is cut at the box's edge.
    bool KeepLinesInBox = false;
    int LinesLeftOff = 0;           // set as its band is laid out: lines its box could not hold
    int LinesCut = 0;               // set as its band is laid out: lines cut at its box's edge
};

class Label : public TextControl {
public:
    using TextControl::TextControl;
    QString className() const override { return QStringLiteral("Label"); }
    QString Caption;
};

enum class SummaryType { None, PageNumber, PageCount, GrandTotal, SubTotal };
enum class SummaryRunning { None, Group, All };

class Field : public TextControl {
public:
    using TextControl::TextControl;
    QString className() const override { return QStringLiteral("Field"); }

    QString DataField;              // column, dotted alias or "=Left(col, n)"
    QString OutputFormat;           // named format or pattern
    QString Text;                   // shown text; set from the data before Format
    QVariant Value;                 // bound value or summary
    SummaryType Summary = SummaryType::None;
    SummaryRunning Running = SummaryRunning::None;
    QString SummaryGroup;           // group header name; empty = the innermost enclosing group
};

class CheckBox : public TextControl {
public:
    using TextControl::TextControl;
    QString className() const override { return QStringLiteral("CheckBox"); }
    QString DataField;
    bool Value = false;             // ticked when the bound value is not 0
    QString Caption;
};

class Line : public Control {
public:
    using Control::Control;
    QString className() const override { return QStringLiteral("Line"); }
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int LineWeight = 15;
    QColor LineColor = Qt::black;
};

class Image : public Control {
public:
    using Control::Control;
    QString className() const override { return QStringLiteral("Image"); }
    QByteArray Picture;             // encoded bytes
    int SizeMode = 0;               // 0 clip, 1 stretch, 2 zoom
    bool loadFile(const QString& path);
};

// Rich text set at run time as RTF; drawn through the rich-text hook.
class RichText : public Control {
public:
    using Control::Control;
    QString className() const override { return QStringLiteral("RichText"); }
    QString RTF;
    bool CanGrow = false;
};

// Holds a child report that runs each time its section prints.
class SubReport : public Control {
public:
    explicit SubReport(const QString& name);
    ~SubReport() override;
    QString className() const override { return QStringLiteral("SubReport"); }
    void setReport(std::shared_ptr<ActiveReport> child) { report_ = std::move(child); }
    ActiveReport* report() const { return report_.get(); }

private:
    std::shared_ptr<ActiveReport> report_;
};

// Creates a control by class name ("Label", "Field", "CheckBox", ...); nullptr when unknown.
std::unique_ptr<Control> makeControl(const QString& className, const QString& name);

} // namespace tavrin::reports

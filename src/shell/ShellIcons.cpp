/*
 * Paints tool icons in code instead of loading image files. A table pairs a tool name with a tile
 * colour and a painting function, and shellIcon looks the name up and has draw paint it at several
 * sizes, normal and disabled. Glyph functions work on a 64 by 64 grid whatever the final size,
 * because draw scales the painter first. They also inherit the pen that draw has set and may leave
 * pen, brush and font changed, since a new painter is made for each pixmap.
 */
#include "ShellIcons.h"

#include <QHash>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace tavrin {

namespace {
using Glyph = std::function<void(QPainter&)>;

// Draws a head and shoulders around the point at. With at = (22, 34) and scale 1 the head is a
// circle of radius 5 centred on (22, 25), and the body stands on a base from (13, 44) to (31, 44).
// The control points at -3 pull the curve up only to about y = 34, just below the head. Brush and
// pen are the caller's.
void person(QPainter& p, QPointF at, double scale)
{
    p.drawEllipse(at + QPointF(0, -9 * scale), 5 * scale, 5 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-9 * scale, 10 * scale));
    body.cubicTo(at + QPointF(-9 * scale, -3 * scale), at + QPointF(9 * scale, -3 * scale), at + QPointF(9 * scale, 10 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

// The figures stand 20 units apart and each body is 18 wide, so the 4-unit pen set by draw closes
// the 2-unit gap at the base and they read as a pair.
void people(QPainter& p)
{
    p.setBrush(Qt::white);
    person(p, {22, 34}, 1.0);
    person(p, {42, 34}, 1.0);
}

// Fills a white sheet and then clears the brush, so a caller that goes on to draw a closed shape
// must set a brush again.
void page(QPainter& p, QRectF r)
{
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(Qt::NoBrush);
}

// Draws n horizontal strokes from x1 to x2, the first at y0 and the others step units further
// down. The report glyph passes 22, 5 and 6, which gives strokes at 22, 28, 34, 40 and 46, inside
// its sheet of 12 to 52. With n at 0 nothing is drawn.
void lines(QPainter& p, double x1, double x2, double y0, int n, double step)
{
    for (int i = 0; i < n; ++i) p.drawLine(QPointF(x1, y0 + i * step), QPointF(x2, y0 + i * step));
}

void envelope(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 20, 36, 24));
    // Copying the current pen keeps its width and round joins; only the colour changes, to a
    // translucent black that shows as grey on the white envelope.
    QPen pen = p.pen();
    pen.setColor(QColor(0, 0, 0, 90));
    p.setPen(pen);
    p.drawPolyline(QPolygonF({QPointF(14, 20), QPointF(32, 34), QPointF(50, 20)}));
}

void calendar(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(15, 18, 34, 30));
    // fillRect ignores the pen, so the header strip gets no outline of its own and darkens the
    // white sheet underneath. It has to come after the sheet.
    p.fillRect(QRectF(15, 18, 34, 8), QColor(0, 0, 0, 70));
    p.setPen(QPen(QColor(0, 0, 0, 110), 2));
    // Two rows of four day marks, at x = 21, 28.5, 36 and 43.5 and y = 33 and 41. Each mark is a
    // single point, so its size is the pen width of 2.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) p.drawPoint(QPointF(21 + c * 7.5, 33 + r * 8));
}

// Paper, body and output sheet are all white with a white outline, so where they overlap they
// merge into one silhouette.
void printer(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(22, 14, 20, 12));
    p.drawRoundedRect(QRectF(14, 26, 36, 16), 3, 3);
    p.drawRect(QRectF(22, 38, 20, 12));
}

void gift(QPainter& p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(16, 28, 32, 20));
    p.drawRect(QRectF(14, 22, 36, 7));
    // The dark pen is only for the ribbon down the middle. The pen must go back to white before
    // the bow, whose two hollow loops sit above the lid on the coloured tile and meet at x = 32.
    p.setPen(QPen(QColor(0, 0, 0, 80), 3));
    p.drawLine(QPointF(32, 22), QPointF(32, 48));
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(24, 14, 8, 8));
    p.drawEllipse(QRectF(32, 14, 8, 8));
}

// Centres a short string on the whole grid in bold white. The pixel size is in grid units and is
// scaled with the painter: 38 becomes 9.5 pixels in a 16-pixel icon.
void text(QPainter& p, const QString& t, int pixelSize)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, t);
}

// One icon before it is rendered: the tile's base colour, from which draw derives the gradient,
// and the function that paints the picture on top.
struct Design {
    QColor tile;
    Glyph glyph;
};

// Builds the whole name-to-design table. Glyphs used by several tools are held in named constants
// and copied into each entry, and related tools share a tile colour, so changing one constant here
// changes a whole group of icons.
QHash<QString, Design> designs()
{
    const QColor contacts(0x3d, 0x7e, 0xa6), parties(0xc0, 0x4b, 0x3c), tasks(0x4a, 0x8f, 0x5a),
        cards(0xb0, 0x3a, 0x6e), printing(0x5b, 0x5f, 0x97), utilities(0x6d, 0x6d, 0x6d), command(0x8a, 0x55, 0x3d);
    const Glyph peopleGlyph = people;
    const Glyph calendarGlyph = calendar;
    const Glyph printerGlyph = printer;
    const Glyph envelopeGlyph = envelope;
    const Glyph giftGlyph = gift;
    const Glyph card = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(16, 18), QPointF(34, 14), QPointF(34, 48), QPointF(16, 50)}));
        p.drawPolygon(QPolygonF({QPointF(34, 14), QPointF(50, 18), QPointF(50, 50), QPointF(34, 48)}));
    };
    const Glyph balloons = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(14, 12, 18, 22));
        p.drawEllipse(QRectF(32, 16, 18, 22));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(23, 34), QPointF(30, 52));
        p.drawLine(QPointF(41, 38), QPointF(32, 52));
    };
    const Glyph table = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(32, 32), 10, 10);
        for (int i = 0; i < 6; ++i) {
            // Six seats, 60 degrees apart, on a circle of radius 18 around the table. Seat 0 lands
            // at (50, 32) and seat 1 at about (41, 47.6); y grows downwards, so they run
            // clockwise.
            const double a = i * 3.14159 / 3;
            p.drawEllipse(QPointF(32 + 18 * std::cos(a), 32 + 18 * std::sin(a)), 4, 4);
        }
    };
    const Glyph building = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 14, 28, 36));
        // The windows are points as wide as this pen, in three rows of two at x = 26 and 38. The
        // translucent black needs the white wall already painted beneath it.
        p.setPen(QPen(QColor(0, 0, 0, 90), 3));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) p.drawPoint(QPointF(26 + c * 12, 22 + r * 9));
    };
    const Glyph briefcase = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(25, 14, 14, 10), 2, 2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(13, 22, 38, 26), 4, 4);
    };
    const Glyph clock = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(32, 32), 17, 17);
        p.drawLine(QPointF(32, 32), QPointF(32, 21));
        p.drawLine(QPointF(32, 32), QPointF(41, 36));
    };
    const Glyph check = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(16, 16, 32, 32));
        p.drawPolyline(QPolygonF({QPointF(22, 32), QPointF(30, 40), QPointF(44, 22)}));
    };
    const Glyph report = [](QPainter& p) {
        page(p, QRectF(18, 12, 28, 40));
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        lines(p, 23, 41, 22, 5, 6);
    };
    const Glyph labels = [](QPainter& p) {
        p.setBrush(Qt::white);
        // Two columns starting at x = 15 and 33 and three rows starting at y = 14, 27 and 40, with
        // 3 units between neighbouring labels.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) p.drawRoundedRect(QRectF(15 + c * 18, 14 + r * 13, 15, 10), 2, 2);
    };
    const Glyph stationery = [](QPainter& p) {
        page(p, QRectF(16, 12, 30, 40));
        p.drawLine(QPointF(50, 14), QPointF(34, 44));
    };
    const Glyph disk = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(15, 15, 34, 34), 3, 3);
        p.fillRect(QRectF(22, 15, 20, 11), QColor(0, 0, 0, 80));
        p.fillRect(QRectF(21, 34, 22, 15), QColor(0, 0, 0, 40));
    };
    const Glyph gear = [](QPainter& p) {
        p.setBrush(Qt::white);
        for (int i = 0; i < 8; ++i) {
            // Translate and rotate add to the current transform, so each tooth is wrapped in save
            // and restore. Without that, the second tooth would start from the first one's moved
            // and turned origin.
            p.save();
            p.translate(32, 32);
            p.rotate(i * 45);
            p.drawRect(QRectF(-4, -19, 8, 8));
            p.restore();
        }
        // Painted after the teeth, which reach from 11 to 19 units out from the centre, so that
        // this disc of radius 13 covers their inner ends.
        p.drawEllipse(QPointF(32, 32), 13, 13);
        // The hub is filled with the same grey as the utilities tile, so it looks like a hole
        // through the gear. Change the two colours together.
        p.setBrush(QColor(0x6d, 0x6d, 0x6d));
        p.drawEllipse(QPointF(32, 32), 5, 5);
    };
    const Glyph import = [](QPainter& p) {
        page(p, QRectF(30, 14, 20, 36));
        p.drawLine(QPointF(12, 32), QPointF(36, 32));
        p.drawPolyline(QPolygonF({QPointF(28, 24), QPointF(36, 32), QPointF(28, 40)}));
    };
    const Glyph plus = [](QPainter& p) {
        p.drawLine(QPointF(32, 16), QPointF(32, 48));
        p.drawLine(QPointF(16, 32), QPointF(48, 32));
    };
    const Glyph cross = [](QPainter& p) {
        p.drawLine(QPointF(20, 20), QPointF(44, 44));
        p.drawLine(QPointF(44, 20), QPointF(20, 44));
    };
    const Glyph globe = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(32, 32), 17, 17);
        p.drawEllipse(QRectF(25, 15, 14, 34));
        p.drawLine(QPointF(15, 32), QPointF(49, 32));
    };
    const Glyph magnifier = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(28, 28), 11, 11);
        p.drawLine(QPointF(36, 36), QPointF(48, 48));
    };
    const Glyph uncheck = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(16, 16, 32, 32));
    };
    const Glyph menu = [](QPainter& p) {
        p.drawLine(QPointF(22, 14), QPointF(22, 50));
        p.drawLine(QPointF(17, 14), QPointF(17, 26));
        p.drawLine(QPointF(27, 14), QPointF(27, 26));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(36, 14, 10, 18));
        p.drawLine(QPointF(41, 30), QPointF(41, 50));
    };
    const Glyph home = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(14, 32), QPointF(32, 15), QPointF(50, 32), QPointF(45, 32), QPointF(45, 49),
                                 QPointF(19, 49), QPointF(19, 32)}));
    };
    const Glyph exit = [](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 120 and running 300 degrees ends at 60, which leaves a 60-degree gap at the
        // top for the vertical stroke below.
        p.drawArc(QRectF(16, 18, 32, 32), 120 * 16, 300 * 16);
        p.drawLine(QPointF(32, 13), QPointF(32, 33));
    };
    const Glyph star = [](QPainter& p) {
        QPolygonF s;
        for (int i = 0; i < 10; ++i) {
            // Odd points use the inner radius 8 and even ones the outer radius 18, 36 degrees
            // apart. Starting at minus a quarter turn puts point 0 straight up at (32, 15); point
            // 1 follows at about (36.7, 26.5).
            const double r = i % 2 ? 8 : 18, a = -3.14159 / 2 + i * 3.14159 / 5;
            s << QPointF(32 + r * std::cos(a), 33 + r * std::sin(a));
        }
        p.setBrush(Qt::white);
        p.drawPolygon(s);
    };
    const Glyph help = [](QPainter& p) { text(p, QStringLiteral("?"), 38); };
    const Glyph about = [](QPainter& p) { text(p, QStringLiteral("i"), 36); };
    const Glyph lantern = [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(18, 16, 28, 34));
        p.setPen(QPen(QColor(0xc0, 0x4b, 0x3c), 2));
        p.drawLine(QPointF(32, 16), QPointF(32, 50));
        // The two half arcs share one rectangle: the first runs from the top down the left side,
        // the second from the bottom up the right side. Together they form the inner rib around
        // the centre line.
        p.drawArc(QRectF(24, 16, 16, 34), 90 * 16, 180 * 16);
        p.drawArc(QRectF(24, 16, 16, 34), 270 * 16, 180 * 16);
    };

    // Apart from Tavrin, the keys are the band and tool names used in ShellTables and must match
    // them exactly, case included. A renamed tool needs its key changed here too, or it gets no
    // picture. Should a key be listed twice, the later entry wins.
    return {
        {QStringLiteral("Tavrin"), {QColor(0xc8, 0x79, 0x5a), lantern}},
        {QStringLiteral("tbrContacts"), {contacts, peopleGlyph}},
        {QStringLiteral("btnFamilyandFriends"), {contacts, peopleGlyph}},
        {QStringLiteral("btnBusinesses"), {contacts, building}},
        {QStringLiteral("tbrParties"), {parties, balloons}},
        {QStringLiteral("btnEvents"), {parties, balloons}},
        {QStringLiteral("btnInvite"), {parties, envelopeGlyph}},
        {QStringLiteral("btnRSVPs"), {parties, check}},
        {QStringLiteral("btnTableAssignments"), {parties, table}},
        {QStringLiteral("btnFinances"), {parties, [](QPainter& p) { text(p, QStringLiteral("$"), 36); }}},
        {QStringLiteral("btnWeddingPros"), {parties, briefcase}},
        {QStringLiteral("btnGiftsReceived"), {parties, giftGlyph}},
        {QStringLiteral("btnGiftsGiven"), {parties, giftGlyph}},
        {QStringLiteral("tbrTime"), {tasks, calendarGlyph}},
        {QStringLiteral("btnCalendar"), {tasks, calendarGlyph}},
        {QStringLiteral("btnCheckLists"), {tasks, check}},
        {QStringLiteral("tbrGreetingCards"), {cards, card}},
        {QStringLiteral("btnCardManagement"), {cards, card}},
        {QStringLiteral("btnOccasions"), {cards, calendarGlyph}},
        {QStringLiteral("tbrPrinting"), {printing, printerGlyph}},
        {QStringLiteral("btnReports"), {printing, report}},
        {QStringLiteral("btnEnvelopes"), {printing, envelopeGlyph}},
        {QStringLiteral("btnLabels"), {printing, labels}},
        {QStringLiteral("btnStationery"), {printing, stationery}},
        {QStringLiteral("tbrUtilities"), {utilities, gear}},
        {QStringLiteral("btnBackupAndRestore"), {utilities, disk}},
        {QStringLiteral("btnOptions"), {utilities, gear}},
        {QStringLiteral("btnImport"), {utilities, import}},
        {QStringLiteral("btnBressel"), {command, star}},
        {QStringLiteral("btnHome"), {command, home}},
        {QStringLiteral("btnAdd"), {QColor(0x3c, 0x8d, 0x4f), plus}},
        {QStringLiteral("btnDelete"), {QColor(0xb5, 0x3a, 0x2f), cross}},
        {QStringLiteral("btnEMail"), {command, envelopeGlyph}},
        {QStringLiteral("btnInternet"), {command, globe}},
        {QStringLiteral("btnDetail"), {command, magnifier}},
        {QStringLiteral("btnInviteAll"), {command, check}},
        {QStringLiteral("btnUnInviteAll"), {command, uncheck}},
        {QStringLiteral("btnMenu"), {command, menu}},
        {QStringLiteral("btnTimeLine"), {command, clock}},
        {QStringLiteral("btnPrint"), {command, printerGlyph}},
        {QStringLiteral("btnHelp"), {QColor(0x3d, 0x7e, 0xa6), help}},
        {QStringLiteral("btnAbout"), {QColor(0x3d, 0x7e, 0xa6), about}},
        {QStringLiteral("btnExit"), {QColor(0x6d, 0x6d, 0x6d), exit}},
    };
}

// Renders one design into a square pixmap of size pixels: the shaded tile first, then the glyph
// over it. The disabled form swaps only the tile colour for grey and paints the same glyph.
QPixmap draw(const Design& d, int size, bool disabled)
{
    QPixmap pm(size, size);
    // A new QPixmap has undefined contents, and the rounded tile leaves the corners uncovered, so
    // they must be cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are grid units. For a 16-pixel icon the factor is 0.25, so the
    // 4-unit pen comes out one pixel wide.
    p.scale(size / 64.0, size / 64.0);
    QColor tile = d.tile;
    if (disabled) tile = QColor(0xb8, 0xb8, 0xb8);
    QLinearGradient shade(0, 0, 0, 64);
    shade.setColorAt(0, tile.lighter(118));
    shade.setColorAt(1, tile.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    // This is the pen each glyph starts with. The brush is still the tile gradient at this point,
    // so a glyph that draws closed shapes has to set its own.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    d.glyph(p);
    return pm;
}
} // namespace

// Returns a null QIcon for a name that has no design, so callers can pass any name. Only the
// designs are kept between calls; the ten pixmaps are painted anew each time. QPixmap needs the
// GUI application object to exist before this is called.
QIcon shellIcon(const QString& toolName)
{
    static const QHash<QString, Design> all = designs();
    const auto it = all.constFind(toolName);
    if (it == all.cend()) return QIcon();
    QIcon icon;
    // Each size is painted separately rather than scaled from one picture, which keeps edges sharp
    // at the listed sizes.
    for (int size : {16, 24, 32, 48, 64}) {
        icon.addPixmap(draw(*it, size, false), QIcon::Normal);
        icon.addPixmap(draw(*it, size, true), QIcon::Disabled);
    }
    return icon;
}

} // namespace tavrin

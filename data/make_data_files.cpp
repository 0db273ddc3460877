// Build-time generator of the files that ship beside the executable:
//   make_data_files settings OUT.db SCHEMA.sql   the settings template from an SQL script
//   make_data_files master OUT.db                "master.db" with the pictures of the program
//   make_data_files icon SIZE OUT.png            the program's icon, SIZE pixels square
// Each file is written under a temporary name and renamed into place, so an interrupted build
// never leaves a half-written file behind.
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char *const kProduct = "QOVA Admin for MariaDB";

// Prints the message, adding SQLite's own error text when a handle is given, and always returns
// false, so callers can write `return fail(...)` and the picture loop can assign its result to ok.
bool fail(const char *what, sqlite3 *db = nullptr)
{
    std::fprintf(stderr, "make_data_files: %s%s%s\n", what, db ? ": " : "", db ? sqlite3_errmsg(db) : "");
    return false;
}

// The gradient runs left to right for Horizontal and top to bottom otherwise. The four ellipses
// share a centre below and to the right of the image and grow with the image's size: for 560 x
// 400, (width + height) is 960, so r is 240, 355.2, 470.4 and 585.6, and the pen is 400 / 40 + 1 =
// 11 pixels wide.
QImage background(int width, int height, Qt::Orientation orientation)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, orientation == Qt::Horizontal ? width : 0,
                      orientation == Qt::Horizontal ? 0 : height);
    g.setColorAt(0.0, QColor(16, 52, 92));
    g.setColorAt(0.55, QColor(32, 98, 150));
    g.setColorAt(1.0, QColor(86, 164, 206));
    p.fillRect(image.rect(), g);
    // A few soft arcs, the program's own motif.
    p.setPen(QPen(QColor(255, 255, 255, 28), height / 40.0 + 1));
    for (int i = 0; i < 4; ++i) {
        const qreal r = (width + height) * (0.25 + 0.12 * i);
        p.drawEllipse(QPointF(width * 0.85, height * 1.1), r, r * 0.6);
    }
    return image;
}

// The font is sized in pixels rather than points, so the result does not depend on the offscreen
// screen's resolution. Word wrap is added to every alignment passed in.
void drawText(QPainter &p, const QRectF &box, const QString &text, int pixelSize, bool bold,
              Qt::Alignment align, const QColor &colour = Qt::white)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, align | Qt::TextWordWrap, text);
}

QImage openingPicture()
{
    QImage image = background(560, 400, Qt::Horizontal);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawText(p, QRectF(40, 120, 480, 60), QStringLiteral("QOVA Admin"), 48, true, Qt::AlignLeft | Qt::AlignBottom);
    drawText(p, QRectF(42, 182, 480, 40), QStringLiteral("for MariaDB"), 26, false, Qt::AlignLeft | Qt::AlignTop,
             QColor(220, 236, 250));
    p.fillRect(QRectF(42, 232, 160, 4), QColor(255, 196, 64));
    return image;
}

QImage bannerPicture()
{
    QImage image = background(160, 340, Qt::Vertical);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The text is rotated a quarter turn so it reads bottom to top. After the translate, x in the
    // text boxes runs up the image from pixel row 320, and y runs right from column 110.
    p.translate(110, 320);
    p.rotate(-90);
    drawText(p, QRectF(0, -44, 300, 50), QStringLiteral("QOVA Admin"), 34, true, Qt::AlignLeft | Qt::AlignBottom);
    drawText(p, QRectF(2, 8, 300, 30), QStringLiteral("for MariaDB"), 18, false, Qt::AlignLeft | Qt::AlignTop,
             QColor(220, 236, 250));
    return image;
}

// The rounded "Q" badge: the logo's left part and, alone, the program's icon.
void drawBadge(QPainter &p, const QRectF &box)
{
    QPainterPath badge;
    // Corner radii are 18/92 of the box, so the logo's 92-pixel badge gets 18-pixel corners and
    // icons keep the same shape at any size.
    badge.addRoundedRect(box, box.width() * 18 / 92, box.height() * 18 / 92);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, QColor(32, 98, 150));
    g.setColorAt(1, QColor(86, 164, 206));
    p.fillPath(badge, g);
    // The letter is 64/92 of the box height and at least 1 pixel. For a 16-pixel icon the box is
    // 15 pixels, so the letter is int(10.43) = 10 pixels.
    drawText(p, box, QStringLiteral("Q"), qMax(1, int(box.height() * 64 / 92)), true, Qt::AlignCenter);
}

QImage iconPicture(int size)
{
    // The icon is filled transparent so the pixels outside the rounded badge stay clear.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // For a 256-pixel icon the margin is 8, leaving a 240-pixel badge.
    const qreal margin = size / 32.0;
    drawBadge(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
    return image;
}

QImage logoPicture()
{
    QImage image(225, 109, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBadge(p, QRectF(4, 8, 92, 92));
    drawText(p, QRectF(102, 22, 122, 40), QStringLiteral("QOVA Admin"), 17, true, Qt::AlignLeft | Qt::AlignVCenter,
             QColor(16, 52, 92));
    drawText(p, QRectF(102, 58, 122, 30), QStringLiteral("for MariaDB"), 14, false, Qt::AlignLeft | Qt::AlignVCenter,
             QColor(32, 98, 150));
    return image;
}

QImage backgroundPicture()
{
    QImage image = background(743, 120, Qt::Horizontal);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawText(p, QRectF(24, 0, 700, 120), QString::fromLatin1(kProduct), 30, true, Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

// The image is encoded in memory. The result of save is not checked, so a failed encoding yields
// an empty array.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool writeMaster(sqlite3 *db)
{
    if (sqlite3_exec(db, "CREATE TABLE \"imagens\" (\"nome\" TEXT PRIMARY KEY, \"imagem\" BLOB)", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        return fail("cannot create table imagens", db);
    // These names become the primary keys in the "nome" column and are inserted in this order.
    const struct { const char *name; QImage image; } pictures[] = {
        {"AMYWIN", openingPicture()},
        {"BMYWIN", bannerPicture()},
        {"CMYWIN", logoPicture()},
        {"EMY", backgroundPicture()},
    };
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO \"imagens\" (\"nome\", \"imagem\") VALUES (?, ?)", -1, &stmt, nullptr)
        != SQLITE_OK)
        return fail("cannot prepare insert", db);
    bool ok = true;
    for (const auto &picture : pictures) {
        const QByteArray bytes = png(picture.image);
        // The name can be bound SQLITE_STATIC because it points at a string literal. The blob
        // needs SQLITE_TRANSIENT because bytes is destroyed at the end of each iteration, so
        // SQLite must copy it.
        sqlite3_bind_text(stmt, 1, picture.name, -1, SQLITE_STATIC);
        sqlite3_bind_blob(stmt, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            ok = fail("cannot insert picture", db);
            break;
        }
        // Resetting lets the one prepared statement run again; the next iteration's binds replace
        // the old values.
        sqlite3_reset(stmt);
    }
    // The statement is finalized on both the success path and the break path.
    sqlite3_finalize(stmt);
    return ok;
}

bool writeSettings(sqlite3 *db, const QString &schemaPath)
{
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly))
        return fail("cannot read the schema script");
    const QByteArray sql = schema.readAll();
    char *message = nullptr;
    // sqlite3_exec runs each statement of the script in turn and stops at the first error. The
    // message it allocates must be released with sqlite3_free.
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "make_data_files: %s\n", message ? message : "schema failed");
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform is forced to offscreen so fonts and painting work without a display.
    // QGuiApplication is needed for QFont and text drawing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("icon")) {
        const int size = args[2].toInt();
        const QString temporary = args[3] + QStringLiteral(".tmp");
        // Sizes outside 16 to 1024 fail before anything is drawn, and they report the same message
        // as a failed save.
        if (size < 16 || size > 1024 || !iconPicture(size).save(temporary, "PNG")) {
            fail("cannot write the icon");
            return 1;
        }
        // The target is removed first because QFile::rename does not replace an existing file.
        QFile::remove(args[3]);
        return QFile::rename(temporary, args[3]) ? 0 : (fail("cannot rename the icon into place"), 1);
    }
    const bool settings = args.size() == 4 && args[1] == QLatin1String("settings");
    const bool master = args.size() == 3 && args[1] == QLatin1String("master");
    if (!settings && !master) {
        std::fprintf(stderr, "usage: make_data_files settings OUT.db SCHEMA.sql | master OUT.db | icon SIZE OUT.png\n");
        return 2;
    }
    const QString out = args[2];
    const QString temporary = out + QStringLiteral(".tmp");
    // A leftover temporary file from an interrupted run is removed, so sqlite3_open starts an
    // empty database instead of reopening one whose tables already exist.
    QFile::remove(temporary);

    sqlite3 *db = nullptr;
    // sqlite3_open can return a handle even when it fails, so the handle is closed on that path
    // too.
    if (sqlite3_open(QFile::encodeName(temporary).constData(), &db) != SQLITE_OK) {
        fail("cannot create the file", db);
        sqlite3_close(db);
        return 1;
    }
    const bool ok = settings ? writeSettings(db, args[3]) : writeMaster(db);
    // The database is closed before the rename, so the renamed file is complete.
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(out);
    if (!QFile::rename(temporary, out)) {
        fail("cannot rename the file into place");
        return 1;
    }
    return 0;
}

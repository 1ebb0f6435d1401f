#include "app/LazyIcon.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

// The pictures the style takes from Qt's own set where no icon theme gives one: a PNG file
// for each size it uses ("file-16.png", "file-32.png", "file-128.png").
struct CommonPicture {
    QStyle::StandardPixmap picture;
    const char* name;
    std::array<int, 3> sides; // the sizes the style uses, 0 for none
    const char* openName;     // the icon's On state, where it has a picture of its own
    const char* themeName;    // what an icon theme gives instead
};

constexpr std::array<int, 3> Small{16, 0, 0};
constexpr std::array<int, 3> TwoSizes{16, 32, 0};
constexpr std::array<int, 3> ThreeSizes{16, 32, 128};

constexpr std::array CommonPictures{
    CommonPicture{QStyle::SP_ArrowBack, "left", ThreeSizes, nullptr, "go-previous"},
    CommonPicture{QStyle::SP_ArrowForward, "right", ThreeSizes, nullptr, "go-next"},
    CommonPicture{QStyle::SP_BrowserReload, "refresh", {24, 32, 0}, nullptr, "view-refresh"},
    CommonPicture{QStyle::SP_ComputerIcon, "computer", Small, nullptr, "computer"},
    CommonPicture{QStyle::SP_DialogCloseButton, "standardbutton-close", ThreeSizes, nullptr,
                  "window-close"},
    CommonPicture{QStyle::SP_DialogOpenButton, "standardbutton-open", ThreeSizes, nullptr,
                  "document-open"},
    CommonPicture{QStyle::SP_DialogSaveButton, "standardbutton-save", ThreeSizes, nullptr,
                  "document-save"},
    CommonPicture{QStyle::SP_DirIcon, "dirclosed", ThreeSizes, "diropen", "folder"},
    CommonPicture{QStyle::SP_DirOpenIcon, "diropen", Small, nullptr, "folder-open"},
    CommonPicture{QStyle::SP_FileDialogContentsView, "filecontents", ThreeSizes, nullptr,
                  "view-list-icons"},
    CommonPicture{QStyle::SP_FileDialogDetailedView, "viewdetailed", ThreeSizes, nullptr,
                  "view-list-details"},
    CommonPicture{QStyle::SP_FileDialogNewFolder, "newdirectory", ThreeSizes, nullptr,
                  "folder-new"},
    CommonPicture{QStyle::SP_FileIcon, "file", ThreeSizes, nullptr, "text-x-generic"},
    CommonPicture{QStyle::SP_MediaPlay, "media-play", TwoSizes, nullptr, "media-playback-start"},
    CommonPicture{QStyle::SP_MediaSeekForward, "media-seek-forward", TwoSizes, nullptr,
                  "media-seek-forward"},
};

// One of those pictures, of which only the sizes drawn are read: the style decodes every
// size of it, the 128-pixel one too, for a button that draws it at 32 pixels.
class SizedPicture final : public QIconEngine {
public:
    // None where the picture is not in Qt's set here, or where an icon theme has it.
    static std::optional<SizedPicture> of(QStyle::StandardPixmap picture)
    {
        const auto found = std::ranges::find(CommonPictures, picture, &CommonPicture::picture);
        if (found == CommonPictures.end())
            return std::nullopt;
        // "hicolor", the theme every other one falls back to, is what the toolkit names where
        // the desktop names none; it holds programs' own icons, and each look-up searches its
        // hundred or so folders.
        const QString theme = QIcon::themeName();
        if (!theme.isEmpty() && theme != QLatin1String("hicolor") &&
            QIcon::hasThemeIcon(QString::fromLatin1(found->themeName)))
            return std::nullopt;
        SizedPicture sized;
        sized.m_off = files(found->name, found->sides);
        if (sized.m_off.empty())
            return std::nullopt;
        if (found->openName) {
            sized.m_on = files(found->openName, found->sides);
            if (sized.m_on.empty())
                return std::nullopt;
        }
        return sized;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        loaded(rect.size() * ratio, state).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State state) override
    {
        // As the style's icon answers, without reading the file: the best size, no larger than
        // the one asked for.
        const QSize best = bestFile(size, state).size;
        return best.width() > size.width() || best.height() > size.height()
                   ? best.scaled(size, Qt::KeepAspectRatio)
                   : best;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded(size, state).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // `size` is in device pixels here; the icon's own pixmap() takes it in points.
        return loaded(size, state).pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        for (const File& file : filesOf(state))
            sizes.append(file.size);
        return sizes;
    }
    QString key() const override { return QStringLiteral("SizedPicture"); }
    QIconEngine* clone() const override { return new SizedPicture(*this); }

private:
    struct File {
        QString path;
        QSize size;
        bool read = false;
    };

    // None unless every one is there.
    static std::vector<File> files(const char* name, const std::array<int, 3>& sides)
    {
        std::vector<File> found;
        for (const int side : sides) {
            if (side == 0)
                continue;
            const QString path =
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                    .arg(QLatin1String(name))
                    .arg(side);
            if (!QFile::exists(path))
                return {};
            found.push_back({path, QSize(side, side)});
        }
        return found;
    }

    std::vector<File>& filesOf(QIcon::State state)
    {
        return state == QIcon::On && !m_on.empty() ? m_on : m_off;
    }

    // The file the style's icon draws at `size` (device pixels): the smallest that is not
    // smaller, else the largest.
    File& bestFile(const QSize& size, QIcon::State state)
    {
        std::vector<File>& files = filesOf(state);
        const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
        File* best = &files.front();
        for (File& file : files) {
            const qint64 a = area(best->size);
            const qint64 b = area(file.size);
            const qint64 wanted = area(size);
            if (std::min(a, b) >= wanted ? b < a : b > a)
                best = &file;
        }
        return *best;
    }

    // The icon, with the file for `size` read into it if it was not yet.
    const QIcon& loaded(const QSize& size, QIcon::State state)
    {
        File& file = bestFile(size, state);
        if (!file.read) {
            // Read as the PNG it is: an icon given the file, or a reader left to find the
            // format, would first ask every image format plugin whether it knows the file or
            // the format, loading each of them and the libraries they need.
            QImageReader reader(file.path, "png");
            reader.setAutoDetectImageFormat(false);
            m_icon.addPixmap(QPixmap::fromImage(reader.read()), QIcon::Normal,
                             &filesOf(state) == &m_on ? QIcon::On : QIcon::Off);
            file.read = true;
        }
        return m_icon;
    }

    std::vector<File> m_off;
    std::vector<File> m_on;
    QIcon m_icon;
};

} // namespace

QIcon LazyIcon::of(Making making)
{
    return QIcon(new LazyIcon(std::move(making)));
}

QIcon LazyIcon::standard(QStyle::StandardPixmap picture)
{
    // Looked for when first drawn too: the icon theme is known once the application is made.
    return of([picture] {
        if (std::optional<SizedPicture> sized = SizedPicture::of(picture))
            return QIcon(new SizedPicture(std::move(*sized)));
        return QApplication::style()->standardIcon(picture);
    });
}

const QIcon& LazyIcon::made()
{
    if (!m_made) {
        m_icon = m_making();
        m_made = true;
    }
    return m_icon;
}

void LazyIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().actualSize(size, mode, state);
}

QPixmap LazyIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, 1.0, mode, state);
}

QPixmap LazyIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // `size` is in device pixels here; the icon's own pixmap() takes it in points.
    return made().pixmap(size / scale, scale, mode, state);
}

QList<QSize> LazyIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return made().availableSizes(mode, state);
}

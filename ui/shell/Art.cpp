/*
 * Reads the editor's embedded pictures and agreement text from Qt resources, registering them once
 * before any read.
 */
#include "ui/shell/Art.h"

#include <QFile>

// Resources of a static library are not registered by themselves: the linker
// would drop their initialiser, so it is named here once.
static void InitArtResources()
{
    // The lambda, and with it Q_INIT_RESOURCE, runs only on the first call.
    static const bool done = [] {
        Q_INIT_RESOURCE(art);
        return true;
    }();
    (void)done;
}

QPixmap ArtPixmap(ArtPicture picture)
{
    InitArtResources();
    switch (picture) {
    case ArtPicture::Icon:
        return QPixmap(QStringLiteral(":/art/icon.png"));
    case ArtPicture::Logo:
        return QPixmap(QStringLiteral(":/art/logo.png"));
    case ArtPicture::Splash:
        return QPixmap(QStringLiteral(":/art/splash.png"));
    case ArtPicture::Background:
        return QPixmap(QStringLiteral(":/art/background.png"));
    }
    // Reached only for a value outside the enumeration; it gives a null pixmap.
    return {};
}

QIcon EditorIcon()
{
    const QPixmap big = ArtPixmap(ArtPicture::Icon);
    QIcon icon;
    // Every size is scaled from the one large picture.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(big.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}

QString AgreementHtml()
{
    InitArtResources();
    QFile file(QStringLiteral(":/art/agreement_it.html"));
    // An unreadable resource gives an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

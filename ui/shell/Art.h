#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The editor's own pictures and the agreement text, embedded as Qt resources
// (drawn by ui/shell/art/make_art.cpp).
enum class ArtPicture { Icon, Logo, Splash, Background };

// Null only if the resources were not linked in.
QPixmap ArtPixmap(ArtPicture picture);
// The window icon in the sizes a desktop asks for.
QIcon EditorIcon();
// The end-user agreement, as rich text.
QString AgreementHtml();

#pragma once

#include <string>
#include <string_view>

class CPlayer;

// The file a player's photograph is looked for under:
// - with a picture name: the name, then day, month and year of birth
//   ("%s%02d%02d%04d.tga");
// - otherwise his last name, the first two characters of his first name (a space
//   for each that is missing), then day, month and year of birth;
// - when installDir/user/picture/ has no file of that name, its plain form
//   (PlainPictureName).
// Names are Windows-1252 bytes.
std::string PlayerPictureName(const CPlayer& player, const std::string& installDir,
                              std::string_view pictureName = {});
// The same name before the look into user/picture/ (the first two rules only).
std::string RawPlayerPictureName(const CPlayer& player, std::string_view pictureName = {});
// Accented letters become their base letter, a few other letters a close one, and
// every space is dropped.
std::string PlainPictureName(std::string_view name);

// Where the photograph is looked for, in order: user/picture/ and art/picture/
// with the picture name, then art/picture/emp-<id>.tga and .tpi with the agency
// picture id (not when the id is 0). Paths below installDir, found without case.
std::string PlayerPictureCandidates(const CPlayer& player, const std::string& installDir,
                                    std::string_view pictureName, int index);
constexpr int PLAYER_PICTURE_CANDIDATES = 4;

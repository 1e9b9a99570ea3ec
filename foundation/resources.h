// Pictures and files the program cannot do without: the fatal checks for
// missing files, the name rules of the pictures in the Images folder
// (foundation/picture_names.h), the integrity seal of the resource module,
// and the stored answer of the advice boxes the user can silence.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/context.h"
#include "foundation/file_io.h"
#include "foundation/picture_names.h"

namespace pz {

// ---- Fatal file checks --------------------------------------------------

// True when the picture file exists. Otherwise the stop box captioned
// "Error" ("Cannot find images file:", the path, ...) and the program ends
// at once (through ctx.svc.ui->fatal; nothing is saved).
bool fnCheckImagesFile(GameContext& ctx, const std::filesystem::path& path);
// The same for any other file the program needs ("Cannot find file:", ...).
bool fnCheckRequiredFile(GameContext& ctx, const std::filesystem::path& path);

// The texts of the two boxes, one line per part.
std::string imagesFileMissingText(const std::string& path);
std::string requiredFileMissingText(const std::string& path);

// ---- Resource module seal -----------------------------------------------
//
// The module file is the compiled resource data followed by a 40-byte
// trailer: the SHA-256 digest of the data (32 bytes) and the 8-byte magic
// below. A file whose trailer is missing or whose digest does not match is
// refused before anything of it is used.

inline constexpr std::string_view ResourceModuleMagic = "PZRGFSHA";
inline constexpr std::size_t ResourceModuleTrailerSize = 32 + 8;

// The sealed module: data + digest + magic.
std::string sealResourceModule(std::string_view data);
// The compiled resource data of a sealed module, or nothing when the file is
// too short, has no trailer, fails its digest, or does not start with the
// compiled-resource signature "qres".
std::optional<std::string_view> verifyResourceModule(std::string_view bytes);

// The check remembered. Working out the digest of the whole module costs
// more than anything else at start-up, so a module found whole is
// remembered by its file's stamp and the digest of its trailer (the text of
// a one-line memo, DATA\QEN_RGF.DAT); while the file keeps that stamp and
// trailer, the digest is not worked out again. `stamp` is the stamp of the
// file `bytes` were taken from. When the digest was worked out and matched
// and the stamp has settled (stampSettled), *newMemo receives the memo to
// keep (else it is left empty).
inline constexpr std::string_view ResourceSealMemoName = "DATA\\QEN_RGF.DAT";
std::optional<std::string_view> verifyResourceModule(std::string_view bytes,
                                                     const FileStamp& stamp,
                                                     std::string_view memo,
                                                     std::string* newMemo);
// The memo of a module file found whole: "stamp digest" on one CR LF line.
std::string resourceSealMemo(const FileStamp& stamp, std::string_view bytes);

// ---- Advice boxes -------------------------------------------------------

// The one advice in use: shown at start-up on screens of 256 colours or fewer.
inline constexpr std::string_view AdviceScreenUnder256Id = "Screen_Under_256_Colors";
std::string adviceScreenUnder256Text();

// False when the user has asked never to see the advice `id` again
// (CFG.DAT Show_Messages/<id> reads "N"; default "Y").
bool fnAdviceWanted(GameContext& ctx, std::string_view id);
// Records that the advice `id` is not to be shown again (writes "N").
bool fnSilenceAdvice(GameContext& ctx, std::string_view id);

}  // namespace pz

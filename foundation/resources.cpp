/*
 * Guards the files the program needs. A missing picture or required file goes to the fatal box.
 * The resource module is accepted only when its SHA-256 trailer matches and its data starts with
 * "qres". The four-argument check skips hashing while a memo of the file's stamp and trailer
 * digest still matches; otherwise it does the full check and offers a fresh memo. Advice boxes are
 * silenced by writing "N" under Show_Messages in the settings.
 */
#include "foundation/resources.h"

#include <system_error>

#include "foundation/settings.h"
#include "foundation/sha256.h"

namespace fs = std::filesystem;

namespace pz {

namespace {

constexpr std::string_view CompiledResourceSignature = "qres";

bool fileExists(const fs::path& p) {
  // The error_code overload reports an absent or unreadable path as false instead of throwing. A
  // directory also counts as missing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::string imagesFileMissingText(const std::string& path) {
  return "Cannot find images file:\n" + path +
         "\nSome program components cannot be shown correctly."
         "\nCopy the file into the directory that above is specified"
         "\nor reinstall the program.";
}

std::string requiredFileMissingText(const std::string& path) {
  return "Cannot find file:\n" + path +
         "\nCopy the file into the directory that above is specified"
         "\nor reinstall the program.";
}

bool fnCheckImagesFile(GameContext& ctx, const fs::path& path) {
  // The result is true on every path; a missing file is reported only through ctx.svc.ui->fatal.
  if (!fileExists(path)) ctx.svc.ui->fatal("Error", imagesFileMissingText(path.string()));
  return true;
}

bool fnCheckRequiredFile(GameContext& ctx, const fs::path& path) {
  if (!fileExists(path)) ctx.svc.ui->fatal("Error", requiredFileMissingText(path.string()));
  return true;
}

std::string sealResourceModule(std::string_view data) {
  std::string out(data);
  Sha256Digest d = sha256(data);
  // Appends the raw digest bytes, then the magic, so 100 data bytes give a 140-byte module.
  out.append(reinterpret_cast<const char*>(d.data()), d.size());
  out.append(ResourceModuleMagic);
  return out;
}

std::optional<std::string_view> verifyResourceModule(std::string_view bytes) {
  // The shortest module that can pass is 44 bytes: the 40-byte trailer plus the 4-byte signature.
  // The checks then run in order: magic, digest, signature.
  if (bytes.size() < ResourceModuleTrailerSize + CompiledResourceSignature.size())
    return std::nullopt;
  std::string_view magic = bytes.substr(bytes.size() - ResourceModuleMagic.size());
  if (magic != ResourceModuleMagic) return std::nullopt;
  std::string_view data = bytes.substr(0, bytes.size() - ResourceModuleTrailerSize);
  // For a 140-byte module, data is bytes 0..99, the stored digest is bytes 100..131 and the magic
  // is bytes 132..139.
  std::string_view stored = bytes.substr(data.size(), 32);
  Sha256Digest d = sha256(data);
  if (stored != std::string_view(reinterpret_cast<const char*>(d.data()), d.size()))
    return std::nullopt;
  if (data.substr(0, CompiledResourceSignature.size()) != CompiledResourceSignature)
    return std::nullopt;
  return data;
}

namespace {

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The trailer's digest, or empty when the bytes carry no trailer.
std::string_view trailerDigest(std::string_view bytes) {
  // Only the magic is checked here; the returned digest is not verified.
  if (bytes.size() < ResourceModuleTrailerSize ||
      bytes.substr(bytes.size() - ResourceModuleMagic.size()) != ResourceModuleMagic)
    return {};
  return bytes.substr(bytes.size() - ResourceModuleTrailerSize, 32);
}

}  // namespace

std::string resourceSealMemo(const FileStamp& stamp, std::string_view bytes) {
  // Writes five stamp numbers and 64 lowercase hex digits, separated by spaces and ending in CR
  // LF. Without a trailer the hex part is empty.
  return std::to_string(stamp.device) + " " + std::to_string(stamp.inode) + " " +
         std::to_string(stamp.size) + " " + std::to_string(stamp.modifiedNs) + " " +
         std::to_string(stamp.changedNs) + " " + hex(trailerDigest(bytes)) + "\r\n";
}

std::optional<std::string_view> verifyResourceModule(std::string_view bytes,
                                                     const FileStamp& stamp,
                                                     std::string_view memo,
                                                     std::string* newMemo) {
  if (newMemo) newMemo->clear();
  // A memo match needs the stamp size to equal the byte count and a trailer to be present. The
  // memo embeds the trailer digest, so a changed trailer under the same stamp forces a full check.
  // The signature is still checked.
  const bool known = stamp.size == static_cast<int64_t>(bytes.size()) &&
                     !trailerDigest(bytes).empty() && memo == resourceSealMemo(stamp, bytes);
  if (known) {
    std::string_view data = bytes.substr(0, bytes.size() - ResourceModuleTrailerSize);
    if (data.substr(0, CompiledResourceSignature.size()) != CompiledResourceSignature)
      return std::nullopt;
    return data;
  }
  auto data = verifyResourceModule(bytes);
  // A memo is offered only after a full pass, with a matching size and a settled stamp.
  if (data && newMemo && stamp.size == static_cast<int64_t>(bytes.size()) && stampSettled(stamp))
    *newMemo = resourceSealMemo(stamp, bytes);
  return data;
}

std::string adviceScreenUnder256Text() {
  return "At this time your display driver supports 256 colors or less. This program takes "
         "advantage of 65,536 colors (16 bit) or 16.8 million colors (24 bit) palettes or "
         "higher resolutions. \nIf your video driver allows High or True color mode settings "
         "(16 bit or 24 bit), modify your screen resolution using Properties for Display in "
         "Control Panel.";
}

bool fnAdviceWanted(GameContext& ctx, std::string_view id) {
  // Any stored value other than "N", including a missing key, means the advice is shown.
  return fnOpenSettings(ctx).ReadString(SectionShowMessages, id, "Y") != "N";
}

bool fnSilenceAdvice(GameContext& ctx, std::string_view id) {
  try {
    fnOpenSettings(ctx).WriteString(SectionShowMessages, id, "N");
    return true;
  } catch (const IniFileError&) {
    return false;
  }
}

}  // namespace pz

/*
 * Copies the program's resource tree from the host into the machine's program folder and builds
 * small 24-bit bitmaps for it. InstallProgramResources walks the resources folder recursively and
 * writes each regular file under the same relative path, with backslash separators. Every language
 * file in "languages" also gets a solid-colour picture beside it, unless the tree already has a
 * picture of that name. SolidBitmap writes the complete file byte by byte, using PutLittleEndian
 * for each header field.
 */
#include "install/program_resources.h"

#include "install/program_folder.h"
#include "platform/base/cp1252.h"
#include "platform/base/host_file.h"
#include "platform/machine_builder.h"

namespace install {
namespace {

// Writes the low byte first: value 0x0102 with bytes 2 appends 0x02 then 0x01.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// "languages/English.ini" -> "languages\English.ini" in the program folder.
std::string WindowsPathOf(const std::filesystem::path& relative) {
  std::string path;
  // Joins the components with backslashes, with no leading separator, then places the result
  // inside the program folder.
  for (const auto& part : relative) path += (path.empty() ? "" : "\\") + part.string();
  return ProgramFile(path);
}

}  // namespace

std::filesystem::path ProgramResourcesFolder() {
#ifdef TESSALY_RESOURCES_DIR
  // The folder is fixed at build time. Without the define the path is empty, and
  // InstallProgramResources then copies nothing.
  return TESSALY_RESOURCES_DIR;
#else
  return {};
#endif
}

std::string SolidBitmap(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // Each row is padded up to a multiple of 4 bytes: width 5 gives 15 bytes, and (15+3)&~3 makes it
  // 16; width 16 gives 48, which needs no padding.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
  // A 14-byte file header followed by a 40-byte info header. For a 16x11 picture the pixels take
  // 48*11=528 bytes, so the file is 582 bytes.
  const std::uint32_t headerBytes = 14 + 40;
  std::string bmp = "BM";
  PutLittleEndian(bmp, headerBytes + pixelBytes, 4);
  PutLittleEndian(bmp, 0, 4);            // reserved
  PutLittleEndian(bmp, headerBytes, 4);  // offset of the pixels
  PutLittleEndian(bmp, 40, 4);           // BITMAPINFOHEADER
  PutLittleEndian(bmp, static_cast<std::uint32_t>(width), 4);
  // A positive height stores the rows bottom-up; every row is the same colour here, so the order
  // makes no difference.
  PutLittleEndian(bmp, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(bmp, 1, 2);   // planes
  PutLittleEndian(bmp, 24, 2);  // bits per pixel
  PutLittleEndian(bmp, 0, 4);   // no compression
  PutLittleEndian(bmp, pixelBytes, 4);
  PutLittleEndian(bmp, 2835, 4);  // 72 dpi
  PutLittleEndian(bmp, 2835, 4);
  PutLittleEndian(bmp, 0, 4);
  PutLittleEndian(bmp, 0, 4);
  for (int y = 0; y < height; ++y) {
    std::string row;
    // 24-bit pixels are stored in blue, green, red order, which is why the arguments are reversed.
    for (int x = 0; x < width; ++x) row += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    // Fills the padding bytes at the end of each row with zeros.
    row.resize(rowBytes, '\0');
    bmp += row;
  }
  return bmp;
}

void InstallProgramResources(const std::filesystem::path& machineFolder, const std::filesystem::path& resources) {
  std::error_code ec;
  // A missing, empty or non-directory resources path returns without writing anything.
  if (resources.empty() || !std::filesystem::is_directory(resources, ec)) return;
  // Errors go to ec instead of throwing, and the loop stops at the first failed step; files
  // already written stay.
  for (auto it = std::filesystem::recursive_directory_iterator(resources, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    auto relative = std::filesystem::relative(it->path(), resources);
    // A host file that cannot be read is written as an empty file.
    platform::PutBuilderFile(machineFolder, WindowsPathOf(relative), platform::ReadHostFile(it->path()).value_or(""));
    // Only ".ini" files, in any case, sitting directly in "languages" qualify;
    // "languages/sub/x.ini" has parent "languages/sub" and is skipped.
    if (!platform::EqualsNoCase(relative.extension().string(), ".ini") || relative.parent_path() != "languages")
      continue;
    auto picture = relative;
    picture.replace_extension(".bmp");
    // English.ini gets English.bmp, a 16x11 picture, unless the resources have one; an existing
    // one is copied by the loop as an ordinary file.
    if (!std::filesystem::exists(resources / picture))
      platform::PutBuilderFile(machineFolder, WindowsPathOf(picture), SolidBitmap(16, 11, 0x1E, 0x2A, 0x78));
  }
}

}  // namespace install

// torvu-draw-icons FOLDER SIZE...: writes the game's icon as FOLDER/SIZE.png
// for each size, for the desktop's icon theme. Run by the build.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/desktop_icon.h"
#include "engine/render/png_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: torvu-draw-icons FOLDER SIZE...\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  for (int i = 2; i < argc; ++i) {
    const std::string text = argv[i];
    int size = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), size);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || size < 1 || size > 1024) {
      std::cerr << "torvu-draw-icons: '" << text << "' is not a size from 1 to 1024\n";
      return 2;
    }
    std::string error;
    if (!torvu::WritePng(folder / (text + ".png"), size, size, torvu::DesktopIcon::Draw(size).data(), &error)) {
      std::cerr << "torvu-draw-icons: " << error << "\n";
      return 1;
    }
  }
  return 0;
}

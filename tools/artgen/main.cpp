// tarnwick-artgen: writes every recognition template, cut from the practice table's own
// pictures, and the hint panel's pictures drawn in the table's look, as
// resources/bitmaps/<id>.bmp (24-bit). Run it from the repository root after
// changing any art in table/art/, then rebuild so the new bitmaps are embedded:
//   build/<dir>/tools/artgen/tarnwick-artgen [OUTPUT_FOLDER]   (default resources/bitmaps)
//   build/<dir>/tools/artgen/tarnwick-artgen --version
// The test TemplateDriftTest fails until the committed bitmaps match the art again.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "ProjectVersion.h"
#include "base/Utf8Path.h"
#include "image/CxImage.h"
#include "tools/artgen/PanelArt.h"
#include "tools/artgen/TemplateCutter.h"

namespace {

bool Save(const std::filesystem::path& folder, std::uint16_t id,
          const tarnwick::PixelBuffer& picture) {
    tarnwick::CxImage image;
    const auto path = folder / (std::to_string(id) + ".bmp");
    if (!image.CreateFromBitmap(picture) || !image.SaveFile(path, tarnwick::CxImage::FormatBmp)) {
        std::fprintf(stderr, "tarnwick-artgen: %s: %s\n", tarnwick::Utf8FromPath(path).c_str(),
                     image.LastError().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::printf("%s\n", tarnwick::VersionLine("tarnwick-artgen").c_str());
        return 0;
    }
    const std::filesystem::path folder = argc > 1 ? argv[1] : "resources/bitmaps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "tarnwick-artgen: cannot create %s: %s\n",
                     tarnwick::Utf8FromPath(folder).c_str(), error.message().c_str());
        return 1;
    }
    for (const std::uint16_t id : tarnwick::TemplateIds()) {
        if (!Save(folder, id, tarnwick::CutTemplate(id))) {
            return 1;
        }
    }
    for (const std::uint16_t id : tarnwick::PanelPictureIds()) {
        if (!Save(folder, id, tarnwick::PaintPanelPicture(id))) {
            return 1;
        }
    }
    std::printf("wrote %zu templates and %zu panel pictures to %s\n",
                tarnwick::TemplateIds().size(), tarnwick::PanelPictureIds().size(),
                tarnwick::Utf8FromPath(folder).c_str());
    return 0;
}

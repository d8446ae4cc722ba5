#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "assistant/CReruZidavodovBoard.h"
#include "look/BitmapResources.h"
#include "platform/sim/SimDesktop.h"
#include "tests/image/TestImages.h"
#include "tests/recognition/ReaderTemplates.h"

namespace tarnwick::test {

// A simulated desktop and a board built from the synthetic templates.
class ReaderFixture : public ::testing::Test {
  protected:
    ReaderFixture() {
        WriteReaderTemplates(folder.Path());
        SetBitmapOverrideFolder(folder.Path());
        board = std::make_unique<CReruZidavodovBoard>(desktop);
    }
    ~ReaderFixture() override { SetBitmapOverrideFolder({}); }

    // Builds the board again, after a test changed a template.
    void RebuildBoard() { board = std::make_unique<CReruZidavodovBoard>(desktop); }

    // One reading of a game-area picture.
    void Read(const PixelBuffer& area) {
        const CExtBitmap image = ToImage(area);
        board->ReadBoard({}, &image);
    }

    TempFolder folder;
    SimDesktop desktop;
    std::unique_ptr<CReruZidavodovBoard> board;
};

}  // namespace tarnwick::test

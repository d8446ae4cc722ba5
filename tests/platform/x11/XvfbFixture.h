#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"
#include "tests/platform/x11/XcbTestClient.h"
#include "tests/support/SkipUnlessCi.h"

namespace tarnwick::test {

// One private Xvfb for a whole suite (started once, ended by its process id), a desktop
// connected to it and a plain X client for each test. Tests skip, saying why, where Xvfb
// is not installed.
class XvfbFixture : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("1920x1080x24");
        if (!started) {
            startError = started.ErrorText();
            return;
        }
        server = std::move(started).Value();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        if (!server) {
            TARNWICK_SKIP_UNLESS_CI("no private X server: " << startError);
        }
        Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({server->Display(), true});
        ASSERT_TRUE(opened) << opened.ErrorText();
        desktop = std::move(opened).Value();
        client = std::make_unique<XcbTestClient>(server->Display());
    }

    static inline std::unique_ptr<XvfbServer> server;
    static inline std::string startError;
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<XcbTestClient> client;
};

}  // namespace tarnwick::test

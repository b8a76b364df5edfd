// The Direct3D module's rules read from its description: where its display requests run, the trace of texture calls
// while F11 is held, the message service that hears a fatal error wherever it arises, and which primitives are prepared
// in the caller's own vertices.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "lib/glavn/driver_services.h"
#include "platform/gl/module_window.h"
#include "tests/drivers/started_driver.h"

namespace {

// What the module asked of the program's window, in order.
struct WindowCall {
    enum class Kind { BroughtToFront, Posted } kind;
    WinMessageId id = {};
    uintptr_t wparam = 0;
    intptr_t lparam = 0;

    bool operator==(const WindowCall&) const = default;
};

// Stands in for the program's window: passes everything on to the real one, notes the requests, and holds F11 down
// when told to.
class RecordingWindow final : public platform::ModuleWindow {
public:
    bool post(const platform::WindowMessage& message) override {
        calls.push_back(
            {WindowCall::Kind::Posted, static_cast<WinMessageId>(message.id), message.wparam, message.lparam});
        return real->post(message);
    }
    void bringToFront() override {
        calls.push_back({WindowCall::Kind::BroughtToFront});
        real->bringToFront();
    }
    void show(const platform::Picture& picture) override { real->show(picture); }
    bool keyHeld(platform::ScanCode key) override {
        return key == platform::ScanCode::F11 ? f11Held : real->keyHeld(key);
    }
    void signalRequestDone() override {
        handlerThreads.push_back(std::this_thread::get_id());
        real->signalRequestDone();
    }
    void waitUntilRequestDone() override { real->waitUntilRequestDone(); }
    void waitForRefresh() override { real->waitForRefresh(); }
    void waitBeforeFlip() override { real->waitBeforeFlip(); }

    platform::ModuleWindow* real = nullptr;
    bool f11Held = false;
    std::vector<WindowCall> calls;
    std::vector<std::thread::id> handlerThreads;  // where each request's handler ran
};

RecordingWindow recorder;

platform::ModuleWindow* recordingWindow() {
    return &recorder;
}

class Direct3DRules : public StartedDriver {
protected:
    // Hands the module the recording window, through the window service or, without one, through its own id.
    void recordWindow(bool windowService) {
        start(CardType::Direct3D);
        recorder.real = driverservices.mainwindow();
        recorder.f11Held = false;
        recorder.calls.clear();
        recorder.handlerThreads.clear();
        ASSERT_NE(recorder.real, nullptr);
        ASSERT_TRUE(glaven.restore());
        services_ = driverservices;
        services_.mainwindow = windowService ? recordingWindow : nullptr;
        ASSERT_TRUE(setdriverstate(DriverStateId::Services, &services_));
        ASSERT_TRUE(setdriverstate(DriverStateId::MainWindow, recordingWindow()));
    }

    DriverServices services_;
};

constexpr WindowCall kFront = {WindowCall::Kind::BroughtToFront};

constexpr WindowCall posted(WinMessageId id, uintptr_t mode = 0, intptr_t buffers = 0) {
    return {WindowCall::Kind::Posted, id, mode, buffers};
}

// With a window service each request brings the window to the front and is posted to it, and its handler runs on the
// window thread while this one waits; without one, the module does the same work here and posts nothing.
TEST_F(Direct3DRules, RunsItsDisplayRequestsOnTheWindowThreadOnlyWithAWindowService) {
    const std::vector<WindowCall> kThroughTheWindow = {
        kFront, posted(WinMessageId::CreateDisplay),
        kFront, posted(WinMessageId::SetDisplayMode, kDriverMode800x600, 2),
        kFront, posted(WinMessageId::ReleaseDisplay)};
    struct PathCase {
        const char* name;
        bool windowService;
    };
    constexpr PathCase kCases[] = {{"with a window service", true}, {"without one", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(recordWindow(c.windowService));
        EXPECT_TRUE(glaven.selectdisplay(0));
        EXPECT_TRUE(glaven.setvideomode(kDriverMode800x600, 2, true));
        EXPECT_TRUE(glaven.window(DriverSurface::Back)) << "the mode's surfaces were made";
        EXPECT_TRUE(glaven.restore());
        EXPECT_EQ(recorder.calls, c.windowService ? kThroughTheWindow : std::vector<WindowCall>{});
        EXPECT_EQ(recorder.handlerThreads.size(), c.windowService ? 3u : 0u);
        for (const std::thread::id thread : recorder.handlerThreads) {
            EXPECT_NE(thread, std::this_thread::get_id());
        }
        stop();
    }
}

// A developer sees "talloc" and "tupdate" on the standard output while F11 is held, and nothing otherwise. The key is
// read through the program's window: after a restore the module has none, and no display to make a texture on.
TEST_F(Direct3DRules, TracesTextureCallsOnlyWhileF11IsHeld) {
    struct TraceCase {
        const char* name;
        bool window;
        bool f11Held;
        const char* printed;
    };
    constexpr TraceCase kCases[] = {
        {"F11 held", true, true, "talloc \ntupdate \n"},
        {"F11 up", true, false, ""},
        {"no window after a restore", false, false, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.window) {
            ASSERT_NO_FATAL_FAILURE(recordWindow(true));
            ASSERT_TRUE(glaven.selectdisplay(0));
            ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 2, true));
        } else {
            start(CardType::Direct3D);
            ASSERT_TRUE(glaven.restore());
        }
        recorder.f11Held = c.f11Held;
        const std::vector<uint16_t> texels(kTextureSide * kTextureSide, kRed565);
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        DriverTexture* texture =
            glaven.talloc(kTextureSide, kTextureSide, PixelFormatCode::Rgb565, ClutFormat::None, 0);
        const DriverTexture* updated = glaven.tupdate(texture, texels.data(), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(texture != nullptr, c.window);
        EXPECT_EQ(updated, texture);
        stop();
    }
}

void tellOnTheErrorStream(DriverMessageKind kind, const char* text) {
    std::fprintf(stderr, "told as kind %d: %s", static_cast<int>(kind), text);
}

bool exitedWithAFailure(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

DriverServices tellingServices;

class Direct3DRulesDeathTest : public StartedDriver {
protected:
    Direct3DRulesDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    static void startTellingFatalErrors() {
        start(CardType::Direct3D);
        tellingServices = driverservices;
        tellingServices.message = tellOnTheErrorStream;
        setdriverstate(DriverStateId::Services, &tellingServices);
    }
};

// The restore inside a fatal report answers 1 wherever the error arose, so the text always reaches the message service
// as kind 0: from this thread, and from a mode's handler on the window thread.
TEST_F(Direct3DRulesDeathTest, TellsEveryFatalErrorToTheMessageService) {
    const auto lockedTwice = [] {
        startTellingFatalErrors();
        glaven.window(DriverSurface::Back);
        glaven.lockwindow();
        glaven.lockwindow();
    };
    EXPECT_EXIT(lockedTwice(), exitedWithAFailure, "told as kind 0: D3D lock called while locked");
    const auto unknownDeviceType = [] {
        startTellingFatalErrors();
        glaven.setstate(DriverStateId::D3dDeviceType, 4);
        glaven.setvideomode(kDriverMode640x480, 2, true);
    };
    EXPECT_EXIT(unknownDeviceType(), exitedWithAFailure, "told as kind 0: D3D device type not recognised");
}

// Strips, fans and points are prepared in the caller's vertices, just the n + 2, 1 or n that they draw; lines are
// copied first, and batched triangles and quads are copied into the batch. Prepared means biased by 3000/32768 of the
// depth range and, with flat shading, white; nothing else changes.
TEST_F(Direct3DRules, PreparesOnlyStripsFansAndPointsInTheCallersVertices) {
    using Vertices = std::array<DriverVertex, 6>;
    struct PrimitiveCase {
        const char* name;
        void (*draw)(Vertices&);
        int prepared;  // the first so many vertices
    };
    constexpr PrimitiveCase kCases[] = {
        {"a strip of one triangle", [](Vertices& v) { glaven.drawtristrip(1, v.data()); }, 3},
        {"a strip of two triangles", [](Vertices& v) { glaven.drawtristrip(2, v.data()); }, 4},
        {"a fan of one triangle", [](Vertices& v) { glaven.drawtrifan(1, v.data()); }, 3},
        {"a fan of three triangles", [](Vertices& v) { glaven.drawtrifan(3, v.data()); }, 5},
        {"a point", [](Vertices& v) { glaven.drawpoint(v[0]); }, 1},
        {"a strip of two points", [](Vertices& v) { glaven.drawpointstrip(2, v.data()); }, 2},
        {"a line", [](Vertices& v) { glaven.drawline(v[0], v[1]); }, 0},
        {"a strip of two lines", [](Vertices& v) { glaven.drawlinestrip(2, v.data()); }, 0},
        {"a batched triangle", [](Vertices& v) { glaven.drawtri(v[0], v[1], v[2]); }, 0},
        {"a batched quad", [](Vertices& v) { glaven.drawquad(v[0], v[1], v[2], v[3]); }, 0},
    };
    constexpr DriverVertex kGiven = {
        .x = 10, .y = 20, .z = 0.25f, .rhw = 4, .colour = kRed, .specular = 0x12345678, .u = 0.5f, .v = 0.75f};
    DriverVertex prepared = kGiven;
    prepared.z = 0.341552734375f;  // 0.25 + 3000/32768, both exact in single precision
    prepared.colour = kWhite;
    start(CardType::Direct3D);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        ASSERT_TRUE(setdriverstate(DriverStateId::Shading, DriverShading::Flat));
        ASSERT_TRUE(setdriverstate(DriverStateId::DepthBias, 3000));
        Vertices vertices;
        vertices.fill(kGiven);
        c.draw(vertices);
        for (int i = 0; i < std::ssize(vertices); ++i) {
            SCOPED_TRACE(i);
            const DriverVertex& expected = i < c.prepared ? prepared : kGiven;
            const DriverVertex& vertex = vertices[i];
            EXPECT_EQ(vertex.x, expected.x);
            EXPECT_EQ(vertex.y, expected.y);
            EXPECT_EQ(vertex.z, expected.z);
            EXPECT_EQ(vertex.rhw, expected.rhw);
            EXPECT_EQ(vertex.colour, expected.colour);
            EXPECT_EQ(vertex.specular, expected.specular) << "fog is off, so the specular word is kept";
            EXPECT_EQ(vertex.u, expected.u);
            EXPECT_EQ(vertex.v, expected.v);
        }
        glaven.flushwindow();
    }
}

}  // namespace
